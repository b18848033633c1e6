#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Common/run/Globals.h"
#include "Common/scenes/SceneRegistry.h"
#include "Common/scenes/ScreenLayer.h"
#include "Common/scenes/StageUtil.h"
#include "Common/ui/Action.h"
#include "Lib/SoundOutput.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/Layer.h"
#include "support/HeadlessScreenTest.h"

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
class UiTest : public support::HeadlessScreenTest {
 protected:
  static constexpr int kWidth = 720;
  static constexpr int kHeight = 1280;

  void SetUp() override {
    paths.add(PLINKORA_RES_DIR_FOR_TESTS);
    ASSERT_NO_FATAL_FAILURE(openScreen(kWidth, kHeight));
    engine::Director& d = engine::director();
    bindEngineGlobals(d);
    ASSERT_TRUE(frames->addSpriteFramesWithFile("Tex/gamesceneui.json"));
    engine::setLogSink([this](engine::LogLevel, const std::string& line) { log.push_back(line); });
    sound = std::make_shared<RecordingSound>();
    setSoundOutput(sound);
    Action::openButtonLock();
    gVisibleOrigin = d.getVisibleOrigin();
    gVisibleSize = d.getVisibleSize();
    runScene("TestScene");
  }

  void TearDown() override {
    engine::director().reset();
    SceneRegistry::clear();
    gCurrentScene.reset();
    gSwitchScene.clear();
    setSoundOutput(nullptr);
    engine::resetLogSink();
    unbindEngineGlobals();
    closeScreen();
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

  std::shared_ptr<RecordingSound> sound;
  std::vector<std::string> log;
};

}  // namespace fui
