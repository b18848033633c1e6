// The level screen as a phone shows it: one full frame of level 1 at 720 x 1280 (the
// scene's update, the physics step, the board rules, the HUD's motions, then the software
// drawing) with 30 balls falling; and the same frame without the drawing.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "Common/run/Globals.h"
#include "GameRun.h"
#include "GameScene/Board/Bubble.h"
#include "GameScene/Logic/GameLogic.h"
#include "GameScene/Rules/BoardGeometry.h"
#include "GameScene/Scene/GameScene.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/render/SdlRenderer.h"

namespace {

using Clock = std::chrono::steady_clock;

// The run's 720 x 1280 screen, caches, level data and player record, once; every level
// starts on a fresh director and a new save.
GameRunOptions runOptions() {
  GameRunOptions o = GameRunOptions::headless(720, 1280);
  o.fitScreen = true;
  o.virtualEpoch = 1'767'225'600;
  o.splashAnimations = true;
  o.levelData = true;
  o.newSave = true;
  return o;
}

GameRun& theRun() {
  static GameRun run{[] {
    engine::setLogSink([](engine::LogLevel, const std::string&) {});
    return runOptions();
  }()};
  return run;
}

void freshRun() {
  GameRun& run = theRun();
  engine::director().reset();
  run.bindDirector();
  run.renewSave();
}

// Level 1 entered and opened (banner and teaching over), then 30 of its bubbles let go.
struct LevelOnScreen {
  LevelOnScreen() {
    freshRun();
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
