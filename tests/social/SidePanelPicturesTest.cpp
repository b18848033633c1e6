// The map's side panel with the run's picture downloader: the friends' rows show the
// pictures it fetches, a picture for a row that has gone is dropped, and the story keeps
// the tabs from touches.
#include "Common/progress/AchievementManager.h"
#include "Social/FriendPictures.h"
#include "Social/UrlImageDownloader.h"
#include "WorldScene/Side/SideDlg.h"
#include "engine/render/SearchPaths.h"
#include "engine/render/TextureCache.h"
#include "map_dialogs/MapDialogFixture.h"
#include "support/SimulatedFacebookHost.h"

namespace social_test {
namespace {

constexpr const char* kMe = "100000000000001";

class SidePanelPicturesTest : public mapdlg::MapDialogTest {
 protected:
  void SetUp() override {
    MapDialogTest::SetUp();
    picturePaths.add(PLINKORA_RES_DIR_FOR_TESTS);
    transfers = std::make_unique<PictureTransfers>(engine::director().scheduler(), picturePaths);
    facebook = std::make_unique<support::SimulatedFacebookHost>(
        R"({"loggedIn": true})", f.clock, support::SimulatedFacebookHost::onDirector());
    facebook->logIn(f.user, kMe);
    panel = SideDlg::create(*host,
                            SideDlgServices{
                                .user = f.user,
                                .config = f.config,
                                .bridge = facebook->bridge(),
                                .facebook = [] { return nullptr; },
                                .achievements = std::make_shared<AchievementManager>(f.user),
                                .cachedPicture = &FriendPictures::cached,
                                .fetchPicture = SideDlgServices::downloadPictures(transfers.get()),
                                .mapNode = [] { return nullptr; },
                                .levelButtonPosition = [](int) { return std::nullopt; },
                            });
    host->addChild(panel, 0);
    step();
  }
  void TearDown() override {
    if (panel) panel->removeFromParent();
    panel.reset();
    facebook.reset();
    transfers.reset();
    for (const auto& fr : host::SimulatedFacebook::Config::defaults().friends) {
      engine::director().textureCache()->removeTextureForKey(fr.id);
    }
    MapDialogTest::TearDown();
  }

  // Frames until the friends' rows have come (the host answers after its delay).
  void untilRows() {
    for (int i = 0; i < 300 && panel->socialList().empty(); ++i) run(1.0 / 60);
  }
  void settle() {
    for (int i = 0; i < 300 && transfers->pending() > 0; ++i) run(1.0 / 60);
    run(1.0 / 60);
  }
  static size_t pictures(const std::shared_ptr<engine::Node>& row) {
    auto slot = UILoader::seekNodeByName(row, "ImageNode");
    return slot ? slot->getChildren().size() : 0;
  }

  engine::SearchPaths picturePaths;
  std::unique_ptr<PictureTransfers> transfers;
  std::unique_ptr<support::SimulatedFacebookHost> facebook;
  std::shared_ptr<SideDlg> panel;
};

TEST_F(SidePanelPicturesTest, FriendsRowsShowTheDownloadedPicturesAndKeepThemCached) {
  panel->getScores();
  untilRows();
  ASSERT_EQ(panel->socialList().size(), 6u);  // the player and five friends
  settle();
  for (const auto& row : panel->socialList()) {
    SCOPED_TRACE(row.record.name);
    if (row.record.id == kMe) continue;  // the player's own picture waits for the session
    EXPECT_EQ(pictures(row.node), 1u);
    EXPECT_TRUE(FriendPictures::cached(row.record.id));
  }
  // A refresh shows the cached pictures at once, without a download.
  panel->getScores();
  untilRows();
  run(1.5);
  EXPECT_EQ(transfers->pending(), 0u);
  for (const auto& row : panel->socialList()) {
    if (row.record.id == kMe) continue;
    EXPECT_EQ(pictures(row.node), 1u) << row.record.name;
  }
}

TEST_F(SidePanelPicturesTest, APictureForAPanelThatHasGoneIsDropped) {
  panel->getScores();
  untilRows();
  ASSERT_FALSE(panel->socialList().empty());
  ASSERT_GT(transfers->pending(), 0u) << "the pictures are on their way";
  std::weak_ptr<engine::Node> row = panel->socialList().back().node;
  // The map scene ends before the pictures come.
  panel->removeFromParent();
  panel.reset();
  settle();
  EXPECT_TRUE(row.expired());
}

TEST_F(SidePanelPicturesTest, TheTabsTakeNoTouchWhileSwitchedOff) {
  panel->setTabsTouch(false);
  for (engine::Button* tab : {panel->messageBtn(), panel->socialBtn(), panel->achievementBtn()}) {
    ASSERT_TRUE(tab);
    tap(tab->convertToWorldSpaceAR({0, 0}));
    run(0.5);
    EXPECT_FALSE(panel->sideDlgActive());
    EXPECT_EQ(host->dlgNest(), 0);
  }
  panel->setTabsTouch(true);
  tap(panel->messageBtn()->convertToWorldSpaceAR({0, 0}));
  run(0.5);
  EXPECT_TRUE(panel->sideDlgActive());
  EXPECT_EQ(host->dlgNest(), 1);
}

}  // namespace
}  // namespace social_test
