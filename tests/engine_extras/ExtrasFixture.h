#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/render/AnimationCache.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"

namespace extras {

// Log lines written while it lives.
class LogCapture {
 public:
  LogCapture() {
    engine::setLogSink(
        [this](engine::LogLevel, const std::string& line) { lines.push_back(line); });
  }
  ~LogCapture() { engine::resetLogSink(); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;
  std::vector<std::string> lines;
};

// A fresh director on the virtual 1/60 clock with a running scene, a headless screen of
// 360x640 (two design points a pixel) and the caches, looking up files in the built res/.
class ExtrasTest : public ::testing::Test {
 protected:
  static constexpr int kWidth = 360;
  static constexpr int kHeight = 640;

  void SetUp() override {
    engine::director().reset();
    std::string error;
    renderer = engine::SdlRenderer::createHeadless(kWidth, kHeight, error);
    ASSERT_TRUE(renderer) << error;
    paths.add(PLINKORA_RES_DIR_FOR_TESTS);
    textures = std::make_unique<engine::TextureCache>(*renderer, paths);
    frames = std::make_unique<engine::SpriteFrameCache>(*textures);
    animations = std::make_unique<engine::AnimationCache>();
    engine::director().setTextureCache(textures.get());
    engine::director().setSpriteFrameCache(frames.get());
    engine::director().setAnimationCache(animations.get());
    engine::director().setFrameSize(kWidth, kHeight);
    engine::director().setDesignResolution(720, 1280, engine::ResolutionPolicy::NoBorder);
    const engine::ScreenLayout& l = engine::director().getScreenLayout();
    renderer->setWorldToScreen({l.scale, 0, 0, -l.scale, l.offset.x, kHeight - l.offset.y});
    scene = engine::Scene::create("ExtrasScene");
    engine::director().runWithScene(scene);
  }

  void TearDown() override {
    engine::director().reset();
    scene.reset();
    animations.reset();
    frames.reset();
    textures.reset();
    renderer.reset();
  }

  static void frames60(int count) {
    for (int i = 0; i < count; ++i) engine::director().tick(engine::Director::kFrameInterval);
  }

  engine::SearchPaths paths;
  std::unique_ptr<engine::SdlRenderer> renderer;
  std::unique_ptr<engine::TextureCache> textures;
  std::unique_ptr<engine::SpriteFrameCache> frames;
  std::unique_ptr<engine::AnimationCache> animations;
  std::shared_ptr<engine::Scene> scene;
};

}  // namespace extras
