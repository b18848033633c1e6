#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/render/AnimationCache.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"

namespace support {

// The director on a headless screen of its own, with the caches looking up files in
// `paths` and the 720x1280 design surface fitted to the screen, as in a run.
class HeadlessScreenTest : public ::testing::Test {
 protected:
  // A fresh director with a headless screen of width x height pixels. Fails the test when
  // no screen can be made; wrap the call in ASSERT_NO_FATAL_FAILURE to stop there.
  void openScreen(int width, int height) {
    engine::Director& d = engine::director();
    d.reset();
    std::string error;
    renderer = engine::SdlRenderer::createHeadless(width, height, error);
    ASSERT_TRUE(renderer) << error;
    textures = std::make_unique<engine::TextureCache>(*renderer, paths);
    frames = std::make_unique<engine::SpriteFrameCache>(*textures);
    animations = std::make_unique<engine::AnimationCache>();
    d.setTextureCache(textures.get());
    d.setSpriteFrameCache(frames.get());
    d.setAnimationCache(animations.get());
    d.setFrameSize(width, height);
    d.setDesignResolution(720, 1280, engine::ResolutionPolicy::NoBorder);
    const engine::ScreenLayout& l = d.getScreenLayout();
    renderer->setWorldToScreen(
        {l.scale, 0, 0, -l.scale, l.offset.x, static_cast<float>(height) - l.offset.y});
  }

  void runScene(const std::string& name) {
    scene = engine::Scene::create(name);
    engine::director().runWithScene(scene);
  }

  // Lets go of the scene, the caches and the screen, newest first; the director is reset
  // by the caller before, together with whatever else it bound.
  void closeScreen() {
    scene.reset();
    animations.reset();
    frames.reset();
    textures.reset();
    renderer.reset();
  }

  engine::SearchPaths paths;
  std::unique_ptr<engine::SdlRenderer> renderer;
  std::unique_ptr<engine::TextureCache> textures;
  std::unique_ptr<engine::SpriteFrameCache> frames;
  std::unique_ptr<engine::AnimationCache> animations;
  std::shared_ptr<engine::Scene> scene;
};

}  // namespace support
