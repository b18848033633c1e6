// The level bot and the falling balls: virtual seconds of play per wall second as the bot
// plays levels 1 to 30 on one core, and one physics-and-logic frame with 40 balls falling
// on the six raised pegs.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "Bot/HeadlessLevel.h"
#include "Bot/LevelBot.h"
#include "GameScene/Board/Bubble.h"
#include "GameScene/Logic/GameLogic.h"
#include "GameScene/Pegs/BouncePegs.h"
#include "GameScene/Rules/BoardGeometry.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"

namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

void prepareOnce() {
  static const bool ready = [] {
    engine::setLogSink([](engine::LogLevel, const std::string&) {});
    std::string error;
    return bot::prepare(PLINKORA_DEFAULT_RES_DIR, error);
  }();
  (void)ready;
}

// One pass: the bot plays levels 1 to 30 once each. The counter is virtual seconds played
// per wall second (target: at least 1000).
void BM_BotLevels1To30(benchmark::State& state) {
  prepareOnce();
  double virtualSeconds = 0;
  double wallSeconds = 0;
  for (auto _ : state) {
    const auto start = Clock::now();
    for (int level = 1; level <= 30; ++level) {
      bot::PlayOptions options;
      options.level = level;
      options.seed = 1;
      virtualSeconds += bot::playLevel(options).virtualSeconds;
    }
    const double wall = secondsSince(start);
    wallSeconds += wall;
    state.SetIterationTime(wall);
  }
  state.counters["virtual_s_per_wall_s"] = wallSeconds > 0 ? virtualSeconds / wallSeconds : 0;
}
BENCHMARK(BM_BotLevels1To30)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// One frame while 40 balls fall on the six raised pegs; set up again, untimed, every 30
// frames (half a second: all 40 are still in the air).
void BM_FrameWith40BallsOnThePegs(benchmark::State& state) {
  prepareOnce();
  std::unique_ptr<bot::HeadlessLevel> level;
  int framesLeft = 0;
  long long pegPoints = 0;
  long long scoreAtSetUp = 0;
  for (auto _ : state) {
    if (framesLeft == 0) {
      state.PauseTiming();
      if (level) pegPoints += level->logic().score - scoreAtSetUp;
      level.reset();
      level = std::make_unique<bot::HeadlessLevel>(164, 1);
      GameLogic& logic = level->logic();
      while (logic.initMoving) level->frame();
      for (int i = 0; i < 6; ++i) logic.addOneBounceBubble();
      int count = 40;
      for (int row = logic.bubbleTable.rowCount(); row >= 1 && count > 0; --row) {
        for (int col = 1; col <= board::getColNum(row) && count > 0; ++col) {
          if (auto b = logic.takeBubble({row, col})) {
            // Over the pegs, in board-node points: the balls fall through the peg rows.
            const engine::Vec2 peg = logic.bouncePegs->pegPosition(1 + count % 6);
            b->setPosition(peg.x + static_cast<float>(count % 5 - 2) * 14,
                           peg.y + 100 + 12 * static_cast<float>(count % 8) - logic.nodeOffset());
            logic.dropBall(*b);
            --count;
          }
        }
      }
      logic.screen.setUpdatePhysics(true);
      scoreAtSetUp = logic.score;
      framesLeft = 30;
      state.ResumeTiming();
    }
    level->frame();
    --framesLeft;
  }
  level.reset();
  // Points the balls won on the pegs: shows they fell through the peg rows.
  state.counters["peg_points"] = static_cast<double>(pegPoints);
}
BENCHMARK(BM_FrameWith40BallsOnThePegs)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
