#include "Lang/Language.h"
#include "ScreenSocialFixture.h"
#include "engine/nodes/Sprite.h"

namespace social_test {
namespace {

using Shown = FacebookConnectDlg::Shown;
using HostKind = ScreenDlgHostCore::HostKind;
constexpr const char* kPlayerId = "100000000000001";

class ConnectDlgTest : public ScreenSocialTest {};

TEST_F(ConnectDlgTest, ALoginOnTheMapConnectsSyncsAndLeavesTheHostAsItWas) {
  startFacebook("");  // logged out, friends ready, answers after 1 s
  Screen& map = openScreen("WorldScene", HostKind::Map);
  FacebookConnectDlg& dlg = *map.host->connect;

  dlg.facebookLogin();
  EXPECT_EQ(dlg.shown(), Shown::Connecting);
  EXPECT_EQ(dlg.connectingTip(), langText("ConnectingInfo"));
  EXPECT_EQ(map.host->dlgNest(), 1);
  EXPECT_NE(map.host->maskLayer(), nullptr);
  EXPECT_FALSE(map.layer->keyboardEnabled());

  stepSeconds(1.5);  // the drop-in, then the host's answer
  EXPECT_EQ(dlg.shown(), Shown::Connected);
  EXPECT_EQ(map.host->dlgNest(), 1);
  stepSeconds(0.5);  // the connected popup has arrived: the login work ran
  EXPECT_EQ(user.FacebookID, kPlayerId);
  EXPECT_TRUE(user.ConnectedFacebook);
  EXPECT_EQ(map.connected, 1);
  EXPECT_EQ(synced, std::vector<std::string>{kPlayerId});
  stepSeconds(1.5);
  EXPECT_EQ(user.friendsList.size(), 5u);

  tapButton(map, "BtnFacebookConnectedDlgOk");
  EXPECT_EQ(dlg.shown(), Shown::None);
  EXPECT_EQ(map.host->dlgNest(), 0);
  EXPECT_EQ(map.host->maskLayer(), nullptr);
  EXPECT_TRUE(map.layer->keyboardEnabled());
}

// Every road of a login that does not succeed ends in the disconnected popup with its
// reason and no session, and closing it gives the back key back.
TEST_F(ConnectDlgTest, ALoginThatFailsSaysWhyAndForgetsTheSession) {
  struct Case {
    const char* loginAnswer;
    double stillWaiting;  // seconds from the tap
    double resultShown;
    const char* textKey;
  };
  // The host is asked once the popup has dropped in (0.4 s) and answers 1 s later.
  const Case cases[] = {
      {"login_error", 1.2, 1.6, "FacebookLoginError"},
      {"login_cancel", 1.2, 1.6, "FacebookLoginCancelled"},
      // The bridge call fails: the error shows as soon as the popup has dropped in.
      {"fail", 0.2, 0.6, "FacebookLoginError"},
      // The host never answers: given up 30 s after it was asked.
      {"never", 30.0, 31.0, "FacebookLoginError"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.loginAnswer);
    TearDown();
    SetUp();
    user.FacebookID.clear();
    synced.clear();
    startFacebook(std::string(R"({"loginAnswer": ")") + c.loginAnswer + "\"}");
    Screen& map = openScreen("WorldScene", HostKind::Map);
    FacebookConnectDlg& dlg = *map.host->connect;

    dlg.facebookLogin();
    stepSeconds(c.stillWaiting);
    EXPECT_EQ(dlg.shown(), Shown::Connecting);
    EXPECT_EQ(map.host->dlgNest(), 1);
    stepSeconds(c.resultShown - c.stillWaiting);
    EXPECT_EQ(dlg.shown(), Shown::Disconnected);
    EXPECT_EQ(dlg.disconnectedText(), langText(c.textKey));
    EXPECT_TRUE(user.FacebookID.empty());
    EXPECT_FALSE(helper->friendsPollerRunning());
    EXPECT_EQ(map.connected, 0);
    EXPECT_TRUE(synced.empty());
    EXPECT_FALSE(user.ConnectedFacebook);
    EXPECT_EQ(map.host->dlgNest(), 1);

    tapButton(map, "BtnCloseFacebookDisConnectedDlg");
    EXPECT_EQ(map.host->dlgNest(), 0);
    EXPECT_EQ(map.host->maskLayer(), nullptr);
    EXPECT_TRUE(map.layer->keyboardEnabled());
  }
}

TEST_F(ConnectDlgTest, ALogoutStopsThePollersAndEmptiesTheAvatarsPicture) {
  startFacebook(R"({"loggedIn": true, "friendsAnswer": "never"})");
  Screen& title = openScreen("", HostKind::Title);
  helper->beginSession();
  ASSERT_EQ(user.FacebookID, kPlayerId);
  ASSERT_TRUE(helper->friendsPollerRunning());
  auto slot = engine::Node::create();
  slot->addChild(engine::Node::create());
  user.userFlagImageNode = slot;
  FacebookConnectDlg& dlg = *title.host->connect;

  dlg.facebookLogout();
  EXPECT_EQ(dlg.connectingTip(), langText("FacebookLogOut"));
  stepSeconds(1.6);
  EXPECT_EQ(dlg.shown(), Shown::Disconnected);
  EXPECT_EQ(dlg.disconnectedText(), langText("FacebookDisconnected"));
  EXPECT_EQ(title.disconnected, 1);
  EXPECT_TRUE(user.FacebookID.empty());
  EXPECT_TRUE(user.ImageUrl.empty());
  EXPECT_FALSE(helper->friendsPollerRunning());
  EXPECT_FALSE(helper->picturePollerRunning());
  EXPECT_TRUE(slot->getChildren().empty());

  tapButton(title, "BtnOk");
  EXPECT_EQ(title.host->dlgNest(), 0);
  EXPECT_EQ(title.host->maskLayer(), nullptr);
}

// A logout the host fails or never answers: the error shows (at once, or after 30 s),
// the session stays as it was, and the back key comes back when the popup closes.
TEST_F(ConnectDlgTest, ALogoutWithoutAnAnswerSaysSoAndKeepsTheSession) {
  for (const char* answer : {"fail", "never"}) {
    SCOPED_TRACE(answer);
    TearDown();
    SetUp();
    startFacebook(std::string(R"({"loggedIn": true, "logoutAnswer": ")") + answer + "\"}");
    Screen& title = openScreen("", HostKind::Title);
    helper->beginSession();
    FacebookConnectDlg& dlg = *title.host->connect;
    dlg.facebookLogout();
    const bool never = std::string(answer) == "never";
    stepSeconds(never ? 30.0 : 0.2);
    EXPECT_EQ(dlg.shown(), Shown::Connecting);
    stepSeconds(never ? 1.0 : 0.4);
    EXPECT_EQ(dlg.shown(), Shown::Disconnected);
    EXPECT_EQ(dlg.disconnectedText(), langText("FacebookLoginError"));
    EXPECT_EQ(user.FacebookID, kPlayerId);
    EXPECT_EQ(title.disconnected, 0);
    tapButton(title, "BtnOk");
    EXPECT_EQ(title.host->dlgNest(), 0);
  }
}

// A login started on the title and answered after the player went on to the map: the
// map's connect dialog shows the result with a mask and count of its own and gives both
// back when closed; the login work still runs.
TEST_F(ConnectDlgTest, AnAnswerOnAnotherScreenKeepsThatScreensCountBalanced) {
  startFacebook(R"({"delaySeconds": 3})");
  Screen& title = openScreen("", HostKind::Title);
  title.host->connect->facebookLogin();
  stepSeconds(1);
  closeScreen(title);
  Screen& map = openScreen("WorldScene", HostKind::Map);
  EXPECT_EQ(map.host->dlgNest(), 0);

  stepSeconds(2.5);  // the answer comes to the map
  EXPECT_EQ(map.host->connect->shown(), Shown::Connected);
  EXPECT_EQ(map.host->dlgNest(), 1);
  EXPECT_FALSE(map.layer->keyboardEnabled());
  stepSeconds(0.5);
  EXPECT_EQ(user.FacebookID, kPlayerId);
  EXPECT_EQ(map.connected, 1);

  tapButton(map, "BtnCloseFacebookConnectedDlg");
  EXPECT_EQ(map.host->dlgNest(), 0);
  EXPECT_EQ(map.host->maskLayer(), nullptr);
  EXPECT_TRUE(map.layer->keyboardEnabled());
}

// A second tap while the first login is awaited asks nothing more and counts nothing
// more; a late answer after the time-out still logs in, and closing leaves the host even.
TEST_F(ConnectDlgTest, RepeatedTapsAndALateAnswerCountOneDialog) {
  startFacebook(R"({"delaySeconds": 40})");
  Screen& map = openScreen("WorldScene", HostKind::Map);
  FacebookConnectDlg& dlg = *map.host->connect;
  dlg.facebookLogin();
  stepSeconds(1);
  dlg.facebookLogin();
  EXPECT_EQ(map.host->dlgNest(), 1);
  stepSeconds(FacebookConnectDlg::kAnswerTimeoutSeconds);
  EXPECT_EQ(dlg.shown(), Shown::Disconnected);
  EXPECT_EQ(map.host->dlgNest(), 1);

  stepSeconds(10);  // the host's answer after all, while the error still shows
  EXPECT_EQ(dlg.shown(), Shown::Connected);
  EXPECT_EQ(map.host->dlgNest(), 1);
  stepSeconds(0.5);
  EXPECT_EQ(user.FacebookID, kPlayerId);
  tapButton(map, "BtnFacebookConnectedDlgOk");
  EXPECT_EQ(map.host->dlgNest(), 0);
}

TEST_F(ConnectDlgTest, AStatusOnAScreenWithoutConnectDialogIsDropped) {
  startFacebook("");
  openScreen("GameScene", HostKind::Level).host->connect.reset();
  bridge->runEntryPoint("facebookCallback", "login_success");
  stepSeconds(1);
  EXPECT_TRUE(user.FacebookID.empty());
  EXPECT_EQ(screens.back()->host->dlgNest(), 0);
}

TEST_F(ConnectDlgTest, OffAndroidNoLoginShows) {
  startFacebook("", host::Platform::IPhone);
  Screen& title = openScreen("", HostKind::Title);
  title.host->connect->facebookLogin();
  stepSeconds(2);
  EXPECT_EQ(title.host->connect->shown(), Shown::None);
  EXPECT_EQ(title.host->dlgNest(), 0);
  EXPECT_TRUE(user.FacebookID.empty());
}

}  // namespace
}  // namespace social_test
