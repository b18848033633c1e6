/*
 * Builds labels, a character-map label and a loading bar, then checks them in two ways: by how
 * often a label has rasterised its text, and by the colours read back from the drawn screen.
 * Setters and size queries take effect at once, while rasterising waits for a frame, so each test
 * changes its nodes first, calls step() to tick and draw, and only then reads counts or pixels.
 * Pixel tests lay a black layer down first where empty space must be told from white.
 */
#include <functional>

#include "HeadlessFixture.h"
#include "engine/base/Log.h"
#include "engine/nodes/ColorLayer.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/LabelAtlas.h"
#include "engine/nodes/LoadingBar.h"

namespace engine::testing {
namespace {

using LabelRender = HeadlessScene;

// Counts pixels of a colour inside a design rectangle.
int countNear(const PixelImage& img, Rect design, Color4B c) {
  int n = 0;
  // One screen pixel covers four design points, so steps of 4 sample each pixel about once: a
  // 200x100 rectangle gives 50 x 25 = 1250 samples. The tolerance of 60 also counts partly
  // smoothed glyph edges.
  for (float y = design.minY(); y < design.maxY(); y += 4)
    for (float x = design.minX(); x < design.maxX(); x += 4)
      n += near(HeadlessScene::at(img, x, y), c, 60) ? 1 : 0;
  return n;
}

TEST_F(LabelRender, RasterisesOnceAndNotPerFrame) {
  auto label = Label::createWithTTF("Score 1200", kFont, 40);
  label->setPosition(360, 640);
  scene->addChild(label);
  EXPECT_EQ(label->getRenderCount(), 0) << "measuring is not rasterising";
  EXPECT_GT(label->getContentSize().width, 100);
  step(30);
  EXPECT_EQ(label->getRenderCount(), 1);

  // Several changes before a frame cost one rasterisation; tints and moves cost none.
  label->setString("Score 1300");
  label->setTextColor({255, 255, 0, 255});
  label->enableOutline({0, 0, 0, 255}, 2);
  step(5);
  EXPECT_EQ(label->getRenderCount(), 2);
  label->setColor({128, 128, 128});
  label->setOpacity(100);
  label->setPosition(100, 100);
  // Setting the text it already has must not mark the label as changed.
  label->setString("Score 1300");
  step(5);
  EXPECT_EQ(label->getRenderCount(), 2);
}

TEST_F(LabelRender, EveryChangeOfThePixelsRendersAgain) {
  const std::vector<std::pair<const char*, std::function<void(Label&)>>> changes = {
      {"text", [](Label& l) { l.setString("other"); }},
      {"font",
       [](Label& l) { l.setFontFile("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"); }},
      {"size", [](Label& l) { l.setFontSize(30); }},
      {"colour",
       [](Label& l) {
         l.setTextColor({1, 2, 3, 255});
       }},
      {"outline colour",
       [](Label& l) {
         l.enableOutline({9, 9, 9, 255}, 1);
       }},
      {"outline width",
       [](Label& l) {
         l.enableOutline({0, 0, 0, 255}, 3);
       }},
      {"wrap width", [](Label& l) { l.setWidth(300); }},
      {"alignment", [](Label& l) { l.setHorizontalAlignment(TextHAlign::Right); }},
  };
  for (const auto& [what, change] : changes) {
    auto label = Label::createWithTTF("some words here", kFont, 24);
    // The outline starts black and 1 wide, so the colour entry changes only the colour and the
    // width entry only the width.
    label->enableOutline({0, 0, 0, 255}, 1);
    scene->addChild(label);
    step();
    ASSERT_EQ(label->getRenderCount(), 1) << what;
    change(*label);
    // Three frames, not one, show that a change costs a single new rasterisation.
    step(3);
    EXPECT_EQ(label->getRenderCount(), 2) << what;
    label->removeFromParent();
  }
}

TEST_F(LabelRender, WrapsBetweenWordsAndHandlesUtf8) {
  auto label = Label::createWithTTF("one two three four five six seven", kFont, 24);
  // Taken before the wrap width is set, while the text is still on one line.
  const float oneLine = label->getContentSize().height;
  label->setWidth(150);
  EXPECT_GT(label->getLineCount(), 2u);
  // A wrapped label reports the wrap width itself, not the width of its longest line.
  EXPECT_FLOAT_EQ(label->getContentSize().width, 150);
  EXPECT_GT(label->getContentSize().height, oneLine * 2);

  auto utf8 = Label::createWithTTF("Grüße ✓ 10€", kFont, 24);
  EXPECT_GT(utf8->getContentSize().width, 0);
  // A word wider than the wrap width is broken inside, on character boundaries.
  auto longWord = Label::createWithTTF("ääääääääääääääääääää", kFont, 24);
  longWord->setWidth(60);
  EXPECT_GT(longWord->getLineCount(), 2u);
  scene->addChild(utf8);
  scene->addChild(longWord);
  step();
  EXPECT_EQ(utf8->getRenderCount(), 1);
}

TEST_F(LabelRender, DrawsItsTextAlignedInsideItsBox) {
  scene->addChild(ColorLayer::create({0, 0, 0, 255}));
  auto label =
      Label::createWithTTF("IIII", kFont, 80, {600, 200}, TextHAlign::Right, TextVAlign::Bottom);
  // With the anchor at its bottom-left corner the box spans 60 to 660 across and 500 to 700 up,
  // which the two rectangles below rely on.
  label->setAnchorPoint({0, 0});
  label->setPosition(60, 500);
  scene->addChild(label);
  step();
  PixelImage img = frame();
  const Color4B white{255, 255, 255, 255};
  EXPECT_GT(countNear(img, {{460, 500}, {200, 100}}, white), 5) << "bottom right holds the text";
  EXPECT_EQ(countNear(img, {{60, 600}, {300, 100}}, white), 0) << "top left is empty";
}

TEST_F(LabelRender, MissingFontIsOneLineAndAnEmptyLabel) {
  std::vector<std::string> lines;
  setLogSink([&](LogLevel, const std::string& l) { lines.push_back(l); });
  auto a = Label::createWithTTF("hello", "fonts/none.ttf", 24);
  auto b = Label::createWithTTF("again", "fonts/none.ttf", 24);
  // Both labels exist by now, so the single line covers the two of them: the second use of the
  // same missing font logs nothing.
  resetLogSink();
  scene->addChild(a);
  step();
  EXPECT_EQ(lines.size(), 1u);
  EXPECT_EQ(a->getContentSize(), (Size{0, 0}));
  EXPECT_EQ(a->getRenderCount(), 0);
}

TEST_F(LabelRender, CharacterMapLabelDrawsCellsInCharacterOrder) {
  // Ten 8x8 cells in a row; cell i is grey level 20*i + 20, so each digit is identifiable.
  PixelImage strip = makeSolidImage(80, 8, {0, 0, 0, 255});
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 80; ++x) {
      char v = static_cast<char>(20 * (x / 8) + 20);
      size_t i = (static_cast<size_t>(y) * 80 + x) * 4;
      strip.rgba[i] = strip.rgba[i + 1] = strip.rgba[i + 2] = v;
    }
  // '0' names the first cell, so '3' picks cell 3, columns 24 to 31, whose grey is 20 * 3 + 20 =
  // 80.
  auto digits = LabelAtlas::create("3021", textures->addPixels("digits", strip), 8, 8, '0');
  EXPECT_EQ(digits->getContentSize(), (Size{32, 8}));
  digits->setScale(10);  // cells of 80 points
  digits->setPosition(40, 400);
  scene->addChild(digits);
  step();
  PixelImage img = frame();
  const uint8_t want[] = {80, 20, 60, 40};
  for (int i = 0; i < 4; ++i) {
    uint8_t v = want[i];
    // Samples fall mid-cell, at x = 80, 160, 240 and 320, away from the borders between greys.
    EXPECT_TRUE(near(at(img, 40 + 80 * i + 40, 440), {v, v, v, 255})) << "cell " << i;
  }
  digits->setString("9");
  EXPECT_EQ(digits->getContentSize(), (Size{8, 8}));
}

TEST_F(LabelRender, LoadingBarShowsItsPercentFromTheChosenEdge) {
  scene->addChild(ColorLayer::create({0, 0, 0, 255}));
  textures->addPixels("bar.png", makeSolidImage(100, 10, {255, 255, 255, 255}));
  auto bar = LoadingBar::create("bar.png", 30);
  bar->setAnchorPoint({0, 0});
  bar->setScale(4);  // 400x40 points
  bar->setPosition(100, 600);
  scene->addChild(bar);
  // The bar spans 100 to 500, and 30 percent of it is 120 points: filled from the left it ends at
  // 220, so 150 is white and 300 black.
  step();
  PixelImage img = frame();
  EXPECT_TRUE(near(at(img, 150, 620), {255, 255, 255, 255}));
  EXPECT_TRUE(near(at(img, 300, 620), {0, 0, 0, 255}));

  // Filled from the right, the same 120 points run from 380 to 500.
  bar->setDirection(LoadingBar::Direction::Right);
  step();
  img = frame();
  EXPECT_TRUE(near(at(img, 150, 620), {0, 0, 0, 255}));
  EXPECT_TRUE(near(at(img, 460, 620), {255, 255, 255, 255}));

  // Values outside 0 to 100 are clamped to the nearer end.
  bar->setPercent(150);
  EXPECT_FLOAT_EQ(bar->getPercent(), 100);
  bar->setPercent(-5);
  EXPECT_FLOAT_EQ(bar->getPercent(), 0);
}

}  // namespace
}  // namespace engine::testing
