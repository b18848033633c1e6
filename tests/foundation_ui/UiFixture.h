#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Common/Action.h"
#include "Common/Globals.h"
#include "Common/SceneRegistry.h"
#include "Common/ScreenLayer.h"
#include "Lib/SoundOutput.h"
#include "Lib/StageUtil.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/Layer.h"
#include "engine/core/Scene.h"
#include "engine/render/AnimationCache.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"

namespace fui {

// Sounds the game asked for.
struct RecordingSound final : SoundOutput {
  std::vector<std::string> effects;
  void playEffect(const std::string& file) override { effects.push_back(file); }
  void playMusic(const std::string&, bool) override {}
};

// A screen layer with its back-key switch, for hosts and scene flows.
class FakeScreen : public engine::Layer, public ScreenLayer {
 public:
  explicit FakeScreen(std::string name = "FakeScreen") : name_(std::move(name)) {}
  std::string name() const override { return name_; }
  DlgHost* ui() override { return ui_; }
  void enableKeyboard() override { keyboard_ = true; }
  void disableKeyboard() override { keyboard_ = false; }
  bool keyboardEnabled() const override { return keyboard_; }
  void setUi(DlgHost* ui) { ui_ = ui; }

 private:
  std::string name_;
  DlgHost* ui_ = nullptr;
  bool keyboard_ = true;
};

// The director on a full-size headless screen (720 x 1280: one pixel a design point) with
// the built resources and the shared atlas, a running scene, the engine globals bound, the
// log and the sounds recorded.
class UiTest : public ::testing::Test {
 protected:
  static constexpr int kWidth = 720;
  static constexpr int kHeight = 1280;

  void SetUp() override {
    engine::Director& d = engine::director();
    d.reset();
    std::string error;
    renderer = engine::SdlRenderer::createHeadless(kWidth, kHeight, error);
    ASSERT_TRUE(renderer) << error;
    paths.add(PLINKORA_RES_DIR_FOR_TESTS);
    textures = std::make_unique<engine::TextureCache>(*renderer, paths);
    frames = std::make_unique<engine::SpriteFrameCache>(*textures);
    animations = std::make_unique<engine::AnimationCache>();
    d.setTextureCache(textures.get());
    d.setSpriteFrameCache(frames.get());
    d.setAnimationCache(animations.get());
    d.setFrameSize(kWidth, kHeight);
    d.setDesignResolution(720, 1280, engine::ResolutionPolicy::NoBorder);
    const engine::ScreenLayout& l = d.getScreenLayout();
    renderer->setWorldToScreen({l.scale, 0, 0, -l.scale, l.offset.x, kHeight - l.offset.y});
    bindEngineGlobals(d);
    ASSERT_TRUE(frames->addSpriteFramesWithFile("Tex/gamesceneui.json"));
    engine::setLogSink([this](engine::LogLevel, const std::string& line) { log.push_back(line); });
    sound = std::make_shared<RecordingSound>();
    setSoundOutput(sound);
    Action::openButtonLock();
    gVisibleOrigin = d.getVisibleOrigin();
    gVisibleSize = d.getVisibleSize();
    scene = engine::Scene::create("TestScene");
    d.runWithScene(scene);
  }

  void TearDown() override {
    engine::director().reset();
    SceneRegistry::clear();
    gCurrentScene.reset();
    gSwitchScene.clear();
    setSoundOutput(nullptr);
    engine::resetLogSink();
    unbindEngineGlobals();
    scene.reset();
    animations.reset();
    frames.reset();
    textures.reset();
    renderer.reset();
  }

  // Frames of 1/60 s.
  void step(int count = 1) {
    for (int i = 0; i < count; ++i) engine::director().tick(engine::Director::kFrameInterval);
  }
  void stepSeconds(double seconds) { step(static_cast<int>(seconds * 60 + 0.5)); }
  void draw() { engine::director().render(*renderer); }

  // A touch down and up at a design point, a frame apart.
  void tap(engine::Vec2 p) {
    engine::director().eventDispatcher().touchBegan(p);
    step();
    engine::director().eventDispatcher().touchEnded(p);
    step();
  }

  bool logged(const std::string& text) const {
    for (const auto& line : log) {
      if (line.find(text) != std::string::npos) return true;
    }
    return false;
  }

  engine::SearchPaths paths;
  std::unique_ptr<engine::SdlRenderer> renderer;
  std::unique_ptr<engine::TextureCache> textures;
  std::unique_ptr<engine::SpriteFrameCache> frames;
  std::unique_ptr<engine::AnimationCache> animations;
  std::shared_ptr<engine::Scene> scene;
  std::shared_ptr<RecordingSound> sound;
  std::vector<std::string> log;
};

}  // namespace fui
