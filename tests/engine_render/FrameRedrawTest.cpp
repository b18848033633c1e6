// The renderer draws only what changed: frames equal to the last draw nothing, changed
// ones redraw a rectangle, and either way the frame shows exactly what a whole redraw would.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/render/ImageFile.h"
#include "engine/render/SdlRenderer.h"
#include "engine/runner/WindowRenderer.h"

namespace engine {
namespace {

constexpr int kW = 120;
constexpr int kH = 90;
constexpr Color4B kWhite{255, 255, 255, 255};
constexpr Color4B kGrey{40, 40, 40, 255};

// Pictures with something in every pixel, so a misplaced or half-drawn copy shows.
PixelImage gradient(int w, int h, uint8_t alpha) {
  PixelImage img = makeSolidImage(w, h, {0, 0, 0, alpha});
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      size_t i = (static_cast<size_t>(y) * w + x) * 4;
      img.rgba[i] = static_cast<char>(x * 255 / std::max(1, w - 1));
      img.rgba[i + 1] = static_cast<char>(y * 255 / std::max(1, h - 1));
      img.rgba[i + 2] = static_cast<char>(90 + (x ^ y) % 100);
    }
  return img;
}

// What a scene draws in one frame, given how far it has moved on.
struct Scene {
  std::shared_ptr<Texture> backdrop;  // opaque, the whole screen
  std::shared_ptr<Texture> glass;     // translucent
  float x = 20;
  float scale = 1;
  float turn = 0;  // radians
  uint8_t fade = 255;
  bool clipped = false;

  void draw(SdlRenderer& r) const {
    r.beginFrame(kGrey);
    r.drawTexture(*backdrop, {{0, 0}, {kW, kH}}, {kW, kH}, Affine::identity(), kWhite,
                  BlendMode::Normal);
    const float c = std::cos(turn) * scale, s = std::sin(turn) * scale;
    r.drawTexture(*glass, {{0, 0}, {16, 12}}, {16, 12}, {c, s, -s, c, x, 30}, {255, 255, 255, fade},
                  BlendMode::Normal);
    // A second picture that never changes, stretched to twice its size.
    r.drawTexture(*glass, {{0, 0}, {16, 12}}, {32, 24}, {1, 0, 0, 1, 70, 50}, kWhite,
                  BlendMode::Normal);
    if (clipped) {
      r.beginStencil(1);
      r.fillRect({{0, 0}, {30, 30}}, {0.8f, 0.6f, -0.6f, 0.8f, 60, 5}, kWhite);
      r.beginClipped(false);
      r.fillRect({{0, 0}, {kW, kH}}, Affine::identity(), {200, 0, 0, 255});
      r.endClip();
    }
    r.endFrame();
  }
};

class FrameRedraw : public ::testing::Test {
 protected:
  std::unique_ptr<SdlRenderer> screen(Scene& scene) {
    std::string error;
    auto r = SdlRenderer::createHeadless(kW, kH, error);
    EXPECT_TRUE(r) << error;
    if (!r) return nullptr;
    r->setWorldToScreen({1, 0, 0, -1, 0, kH});
    scene.backdrop = r->createTexture(gradient(kW, kH, 255));
    scene.glass = r->createTexture(gradient(16, 12, 150));
    return r;
  }

  // The same scene drawn once, whole, on a fresh screen.
  PixelImage wholeFrame(Scene scene) {
    auto r = screen(scene);
    scene.draw(*r);
    return r->readPixels();
  }
};

TEST_F(FrameRedraw, AFrameLikeTheLastDrawsNothingAndStillReadsBack) {
  Scene scene;
  auto r = screen(scene);
  scene.draw(*r);
  const uint64_t drawn = r->framesDrawn();
  const PixelImage first = r->readPixels();
  for (int i = 0; i < 3; ++i) scene.draw(*r);
  EXPECT_EQ(r->framesDrawn(), drawn);
  EXPECT_EQ(r->drawCount(), 3) << "the draws are still submitted";
  EXPECT_EQ(r->readPixels().rgba, first.rgba);
}

struct Change {
  const char* name;
  std::function<void(Scene&)> apply;
  bool wholeScreen;  // the change needs the whole screen redrawn
};

class FrameChange : public FrameRedraw, public ::testing::WithParamInterface<Change> {};

TEST_P(FrameChange, RedrawsWhatChangedExactlyAsAWholeFrameWould) {
  const Change& change = GetParam();
  Scene scene;
  auto r = screen(scene);
  scene.draw(*r);
  const uint64_t drawn = r->framesDrawn();
  change.apply(scene);
  scene.draw(*r);
  EXPECT_EQ(r->framesDrawn(), drawn + 1);
  const SDL_Rect area = r->lastRedrawn();
  if (change.wholeScreen) {
    EXPECT_EQ(area.w * area.h, kW * kH);
  } else {
    EXPECT_LT(area.w * area.h, kW * kH / 3) << "only the moved picture's surroundings";
  }
  EXPECT_EQ(r->readPixels().rgba, wholeFrame(scene).rgba);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, FrameChange,
    ::testing::Values(Change{"moved", [](Scene& s) { s.x += 3.5f; }, false},
                      Change{"faded", [](Scene& s) { s.fade = 90; }, false},
                      Change{"stretched", [](Scene& s) { s.scale = 1.4f; }, false},
                      Change{"turned", [](Scene& s) { s.turn = 0.6f; }, false},
                      Change{"turned and faded",
                             [](Scene& s) {
                               s.turn = 2.2f;
                               s.fade = 140;
                             },
                             false},
                      Change{"clip added", [](Scene& s) { s.clipped = true; }, true}),
    [](const auto& info) {
      std::string name = info.param.name;
      for (char& ch : name)
        if (ch == ' ') ch = '_';
      return name;
    });

TEST_F(FrameRedraw, AnUprightPictureMovedLessThanAPixelDrawsNothing) {
  Scene scene;
  auto r = screen(scene);
  scene.draw(*r);
  const uint64_t drawn = r->framesDrawn();
  scene.x += 0.25f;  // lands on the same whole pixels
  scene.draw(*r);
  EXPECT_EQ(r->framesDrawn(), drawn);
  EXPECT_EQ(r->readPixels().rgba, wholeFrame(scene).rgba);
  scene.x += 0.8f;  // now it reaches the next pixel
  scene.draw(*r);
  EXPECT_EQ(r->framesDrawn(), drawn + 1);
  EXPECT_EQ(r->readPixels().rgba, wholeFrame(scene).rgba);
}

// Two pictures changing at opposite corners redraw around each, not the screen between;
// pictures drawn over both places still show as a whole frame would.
TEST_F(FrameRedraw, ChangesFarApartRedrawEachPlaceAlone) {
  Scene scene;
  auto r = screen(scene);
  float size = 12;
  auto draw = [&] {
    r->beginFrame(kGrey);
    r->drawTexture(*scene.backdrop, {{0, 0}, {kW, kH}}, {kW, kH}, Affine::identity(), kWhite,
                   BlendMode::Normal);
    r->drawTexture(*scene.glass, {{0, 0}, {16, 12}}, {size, size}, {1, 0, 0, 1, 2, 2}, kWhite,
                   BlendMode::Normal);
    r->drawTexture(*scene.glass, {{0, 0}, {16, 12}}, {size, size}, {1, 0, 0, 1, kW - 20, kH - 20},
                   kWhite, BlendMode::Normal);
    // A wide translucent band across both places.
    r->drawTexture(*scene.glass, {{0, 0}, {16, 12}}, {kW, kH}, Affine::identity(),
                   {255, 255, 255, 100}, BlendMode::Normal);
    r->endFrame();
  };
  draw();
  size = 15;  // both breathe
  draw();
  const SDL_Rect bounds = r->lastRedrawn();
  EXPECT_GT(bounds.w * bounds.h, kW * kH / 2);
  EXPECT_LE(r->lastRedrawnPixels(), 2 * 15 * 15);
  const PixelImage partial = r->readPixels();
  r->invalidate();
  draw();
  EXPECT_EQ(r->lastRedrawnPixels(), kW * kH);
  EXPECT_EQ(partial.rgba, r->readPixels().rgba);
}

TEST_F(FrameRedraw, InvalidatedScreenIsDrawnWholeOnceMore) {
  Scene scene;
  auto r = screen(scene);
  scene.draw(*r);
  r->invalidate();
  scene.draw(*r);
  EXPECT_EQ(r->framesDrawn(), 2u);
  EXPECT_EQ(r->lastRedrawn().w * r->lastRedrawn().h, kW * kH);
}

TEST_F(FrameRedraw, OpaquePicturesAreCopiedExactly) {
  // Blending an opaque pixel rounds on some paths; a copy must give the picture back.
  Scene scene;
  auto r = screen(scene);
  r->beginFrame({250, 10, 10, 255});
  r->drawTexture(*scene.backdrop, {{0, 0}, {kW, kH}}, {kW, kH}, Affine::identity(), kWhite,
                 BlendMode::Normal);
  r->endFrame();
  PixelImage want = gradient(kW, kH, 255);
  // The rows come back top first, as the picture's do (the world is y up, the picture y down).
  EXPECT_EQ(r->readPixels().rgba, want.rgba);
}

// A screen `perPoint` pixels to a design point, with a design of kW x kH points, y up.
std::unique_ptr<SdlRenderer> designScreen(float perPoint) {
  std::string error;
  const int w = static_cast<int>(kW * perPoint), h = static_cast<int>(kH * perPoint);
  auto r = SdlRenderer::createHeadless(w, h, error);
  EXPECT_TRUE(r) << error;
  if (r) r->setWorldToScreen({perPoint, 0, 0, -perPoint, 0, static_cast<float>(h)});
  return r;
}

// A picture breathing (its node's scale going from 0.99 to 0.89 and back) is redrawn once
// for each design point it grows or moves by, however many pixels a point spans. (Its size
// and place never fall on a whole point, where rounding could go either way.)
TEST(DesignPointLanding, ABreathingPictureIsRedrawnAsOftenOnAnyScreen) {
  auto redraws = [](float perPoint) {
    auto r = designScreen(perPoint);
    if (!r) return uint64_t{0};
    auto backdrop = r->createTexture(gradient(kW, kH, 255));
    auto button = r->createTexture(gradient(47, 21, 200));
    for (int step = 0; step <= 240; ++step) {
      const float k = 0.99f - 0.1f * static_cast<float>(step <= 120 ? step : 240 - step) / 120;
      r->beginFrame(kGrey);
      r->drawTexture(*backdrop, {{0, 0}, {kW, kH}}, {kW, kH}, Affine::identity(), kWhite,
                     BlendMode::Normal);
      // Scaled about its centre at (61.3, 44.6).
      r->drawTexture(*button, {{0, 0}, {47, 21}}, {47, 21},
                     {k, 0, 0, k, 61.3f - 23.5f * k, 44.6f - 10.5f * k}, kWhite, BlendMode::Normal);
      r->endFrame();
    }
    return r->framesDrawn();
  };
  const uint64_t onDesignScreen = redraws(1);
  EXPECT_GT(onDesignScreen, 10u);
  for (float perPoint : {1.5f, 2.0f, 3.0f})
    EXPECT_EQ(redraws(perPoint), onDesignScreen) << perPoint;
}

// The leftmost white column of the middle row of a white picture drawn on black.
int leftEdge(SdlRenderer& r, Size size, const Affine& toWorld) {
  auto white = r.createTexture(makeSolidImage(10, 10, {255, 255, 255, 255}));
  r.invalidate();
  r.beginFrame({0, 0, 0, 255});
  r.drawTexture(*white, {{0, 0}, {10, 10}}, size, toWorld, kWhite, BlendMode::Normal);
  r.endFrame();
  const PixelImage shot = r.readPixels();
  const int row = shot.height / 2;
  for (int x = 0; x < shot.width; ++x)
    if (static_cast<uint8_t>(shot.rgba[(static_cast<size_t>(row) * shot.width + x) * 4]) == 255)
      return x;
  return -1;
}

// Only pictures their nodes scale land on whole design points; a picture at its own scale,
// even shown at another size, lands where it falls, and on a screen of the design's size
// nothing lands anywhere else.
TEST(DesignPointLanding, OnlyScaledPicturesLandOnWholeDesignPoints) {
  auto wide = designScreen(1.5f);
  auto design = designScreen(1);
  ASSERT_TRUE(wide && design);
  const float y = kH / 2.0f - 10;
  // 10.8 points are 16.2 pixels: 16 as it falls, 15 on the tenth design point.
  EXPECT_EQ(leftEdge(*wide, {10, 20}, {1, 0, 0, 1, 10.8f, y}), 16);
  EXPECT_EQ(leftEdge(*wide, {20, 40}, {0.5f, 0, 0, 0.5f, 10.8f, y}), 15);
  EXPECT_EQ(leftEdge(*design, {20, 40}, {0.5f, 0, 0, 0.5f, 10.8f, y}), 10);
}

struct RendererChoice {
  WindowRenderer setting;
  const char* sdlDriver;
  bool hasGpu;
  bool software;
};

TEST(WindowRendererChoice, SoftwareWhereGlWouldRunOnTheCpuUnlessForced) {
  const RendererChoice table[] = {
      {WindowRenderer::Auto, nullptr, false, true},
      {WindowRenderer::Auto, nullptr, true, false},
      {WindowRenderer::Accelerated, nullptr, false, false},
      {WindowRenderer::Software, nullptr, true, true},
      {WindowRenderer::Auto, "opengl", false, false},
      {WindowRenderer::Accelerated, "software", true, true},
      {WindowRenderer::Software, "", true, true},
  };
  for (const auto& c : table) {
    EXPECT_EQ(useSoftwareRenderer(c.setting, c.sdlDriver, c.hasGpu), c.software)
        << "setting " << static_cast<int>(c.setting) << " driver "
        << (c.sdlDriver ? c.sdlDriver : "(unset)") << " gpu " << c.hasGpu;
  }
  EXPECT_EQ(parseWindowRenderer("software"), WindowRenderer::Software);
  EXPECT_EQ(parseWindowRenderer("accelerated"), WindowRenderer::Accelerated);
  EXPECT_EQ(parseWindowRenderer("auto"), WindowRenderer::Auto);
  EXPECT_FALSE(parseWindowRenderer("Software").has_value());
}

}  // namespace
}  // namespace engine
