#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Common/progress/GameSaver.h"
#include "Common/progress/LevelRecord.h"
#include "Common/progress/User.h"
#include "Common/run/Globals.h"
#include "Common/scenes/SceneRegistry.h"
#include "Conf/Config.h"
#include "GameRun.h"
#include "GameScenes.h"
#include "LoadingScene/StartupHooks.h"
#include "WorldScene/Hud/MapDialog.h"
#include "WorldScene/Hud/WorldSceneUI.h"
#include "WorldScene/Map/MapNode.h"
#include "WorldScene/WorldScene.h"
#include "engine/core/Director.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/render/AnimationCache.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/storage/KeyValueStore.h"

namespace map_test {

inline constexpr int64_t kEpoch = 1'767'225'600;  // 2026-01-01 00:00 UTC

// A dialog that only records how the host used it; its show counts itself as a real one does.
class FakeDialog final : public MapDialog {
 public:
  explicit FakeDialog(WorldSceneUI& host) : host_(host), node_(engine::Node::create()) {}
  std::shared_ptr<engine::Node> node() override { return node_; }
  void show(const MapDialogArgs& args) override {
    shows.push_back(args);
    shown = true;
    if (countsItself) {
      host_.addBlackMask();
      host_.addDlgNest();
    }
  }
  bool isShown() const override { return shown; }
  void closeAtOnce() override { shown = false; }
  void updateTm(const std::string& d, const std::string& h, const std::string& m) override {
    countdown = d + "," + h + "," + m;
  }
  void setTimeText(const std::string& text) override { timeText = text; }
  void close() {
    shown = false;
    host_.processDlgOut();
  }

  bool countsItself = true;
  bool shown = false;
  std::vector<MapDialogArgs> shows;
  std::string countdown;
  std::string timeText;

 private:
  WorldSceneUI& host_;
  std::shared_ptr<engine::Node> node_;
};

// The director on a small headless screen with the built resources and the shared atlas, a
// fresh player record on a memory store bound to the run's globals (the run object of the
// game), 195 locked levels and the map node made as the start-up makes it.
class MapTest : public ::testing::Test {
 protected:
  static GameRunOptions runOptions() {
    GameRunOptions o = GameRunOptions::headless(180, 320, PLINKORA_RES_DIR_FOR_TESTS);
    o.virtualEpoch = kEpoch;
    o.atlases = {"Tex/gamesceneui.json"};
    o.newSave = true;
    return o;
  }

  void SetUp() override {
    engine::director().setCallbackErrorHook(
        [this](const std::string& message, const std::string&) { errors.push_back(message); });
    clearMapDialogs();
  }

  // The scenes go first, while everything they may still call exists; the run lets go of
  // the rest.
  void TearDown() override { engine::director().reset(); }

  // Levels 1..n passed with `stars`, n + 1 open, Level = n + 1.
  void passLevels(int n, int stars = 3) {
    for (int i = 1; i <= n; ++i) levels.at(i) = {true, stars, false, 1000};
    if (levels.has(n + 1)) levels.at(n + 1).locked = false;
    user->Level = n + 1;
  }

  // The map scene entered as the switch scene enters it.
  WorldScene& openMap(const std::string& from = "MainScene") {
    user->from = from;
    if (!gMapNode) gMapNode = Map::createMap();
    auto scene = WorldScene::createScene();
    map = std::static_pointer_cast<WorldScene>(scene->getChildren().front());
    engine::director().runWithScene(scene);
    step(1);
    return *map;
  }

  FakeDialog* registerFake(const std::string& name, bool countsItself = true) {
    auto holder = std::make_shared<FakeDialog*>(nullptr);
    fakes[name] = holder;
    registerMapDialog(name, [holder, countsItself](WorldSceneUI& host) {
      auto d = std::make_shared<FakeDialog>(host);
      d->countsItself = countsItself;
      *holder = d.get();
      return d;
    });
    return nullptr;
  }
  FakeDialog* fake(const std::string& name) { return *fakes.at(name); }

  void step(int count = 1) {
    for (int i = 0; i < count; ++i) {
      engine::director().tick(engine::Director::kFrameInterval);
      textures->pumpAsync();
      engine::director().render(*renderer);
    }
  }
  void seconds(double s) { step(static_cast<int>(s * 60 + 0.5)); }
  int64_t now() const { return engine::director().clock().epochSeconds(); }

  std::vector<std::string> errors;
  GameRun run{runOptions()};
  std::unique_ptr<engine::SdlRenderer>& renderer = run.renderer;
  std::unique_ptr<engine::TextureCache>& textures = run.textures;
  std::unique_ptr<GameSaver>& saver = run.record->saver;
  LevelList& levels = run.record->levels;
  std::unique_ptr<User>& user = run.record->user;
  std::shared_ptr<WorldScene> map;
  std::map<std::string, std::shared_ptr<FakeDialog*>> fakes;
};

}  // namespace map_test
