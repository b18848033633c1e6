#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "Conf/Config.h"
#include "Conf/LevelData.h"
#include "GameScene/GameConfig.h"
#include "GameScene/Rules/AimPath.h"
#include "GameScene/Rules/BoardGrid.h"
#include "GameScene/Rules/Connectivity.h"
#include "GameScene/Rules/LevelSetup.h"
#include "GameScene/Rules/Matching.h"

namespace {

// The shipped board with the most bubbles, built as the level builds it.
board::BoardGrid heaviestShippedBoard() {
  const LevelData data = LevelData::load(std::string(PLINKORA_DEFAULT_RES_DIR) + "/levels", Config);
  board::BoardGrid heaviest;
  for (int lv = 1; lv <= data.levelTotal(); ++lv) {
    const board::LevelSetup setup = board::readLevelSetup(data, lv, false);
    board::BoardGrid grid = board::BoardGrid::fromLayout(setup.lvMap, [] { return 1; });
    if (grid.bubbleCount() > heaviest.bubbleCount()) heaviest = std::move(grid);
  }
  return heaviest;
}

// One touch move: the aim simulated over the board, fanned across the upper half so that
// straight, bouncing and long paths all count.
void BM_AimOnTheHeaviestBoard(benchmark::State& state) {
  const board::BoardGrid grid = heaviestShippedBoard();
  board::AimSetup setup;
  setup.readyPos = {GameConfig::ReadyBubblePosX, GameConfig::ReadyBubblePosY};
  setup.guideLineUsed = state.range(0) != 0;
  // At rest after the opening scroll: the lowest row stands where row 11 does.
  const int lowest = board::getTotalRowNum(grid).value_or(0);
  const float nodeOffset = lowest >= GameConfig::MaxRow
                               ? static_cast<float>(GameConfig::BubbleRowHeight * (lowest - 11))
                               : 0.0f;
  setup.topY = board::getTopBubbleY(nodeOffset);
  int step = 0;
  for (auto _ : state) {
    const double angle = 0.1 + (step++ % 100) * (3.1416 - 0.2) / 100;
    setup.target = {static_cast<float>(360 + 500 * std::cos(angle)),
                    static_cast<float>(250 + 500 * std::sin(angle))};
    benchmark::DoNotOptimize(board::simGuideLine(grid, setup));
  }
}
BENCHMARK(BM_AimOnTheHeaviestBoard)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The drop pass's search over the heaviest board.
void BM_DropPlanOnTheHeaviestBoard(benchmark::State& state) {
  const board::BoardGrid grid = heaviestShippedBoard();
  for (auto _ : state) benchmark::DoNotOptimize(board::planDrop(grid));
}
BENCHMARK(BM_DropPlanOnTheHeaviestBoard)->Unit(benchmark::kMicrosecond);

// The group test of a landing in the middle of the heaviest board.
void BM_MatchOnTheHeaviestBoard(benchmark::State& state) {
  const board::BoardGrid grid = heaviestShippedBoard();
  const board::GridCell middle{5, 6};
  const int colour = grid.at(middle) ? grid.at(middle)->color : 1;
  for (auto _ : state) benchmark::DoNotOptimize(board::findMatchedBubbles(grid, middle, colour));
}
BENCHMARK(BM_MatchOnTheHeaviestBoard)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
