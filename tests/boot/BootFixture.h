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
// memory store bound to the run's globals, and the game's end and error reports recorded.
class BootTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Director& d = engine::director();
    d.reset();
    std::string error;
    renderer = engine::SdlRenderer::createHeadless(180, 320, error);
    ASSERT_TRUE(renderer) << error;
    paths.add(PLINKORA_RES_DIR_FOR_TESTS);
    textures = std::make_unique<engine::TextureCache>(*renderer, paths);
    frames = std::make_unique<engine::SpriteFrameCache>(*textures);
    animations = std::make_unique<engine::AnimationCache>();
    setUpDirector();

    store = engine::makeMemoryStore();
    saver = std::make_unique<GameSaver>(*store, Config.TEA_KEY);
    user = std::make_unique<User>(*saver, levels, d.clock());
    saver->bindFacebookId(&user->FacebookID);
    gUser = user.get();
    gLevelList = &levels;
    setEndGameHandler([this] { ++gameEnds; });
    registerGameScenes();
  }

  // The director as a run has it; again after a reset() between cases.
  void setUpDirector() {
    engine::Director& d = engine::director();
    d.setTextureCache(textures.get());
    d.setSpriteFrameCache(frames.get());
    d.setAnimationCache(animations.get());
    d.setFrameSize(180, 320);
    d.setDesignResolution(720, 1280, engine::ResolutionPolicy::NoBorder);
    d.setClock(engine::Clock::makeVirtual(kEpoch));
    d.setCallbackErrorHook(
        [this](const std::string& message, const std::string&) { errors.push_back(message); });
    bindEngineGlobals(d);
  }

  void TearDown() override {
    engine::director().reset();
    setEndGameHandler({});
    StartupHooks::reset();
    SceneRegistry::clear();
    gMapNode.reset();
    gFBRankDlg.reset();
    gAction.reset();
    gCurrentScene.reset();
    gUser = nullptr;
    gLevelList = nullptr;
    unbindEngineGlobals();
    animations.reset();
    frames.reset();
    textures.reset();
    renderer.reset();
  }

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

  engine::SearchPaths paths;
  std::unique_ptr<engine::SdlRenderer> renderer;
  std::unique_ptr<engine::TextureCache> textures;
  std::unique_ptr<engine::SpriteFrameCache> frames;
  std::unique_ptr<engine::AnimationCache> animations;
  std::unique_ptr<engine::KeyValueStore> store;
  std::unique_ptr<GameSaver> saver;
  LevelList levels;
  std::unique_ptr<User> user;
  std::vector<std::string> errors;
  int gameEnds = 0;
};

}  // namespace boot_test
