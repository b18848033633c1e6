#include <gtest/gtest.h>

#include "engine/render/ImageFile.h"
#include "engine/render/SdlRenderer.h"

namespace engine {
namespace {

// A headless screen the size of a small design surface, mapped one point to one pixel.
class HeadlessScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    renderer = SdlRenderer::createHeadless(100, 80, error);
    ASSERT_TRUE(renderer) << error;
    // y up in the world, y down on the screen.
    renderer->setWorldToScreen({1, 0, 0, -1, 0, 80});
  }
  // The pixel under world point (x, y).
  Color4B at(const PixelImage& img, int x, int y) { return pixelAt(img, x, 79 - y); }

  std::unique_ptr<SdlRenderer> renderer;
};

bool close(Color4B a, Color4B b, int tolerance = 3) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
         std::abs(a.b - b.b) <= tolerance && std::abs(a.a - b.a) <= tolerance;
}

::testing::AssertionResult isColor(Color4B got, Color4B want) {
  if (close(got, want)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "got (" << int(got.r) << "," << int(got.g) << "," << int(got.b) << "," << int(got.a)
         << ") want (" << int(want.r) << "," << int(want.g) << "," << int(want.b) << ","
         << int(want.a) << ")";
}

constexpr Color4B kBlack{0, 0, 0, 255};
constexpr Color4B kRed{255, 0, 0, 255};
constexpr Color4B kGreen{0, 255, 0, 255};
constexpr Color4B kBlue{0, 0, 255, 255};

TEST_F(HeadlessScreen, FillsTexturesBlendsAndReadsBack) {
  // Left half red, right half green: tells flips and the source rectangle apart.
  PixelImage pic = makeSolidImage(4, 2, kRed);
  for (int y = 0; y < 2; ++y)
    for (int x = 2; x < 4; ++x) {
      size_t i = (y * 4 + x) * 4;
      pic.rgba[i] = 0;
      pic.rgba[i + 1] = static_cast<char>(255);
    }
  auto tex = renderer->createTexture(pic);
  ASSERT_TRUE(tex);

  renderer->beginFrame(kBlack);
  renderer->fillRect({{0, 0}, {10, 10}}, Affine::identity(), kBlue);
  Affine at20 = {1, 0, 0, 1, 20, 0};
  renderer->drawTexture(*tex, {{0, 0}, {4, 2}}, {40, 20}, at20, {255, 255, 255, 255},
                        BlendMode::Normal);
  Affine at20up = {1, 0, 0, 1, 20, 30};
  renderer->drawTexture(*tex, {{0, 0}, {4, 2}}, {40, 20}, at20up, {255, 255, 255, 255},
                        BlendMode::Normal, /*flipX=*/true);
  // Half-opaque white over the blue square, and additive red over it.
  renderer->fillRect({{0, 0}, {5, 10}}, Affine::identity(), {255, 255, 255, 128});
  renderer->fillRect({{5, 0}, {5, 10}}, Affine::identity(), {255, 0, 0, 255}, BlendMode::Additive);
  renderer->endFrame();
  PixelImage img = renderer->readPixels();
  ASSERT_EQ(img.width, 100);
  ASSERT_EQ(img.height, 80);

  EXPECT_TRUE(isColor(at(img, 2, 5), {128, 128, 255, 255}));
  EXPECT_TRUE(isColor(at(img, 7, 5), {255, 0, 255, 255}));
  EXPECT_TRUE(isColor(at(img, 25, 10), kRed));
  EXPECT_TRUE(isColor(at(img, 55, 10), kGreen));
  EXPECT_TRUE(isColor(at(img, 25, 40), kGreen));
  EXPECT_TRUE(isColor(at(img, 55, 40), kRed));
  EXPECT_TRUE(isColor(at(img, 80, 70), kBlack));
}

TEST_F(HeadlessScreen, RotatedTintedQuadLandsWhereTheAffineSays) {
  auto tex = renderer->createTexture(makeSolidImage(2, 2, {255, 255, 255, 255}));
  renderer->beginFrame(kBlack);
  // A 20x10 quad turned a quarter anticlockwise about its origin at (50, 20): it covers
  // x 40..50, y 20..40. Tinted green at half opacity.
  Affine rot = {0, 1, -1, 0, 50, 20};
  renderer->drawTexture(*tex, {{0, 0}, {2, 2}}, {20, 10}, rot, {0, 255, 0, 128}, BlendMode::Normal);
  renderer->endFrame();
  PixelImage img = renderer->readPixels();
  EXPECT_TRUE(isColor(at(img, 45, 30), {0, 128, 0, 255}));
  EXPECT_TRUE(isColor(at(img, 55, 30), kBlack));
  EXPECT_TRUE(isColor(at(img, 45, 45), kBlack));
}

// Stencils of every kind over a full-screen red fill; `inside`/`outside` are world points.
struct ClipCase {
  const char* name;
  bool pictureStencil;  // a picture with a transparent right half, else a solid rectangle
  bool rotated;
  float threshold;
  bool inverted;
  std::vector<std::pair<int, int>> red;
  std::vector<std::pair<int, int>> black;
};

class ClipTable : public HeadlessScreen, public ::testing::WithParamInterface<ClipCase> {};

TEST_P(ClipTable, ShowsOnlyWhatTheStencilAllows) {
  const ClipCase& c = GetParam();
  PixelImage half = makeSolidImage(4, 4, {255, 255, 255, 255});
  for (int y = 0; y < 4; ++y)
    for (int x = 2; x < 4; ++x) half.rgba[(y * 4 + x) * 4 + 3] = 0;
  auto tex = renderer->createTexture(half);

  renderer->beginFrame(kBlack);
  renderer->beginStencil(c.threshold);
  // Stencil over world x 20..60, y 20..60 (rotated: a diamond about (40, 40)).
  Affine place = {1, 0, 0, 1, 20, 20};
  if (c.rotated) {
    float s = 0.70710678f;
    place = {s, s, -s, s, 40, 40 - 40 * s};
  }
  if (c.pictureStencil) {
    renderer->drawTexture(*tex, {{0, 0}, {4, 4}}, {40, 40}, place, {255, 255, 255, 255},
                          BlendMode::Normal);
  } else {
    renderer->fillRect({{0, 0}, {40, 40}}, place, {255, 255, 255, 255});
  }
  renderer->beginClipped(c.inverted);
  renderer->fillRect({{0, 0}, {100, 80}}, Affine::identity(), kRed);
  renderer->endClip();
  renderer->endFrame();
  PixelImage img = renderer->readPixels();
  for (auto [x, y] : c.red)
    EXPECT_TRUE(isColor(at(img, x, y), kRed)) << c.name << " " << x << "," << y;
  for (auto [x, y] : c.black)
    EXPECT_TRUE(isColor(at(img, x, y), kBlack)) << c.name << " " << x << "," << y;
}

INSTANTIATE_TEST_SUITE_P(
    Stencils, ClipTable,
    ::testing::Values(
        ClipCase{
            "rect", false, false, 1, false, {{21, 21}, {59, 59}}, {{19, 40}, {61, 40}, {40, 61}}},
        ClipCase{
            "rect inverted", false, false, 1, true, {{10, 10}, {70, 40}}, {{30, 30}, {50, 50}}},
        ClipCase{"diamond", false, true, 1, false, {{40, 40}, {40, 65}}, {{22, 22}, {58, 22}}},
        // Alpha test: only the opaque left half of the picture counts.
        ClipCase{"alpha",
                 true,
                 false,
                 0.5f,
                 false,
                 {{25, 40}, {38, 30}},
                 {{45, 40}, {58, 30}, {10, 10}}},
        ClipCase{
            "alpha inverted", true, false, 0.5f, true, {{45, 40}, {10, 10}}, {{25, 40}, {38, 30}}},
        // No alpha test: the picture's whole quad counts.
        ClipCase{"coverage", true, false, 1, false, {{25, 40}, {55, 40}}, {{10, 10}, {65, 40}}}),
    [](const auto& info) {
      std::string n = info.param.name;
      for (auto& ch : n)
        if (ch == ' ') ch = '_';
      return n;
    });

TEST_F(HeadlessScreen, NestedClipsIntersect) {
  renderer->beginFrame(kBlack);
  renderer->beginStencil(1);
  renderer->fillRect({{10, 10}, {50, 50}}, Affine::identity(), {255, 255, 255, 255});
  renderer->beginClipped(false);
  // Inner stencil is a rotated square: forces the composited path inside a rectangle clip.
  renderer->beginStencil(1);
  float s = 0.70710678f;
  renderer->fillRect({{-20, -20}, {40, 40}}, {s, s, -s, s, 60, 60}, {255, 255, 255, 255});
  renderer->beginClipped(false);
  renderer->fillRect({{0, 0}, {100, 80}}, Affine::identity(), kRed);
  renderer->endClip();
  renderer->endClip();
  renderer->fillRect({{90, 0}, {10, 10}}, Affine::identity(), kGreen);  // unclipped again
  renderer->endFrame();
  PixelImage img = renderer->readPixels();
  EXPECT_TRUE(isColor(at(img, 55, 55), kRed));    // in both
  EXPECT_TRUE(isColor(at(img, 65, 65), kBlack));  // in the diamond only
  EXPECT_TRUE(isColor(at(img, 15, 15), kBlack));  // in the rectangle only
  EXPECT_TRUE(isColor(at(img, 95, 5), kGreen));
}

TEST(ImageFileTest, PngRoundTripAndBadBytes) {
  PixelImage pic = makeSolidImage(3, 2, {10, 20, 30, 40});
  std::string path = ::testing::TempDir() + "roundtrip.png";
  std::string error;
  ASSERT_TRUE(savePng(pic, path, error)) << error;
  PixelImage back;
  ASSERT_TRUE(loadImageFile(path, back, error)) << error;
  EXPECT_EQ(back.width, 3);
  EXPECT_EQ(back.height, 2);
  EXPECT_EQ(back.rgba, pic.rgba);
  EXPECT_FALSE(decodeImage("not a picture", back, error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(loadImageFile("/nonexistent/x.png", back, error));
}

}  // namespace
}  // namespace engine
