/*
 * Tests the texture, sprite frame and animation caches with small pictures and atlases that the
 * tests write or make themselves. Caches::SetUp gives each test an empty directory and adds it to
 * the search paths, so a name such as art/q.png resolves there. From then on the usual path is to
 * ask a cache for a picture or frame, put a sprite into the scene, step() to draw and frame() to
 * read the pixels back. Sizes are known as soon as a picture is added, but its pixels are decoded
 * at the first draw, so failures in decoding show up only after a step.
 */
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "HeadlessFixture.h"
#include "engine/base/Log.h"
#include "engine/nodes/ColorLayer.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/SpriteAnimate.h"

namespace engine::testing {
namespace {

// Collects log lines for the life of the object.
struct LogCapture {
  // The sink holds a pointer to this object, so the object must stay where it is while it
  // collects.
  LogCapture() {
    setLogSink([this](LogLevel, const std::string& line) { lines.push_back(line); });
  }
  // Without this the log would go on writing into a destroyed object after the scope ends.
  ~LogCapture() { resetLogSink(); }
  // Counts lines that contain the text, not occurrences: a line naming a file twice adds one.
  size_t count(const std::string& part) const {
    size_t n = 0;
    for (const auto& l : lines) n += l.find(part) != std::string::npos;
    return n;
  }
  std::vector<std::string> lines;
};

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class Caches : public HeadlessScene {
 protected:
  void SetUp() override {
    HeadlessScene::SetUp();
    // The test's name and the process id keep tests running side by side apart. The name of a
    // parameterised test holds a slash, which only makes the path one level deeper.
    dir = std::filesystem::path(::testing::TempDir()) / "caches" /
          (std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
           std::to_string(::getpid()));
    // A process id can come round again, so files from an earlier run are cleared first; a
    // leftover picture could make a "missing" one load.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "art");
    // The search path is the parent of "art", so the names in the tests start with "art/".
    paths.add(dir.string());
  }
  void writePng(const std::string& rel, const PixelImage& img) {
    std::string error;
    // ASSERT leaves only this helper: the failure is recorded, but the calling test goes on.
    ASSERT_TRUE(savePng(img, (dir / rel).string(), error)) << error;
  }
  void writeText(const std::string& rel, const std::string& text) {
    std::ofstream(dir / rel, std::ios::binary) << text;
  }
  std::filesystem::path dir;
};

TEST_F(Caches, PicturesLoadOnceThroughSearchPathsAndMissingOnesShowThePlaceholder) {
  writePng("art/q.png", quadrants(8, 4));
  auto first = textures->addImage("art/q.png");
  ASSERT_TRUE(first);
  EXPECT_EQ(first->width(), 8);
  EXPECT_EQ(first->height(), 4);
  EXPECT_EQ(textures->addImage("art/q.png"), first);
  EXPECT_EQ(textures->textureForKey("art/q.png"), first);

  LogCapture log;
  auto missing = textures->addImage("art/none.png");
  auto again = textures->addImage("art/none.png");
  // A missing picture gives the shared placeholder, not null, so callers can draw it as it is. It
  // is not entered under the name, which is why textureForKey below finds nothing, yet the second
  // request logs no second line.
  EXPECT_TRUE(textures->isPlaceholder(missing));
  EXPECT_EQ(again, missing);
  EXPECT_EQ(log.count("art/none.png"), 1u);
  EXPECT_EQ(textures->textureForKey("art/none.png"), nullptr);
}

TEST_F(Caches, APictureUnderTwoNamesIsOneTextureDecodedWhenFirstShown) {
  writePng("art/q.png", quadrants(8, 4));
  auto byName = textures->addImage("art/q.png");
  // The absolute path leads to the same file as the name found through the search paths, so the
  // cache must recognise it and not load it twice.
  auto byPath = textures->addImage((dir / "art" / "q.png").string());
  EXPECT_EQ(byName, byPath);

  // Read now, decoded on the first draw: the sprite shows the picture's own pixels.
  auto sprite = Sprite::createWithTexture(byName);
  sprite->setPosition(360, 640);
  // 8x4 pixels become 320x160 points around (360, 640). The offsets of 80 and 40 used below
  // therefore hit the middle of each quadrant.
  sprite->setScale(40);
  scene->addChild(sprite);
  step();
  PixelImage img = frame();
  EXPECT_TRUE(near(at(img, 360 - 80, 640 + 40), {255, 0, 0, 255}));
  EXPECT_TRUE(near(at(img, 360 - 80, 640 - 40), {0, 0, 255, 255}));
  EXPECT_TRUE(near(at(img, 360 + 80, 640 - 40), {255, 255, 255, 255}));
}

TEST_F(Caches, APngThatDoesNotDecodeShowsAPlaceholderOfItsSizeLoggedOnce) {
  // A sound header and a broken body: the size is known, the pixels are not.
  std::string bytes =
      readFile((writePng("art/q.png", quadrants(8, 4)), (dir / "art" / "q.png").string()));
  // A PNG gives its width and height at the very start, so half the bytes still tell the size
  // while the picture data is cut off.
  bytes.resize(bytes.size() / 2);
  writeText("art/broken.png", bytes);
  LogCapture log;
  auto broken = textures->addImage("art/broken.png");
  ASSERT_TRUE(broken);
  EXPECT_EQ(broken->width(), 8);
  auto sprite = Sprite::createWithTexture(broken);
  sprite->setPosition(360, 640);
  sprite->setScale(40);
  scene->addChild(sprite);
  // Three draws, so that a decode retried and logged on each frame would be noticed in the count
  // below.
  step(3);
  EXPECT_TRUE(near(at(frame(), 360, 640), {255, 0, 255, 255}));
  EXPECT_EQ(log.count("art/broken.png"), 1u);
}

// A picture loaded ahead holds only its name until it is drawn: a file that has gone by then
// shows the placeholder of the size its header gave, logged once.
TEST_F(Caches, APictureFileGoneBeforeItsFirstDrawShowsAPlaceholderOfItsSize) {
  writePng("art/q.png", quadrants(8, 4));
  auto ahead = textures->addImage("art/q.png");
  ASSERT_TRUE(ahead);
  // The size has been read by now but the pixels have not, so the first draw is what finds the
  // file gone.
  std::filesystem::remove(dir / "art" / "q.png");
  LogCapture log;
  EXPECT_EQ(ahead->width(), 8);
  EXPECT_EQ(ahead->height(), 4);
  auto sprite = Sprite::createWithTexture(ahead);
  sprite->setPosition(360, 640);
  sprite->setScale(40);
  scene->addChild(sprite);
  step(3);
  // Opaque magenta is the placeholder. The picture itself would be white at this point.
  EXPECT_TRUE(near(at(frame(), 360 + 80, 640 - 40), {255, 0, 255, 255}));
  EXPECT_EQ(log.count("art/q.png"), 1u);
}

TEST_F(Caches, PicturesOnlyTheLeavingScreenShowedGoWithItPreloadedOnesStay) {
  writePng("art/own.png", quadrants(4, 4));
  writePng("art/shared.png", quadrants(4, 4));
  writePng("art/ahead.png", quadrants(4, 4));
  auto ahead = textures->addImage("art/ahead.png");  // loaded ahead, shown nowhere yet
  // Gives up the test's own reference, so if the texture survives, it is the cache that kept it.
  ahead.reset();
  scene->addChild(Sprite::create("art/own.png"));
  scene->addChild(Sprite::create("art/shared.png"));
  step();
  auto next = Scene::create("Next");
  next->addChild(Sprite::create("art/shared.png"));
  director().replaceScene(next);
  // The fixture still holds the leaving scene; its sprites would keep their textures in use if
  // this reference stayed.
  scene.reset();
  // The new scene takes over and the unused textures are dropped within this step. "own" was shown
  // only by the old scene and goes, "shared" is shown by the new one, and "ahead" was never shown.
  step();
  EXPECT_EQ(textures->textureForKey("art/own.png"), nullptr);
  EXPECT_NE(textures->textureForKey("art/shared.png"), nullptr);
  EXPECT_NE(textures->textureForKey("art/ahead.png"), nullptr);
}

TEST_F(Caches, PictureBytesUnderAKey) {
  writePng("art/q.png", quadrants(6, 6));
  auto good = textures->addImageData("friend-42", readFile((dir / "art/q.png").string()));
  ASSERT_TRUE(good);
  EXPECT_EQ(good->width(), 6);

  LogCapture log;
  // Bytes that are no picture give null and one log line, not the placeholder, and leave the entry
  // under the key alone.
  EXPECT_EQ(textures->addImageData("friend-42", "<html>not found</html>"), nullptr);
  EXPECT_EQ(log.lines.size(), 1u);
  EXPECT_EQ(textures->textureForKey("friend-42"), good) << "a bad download keeps the old picture";
  EXPECT_TRUE(textures->removeTextureForKey("friend-42"));
  EXPECT_EQ(textures->textureForKey("friend-42"), nullptr);
}

TEST_F(Caches, AsyncPicturesArriveOnThePumpAndAThrowingCallbackSpoilsNoOther) {
  writePng("art/q.png", quadrants(4, 4));
  std::vector<std::string> got;
  std::vector<std::string> errors;
  // Takes the text of what a callback throws. The callbacks note their name before throwing, so
  // `got` shows the order even for those that fail.
  textures->setCallbackErrorHandler([&](const std::string& e) { errors.push_back(e); });
  textures->addImageAsync("art/q.png", [&](const std::shared_ptr<Texture>&) {
    got.push_back("first");
    throw std::runtime_error("boom");
  });
  textures->addImageAsync("art/q.png", [&](const std::shared_ptr<Texture>&) {
    got.push_back("odd");
    throw 7;  // not even a std::exception
  });
  textures->addImageAsync("art/q.png", [&](const std::shared_ptr<Texture>& t) {
    got.push_back(t && t->width() == 4 ? "second" : "bad");
  });
  // Nothing is called from within addImageAsync; delivery waits for the pump.
  EXPECT_TRUE(got.empty());
  textures->pumpAsync();
  EXPECT_EQ(got, (std::vector<std::string>{"first", "odd", "second"}));
  // A thrown value that is no std::exception has no text of its own and is reported with a fixed
  // one.
  EXPECT_EQ(errors, (std::vector<std::string>{"boom", "unknown exception"}));
}

// The offsets say how far the trimmed part's centre lies from the centre of the source picture,
// with y upwards. "broken.png" lacks its width, and "noOffsets.png" leaves out the fields that
// have defaults.
constexpr const char* kAtlas = R"({
  "texture": "atlas.png",
  "frames": {
    "whole.png":   {"x": 0, "y": 0, "w": 8, "h": 8, "offsetX": 0, "offsetY": 0, "sourceW": 8, "sourceH": 8},
    "trimmed.png": {"x": 8, "y": 0, "w": 4, "h": 4, "offsetX": 2, "offsetY": 2, "sourceW": 8, "sourceH": 8},
    "broken.png":  {"x": 0, "y": 0, "h": 4},
    "noOffsets.png": {"x": 0, "y": 0, "w": 8, "h": 8}
  }
})";

TEST_F(Caches, AtlasFramesKeepRectanglesOffsetsAndOriginalSizes) {
  writePng("art/atlas.png", quadrants(16, 8));
  writeText("art/atlas.json", kAtlas);
  LogCapture log;
  // One malformed frame costs a log line and that frame, not the file.
  ASSERT_TRUE(frames->addSpriteFramesWithFile("art/atlas.json"));
  EXPECT_EQ(log.count("malformed"), 1u);
  EXPECT_FALSE(frames->hasSpriteFrame("broken.png"));

  auto trimmed = frames->spriteFrameByName("trimmed.png");
  ASSERT_TRUE(trimmed);
  EXPECT_EQ(trimmed->rect, (Rect{{8, 0}, {4, 4}}));
  EXPECT_EQ(trimmed->offset, (Vec2{2, 2}));
  EXPECT_EQ(trimmed->originalSize, (Size{8, 8}));
  // The lower left corner of the trimmed part within the source picture: (8 - 4) / 2 + 2 = 4 on
  // both axes.
  EXPECT_EQ(trimmed->trimmedOrigin(), (Vec2{4, 4}));
  auto plain = frames->spriteFrameByName("noOffsets.png");
  ASSERT_TRUE(plain);
  // Without a source size the frame's own width and height stand in for it.
  EXPECT_EQ(plain->originalSize, (Size{8, 8}));

  EXPECT_EQ(frames->spriteFrameByName("nope.png"), nullptr);
  EXPECT_EQ(frames->spriteFrameByName("nope.png"), nullptr);
  // Asked for twice, logged once.
  EXPECT_EQ(log.count("nope.png"), 1u);
}

TEST_F(Caches, BadAtlasFilesAreOneLineEach) {
  // Three kinds of failure: text that is not JSON, valid JSON that describes no atlas, and a file
  // that is not there. Each returns false, logs one line and leaves no frame behind.
  writeText("art/bad.json", "{ not json");
  writeText("art/empty.json", "{}");
  LogCapture log;
  EXPECT_FALSE(frames->addSpriteFramesWithFile("art/bad.json"));
  EXPECT_FALSE(frames->addSpriteFramesWithFile("art/empty.json"));
  EXPECT_FALSE(frames->addSpriteFramesWithFile("art/missing.json"));
  EXPECT_EQ(log.lines.size(), 3u);
  EXPECT_EQ(frames->size(), 0u);
}

TEST_F(Caches, AtlasFramesAskedForOneAfterAnotherEachShowTheirOwnPixels) {
  // quadrants(16, 8): "whole.png" holds the red and blue left quarters, "trimmed.png" the
  // top-left of the green one. Frames asked for later are decoded in a later pass.
  writePng("art/atlas.png", quadrants(16, 8));
  writeText("art/atlas.json", kAtlas);
  ASSERT_TRUE(frames->addSpriteFramesWithFile("art/atlas.json"));
  scene->addChild(ColorLayer::create({0, 0, 0, 255}));
  auto whole = Sprite::createWithSpriteFrameName("whole.png");
  whole->setAnchorPoint({0, 0});
  whole->setScale(40);
  scene->addChild(whole);
  // This draw comes before "trimmed.png" is asked for, so the second frame needs the atlas again
  // after its first use.
  step();
  auto trimmed = Sprite::createWithSpriteFrameName("trimmed.png");
  trimmed->setAnchorPoint({0, 0});
  // The visible part starts 4 x 40 = 160 points into the sprite on both axes, so it covers x 520
  // to 680 and y 160 to 320. The sample at (520, 240) lies on its left edge.
  trimmed->setPosition(360, 0);
  trimmed->setScale(40);
  scene->addChild(trimmed);
  // A frame handed over directly, never asked for by name: drawn all the same.
  auto direct = Sprite::createWithSpriteFrame(frames->spriteFrameByName("whole.png"));
  direct->setAnchorPoint({0, 0});
  direct->setPosition(0, 640);
  direct->setScale(40);
  scene->addChild(direct);
  step();
  PixelImage img = frame();
  // "whole.png" covers 320x320 points from the corner: red from y = 160 up, blue below.
  EXPECT_TRUE(near(at(img, 80, 240), {255, 0, 0, 255}));
  EXPECT_TRUE(near(at(img, 80, 80), {0, 0, 255, 255}));
  EXPECT_TRUE(near(at(img, 360 + 160, 160 + 80), {0, 255, 0, 255}));
  EXPECT_TRUE(near(at(img, 80, 640 + 240), {255, 0, 0, 255}));
}

TEST_F(Caches, TrimmedFrameIsDrawnWhereItsOffsetPutsIt) {
  // A 4x4 red frame trimmed from an 8x8 picture whose content sat in the top-right quarter.
  writePng("art/atlas.png", makeSolidImage(16, 8, {255, 0, 0, 255}));
  writeText("art/atlas.json", kAtlas);
  ASSERT_TRUE(frames->addSpriteFramesWithFile("art/atlas.json"));
  scene->addChild(ColorLayer::create({0, 0, 0, 255}));
  auto sprite = Sprite::createWithSpriteFrameName("trimmed.png");
  // The sprite takes the size before trimming, so anchor and scale work as if nothing had been cut
  // away.
  EXPECT_EQ(sprite->getContentSize(), (Size{8, 8}));
  sprite->setAnchorPoint({0, 0});
  sprite->setPosition(100, 100);
  sprite->setScale(40);  // 320x320 points
  scene->addChild(sprite);
  step();
  PixelImage img = frame();
  // The red part covers x and y from 260 to 420. The two points after this one lie inside the
  // sprite but in the trimmed margin, where the black layer shows through.
  EXPECT_TRUE(near(at(img, 100 + 240, 100 + 240), {255, 0, 0, 255}));
  EXPECT_TRUE(near(at(img, 100 + 80, 100 + 80), {0, 0, 0, 255}));
  EXPECT_TRUE(near(at(img, 100 + 80, 100 + 240), {0, 0, 0, 255}));

  // Mirrored, the trimmed part moves to the other side.
  sprite->setFlippedX(true);
  // The red part now covers x 100 to 260, with y unchanged: the offset is mirrored along with the
  // pixels.
  step();
  img = frame();
  EXPECT_TRUE(near(at(img, 100 + 80, 100 + 240), {255, 0, 0, 255}));
  EXPECT_TRUE(near(at(img, 100 + 240, 100 + 240), {0, 0, 0, 255}));
}

struct AnimateCase {
  bool restore;
  const char* frameAtEnd;
};

// Caches is already a test class, so only the parameter interface is added; TestWithParam would
// bring in a second test base.
class AnimateTable : public Caches, public ::testing::WithParamInterface<AnimateCase> {};

TEST_P(AnimateTable, PlaysFramesWithTheirDelayAndRestoresWhenAsked) {
  for (const char* name : {"a", "b", "c", "start"}) {
    frames->addSpriteFrame(
        SpriteFrame::ofTexture(textures->addPixels(name, makeSolidImage(4, 4, {})), name), name);
  }
  auto animation = Animation::fromFrameNames(*frames, {"a", "b", "c"}, 0.1f, GetParam().restore);
  animations->addAnimation(animation, "walk");
  // The sprite shows a frame outside the animation, so a restored frame cannot be mistaken for one
  // that was played.
  auto sprite = Sprite::createWithSpriteFrameName("start");
  scene->addChild(sprite);
  sprite->runAction(SpriteAnimate::create(animations->animation("walk")));

  auto shown = [&] { return sprite->getSpriteFrame()->name; };
  // The first step stands at about 0.017 s, within the first 0.1 s frame. The later checks come
  // after 7, 13 and 19 steps, each a little past a change, so rounding at the boundary does not
  // matter.
  step(1);
  EXPECT_EQ(shown(), "a");
  step(6);  // 0.1166 s
  EXPECT_EQ(shown(), "b");
  step(6);  // 0.2166 s
  EXPECT_EQ(shown(), "c");
  step(6);  // past 0.3 s: ended
  EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);
  EXPECT_EQ(shown(), GetParam().frameAtEnd);
}

INSTANTIATE_TEST_SUITE_P(Restore, AnimateTable,
                         ::testing::Values(AnimateCase{true, "start"}, AnimateCase{false, "c"}));

TEST_F(Caches, StoppedAnimationAlsoRestoresAndMissingNamesAreLogged) {
  for (const char* name : {"a", "b", "start"}) {
    frames->addSpriteFrame(
        SpriteFrame::ofTexture(textures->addPixels(name, makeSolidImage(4, 4, {})), name), name);
  }
  auto sprite = Sprite::createWithSpriteFrameName("start");
  scene->addChild(sprite);
  sprite->runAction(
      SpriteAnimate::create(Animation::fromFrameNames(*frames, {"a", "b"}, 1.0f, true)));
  // The frames last 1 s each, so two steps leave the animation in its first one and the stop comes
  // in the middle of play.
  step(2);
  EXPECT_EQ(sprite->getSpriteFrame()->name, "a");
  // Restoring hangs on the action being stopped as well as on its natural end; otherwise an
  // interrupted sprite would be left on "a".
  sprite->stopAllActions();
  EXPECT_EQ(sprite->getSpriteFrame()->name, "start");

  LogCapture log;
  // An unknown animation gives null and a log line, so a caller has to check before running it.
  EXPECT_EQ(animations->animation("nothing"), nullptr);
  EXPECT_EQ(log.lines.size(), 1u);
}

}  // namespace
}  // namespace engine::testing
