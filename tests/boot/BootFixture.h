#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Common/progress/GameSaver.h"
#include "Common/progress/LevelRecord.h"
#include "Common/progress/User.h"
#include "Common/run/GameExit.h"
#include "Common/run/Globals.h"
#include "Common/scenes/SceneRegistry.h"
#include "Common/ui/Action.h"
#include "Conf/Config.h"
#include "GameRun.h"
#include "GameScenes.h"
#include "LoadingScene/StartupHooks.h"
#include "engine/core/Director.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/render/AnimationCache.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/storage/KeyValueStore.h"

namespace boot_test {

inline constexpr int64_t kEpoch = 1'767'225'600;  // 2026-01-01 00:00 UTC

// The director on a small headless screen with the built resources, a player record on a
// memory store bound to the run's globals (the run object of the game), and the game's end
// and error reports recorded.
class BootTest : public ::testing::Test {
 protected:
  static GameRunOptions runOptions() {
    GameRunOptions o = GameRunOptions::headless(180, 320, PLINKORA_RES_DIR_FOR_TESTS);
    o.virtualEpoch = kEpoch;
    return o;
  }

  void SetUp() override {
    setUpDirector();
    setEndGameHandler([this] { ++gameEnds; });
  }

  // The director as a run has it; again after a reset() between cases.
  void setUpDirector() {
    run.bindDirector();
    engine::director().setCallbackErrorHook(
        [this](const std::string& message, const std::string&) { errors.push_back(message); });
  }

  // The scenes go first, while everything they may still call exists; the run lets go of
  // the rest.
  void TearDown() override { engine::director().reset(); }

  void step(int count = 1) {
    for (int i = 0; i < count; ++i) {
      engine::director().tick(engine::Director::kFrameInterval);
      engine::director().render(*renderer);
    }
  }

  std::string runningSceneName() const {
    auto scene = engine::director().getRunningScene();
    return scene ? scene->getName() : std::string();
  }

  // A tap on the middle of a node, in design points.
  static void tap(const engine::Node& node) {
    const engine::Size size = node.getContentSize();
    const engine::Vec2 p = node.convertToWorldSpace({size.width / 2, size.height / 2});
    engine::director().eventDispatcher().touchBegan(p);
    engine::director().eventDispatcher().touchEnded(p);
  }

  std::vector<std::string> errors;
  int gameEnds = 0;
  GameRun run{runOptions()};
  std::unique_ptr<engine::SdlRenderer>& renderer = run.renderer;
  std::unique_ptr<engine::TextureCache>& textures = run.textures;
  std::unique_ptr<engine::SpriteFrameCache>& frames = run.frames;
  std::unique_ptr<engine::AnimationCache>& animations = run.animations;
  std::unique_ptr<engine::KeyValueStore>& store = run.record->store;
  std::unique_ptr<GameSaver>& saver = run.record->saver;
  LevelList& levels = run.record->levels;
  std::unique_ptr<User>& user = run.record->user;
};

}  // namespace boot_test
