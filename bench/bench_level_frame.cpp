// The level screen as a phone shows it: one full frame of level 1 at 720 x 1280 (the
// scene's update, the physics step, the board rules, the HUD's motions, then the software
// drawing) with 30 balls falling; and the same frame without the drawing.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "Common/progress/GameSaver.h"
#include "Common/progress/LevelRecord.h"
#include "Common/progress/User.h"
#include "Common/run/Globals.h"
#include "Conf/Config.h"
#include "Conf/LevelData.h"
#include "GameScene/Board/Bubble.h"
#include "GameScene/Logic/GameLogic.h"
#include "GameScene/Rules/BoardGeometry.h"
#include "GameScene/Scene/GameScene.h"
#include "LoadingScene/SplashAssets.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/render/AnimationCache.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/storage/KeyValueStore.h"

namespace {

using Clock = std::chrono::steady_clock;

// The run's screen, caches, level data and a fresh player record, once.
struct Run {
  Run() {
    engine::setLogSink([](engine::LogLevel, const std::string&) {});
    paths.add(PLINKORA_DEFAULT_RES_DIR);
    std::string error;
    renderer = engine::SdlRenderer::createHeadless(720, 1280, error);
    renderer->setWorldToScreen({1, 0, 0, -1, 0, 1280});
    textures = std::make_unique<engine::TextureCache>(*renderer, paths);
    frames = std::make_unique<engine::SpriteFrameCache>(*textures);
    animations = std::make_unique<engine::AnimationCache>();
    frames->addSpriteFramesWithFile(atlasFileFor(kSplashAtlas));
    for (const SplashAnimation& a : splashAnimations()) {
      frames->addSpriteFramesWithFile(atlasFileFor(std::string(a.basePath) + ".plist"));
      animations->addAnimation(
          engine::Animation::fromFrameNames(*frames, splashAnimationFrames(a), a.delay, true),
          a.name);
    }
    loadLevelData(PLINKORA_DEFAULT_RES_DIR);
    store = engine::makeMemoryStore();
    saver = std::make_unique<GameSaver>(*store, Config.TEA_KEY);
  }
  void bind() {
    engine::Director& d = engine::director();
    d.reset();
    d.setTextureCache(textures.get());
    d.setSpriteFrameCache(frames.get());
    d.setAnimationCache(animations.get());
    d.setFrameSize(720, 1280);
    d.setDesignResolution(720, 1280, engine::ResolutionPolicy::NoBorder);
    d.setClock(engine::Clock::makeVirtual(1'767'225'600));
    bindEngineGlobals(d);
    user = std::make_unique<User>(*saver, levels, d.clock());
    int current = 1;
    user->createNewSave(current);
    gUser = user.get();
    gLevelList = &levels;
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
};

Run& theRun() {
  static Run r;
  return r;
}

// Level 1 entered and opened (banner and teaching over), then 30 of its bubbles let go.
struct LevelOnScreen {
  LevelOnScreen() {
    theRun().bind();
    gCurrentLevel = 1;
    scene = GameScene::createScene();
    engine::director().runWithScene(scene);
    for (int i = 0; i < 6 * 60; ++i) frame(false);
    layer = std::static_pointer_cast<GameScene>(scene->getChildren().front());
    GameLogic& logic = layer->logic();
    logic.statusShowGameGoal = logic.teaching = logic.teachText = false;
    int count = 30;
    for (int row = logic.bubbleTable.rowCount(); row >= 1 && count > 0; --row) {
      for (int col = 1; col <= board::getColNum(row) && count > 0; ++col) {
        if (auto b = logic.takeBubble({row, col})) {
          logic.dropBall(*b);
          --count;
        }
      }
    }
    layer->setUpdatePhysics(true);
    frame(true);
  }
  ~LevelOnScreen() {
    layer.reset();
    scene.reset();
    engine::director().reset();
  }
  static void frame(bool draw) {
    engine::director().tick(engine::Director::kFrameInterval);
    if (draw) engine::director().render(*theRun().renderer);
  }
  std::shared_ptr<engine::Scene> scene;
  std::shared_ptr<GameScene> layer;
};

double median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// Frames while the 30 balls are in the air (half a second); the level is set up again,
// untimed, after that.
void levelFrames(benchmark::State& state, bool draw) {
  std::unique_ptr<LevelOnScreen> level;
  int framesLeft = 0;
  std::vector<double> times;
  for (auto _ : state) {
    if (framesLeft == 0) {
      state.PauseTiming();
      level.reset();
      level = std::make_unique<LevelOnScreen>();
      framesLeft = 30;
      state.ResumeTiming();
    }
    const auto start = Clock::now();
    LevelOnScreen::frame(draw);
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    state.SetIterationTime(ms / 1000);
    times.push_back(ms);
    --framesLeft;
  }
  state.counters["median_ms"] = median(times);
  level.reset();
}

void BM_LevelFrameDrawn(benchmark::State& state) {
  levelFrames(state, true);
}
void BM_LevelFrameNoDrawing(benchmark::State& state) {
  levelFrames(state, false);
}

BENCHMARK(BM_LevelFrameDrawn)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_LevelFrameNoDrawing)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
