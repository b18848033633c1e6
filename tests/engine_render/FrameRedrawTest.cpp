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
