// The board without drawing: one frame of logic and physics with 30 balls falling on the
// heaviest shipped board, and whole shots (aim to a re-armed launcher) in virtual seconds
// played per wall second.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "Conf/Config.h"
#include "GameRun.h"
#include "GameScene/Board/BoardPhysics.h"
#include "GameScene/Board/Bubble.h"
#include "GameScene/Logic/BoardScreen.h"
#include "GameScene/Logic/GameLogic.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/physics/PhysicsScene.h"

namespace {

constexpr int kHeaviestLevel = 164;  // the most bubbles of the shipped layouts

class QuietScreen final : public BoardScreen {
 public:
  engine::Vec2 launcherSlotPosition(int slot) const override {
    return slot == 1 ? engine::Vec2{360, 250} : engine::Vec2{270, 215};
  }
  engine::Vec2 goalImgScreenPosition() const override { return {80, 1220}; }
  void setShootBubbleNum(int) override {}
  void warnMoveLeft(int) override {}
  void setGoalNum(int) override {}
  void showCombo(int) override {}
  void addOneBounceBubble() override {}
  void removeOneBounceBubble() override {}
  void playGirlShot() override {}
  void showTargetDlg(const std::string&) override {}
  void showSpeedUp() override {}
  void hideSpeedUp() override {}
  void setUpdatePhysics(bool on) override { updatePhysics = on; }
  void showMultiRemoveWord(const std::string&) override {}
  bool updatePhysics = false;
};

// The run's screen, caches and level data on a small headless screen, once; every board
// starts on a fresh director.
GameRun& theRun() {
  static GameRun run{[] {
    engine::setLogSink([](engine::LogLevel, const std::string&) {});
    GameRunOptions o = GameRunOptions::headless(360, 640);
    o.splashAnimations = true;
    o.levelData = true;
    return o;
  }()};
  return run;
}

// One level on a physics scene, stepped the way the level screen steps it.
struct Stage {
  explicit Stage(int level) {
    engine::director().reset();
    theRun().bindDirector();
    scene = engine::PhysicsScene::create("Bench");
    world = scene->getPhysicsWorld();
    world->setGravity({0, static_cast<float>(Config.GRAVITY)});
    world->setAutoStep(false);
    engine::director().runWithScene(scene);
    layer = engine::Node::create();
    scene->addChild(layer);
    layer->addChild(createBoardWalls(world));
    logic = std::make_unique<GameLogic>(*layer, screen, world);
    logic->initGameData(level);
    logic->createBucket();
    logic->createGameBubbles();
    logic->createShootBubble();
    logic->createWaitBubble();
    logic->createGuideLinePoints();
    world->setContactBeginHandler(
        [this](const engine::PhysicsContact& c) { return routeBoardContact(*logic, c); });
    layer->schedule(
        [this](float dt) {
          if (screen.updatePhysics) world->stepManual();
          logic->updateGameLogic(dt);
        },
        0, "boardFrame");
    logic->initMoveBubblesUp();
    while (logic->initMoving) frame();
  }
  ~Stage() {
    logic.reset();
    engine::director().reset();
  }
  static void frame() { engine::director().tick(engine::Director::kFrameInterval); }

  // Lets `count` bubbles of the board's lowest rows fall.
  void dropBalls(int count) {
    for (int row = logic->bubbleTable.rowCount(); row >= 1 && count > 0; --row) {
      for (int col = 1; col <= board::getColNum(row) && count > 0; ++col) {
        if (auto b = logic->takeBubble({row, col})) {
          logic->dropBall(*b);
          --count;
        }
      }
    }
    screen.setUpdatePhysics(true);
  }

  std::shared_ptr<engine::PhysicsScene> scene;
  std::shared_ptr<engine::PhysicsWorld> world;
  std::shared_ptr<engine::Node> layer;
  QuietScreen screen;
  std::unique_ptr<GameLogic> logic;
};

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// One frame (physics step, then the level's frame update and the actions) while 30 balls
// are in the air; the board is set up again, untimed, every 30 frames.
void BM_FrameWith30FallingBalls(benchmark::State& state) {
  std::unique_ptr<Stage> stage;
  int framesLeft = 0;
  for (auto _ : state) {
    if (framesLeft == 0) {
      stage.reset();
      stage = std::make_unique<Stage>(kHeaviestLevel);
      stage->dropBalls(30);
      framesLeft = 30;  // half a second: all 30 are still in the air
    }
    const auto start = Clock::now();
    Stage::frame();
    state.SetIterationTime(secondsSince(start));
    --framesLeft;
  }
  stage.reset();
}
BENCHMARK(BM_FrameWith30FallingBalls)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// Whole shots on level 1, from the aim to the launcher re-armed with the board at rest
// (balls in the bucket, kittens at the goal). Each shot aims at the next point along the
// top; a level that ends is set up again, untimed.
void BM_WholeShot(benchmark::State& state) {
  std::unique_ptr<Stage> stage;
  double virtualSeconds = 0;
  double wallSeconds = 0;
  int aim = 0;
  for (auto _ : state) {
    if (!stage || stage->logic->levelComplete || stage->logic->bubbleNum <= 0) {
      stage.reset();
      stage = std::make_unique<Stage>(1);
    }
    GameLogic& logic = *stage->logic;
    const engine::Vec2 touch{40.0f + static_cast<float>((aim++ * 53) % 640), 1000};
    const auto start = Clock::now();
    int frames = 0;
    logic.simGuideLine(touch);
    logic.hideGuideLine();
    logic.shootBubble(touch);
    auto busy = [&logic] {
      return !logic.levelComplete &&
             (!logic.canShootBubble || logic.changingBubble || logic.bubbleShot ||
              logic.removeCount > 0 || logic.droppingBubbleCount > 0 || logic.collectingCount > 0);
    };
    do {
      Stage::frame();
      ++frames;
    } while (frames < 60 * 30 && busy());
    const double wall = secondsSince(start);
    state.SetIterationTime(wall);
    wallSeconds += wall;
    virtualSeconds += frames / 60.0;
  }
  state.counters["virtual_s_per_wall_s"] = wallSeconds > 0 ? virtualSeconds / wallSeconds : 0;
  stage.reset();
}
BENCHMARK(BM_WholeShot)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
