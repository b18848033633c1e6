/*
 * Checks picture downloads from request to display. A downloader starts transfers, frames are
 * stepped until none is pending, and each answer lands in a map under the tag it was asked with.
 * The later tests add an owner whose end silences the answer, and the cache that turns a picture
 * into a texture a slot can show.
 */
#include <fstream>
#include <map>

#include "Social/FriendPictures.h"
#include "Social/UrlImageDownloader.h"
#include "engine/render/SearchPaths.h"
#include "foundation_ui/UiFixture.h"
#include "support/TempDir.h"

namespace social_test {
namespace {

class PictureDownloaderTest : public fui::UiTest {
 protected:
  void SetUp() override {
    fui::UiTest::SetUp();
    picturePaths.add(PLINKORA_RES_DIR_FOR_TESTS);
    transfers = std::make_unique<PictureTransfers>(engine::director().scheduler(), picturePaths);
  }
  void TearDown() override {
    // The transfers were built on the director's scheduler, so they go before the base fixture is
    // torn down.
    transfers.reset();
    fui::UiTest::TearDown();
  }

  struct Got {
    // -1 is no HTTP status. Reading answers[tag] for a tag that never answered creates such an
    // entry, so a check for 200 fails as it should.
    int status = -1;
    int width = 0;
  };
  // Starts a download whose answer lands in answers[tag].
  void download(UrlImageDownloader& d, const std::string& address, int tag,
                engine::HttpClient::OwnerToken owner = {}) {
    d.downloadImageFromWeb(
        address,
        [this](int status, int t, const engine::PixelImage& picture) {
          // Without this check a second answer would silently overwrite the first in the map.
          EXPECT_EQ(answers.count(t), 0u) << "tag " << t << " answered twice";
          answers[t] = {status, picture.width};
          order.push_back(t);
        },
        tag, std::move(owner));
  }
  // Frames until every transfer has answered (at most `seconds`).
  void settle(double seconds = 5) {
    // At 60 frames a second, 5 seconds allow at most 300 frames; the loop ends earlier once
    // nothing is pending.
    for (int i = 0; i < seconds * 60 && transfers->pending() > 0; ++i) step();
    step();
  }

  engine::SearchPaths picturePaths;
  std::unique_ptr<PictureTransfers> transfers;
  std::map<int, Got> answers;
  std::vector<int> order;
};

// One object, several pictures at once: each answers once, later, with its own tag; only
// the ones that are pictures answer 200.
TEST_F(PictureDownloaderTest, SeveralDownloadsAnswerLaterEachWithItsTag) {
  support::TempDir dir;
  const std::string notAPicture = (dir.path() / "not-a-picture.png").string();
  // The unnamed stream closes at the end of this statement, so the text is on disk before the
  // download reads it.
  std::ofstream(notAPicture) << "<html>sorry</html>";
  auto downloader = UrlImageDownloader::create(transfers.get());
  download(*downloader, "facebook/friend-1.png", 1);
  download(*downloader, "facebook/friend-2.png", 2);
  download(*downloader, "facebook/nobody.png", 3);
  download(*downloader, "file://" + notAPicture, 4);
  download(*downloader, "http://127.0.0.1:1/friend.png", 5);  // nothing listens there
  download(*downloader, "facebook/you.png", UrlImageDownloader::kOwnPictureTag);
  EXPECT_TRUE(answers.empty()) << "answers come on a later frame, not inside the call";

  settle();
  ASSERT_EQ(answers.size(), 6u);
  EXPECT_EQ(answers[1].status, 200);
  EXPECT_EQ(answers[1].width, 100);
  EXPECT_EQ(answers[2].status, 200);
  EXPECT_EQ(answers[UrlImageDownloader::kOwnPictureTag].status, 200);
  EXPECT_EQ(answers[3].status, 404);
  // The file is found but does not decode, so the test asks only for a status other than 200 and
  // an empty picture.
  EXPECT_NE(answers[4].status, 200);
  EXPECT_EQ(answers[4].width, 0);
  EXPECT_NE(answers[5].status, 200);
  EXPECT_EQ(transfers->pending(), 0u);
}

TEST_F(PictureDownloaderTest, AnAnswerForATargetThatHasGoneIsDropped) {
  auto downloader = UrlImageDownloader::create(transfers.get());
  auto row = std::make_shared<int>(1);
  auto keptRow = std::make_shared<int>(2);
  download(*downloader, "facebook/friend-3.png", 1, row);
  download(*downloader, "facebook/friend-4.png", 2, keptRow);
  // A transfer that fails must stay silent as well once its owner has gone.
  download(*downloader, "http://127.0.0.1:1/gone.png", 3, row);
  row.reset();  // the row went before the answers came
  settle();
  EXPECT_EQ(answers.count(1), 0u);
  EXPECT_EQ(answers.count(3), 0u);
  // This answer proves that the wait was long enough, so the silence of tags 1 and 3 comes from
  // their lost owner.
  EXPECT_EQ(answers[2].status, 200);
}

TEST_F(PictureDownloaderTest, APictureCachedUnderAnIdShowsInItsSlot) {
  auto downloader = UrlImageDownloader::create(transfers.get());
  engine::PixelImage got;
  downloader->downloadImageFromWeb(
      "facebook/friend-5.png", [&got](int, int, const engine::PixelImage& p) { got = p; }, 7);
  settle();
  ASSERT_GT(got.width, 0);
  // Nothing may be cached under this id beforehand, or the lookup after cachePicture() would prove
  // nothing.
  EXPECT_EQ(FriendPictures::cached("100000000000015"), nullptr);
  auto texture = cachePicture("100000000000015", got);
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(FriendPictures::cached("100000000000015"), texture);
  auto slot = engine::Node::create();
  slot->addChild(engine::Node::create());  // an earlier picture
  FriendPictures::show(*slot, texture, 0.8f);
  // One child, although the slot already held one: show() replaces the earlier picture and does
  // not stack on it.
  ASSERT_EQ(slot->getChildren().size(), 1u);
  EXPECT_FLOAT_EQ(slot->getChildren().front()->getScaleX(), 0.8f);
  EXPECT_EQ(cachePicture("", got), nullptr);
}

}  // namespace
}  // namespace social_test
