/*
 * Follows what a player's Facebook friends leave on screen: cards in the ranking strip and heads
 * on the map, both showing pictures from one cache. The fixture gives the strip lambdas that read
 * its flags and log its requests, so a test can change session, platform or network between calls.
 * Pictures arrive through real transfers some frames after the cards. The logout test then clears
 * ranking, cards and heads through the session helper, and the last test takes the strip's button
 * through its choices.
 */
#include "Common/run/Globals.h"
#include "FriendTraces.h"
#include "Lang/Language.h"
#include "ScreenSocialFixture.h"
#include "Social/FBRankDlg.h"
#include "Social/FriendPictures.h"
#include "Social/UrlImageDownloader.h"
#include "WorldScene/Map/FriendHeads.h"
#include "WorldScene/Map/MapNode.h"
#include "engine/render/ImageFile.h"
#include "engine/render/SearchPaths.h"

namespace social_test {
namespace {

using HostKind = ScreenDlgHostCore::HostKind;
constexpr const char* kMe = "100000000000001";
constexpr const char* kAnn = "100000000000011";
constexpr const char* kBo = "100000000000012";

// The ranking strip of the run with its pictures from the simulated friends' files, the
// score server answering every request at once with `serverAnswer`.
class FriendTracesTest : public ScreenSocialTest {
 protected:
  void SetUp() override {
    ScreenSocialTest::SetUp();
    gUser = &user;
    picturePaths.add(PLINKORA_RES_DIR_FOR_TESTS);
    transfers = std::make_unique<PictureTransfers>(engine::director().scheduler(), picturePaths);
    PictureTransfers::install(transfers.get());
    user.FacebookID = kMe;
    user.ImageUrl = "facebook/you.png";
    // Ann's picture file exists and Bo's does not, so one ranking exercises both a finished and a
    // failed download.
    user.friendsList = {{kAnn, {"Ann", "facebook/friend-1.png"}},
                        {kBo, {"Bo", "facebook/no-such-friend.png"}}};
    FBRankDlg::Services s;
    s.sessionReady = [this] { return session; };
    s.request = [this](int level, const std::vector<std::string>&, FBRankDlg::RankDone done) {
      requests.push_back(level);
      // Answering inside the request means the cards already stand when getRank() returns; only
      // the pictures need frames.
      done(FriendRanking{{kAnn, 12000}, {kBo, 3000}});
    };
    // The player's 9000 falls between Ann's 12000 and Bo's 3000, which makes three cards in the
    // strip.
    s.localBest = [](int) { return 9000; };
    s.onAndroid = [this] { return android; };
    s.networkUp = [this] { return network; };
    strip = FBRankDlg::create(s);
    gFBRankDlg = strip;
  }
  // The globals let go first, because the user and the strip they refer to end with this fixture.
  // The transfers are uninstalled before they are destroyed, so the installed pointer never
  // dangles, and they go while the base fixture still stands.
  void TearDown() override {
    gFBRankDlg.reset();
    gMapNode.reset();
    gUser = nullptr;
    strip.reset();
    PictureTransfers::install(nullptr);
    transfers.reset();
    ScreenSocialTest::TearDown();
  }

  // A missing card or slot also gives 0, so a 0 alone does not prove that the card is there.
  size_t picturesOn(const std::string& id) const {
    auto card = strip->cardOf(id);
    if (!card) return 0;
    auto slot = UILoader::seekNodeByName(card, "ImageNode");
    return slot ? slot->getChildren().size() : 0;
  }

  bool session = true;
  bool android = true;
  bool network = true;
  std::vector<int> requests;
  engine::SearchPaths picturePaths;
  std::unique_ptr<PictureTransfers> transfers;
  std::shared_ptr<FBRankDlg> strip;
};

TEST_F(FriendTracesTest, CardsShowThePicturesThatDownloadAndACachedOneAtOnce) {
  strip->getRank(8);
  EXPECT_EQ(picturesOn(kAnn), 0u) << "pictures come later";
  stepSeconds(0.2);
  EXPECT_EQ(picturesOn(kAnn), 1u);
  EXPECT_EQ(picturesOn(kMe), 1u);
  EXPECT_EQ(picturesOn(kBo), 0u) << "a failed download leaves the card without a picture";
  EXPECT_NE(FriendPictures::cached(kAnn), nullptr);

  // New cards (another account's visit came between) take the cached picture at once.
  strip->forgetFriends();
  // No frame is stepped after this call: forgetFriends() emptied the strip but not the picture
  // cache, so the new card needs no transfer.
  strip->getRank(8);
  EXPECT_EQ(picturesOn(kAnn), 1u);
}

// At a logout (and at a failed or cancelled login) the strip forgets the cached ranking
// and the cards, and the map loses every friend's head; the next ranking asks again.
TEST_F(FriendTracesTest, ALogoutTakesTheRankingCardsAndHeadsAway) {
  auto map = Map::createMap();
  gMapNode = map;
  strip->getRank(8);
  stepSeconds(0.2);
  ASSERT_EQ(strip->shownCards().size(), 3u);
  // Levels run from 1 to LEVEL_TOTAL, and the values just outside both ends are refused. A refusal
  // leaves no trace, or the one-head-per-friend rule would turn down the valid placing at level 5
  // that follows.
  EXPECT_FALSE(map->placeFriendHead(kAnn, 0, FriendPictures::cached(kAnn))) << "no level 0 button";
  EXPECT_FALSE(map->placeFriendHead(kAnn, Config.LEVEL_TOTAL + 1, FriendPictures::cached(kAnn)));
  ASSERT_TRUE(map->placeFriendHead(kAnn, 5, FriendPictures::cached(kAnn)));
  EXPECT_EQ(map->friendHeads().heads().at(kAnn)->getPosition(), map->avatarPosition(5));

  auto listHead = engine::Node::create();  // a head the side panel's friends list placed
  // This head is added straight to the map, so friendHeads() does not count it. The FriendHead_
  // name is what marks it as a friend's head when the logout clears the map.
  listHead->setName("FriendHead_100000000000013");
  map->addChild(listHead);

  // This creates the session helper, which is null until then, so it must come before the logout
  // callback is set.
  startFacebook("");
  helper->setSessionEnded(&forgetFriendsTraces);
  helper->endSession();
  EXPECT_TRUE(strip->shownCards().empty());
  EXPECT_EQ(strip->cardOf(kAnn), nullptr);
  EXPECT_EQ(strip->getMyRanking(8), std::nullopt);
  EXPECT_EQ(map->friendHeads().size(), 0u);
  EXPECT_EQ(map->getChildByName(std::string("FriendHead_") + kAnn), nullptr);
  EXPECT_EQ(listHead->getParent(), nullptr);

  user.FacebookID = kMe;
  user.friendsList = {{kAnn, {"Ann", "facebook/friend-1.png"}}};
  strip->getRank(8);
  // A ranking still in the cache would have served the second opening of level 8 without a
  // request; the second 8 shows it was dropped.
  EXPECT_EQ(requests, (std::vector<int>{8, 8}));
}

TEST_F(FriendTracesTest, AHeadPerFriendForOneAccountOnly) {
  auto map = engine::Node::create();
  FriendHeads heads(*map);
  auto picture = cachePicture("pic", engine::makeSolidImage(8, 8, {200, 100, 50, 255}));
  EXPECT_TRUE(heads.place(kMe, kAnn, picture, {360, 500}));
  // A refused placing does not move the head either: the position checked below is still the first
  // one, {360, 500}.
  EXPECT_FALSE(heads.place(kMe, kAnn, picture, {360, 900})) << "one head a friend a run";
  EXPECT_FALSE(heads.place(kMe, kMe, picture, {360, 900})) << "the player has the avatar";
  EXPECT_FALSE(heads.place(kMe, "", picture, {360, 900}));
  ASSERT_EQ(heads.size(), 1u);
  auto head = heads.heads().at(kAnn);
  EXPECT_EQ(head->getPosition(), (engine::Vec2{360, 500}));
  EXPECT_EQ(head->getLocalZOrder(), FriendHeads::kHeadZ);
  auto slot = UILoader::seekNodeByName(head, "ImageNode");
  ASSERT_TRUE(slot);
  ASSERT_EQ(slot->getChildren().size(), 1u);
  // The 8 px picture fills the round slot (100 px, at the head's picture scale).
  EXPECT_FLOAT_EQ(slot->getChildren().front()->getScaleX() * 8, FriendHeads::kPictureScale * 100);

  // Another account's id: the last account's heads go before the new one's come.
  EXPECT_TRUE(heads.place("200000000000001", kBo, picture, {360, 700}));
  // Bo's head is the only one left, both in the record and among the map's children, so Ann's was
  // removed from the map and not just forgotten.
  EXPECT_EQ(heads.size(), 1u);
  EXPECT_FALSE(heads.has(kAnn));
  EXPECT_EQ(map->getChildren().size(), 1u);
}

// A host that notes what the strip's button asks of it.
class NotingHost final : public ScreenDlgHost<DlgHost> {
 public:
  explicit NotingHost(ScreenLayer& screen) : ScreenDlgHost(HostKind::Map, screen, {120, 99999}) {}
  std::vector<std::string> calls;
  // Not owned: it points at a local of the test, set anew for each row.
  FacebookConnectDlgApi* connect = nullptr;
  void showInfoDlg(const std::string& text) override { calls.push_back("info " + text); }
  void addRestore(const std::string& name) override { calls.push_back("restore " + name); }
  void hideEnterDlg(Callback then) override {
    calls.push_back("hideEnterDlg");
    // Runs the continuation at once, so the invite that waits for the dialog to leave is noted
    // within the same click.
    then();
  }
  void showInviteFriendDlg() override { calls.push_back("invite"); }
  FacebookConnectDlgApi* facebookConnectDlg() override { return connect; }
};

// Counts logins only; the other methods are empty because the interface demands them.
class NotingConnect final : public FacebookConnectDlgApi {
 public:
  int logins = 0;
  void facebookLogin() override { ++logins; }
  void facebookLogout() override {}
  void onLoggedIn() override {}
  void onLoggedOut() override {}
  void onLoginError() override {}
  void onLoginCancel() override {}
};

TEST_F(FriendTracesTest, TheStripButtonOnTheMapConnectsOrInvites) {
  struct Case {
    const char* name;
    bool android, network, session;
    std::vector<std::string> calls;
    int logins;
  };
  const std::string offline = "info " + langText("NetworkNotConnected");
  // The offline row has no session either, yet it gives the message and no login: the network is
  // asked about before the session. When logged in, the order of the calls matters too, since the
  // invite dialog opens only after the enter dialog has been hidden.
  const std::vector<Case> cases = {
      {"elsewhere than Android", false, true, true, {}, 0},
      {"offline", true, false, false, {offline}, 0},
      {"logged out", true, true, false, {}, 1},
      {"logged in", true, true, true, {"restore EnterDlg", "hideEnterDlg", "invite"}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto screen = std::make_shared<fui::FakeScreen>("WorldScene");
    auto host = std::make_shared<NotingHost>(*screen);
    NotingConnect connect;
    host->connect = &connect;
    screen->setUi(host.get());
    screen->addChild(host);
    screen->addChild(strip);
    android = c.android;
    network = c.network;
    session = c.session;
    // Cleared for each row because a login started from the strip sets it, and the logged-in row
    // after that one expects false.
    user.loginFromRankDialog = false;
    strip->btnConnectToFacebookClicked();
    EXPECT_EQ(host->calls, c.calls);
    EXPECT_EQ(connect.logins, c.logins);
    EXPECT_EQ(user.loginFromRankDialog, c.logins > 0);
    // One strip serves all the rows, so it has to leave this screen before the next row adds it to
    // a new one.
    strip->removeFromParent();
  }
}

}  // namespace
}  // namespace social_test
