#pragma once

#include <array>
#include <vector>

#include "GameScene/Rules/BoardGeometry.h"
#include "GameScene/Rules/BoardView.h"
#include "engine/base/Geometry.h"

// The cells each skill and the phoenix sweep, in the order and at the times they go.
// Delays are seconds after the effect starts. Cells are taken without range checks where
// the effect counts cells beyond the board's edge in and out of the pending removals.
namespace board {

// Fire: the hexagon of radius 2 around the fire cell, 19 cells, each once.
struct FireCell {
  GridCell cell;
  int layer = 0;  // 0 the fire cell, 1 the first ring, 2 the second
};
inline constexpr double kFireRingTwoDelay = 0.18;  // the second ring lights after this
inline constexpr double kFireFlameSeconds = 0.6;   // a flame burns this long, then removes
std::array<FireCell, 19> fireCells(GridCell fire);
// When a flame of this layer lights (the fire cell itself has no flame and goes after 0.6 s).
double fireLightDelay(int layer);
// A flame turned away from the centre (level-layer points), clockwise degrees.
float flameRotation(engine::Vec2 cellPos, engine::Vec2 centre);

// Wind: eight timed steps over the rows from one below the wind cell to six above it.
struct WindStep {
  int row = 0;
  double delay = 0;
  std::vector<GridCell> cells;  // empty for rows above the board (row below 1)
};
inline constexpr double kWindRowStep = 0.06;
std::vector<WindStep> windSteps(GridCell wind);

// Timed single cells of the ice row and the phoenix band.
struct TimedCell {
  GridCell cell;
  double delay = 0;
};

// Ice: every occupied cell of the ice row, right side first then left side, each side
// outward from the ice cell; the ice cell itself goes on its own after 1.0 s.
inline constexpr double kIceCellStep = 0.05;
inline constexpr double kIceOwnSeconds = 1.0;
std::vector<TimedCell> iceCells(const BoardView& grid, GridCell ice);

// Flash: the twelve cells at distance 1 and 2 along the six directions, in the order they
// are recoloured.
inline constexpr int kFlashColor = 2;
inline constexpr double kFlashPopDelay = 0.6;
std::array<GridCell, 12> flashCells(GridCell flash);

// Phoenix: the lowest row from four below the landing up to row 1 that holds a bubble.
int phoenixMaxRow(const BoardView& grid, GridCell landing);
// Every occupied cell from maxRow up to four rows above the landing, lowest row first,
// each row 0.08 s after the one below. maxRow is taken while the egg still stands; the
// cells once it has gone.
inline constexpr double kPhoenixRowStep = 0.08;
std::vector<TimedCell> phoenixCells(const BoardView& grid, GridCell landing, int maxRow);

}  // namespace board
