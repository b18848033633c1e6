#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/render/AnimationCache.h"
#include "engine/render/ImageFile.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "support/HeadlessScreenTest.h"

namespace engine::testing {

constexpr const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// The director on a headless screen, with the caches and a running scene. The screen is a
// quarter of the design surface (180x320), so one pixel is four design points.
class HeadlessScene : public support::HeadlessScreenTest {
 protected:
  static constexpr int kWidth = 180;
  static constexpr int kHeight = 320;

  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(openScreen(kWidth, kHeight));
    runScene("TestScene");
  }

  void TearDown() override {
    director().reset();
    closeScreen();
  }

  // Frames of 1/60 s, each ticked and drawn.
  void step(int count = 1) {
    for (int i = 0; i < count; ++i) {
      director().tick(Director::kFrameInterval);
      director().render(*renderer);
    }
  }

  PixelImage frame() { return renderer->readPixels(); }

 public:
  // The screen pixel under a design point.
  static Color4B at(const PixelImage& image, float x, float y) {
    Vec2 p = director().getScreenLayout().designToScreen({x, y});
    return pixelAt(image, static_cast<int>(p.x), kHeight - 1 - static_cast<int>(p.y));
  }
};

inline ::testing::AssertionResult near(Color4B got, Color4B want, int tolerance = 6) {
  auto d = [](uint8_t a, uint8_t b) { return std::abs(int(a) - int(b)); };
  if (d(got.r, want.r) <= tolerance && d(got.g, want.g) <= tolerance &&
      d(got.b, want.b) <= tolerance && d(got.a, want.a) <= tolerance) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure()
         << "got (" << int(got.r) << "," << int(got.g) << "," << int(got.b) << "," << int(got.a)
         << ") want (" << int(want.r) << "," << int(want.g) << "," << int(want.b) << ","
         << int(want.a) << ")";
}

// A picture split in four coloured quadrants (top-left red, top-right green, bottom-left
// blue, bottom-right white), so position, flips and sub-rectangles show.
inline PixelImage quadrants(int w, int h) {
  PixelImage img = makeSolidImage(w, h, {0, 0, 0, 255});
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      Color4B c = y < h / 2 ? (x < w / 2 ? Color4B{255, 0, 0, 255} : Color4B{0, 255, 0, 255})
                            : (x < w / 2 ? Color4B{0, 0, 255, 255} : Color4B{255, 255, 255, 255});
      size_t i = (static_cast<size_t>(y) * w + x) * 4;
      img.rgba[i] = static_cast<char>(c.r);
      img.rgba[i + 1] = static_cast<char>(c.g);
      img.rgba[i + 2] = static_cast<char>(c.b);
      img.rgba[i + 3] = static_cast<char>(c.a);
    }
  return img;
}

}  // namespace engine::testing
