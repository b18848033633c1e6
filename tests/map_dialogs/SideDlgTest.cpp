#include "Common/progress/AchievementManager.h"
#include "MapDialogFixture.h"
#include "WorldScene/Side/SideDlg.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/LoadingBar.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/ScrollView.h"
#include "support/SimulatedFacebookHost.h"

namespace mapdlg {
namespace {

constexpr const char* kMe = "100000000000001";
constexpr float kOpenX = SideDlg::kClosedX - 600;

// Counts the host calls by method on the way to the desktop host.
class CountingNative final : public host::NativeHost {
 public:
  host::NativeHost* inner = nullptr;
  std::map<std::string, int> calls;
  std::map<std::string, std::string> lastText;  // first text argument of the last call
  host::HostAnswer call(const host::HostCall& c) override {
    ++calls[c.method];
    if (c.arguments.is_array() && !c.arguments.empty() && c.arguments[0].is_string()) {
      lastText[c.method] = c.arguments[0].get<std::string>();
    }
    return inner->call(c);
  }
};

std::string request(const char* from, const char* action, const char* object, int age) {
  return std::string(R"({"from": ")") + from + R"(", "action": ")" + action + R"(", "object": ")" +
         object + R"(", "ageSeconds": )" + std::to_string(age) + "}";
}

// The side panel on the test map host, over the desktop host's simulated Facebook (its
// facebook.json written per test). Pictures come from a table the test fills; the heads go
// onto a stand-in map node.
class SideDlgTest : public MapDialogTest {
 protected:
  void startPanel(const std::string& facebookJson, bool loggedIn = true,
                  host::Platform platform = host::Platform::Android) {
    facebook = std::make_unique<support::SimulatedFacebookHost>(
        facebookJson, f.clock, support::SimulatedFacebookHost::onDirector(),
        support::SimulatedFacebookHost::Options{.platform = platform, .front = &counting});
    counting.inner = &facebook->desktop();
    if (loggedIn) facebook->logIn(f.user, kMe);
    mapNode = engine::Node::create();
    screen->addChild(mapNode, 1);
    panel = SideDlg::create(
        *host,
        SideDlgServices{
            .user = f.user,
            .config = f.config,
            .bridge = facebook->bridge(),
            .facebook = [] { return nullptr; },
            .achievements = std::make_shared<AchievementManager>(f.user),
            .cachedPicture = [this](const std::string& id) -> std::shared_ptr<engine::Texture> {
              auto it = cache.find(id);
              return it == cache.end() ? nullptr : it->second;
            },
            .fetchPicture =
                [this](const std::string& url, const std::string& id,
                       SideDlgServices::PictureDone done) {
                  fetches.push_back({url, id, std::move(done)});
                },
            .mapNode = [this] { return mapNode; },
            .levelButtonPosition = [](int level) -> std::optional<engine::Vec2> {
              if (level < 1 || level > 195) return std::nullopt;
              return engine::Vec2{static_cast<float>(level), 100};
            },
        });
    host->addChild(panel, 0);
    step();
  }

  void TearDown() override {
    panel.reset();
    mapNode.reset();
    facebook.reset();
    MapDialogTest::TearDown();
  }

  void tapTab(engine::Button* tab) {
    ASSERT_TRUE(tab);
    tap(tab->convertToWorldSpaceAR({0, 0}));
    run(0.5);
  }
  void pressRow(const SideDlg::MessageRow& row) {
    ASSERT_TRUE(row.btn);
    tap(row.btn->convertToWorldSpaceAR({0, 0}));
    run(0.5);
  }
  std::string text(const std::shared_ptr<engine::Node>& root, const char* name) {
    auto label = std::dynamic_pointer_cast<engine::Label>(UILoader::seekNodeByName(root, name));
    return label ? label->getString() : "<none>";
  }
  bool shown(const char* name) { return panel->find(name) && panel->find(name)->isVisible(); }
  std::string notice() {
    return shown("EmptyPanel") ? text(panel->find("EmptyPanel"), "Tip2") : "";
  }
  std::string infoText() {
    return host->infoDlg() && host->infoDlg()->isVisible() ? host->infoDlg()->text() : "";
  }
  std::string badge(engine::Button* tab) {
    auto self = std::static_pointer_cast<engine::Node>(tab->shared_from_this());
    auto bg = UILoader::seekNodeByName(self, "MessageNumBg");
    return bg && bg->isVisible() ? text(self, "MessageNum") : "";
  }
  std::vector<std::string> inboxIds() {
    std::vector<std::string> ids;
    for (const auto& r : facebook->desktop().facebookRequests().inbox()) ids.push_back(r.requestId);
    return ids;
  }
  std::vector<RequestKind> rowKinds() {
    std::vector<RequestKind> kinds;
    for (const auto& r : panel->requestList()) kinds.push_back(r->kind);
    return kinds;
  }
  int heads() {
    int n = 0;
    for (const auto& c : mapNode->getChildren()) n += c->getName().rfind("FriendHead_", 0) == 0;
    return n;
  }

  size_t rowsIn(const char* view) {
    auto list = std::dynamic_pointer_cast<engine::ScrollView>(panel->find(view));
    return list ? list->getInnerContainer()->getChildren().size() : 0;
  }

  // A logged-in account's two requests and six friends' rows (the player among them) on the
  // messages tab, their pictures still on their way and a second scores answer too.
  void showAccountRows() {
    startPanel(std::string(R"({"loggedIn": true, "delaySeconds": 0.5, "requests": [)") +
               request("100000000000011", "askfor", "life", 60) + "," +
               request("100000000000012", "send", "life", 120) + "]}");
    panel->getAllRequests();
    panel->getScores();
    run(1.5);
    tapTab(panel->messageBtn());
    ASSERT_EQ(panel->requestList().size(), 2u);
    ASSERT_EQ(panel->socialList().size(), 6u);
    ASSERT_EQ(badge(panel->messageBtn()), "2");
    ASSERT_EQ(rowsIn("MessageView"), 2u);
    ASSERT_EQ(rowsIn("SocialView"), 6u);
    ASSERT_FALSE(fetches.empty());
    panel->getScores();  // its answer comes 0.5 s later
  }

  // Nothing of the last account is left, and what was still on its way lands nowhere.
  void expectNoAccountRows() {
    run(1.0);
    for (auto& fetch : fetches) fetch.done(200, engine::director().textureCache()->placeholder());
    EXPECT_TRUE(panel->requestList().empty());
    EXPECT_EQ(panel->messageNum(), 0);
    EXPECT_EQ(badge(panel->messageBtn()), "");
    EXPECT_EQ(rowsIn("MessageView"), 0u);
    EXPECT_TRUE(panel->socialList().empty());
    EXPECT_TRUE(panel->socialFriendsIds().empty());
    EXPECT_EQ(panel->rankNum(), 0);
    EXPECT_EQ(rowsIn("SocialView"), 0u);
    EXPECT_EQ(heads(), 0);
  }

  struct Fetch {
    std::string url, id;
    SideDlgServices::PictureDone done;
  };
  CountingNative counting;
  std::unique_ptr<support::SimulatedFacebookHost> facebook;
  std::shared_ptr<engine::Node> mapNode;
  std::map<std::string, std::shared_ptr<engine::Texture>> cache;
  std::vector<Fetch> fetches;
  std::shared_ptr<SideDlg> panel;
};

TEST_F(SideDlgTest, ATabSlidesThePanelInAnotherSwitchesInPlaceTheSameSlidesItOut) {
  startPanel(R"({"requests": []})", /*loggedIn*/ false);
  EXPECT_FLOAT_EQ(panel->getPositionX(), SideDlg::kClosedX);
  tapTab(panel->messageBtn());
  EXPECT_FLOAT_EQ(panel->getPositionX(), kOpenX);
  EXPECT_TRUE(panel->sideDlgActive());
  EXPECT_EQ(host->dlgNest(), 1);
  EXPECT_EQ(panel->getLocalZOrder(), SideDlg::kOpenZ);
  // Without a Facebook id: the connect group and the tab's own notice.
  EXPECT_TRUE(shown("ConnectFacebook"));
  EXPECT_EQ(notice(), "no messages.");
  EXPECT_EQ(text(panel->find("SideDlgRoot"), "Title"), "Messages");

  tapTab(panel->socialBtn());
  EXPECT_FLOAT_EQ(panel->getPositionX(), kOpenX);
  EXPECT_EQ(host->dlgNest(), 1);
  EXPECT_EQ(panel->selectedTab(), SideDlg::Tab::Social);
  EXPECT_TRUE(shown("ConnectFacebook"));
  EXPECT_EQ(notice(), "no friends in the ranking yet.");
  EXPECT_FALSE(shown("SendAllFriendsLifeBtn"));
  EXPECT_TRUE(shown("SocialView"));
  EXPECT_FALSE(shown("MessageView"));

  tapTab(panel->achievementBtn());
  EXPECT_FALSE(shown("ConnectFacebook"));
  EXPECT_EQ(notice(), "");

  tapTab(panel->achievementBtn());
  EXPECT_FLOAT_EQ(panel->getPositionX(), SideDlg::kClosedX);
  EXPECT_FALSE(panel->sideDlgActive());
  EXPECT_EQ(host->dlgNest(), 0);
  EXPECT_EQ(panel->getLocalZOrder(), SideDlg::kClosedZ);
}

// A dialog open beneath keeps its count: two touches on the mask close the panel once.
TEST_F(SideDlgTest, TheMaskTouchedTwiceWhileSlidingOutClosesOnce) {
  startPanel(R"({"requests": []})");
  host->addDlgNest();
  tapTab(panel->messageBtn());
  EXPECT_EQ(host->dlgNest(), 2);
  panel->hide();
  run(0.1);
  panel->hide();
  run(0.5);
  EXPECT_FALSE(panel->sideDlgActive());
  EXPECT_EQ(host->dlgNest(), 1);
  EXPECT_FLOAT_EQ(panel->getPositionX(), SideDlg::kClosedX);
}

TEST_F(SideDlgTest, TheInboxShowsFourKindsDropsWhatIsStaleAndAnswersEach) {
  // Lock 1 (level 45) is open; lock 2 (level 60) waits.
  startPanel(std::string(R"({"loggedIn": true, "requests": [)") +
             request("100000000000011", "askfor", "life", 60) + "," +  // req-1
             request("100000000000012", "send", "life", 120) + "," +   // req-2
             request("100000000000013", "askfor", "plinkora_episode_key_60", 180) + "," +
             request("100000000000014", "send", "plinkora_episode_key_60", 240) + "," +
             request("100000000000011", "askfor", "life", 30) + "," +      // duplicate
             request("100000000000015", "askfor", "life", 604800) + "," +  // a week old
             request("100000000000015", "send", "plinkora_episode_key_45", 10) + "]}");
  f.user.MapLockUnlocked[1] = true;
  f.user.CurrentLock = 2;
  f.user.Life = f.user.LifeTotal - 1;
  panel->getAllRequests();
  run(1.5);
  ASSERT_EQ(rowKinds(), (std::vector<RequestKind>{RequestKind::AskForLife, RequestKind::GiveLife,
                                                  RequestKind::AskForHelp, RequestKind::GiveHelp}));
  EXPECT_EQ(text(panel->requestList()[0]->node, "MessageLabel"), "Mara Quill asks you for a life.");
  EXPECT_EQ(badge(panel->messageBtn()), "4");
  EXPECT_EQ(inboxIds(), (std::vector<std::string>{"req-1", "req-2", "req-3", "req-4"}));

  tapTab(panel->messageBtn());
  // Accepting the life fills the lives and the row leaves at once.
  pressRow(*panel->requestList()[1]);
  EXPECT_EQ(f.user.Life, f.user.LifeTotal);
  EXPECT_EQ(f.saver.readInt("Life"), f.user.LifeTotal);
  EXPECT_EQ(panel->messageNum(), 3);
  // A life sent back leaves with the host's "success".
  pressRow(*panel->requestList()[0]);
  run(1.0);
  // Help sent: the same.
  pressRow(*panel->requestList()[0]);
  run(1.0);
  ASSERT_EQ(rowKinds(), std::vector<RequestKind>{RequestKind::GiveHelp});
  EXPECT_EQ(counting.lastText["sendUnlock"], "100000000000013");
  pressRow(*panel->requestList()[0]);
  EXPECT_EQ(f.saver.readInt("UnlockFriendsNumber"), 1);
  EXPECT_EQ(f.saver.readString("FirstFriendName"), "Noor Haddad");
  EXPECT_EQ(f.saver.readString("FirstFriendUrl"), "facebook/friend-4.png");
  EXPECT_TRUE(inboxIds().empty());
  EXPECT_EQ(badge(panel->messageBtn()), "");
  EXPECT_EQ(notice(), "no messages.");
}

TEST_F(SideDlgTest, ALifeAcceptedWithFullLivesStaysInTheInbox) {
  startPanel(std::string(R"({"loggedIn": true, "requests": [)") +
             request("100000000000012", "send", "life", 120) + "]}");
  f.user.Life = f.user.LifeTotal;
  panel->getAllRequests();
  run(1.5);
  tapTab(panel->messageBtn());
  pressRow(*panel->requestList()[0]);
  EXPECT_EQ(infoText(), langText("LifeFullComeLater"));
  EXPECT_EQ(panel->messageNum(), 1);
  EXPECT_EQ(inboxIds().size(), 1u);
}

// Send a life back on row 3, accept row 1 before the answer comes: the answer takes away
// the row it was sent for, now row 2.
TEST_F(SideDlgTest, ASendsAnswerRemovesItsOwnRowWhereverItStandsNow) {
  startPanel(std::string(R"({"loggedIn": true, "delaySeconds": 1.0, "requests": [)") +
             request("100000000000012", "send", "life", 300) + "," +
             request("100000000000011", "askfor", "life", 200) + "," +
             request("100000000000013", "askfor", "life", 100) + "]}");
  f.user.Life = 1;
  panel->getAllRequests();
  run(1.5);
  tapTab(panel->messageBtn());
  pressRow(*panel->requestList()[2]);  // sendLife to Ilse; its answer comes 1 s later
  pressRow(*panel->requestList()[0]);  // the life accepted meanwhile
  run(1.0);
  ASSERT_EQ(panel->requestList().size(), 1u);
  EXPECT_EQ(panel->requestList()[0]->record.from_id, "100000000000011");
  EXPECT_EQ(inboxIds(), std::vector<std::string>{"req-2"});
  EXPECT_EQ(panel->requestList()[0]->btn->getTag(), 1);
}

TEST_F(SideDlgTest, HelpFillsThreeSlotsOnlyWhileALockWaits) {
  startPanel(std::string(R"({"loggedIn": true, "requests": [)") +
             request("100000000000011", "send", "plinkora_episode_key_60", 50) + "," +
             request("100000000000011", "send", "plinkora_episode_key_75", 49) + "," +
             request("100000000000012", "send", "plinkora_episode_key_60", 48) + "," +
             request("100000000000099", "send", "plinkora_episode_key_60", 47) + "," +
             request("100000000000013", "send", "plinkora_episode_key_60", 46) + "]}");
  f.user.CurrentLock = 2;
  panel->getAllRequests();
  run(1.5);
  tapTab(panel->messageBtn());
  ASSERT_EQ(panel->requestList().size(), 5u);
  for (int i = 0; i < 4; ++i) pressRow(*panel->requestList()[0]);
  EXPECT_EQ(f.saver.readInt("UnlockFriendsNumber"), 3);
  EXPECT_EQ(f.saver.readString("FirstFriendId"), "100000000000011");
  EXPECT_EQ(f.saver.readString("SecondFriendId"), "100000000000012");
  // Not among the known friends: the request's own name and no picture.
  EXPECT_EQ(f.saver.readString("ThirdFriendId"), "100000000000099");
  EXPECT_EQ(f.saver.readString("ThirdFriendName"), "A friend");
  EXPECT_EQ(f.saver.readString("ThirdFriendUrl"), "");
  pressRow(*panel->requestList()[0]);
  EXPECT_EQ(infoText(), langText("GetEnoughHelp"));
  EXPECT_TRUE(panel->requestList().empty());
  EXPECT_TRUE(inboxIds().empty());
}

TEST_F(SideDlgTest, HelpAcceptedWithNoLockWaitingIsNotStored) {
  startPanel(std::string(R"({"loggedIn": true, "requests": [)") +
             request("100000000000011", "send", "plinkora_episode_key_60", 50) + "]}");
  f.user.CurrentLock = -1;
  panel->getAllRequests();
  run(1.5);
  tapTab(panel->messageBtn());
  pressRow(*panel->requestList()[0]);
  EXPECT_FALSE(f.saver.isStored("UnlockFriendsNumber"));
  EXPECT_FALSE(f.saver.isStored("FirstFriendId"));
  EXPECT_TRUE(panel->requestList().empty());
}

// The session's end (a logout) takes the last account's rows and badge off the open panel,
// which shows the connect group and the empty notices again.
TEST_F(SideDlgTest, ALogoutLeavesNoRowNoBadgeAndNoLatePicture) {
  ASSERT_NO_FATAL_FAILURE(showAccountRows());
  f.user.FacebookID.clear();
  f.user.friendsList.clear();
  panel->forgetAccount();
  EXPECT_TRUE(shown("ConnectFacebook"));
  EXPECT_EQ(notice(), "no messages.");
  expectNoAccountRows();
  tapTab(panel->socialBtn());
  EXPECT_TRUE(shown("ConnectFacebook"));
  EXPECT_EQ(notice(), "no friends in the ranking yet.");
  EXPECT_FALSE(shown("SendAllFriendsLifeBtn"));
  EXPECT_TRUE(panel->sideDlgActive()) << "the panel stays where the player left it";
}

// Another account's id, with no logout heard: the rows go when a tab is next chosen, before
// the new account's answers come.
TEST_F(SideDlgTest, AnotherAccountsIdTakesTheLastAccountsRowsAtTheNextTab) {
  ASSERT_NO_FATAL_FAILURE(showAccountRows());
  f.user.FacebookID = "100000000000002";
  tapTab(panel->socialBtn());
  EXPECT_FALSE(shown("ConnectFacebook"));
  EXPECT_EQ(notice(), "no friends in the ranking yet.");
  EXPECT_FALSE(shown("SendAllFriendsLifeBtn"));
  expectNoAccountRows();
}

TEST_F(SideDlgTest, TheFriendsListKeepsTheHostsPlacesWithMedalsAndPutsHeadsOnTheMap) {
  startPanel(R"({"loggedIn": true, "account": {"level": 9},
      "friends": [{"id": "21", "name": "Ada", "picture": "a.png", "level": 12},
                  {"id": "22", "name": "Bo", "picture": "b.png", "level": 5},
                  {"id": "23", "name": "Cy", "picture": "c.png", "level": 0}]})");
  cache["22"] = engine::director().textureCache()->placeholder();
  panel->getScores();
  run(1.5);
  const auto& rows = panel->socialList();
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[1].record.id, kMe);
  EXPECT_EQ(panel->socialFriendsIds(), (std::vector<std::string>{"21", "22", "23"}));
  auto medal = [&](size_t i) {
    return std::dynamic_pointer_cast<engine::Sprite>(
        UILoader::seekNodeByName(rows[i].node, "Medal"));
  };
  EXPECT_TRUE(medal(0)->isVisible());
  EXPECT_EQ(medal(1)->getSpriteFrame(), frames->spriteFrameByName("cebian_yin.png"));
  EXPECT_EQ(medal(2)->getSpriteFrame(), frames->spriteFrameByName("cebian_tong.png"));
  EXPECT_FALSE(medal(3)->isVisible());
  EXPECT_EQ(text(rows[3].node, "RankLabel"), "4");
  EXPECT_EQ(text(rows[3].node, "LevelLabel"), "Lv.0");
  // Bo's picture was cached: his head at once, 80 above level 5's button.
  ASSERT_EQ(heads(), 1);
  EXPECT_FLOAT_EQ(mapNode->getChildByName("FriendHead_22")->getPositionY(), 180);
  // Ada's picture comes, Cy's (level 0) comes too but gets no head; the player gets none.
  ASSERT_EQ(fetches.size(), 2u);  // the player's own address is unknown here
  for (auto& fetch : fetches) fetch.done(200, engine::director().textureCache()->placeholder());
  EXPECT_EQ(heads(), 2);
  EXPECT_TRUE(mapNode->getChildByName("FriendHead_21"));
  // A second answer places no second head.
  fetches.clear();
  panel->getScores();
  run(1.5);
  for (auto& fetch : fetches) fetch.done(200, engine::director().textureCache()->placeholder());
  EXPECT_EQ(heads(), 2);

  tapTab(panel->socialBtn());
  EXPECT_TRUE(shown("SendAllFriendsLifeBtn"));
  tap(panel->find("SendAllFriendsLifeBtn")->convertToWorldSpaceAR({0, 0}));
  run(1.5);
  EXPECT_EQ(counting.lastText["sendLife"], ",21,22,23");
  EXPECT_EQ(f.saver.readInt("SendLifeCount"), f.user.SendLifeCount);
  EXPECT_EQ(f.user.SendLifeCount, 1);
}

// Newer answers replace the inbox and the friends' rows before the pictures for the first
// rows land: those pictures go on no row of the newer answers (nor on a freed one) and place
// no head; the newer rows show their own pictures, and each friend gets one head.
TEST_F(SideDlgTest, PicturesForRowsANewerAnswerReplacedLandNowhere) {
  startPanel(std::string(R"({"loggedIn": true, "requests": [)") +
             request("100000000000011", "askfor", "life", 60) + "," +
             request("100000000000012", "send", "life", 120) + "]}");
  panel->getAllRequests();
  panel->getScores();
  run(1.5);
  std::vector<std::weak_ptr<engine::Node>> firstRows;
  for (const auto& row : panel->requestList()) firstRows.push_back(row->node);
  for (const auto& row : panel->socialList()) firstRows.push_back(row.node);
  ASSERT_EQ(firstRows.size(), 2u + 6u);
  const std::vector<Fetch> late = std::move(fetches);
  fetches.clear();
  ASSERT_EQ(late.size(), 2u + 5u) << "the senders' and the five friends' pictures";

  panel->getAllRequests();
  panel->getScores();
  run(1.5);
  ASSERT_EQ(panel->requestList().size(), 2u);
  ASSERT_EQ(panel->socialList().size(), 6u);
  for (const auto& row : firstRows) EXPECT_TRUE(row.expired()) << "the first rows are freed";
  for (const auto& fetch : late) {
    fetch.done(200, engine::director().textureCache()->placeholder());
  }
  const auto pictures = [](const std::shared_ptr<engine::Node>& row) {
    auto slot = UILoader::seekNodeByName(row, "ImageNode");
    return slot ? slot->getChildren().size() : 0u;
  };
  for (const auto& row : panel->requestList()) EXPECT_EQ(pictures(row->node), 0u);
  for (const auto& row : panel->socialList()) EXPECT_EQ(pictures(row.node), 0u);
  EXPECT_EQ(heads(), 0);

  ASSERT_EQ(fetches.size(), late.size()) << "the newer rows fetch their own";
  for (const auto& fetch : fetches) {
    fetch.done(200, engine::director().textureCache()->placeholder());
  }
  for (const auto& row : panel->requestList()) EXPECT_EQ(pictures(row->node), 1u);
  for (const auto& row : panel->socialList()) {
    EXPECT_EQ(pictures(row.node), row.record.id == kMe ? 0u : 1u) << row.record.name;
  }
  EXPECT_EQ(heads(), 5);
}

// With only the player listed there is nobody to send a life to: the host is not asked.
TEST_F(SideDlgTest, SendAllWithNoFriendListedAsksTheHostNothing) {
  startPanel(R"({"loggedIn": true, "friends": []})");
  panel->getScores();
  run(1.5);
  ASSERT_EQ(panel->rankNum(), 1);
  tapTab(panel->socialBtn());
  tap(panel->find("SendAllFriendsLifeBtn")->convertToWorldSpaceAR({0, 0}));
  run(1.5);
  EXPECT_EQ(counting.calls["sendLife"], 0);
  EXPECT_EQ(f.user.SendLifeCount, 0);
}

TEST_F(SideDlgTest, AchievementRowsStandByProgressAndAClaimWorksOnTheRightRow) {
  startPanel(R"({"requests": []})");
  for (int g = 1; g <= 8; ++g) {
    f.user.Achievement[g] = 1;
    f.user.Achievements[{g, 1}] = {};
  }
  // Counters: twelve levels passed (target 10: two diamonds), 20 stars of 40, 5 skills of 5.
  f.user.Level = 13;
  f.user.StarNum = 20;
  f.user.UseSkillNum = 5;
  AchievementManager(f.user).updateAchievement();
  f.user.Gold = 10;
  tapTab(panel->achievementBtn());
  const auto& rows = panel->achievementList();
  ASSERT_GE(rows.size(), 3u);
  EXPECT_EQ(rows[0]->type, 3);
  EXPECT_EQ(text(rows[0]->node, "ProgressLabel"), "12/10");
  auto bar = std::dynamic_pointer_cast<engine::LoadingBar>(
      UILoader::seekNodeByName(rows[0]->node, "ProgressBar"));
  EXPECT_FLOAT_EQ(bar->getPercent(), 100);
  EXPECT_EQ(rows[1]->type, 5);
  EXPECT_EQ(rows[2]->type, 2);
  EXPECT_FALSE(rows[2]->btn->isEnabled());
  const float secondY = rows[1]->node->getPositionY();
  const size_t before = rows.size();

  tap(rows[0]->btn->convertToWorldSpaceAR({0, 0}));
  run(0.1);
  // Given and saved at the tap, before the row has left.
  EXPECT_EQ(f.user.Gold, 12);
  EXPECT_EQ(host->gold, 12);
  EXPECT_EQ(f.saver.readBool("Achievement3_1Rewarded"), true);
  EXPECT_EQ(f.saver.readInt("Achievement3"), 2);
  run(1.0);
  ASSERT_EQ(rows.size(), before - 1);
  EXPECT_EQ(rows[0]->type, 5);
  EXPECT_EQ(rows[0]->rank, 1);
  EXPECT_FLOAT_EQ(rows[0]->node->getPositionY(), secondY + panel->profileHeight());
  tap(rows[0]->btn->convertToWorldSpaceAR({0, 0}));
  run(1.0);
  EXPECT_EQ(f.saver.readBool("Achievement5_1Rewarded"), true);
  EXPECT_FALSE(f.saver.isStored("Achievement2_1Rewarded"));
}

// Off Android the tabs open, but nothing asks the host and the connect button does nothing.
TEST_F(SideDlgTest, OnIosNoRequestOrScoreIsAskedAndConnectDoesNothing) {
  startPanel(R"({"requests": []})", /*loggedIn*/ false, host::Platform::IPhone);
  panel->getAllRequests();
  panel->getScores();
  tapTab(panel->messageBtn());
  EXPECT_TRUE(shown("ConnectFacebook"));
  tap(panel->find("BtnConnectFacebook")->convertToWorldSpaceAR({0, 0}));
  run(1.0);
  EXPECT_TRUE(counting.calls.empty());
  EXPECT_FALSE(host->saw("facebookLogin"));
  EXPECT_TRUE(shown("ConnectFacebook"));
}

}  // namespace
}  // namespace mapdlg
