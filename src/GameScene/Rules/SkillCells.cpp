/*
 * Lists the cells that the skills and the phoenix reach, with the delay at which each goes where
 * the effect is timed. Fire and flash are fixed patterns built from neighbour steps, and wind is
 * worked out from row and column numbers; none of these looks at the board. Ice and phoenix read
 * the board and return occupied cells only. Row numbers grow downward, so a smaller row lies
 * higher.
 */
#include "GameScene/Rules/SkillCells.h"

#include <cmath>
#include <numbers>

#include "GameScene/GameConfig.h"

namespace board {
namespace {

using N = Neighbour;

GridCell step(GridCell from, N first) {
  return neighbourCell(from, first);
}
GridCell step(GridCell from, N first, N second) {
  return neighbourCell(neighbourCell(from, first), second);
}

}  // namespace

std::array<FireCell, 19> fireCells(GridCell f) {
  return {{
      {f, 0},
      {step(f, N::LeftUp), 1},
      {step(f, N::LeftUp, N::LeftUp), 2},
      {step(f, N::LeftUp, N::Left), 2},
      {step(f, N::LeftUp, N::RightUp), 2},
      {step(f, N::LeftDown), 1},
      {step(f, N::LeftDown, N::LeftDown), 2},
      {step(f, N::LeftDown, N::Left), 2},
      {step(f, N::LeftDown, N::RightDown), 2},
      {step(f, N::RightUp), 1},
      {step(f, N::RightUp, N::RightUp), 2},
      {step(f, N::RightUp, N::Right), 2},
      {step(f, N::RightDown), 1},
      {step(f, N::RightDown, N::RightDown), 2},
      {step(f, N::RightDown, N::Right), 2},
      {step(f, N::Left), 1},
      {step(f, N::Left, N::Left), 2},
      {step(f, N::Right), 1},
      {step(f, N::Right, N::Right), 2},
  }};
}

double fireLightDelay(int layer) {
  if (layer == 0) return kFireFlameSeconds;
  return layer == 1 ? 0.0 : kFireRingTwoDelay;
}

float flameRotation(engine::Vec2 cellPos, engine::Vec2 centre) {
  const double dx = cellPos.x - centre.x;
  const double dy = cellPos.y - centre.y;
  // The arctangent covers only -90 to 90 degrees, so cells with dy below 0 get another 180: dx 1
  // and dy -1 give -45, then 135. A dy of 0 skips the division, and the sign of dx then picks 90
  // or -90.
  double a = dy != 0 ? std::atan(dx / dy) * 180.0 / std::numbers::pi : 0.0;
  if (a == 0) {
    if (dx > 0) a = 90;
    if (dx < 0) a = -90;
  }
  return static_cast<float>(dy < 0 ? a + 180 : a);
}

std::vector<WindStep> windSteps(GridCell wind) {
  std::vector<WindStep> steps;
  // Rows an odd distance away are shifted by half a cell, so two of their cells straddle the
  // wind's column. From wide row 5, column 4, row 6 gives columns 4 and 3; from a narrow row the
  // second cell is column + 1.
  const int side = isWideRow(wind.row) ? -1 : 1;
  for (int i = wind.row + 1; i >= wind.row - 6; --i) {
    WindStep s{i, (wind.row - i + 2) * kWindRowStep, {}};
    // Rows above the board still get a step with no cells, so there are eight steps in every case,
    // from 0.06 s to 0.48 s.
    if (i >= 1) {
      s.cells.push_back({i, wind.col});
      if ((i - wind.row) % 2 != 0) s.cells.push_back({i, wind.col + side});
    }
    steps.push_back(std::move(s));
  }
  return steps;
}

std::vector<TimedCell> iceCells(const BoardView& grid, GridCell ice) {
  std::vector<TimedCell> cells;
  for (int i = ice.col + 1; i <= GameConfig::MaxCol; ++i) {
    // The distance is counted from 2, so the cell next to the ice goes after 0.10 s and the
    // following one after 0.15 s.
    if (grid.occupied({ice.row, i}))
      cells.push_back({{ice.row, i}, (i - ice.col + 1) * kIceCellStep});
  }
  for (int i = ice.col - 1; i >= 1; --i) {
    if (grid.occupied({ice.row, i}))
      cells.push_back({{ice.row, i}, (ice.col - i + 1) * kIceCellStep});
  }
  return cells;
}

std::array<GridCell, 12> flashCells(GridCell f) {
  return {step(f, N::LeftUp),    step(f, N::LeftUp, N::LeftUp),
          step(f, N::RightUp),   step(f, N::RightUp, N::RightUp),
          step(f, N::LeftDown),  step(f, N::LeftDown, N::LeftDown),
          step(f, N::RightDown), step(f, N::RightDown, N::RightDown),
          step(f, N::Left),      step(f, N::Left, N::Left),
          step(f, N::Right),     step(f, N::Right, N::Right)};
}

int phoenixMaxRow(const BoardView& grid, GridCell landing) {
  // The scan goes upward from below the landing, so the first occupied row found is the lowest.
  for (int row = landing.row + 4; row >= 1; --row) {
    for (int col = 1; col <= GameConfig::MaxCol; ++col) {
      if (grid.occupied({row, col})) return row;
    }
  }
  // Only an empty board has no row; the egg itself normally stands in its cell.
  return landing.row;
}

std::vector<TimedCell> phoenixCells(const BoardView& grid, GridCell landing, int maxRow) {
  std::vector<TimedCell> cells;
  // With maxRow 9 and the landing in row 5, rows 9 to 1 are swept and row 7 goes after 0.16 s.
  for (int row = maxRow; row >= landing.row - 4 && row >= 1; --row) {
    for (int col = 1; col <= GameConfig::MaxCol; ++col) {
      if (grid.occupied({row, col}))
        cells.push_back({{row, col}, (maxRow - row) * kPhoenixRowStep});
    }
  }
  return cells;
}

}  // namespace board
