#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Common/dialogs/MaskLayer.h"
#include "Common/progress/GameSaver.h"
#include "Common/progress/LevelRecord.h"
#include "Common/progress/User.h"
#include "Common/run/Globals.h"
#include "Common/scenes/SceneRegistry.h"
#include "Common/ui/Action.h"
#include "Conf/Config.h"
#include "Conf/LevelData.h"
#include "GameRun.h"
#include "GameScene/Logic/GameLogic.h"
#include "GameScene/Scene/GameScene.h"
#include "GameScene/UI/GameSceneUI.h"
#include "GameScene/UI/LevelDialog.h"
#include "GameScenes.h"
#include "LoadingScene/SplashAssets.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/nodes/Label.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/render/AnimationCache.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/storage/KeyValueStore.h"

namespace level_test {

inline constexpr int64_t kEpoch = 1'767'225'600;  // 2026-01-01 00:00 UTC

// A level dialog that only writes down what the host asked of it.
class RecordingDialog final : public LevelDialog {
 public:
  explicit RecordingDialog(std::vector<std::string>& log, std::string name)
      : log_(log), name_(std::move(name)), node_(engine::Node::create()) {}
  std::shared_ptr<engine::Node> node() override { return node_; }
  void show(const LevelDialogArgs& args) override {
    shown_ = true;
    log_.push_back("show " + name_ + (args.name.empty() ? "" : " " + args.name));
  }
  void reshow(const LevelDialogArgs&) override {
    shown_ = true;
    log_.push_back("reshow " + name_);
  }
  void hide(Callback then) override {
    shown_ = false;
    log_.push_back("hide " + name_);
    if (then) then();
  }
  bool isShown() const override { return shown_; }
  void setDiamonds(int n) override { diamonds = n; }
  int diamonds = -1;

 private:
  std::vector<std::string>& log_;
  std::string name_;
  std::shared_ptr<engine::Node> node_;
  bool shown_ = false;
};

// The real level scene on a small headless screen with the built resources and the level
// data, a fresh player record on a memory store bound to the run's globals, the virtual
// clock, and the scene registry as the game fills it: the run object of the game.
class LevelTest : public ::testing::Test {
 protected:
  static GameRunOptions runOptions() {
    GameRunOptions o = GameRunOptions::headless(180, 320, PLINKORA_RES_DIR_FOR_TESTS);
    o.virtualEpoch = kEpoch;
    o.splashAnimations = true;
    o.levelData = true;
    o.newSave = true;
    return o;
  }

  // The dialogs are other tests' business: these record what the host asks of them.
  void SetUp() override { clearLevelDialogs(); }

  // The scenes go first, while everything they may still call exists; the run lets go of
  // the rest.
  void TearDown() override { engine::director().reset(); }

  // Enters level `level` and lets it run `frames` frames.
  void enterLevel(int level, int frameCount = 2) {
    gCurrentLevel = level;
    sceneHolder = GameScene::createScene();
    engine::director().runWithScene(sceneHolder);
    step(frameCount);
    layer = std::static_pointer_cast<GameScene>(sceneHolder->getChildren().front());
  }

  void step(int count = 1) {
    for (int i = 0; i < count; ++i) engine::director().tick(engine::Director::kFrameInterval);
  }
  void seconds(double s) { step(static_cast<int>(s * 60 + 0.5)); }

  // Leaves the level for an empty scene: the level's exit runs.
  void leaveLevel() {
    engine::director().replaceScene(engine::Scene::create("After"));
    step(2);
  }

  // Registers a recording dialog under each name.
  void recordDialogs(std::initializer_list<const char*> names) {
    for (const char* name : names) {
      const std::string n = name;
      registerLevelDialog(
          n, [this, n](GameSceneUI&) { return std::make_shared<RecordingDialog>(dialogLog, n); });
    }
  }

  GameLogic& logic() { return layer->logic(); }
  GameSceneUI& hud() { return *layer->hud(); }

  std::vector<std::string> dialogLog;
  GameRun run{runOptions()};
  std::unique_ptr<GameSaver>& saver = run.record->saver;
  LevelList& levels = run.record->levels;
  std::unique_ptr<User>& user = run.record->user;
  std::shared_ptr<engine::Scene> sceneHolder;
  std::shared_ptr<GameScene> layer;
};

}  // namespace level_test
