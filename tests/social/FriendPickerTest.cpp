#include <gtest/gtest.h>

#include "Social/FriendPicker.h"
#include "level_dialogs/LevelDialogFixture.h"

namespace social_test {
namespace {

using Kind = FriendPicker::Kind;

// The pickers on the test host over a recording native host: what Send asks of the host,
// how the boxes look and where Close goes.
class FriendPickerTest : public leveldlg::LevelDialogTest {
 protected:
  void SetUp() override {
    LevelDialogTest::SetUp();
    f.user.friendsList = {{"11", {"Mara Quill", "p/11.png"}},
                          {"12", {"Teo Brandt", "p/12.png"}},
                          {"13", {"Ilse Varga", "p/13.png"}}};
    f.user.numberOfFriends = 3;
  }

  std::shared_ptr<FriendPicker> make(Kind kind, FriendPicker::Services extra = {}) {
    auto p = FriendPicker::create(kind, *host, dialogServices(), std::move(extra));
    host->addChild(p, 1000);
    return p;
  }
  void open(FriendPicker& p) {
    p.show();
    run(0.6);  // the drop-in, then the rows
  }
  // The arguments of the last call of an activity method, or null.
  const nlohmann::json* lastArgs(const std::string& method) {
    const auto* c = native.last("AppActivity." + method);
    return c ? &c->arguments : nullptr;
  }
  int calls(const std::string& method) {
    int n = 0;
    for (const auto& m : native.methods()) n += m == "AppActivity." + method;
    return n;
  }
  // The box of row k (1-based) shows its tick.
  bool rowTicked(const FriendPicker& p, int k) {
    auto box = std::dynamic_pointer_cast<engine::Sprite>(
        UILoader::seekNodeByName(p.rowNodes().at(k - 1), "ProfileCheckBox"));
    return box && box->getSpriteFrame() && box->getSpriteFrame()->name == "checkbox_on.png";
  }
  engine::Button* sendButton(const FriendPicker& p) {
    return dynamic_cast<engine::Button*>(node(p, "BtnInviteFriends").get());
  }
};

TEST_F(FriendPickerTest, AskForLivesSendsTheTickedFriendsInRowOrder) {
  auto p = make(Kind::AskForLife);
  open(*p);
  ASSERT_EQ(p->rowNodes().size(), 3u);
  EXPECT_EQ(text(*p->rowNodes()[0], "Name"), "Mara Quill");
  EXPECT_TRUE(rowTicked(*p, 1) && rowTicked(*p, 2) && rowTicked(*p, 3));
  EXPECT_EQ(text(*p, "Title"), "Ask for Lives");

  p->tapRow(2);
  EXPECT_FALSE(rowTicked(*p, 2));
  press(*p, "BtnInviteFriends");
  ASSERT_NE(lastArgs("askForLife"), nullptr);
  EXPECT_EQ(*lastArgs("askForLife"), nlohmann::json::array({"11,13", "plinkora_life"}));
  // Sending leaves the picker open with its ticks.
  EXPECT_TRUE(p->isOpen());
  EXPECT_FALSE(rowTicked(*p, 2));
}

// Send with nothing ticked, while the button still looks ready, asks the host nothing.
TEST_F(FriendPickerTest, NothingTickedAsksTheHostNothing) {
  for (Kind kind : {Kind::AskForLife, Kind::AskForUnlock}) {
    SCOPED_TRACE(FriendPicker::dialogName(kind));
    f.user.CurrentLock = 1;
    auto p = make(kind);
    open(*p);
    for (int k = 1; k <= 3; ++k) p->tapRow(k);
    EXPECT_FALSE(sendButton(*p)->isEnabled());
    p->send();
    EXPECT_EQ(calls("askForLife") + calls("askForUnlock"), 0);
  }
  f.user.friendsList.clear();
  f.user.numberOfFriends = 0;
  auto empty = make(Kind::AskForLife);
  open(*empty);
  empty->send();  // the first look: Send enabled, no rows
  EXPECT_EQ(calls("askForLife"), 0);
}

TEST_F(FriendPickerTest, AskForUnlockNamesTheCurrentLocksObject) {
  struct Case {
    int lock;
    std::optional<std::string> object;  // what askForUnlock carries; none: no call
  };
  const Case cases[] = {{1, "plinkora_episode_key_45"},
                        {3, "plinkora_episode_key_75"},
                        {-1, std::nullopt},
                        {99, std::nullopt}};
  auto p = make(Kind::AskForUnlock);
  open(*p);
  EXPECT_TRUE(visible(*p, "Panel"));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lock);
    native.calls.clear();
    f.user.CurrentLock = c.lock;
    p->send();
    const auto* args = lastArgs("askForUnlock");
    ASSERT_EQ(args != nullptr, c.object.has_value());
    if (args) {
      EXPECT_EQ(*args, nlohmann::json::array({"11,12,13", *c.object}));
    }
  }
  EXPECT_FALSE(visible(*make(Kind::AskForLife), "Panel"));
}

TEST_F(FriendPickerTest, ReopeningAnAskPickerShowsTheFriendsOfNow) {
  auto p = make(Kind::AskForLife);
  open(*p);
  p->tapRow(1);
  press(*p, "BtnCloseInviteFriendDlg");
  f.user.friendsList.erase("12");
  f.user.friendsList["14"] = {"Noor Haddad", ""};
  open(*p);
  ASSERT_EQ(p->rowNodes().size(), 3u);
  EXPECT_EQ(p->selection().tickedIds(), (std::vector<std::string>{"11", "13", "14"}));
  EXPECT_EQ(text(*p->rowNodes()[2], "Name"), "Noor Haddad");
}

// The invite picker asks the host once and keeps the rows and the player's ticks.
TEST_F(FriendPickerTest, InvitePickerKeepsItsRowsAndSendsInvitations) {
  auto p = make(Kind::Invite);
  open(*p);
  ASSERT_EQ(calls("getInvitableFriends"), 1);
  const int handle = lastArgs("getInvitableFriends")->at(0).get<int>();
  bridge().runCallback(handle, "21#Ada#u1$bad record$22#Bram#u2$23#Cleo#u3");
  ASSERT_EQ(p->rowNodes().size(), 3u);
  EXPECT_EQ(text(*p->rowNodes()[1], "Name"), "Bram");  // answer order, the damaged one skipped
  p->tapRow(1);
  press(*p, "BtnCloseInviteFriendDlg");
  open(*p);
  EXPECT_EQ(calls("getInvitableFriends"), 1);
  EXPECT_FALSE(rowTicked(*p, 1));
  press(*p, "BtnInviteFriends");
  EXPECT_EQ(*lastArgs("inviteFriends"), nlohmann::json::array({"22,23"}));
  // The analytics invite event goes first.
  const auto methods = native.methods();
  const auto event = std::find(methods.begin(), methods.end(), "AppActivity.RecEvent");
  const auto invite = std::find(methods.begin(), methods.end(), "AppActivity.inviteFriends");
  EXPECT_LT(event, invite);
}

// The rows the invite picker keeps between openings are the invitable friends of the
// account they were asked for: another account's login asks again, and an answer for an
// account that has logged out fills nothing.
TEST_F(FriendPickerTest, InvitePickerRowsBelongToTheAccountTheyWereAskedFor) {
  f.user.FacebookID = "1";
  auto p = make(Kind::Invite);
  open(*p);
  bridge().runCallback(lastArgs("getInvitableFriends")->at(0).get<int>(), "21#Ada#u1$22#Bram#u2");
  ASSERT_EQ(p->rowNodes().size(), 2u);
  press(*p, "BtnCloseInviteFriendDlg");

  f.user.FacebookID = "2";  // a logout and another account's login on the same map
  open(*p);
  EXPECT_TRUE(p->rowNodes().empty());
  ASSERT_EQ(calls("getInvitableFriends"), 2);
  const int asked = lastArgs("getInvitableFriends")->at(0).get<int>();
  press(*p, "BtnCloseInviteFriendDlg");
  f.user.FacebookID.clear();  // logged out before the answer came
  bridge().runCallback(asked, "31#Cy#u3");
  EXPECT_TRUE(p->selection().rows().empty());

  f.user.FacebookID = "2";
  open(*p);
  ASSERT_EQ(calls("getInvitableFriends"), 3);
  bridge().runCallback(lastArgs("getInvitableFriends")->at(0).get<int>(), "31#Cy#u3");
  ASSERT_EQ(p->rowNodes().size(), 1u);
  EXPECT_EQ(text(*p->rowNodes()[0], "Name"), "Cy");
}

TEST_F(FriendPickerTest, AnInvitePickerWithoutAnswerAsksAgainAtTheNextOpening) {
  native.failing.insert("AppActivity.getInvitableFriends");
  auto p = make(Kind::Invite);
  open(*p);
  EXPECT_TRUE(logged("fails to get invitable friends"));
  native.failing.clear();
  press(*p, "BtnCloseInviteFriendDlg");
  open(*p);
  EXPECT_EQ(calls("getInvitableFriends"), 2);
  // An answer without records greys the select-all box.
  bridge().runCallback(lastArgs("getInvitableFriends")->at(0).get<int>(), "");
  EXPECT_TRUE(p->rowNodes().empty());
  EXPECT_FALSE(p->selection().selectAllEnabled());
}

TEST_F(FriendPickerTest, CloseReopensTheWaitingDialogOrEndsTheChain) {
  auto p = make(Kind::AskForLife);
  open(*p);
  press(*p, "BtnCloseInviteFriendDlg");
  run(0.5);
  expectChainOver();
  EXPECT_FALSE(p->isVisible());

  // Opened from a dialog that waits on the restore stack: that one comes back.
  host->addBlackMask();
  host->addDlgNest();
  host->addRestore("BuyDiamondDlg");
  open(*p);
  press(*p, "BtnCloseInviteFriendDlg");
  run(0.5);
  EXPECT_EQ(host->count("BuyDiamondDlg"), 1);
  EXPECT_TRUE(host->restoreDlgList().empty());
}

TEST_F(FriendPickerTest, InALevelCloseGoesToTheMap) {
  int left = 0;
  auto p = make(Kind::Invite, {{}, [&left] { ++left; }});
  open(*p);
  press(*p, "BtnCloseInviteFriendDlg");
  EXPECT_EQ(left, 1);
}

// A picture answer finds its row by the tag; one for rows rebuilt since is dropped.
TEST_F(FriendPickerTest, PicturesComeByTagAndLateOnesAreDropped) {
  std::vector<std::pair<int, FriendPictures::Done>> asked;
  FriendPicker::Services s;
  s.pictures.download = [&asked](const std::string&, int tag, FriendPictures::Done done) {
    asked.emplace_back(tag, std::move(done));
  };
  auto p = make(Kind::AskForLife, s);
  open(*p);
  ASSERT_EQ(asked.size(), 3u);
  EXPECT_EQ(asked[2].first, 3);
  asked[0].second(404, 1, "");  // a failed download leaves the row empty
  EXPECT_TRUE(node(*p->rowNodes()[0], "ImageNode")->getChildren().empty());
  auto old = asked[1].second;
  press(*p, "BtnCloseInviteFriendDlg");
  open(*p);  // rows rebuilt
  old(200, 2, "not a picture");
  EXPECT_TRUE(node(*p->rowNodes()[1], "ImageNode")->getChildren().empty());
}

TEST_F(FriendPickerTest, OffAndroidSendAsksNothing) {
  TearDown();
  ASSERT_NO_FATAL_FAILURE(SetUpOn(host::Platform::IPhone));
  f.user.friendsList = {{"11", {"Mara Quill", ""}}};
  auto p = make(Kind::AskForLife);
  open(*p);
  p->send();
  auto invite = make(Kind::Invite);
  open(*invite);
  EXPECT_TRUE(native.calls.empty());
  EXPECT_TRUE(invite->rowNodes().empty());
}

}  // namespace
}  // namespace social_test
