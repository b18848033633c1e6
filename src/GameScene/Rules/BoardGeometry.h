#pragma once

#include <array>
#include <compare>

#include "engine/base/Geometry.h"

// The staggered grid the board hangs on. Rows count from 1 at the top, columns from 1 at
// the left; odd rows are wide (12 cells), even rows narrow (11 cells, half a cell to the
// right). Board-node points are where board bubbles stand; level-layer points are
// board-node points plus the board node's vertical offset.
namespace board {

struct GridCell {
  int row = 0;
  int col = 0;
  constexpr auto operator<=>(const GridCell&) const = default;
};

// Odd rows, negative odd rows included; row 0 is narrow.
constexpr bool isWideRow(int row) {
  return row % 2 != 0;
}
// 12 for a wide row, 11 for a narrow one.
int getColNum(int row);
// A cell that a row of the board can hold: row 1 or lower, column 1..getColNum(row).
bool isBoardCell(GridCell cell);

// Centre of the cell in board-node space; any whole numbers may be passed.
engine::Vec2 cellPosition(GridCell cell);
// Level-layer y of row 1's centres (the top line T) for a board node at `nodeOffset`.
float getTopBubbleY(float nodeOffset);
engine::Vec2 boardToLevel(engine::Vec2 boardPoint, float nodeOffset);
engine::Vec2 levelToBoard(engine::Vec2 levelPoint, float nodeOffset);

// Level-layer centre of the cell for a board resting at the offset its row count gives
// (used for effects and arrows only).
engine::Vec2 getBubblePos(GridCell cell, int lvTotalRowNum);

// The row whose band holds level-layer y, with row 1's centres at `topY`; 0 or less at
// and above the top line.
int getBubbleRow(double y, double topY);
// The column of x in the parity of `row`: unclamped in a wide row; in a narrow row 0 reads
// as 1 and 12 or more as 11.
int getBubbleCol(double x, int row);
GridCell cellAtPoint(engine::Vec2 levelPoint, float topY);
GridCell cellAtPoint(double x, double y, double topY);

enum class Neighbour { LeftUp, RightUp, LeftDown, RightDown, Left, Right };

// The neighbour in one direction, by the parity of the cell's row, with no range check:
// edge cells give column 0, column 12 of a narrow row, column 13 or row 0.
GridCell neighbourCell(GridCell cell, Neighbour direction);
GridCell getLeftUpBubble(GridCell cell);
GridCell getRightUpBubble(GridCell cell);
GridCell getLeftDownBubble(GridCell cell);
GridCell getRightDownBubble(GridCell cell);
GridCell getLeftBubble(GridCell cell);
GridCell getRightBubble(GridCell cell);

using NeighbourOrder = std::array<Neighbour, 6>;
// Death, cloud and skill scans beside a landing.
inline constexpr NeighbourOrder kScanOrder = {Neighbour::LeftUp,  Neighbour::LeftDown,
                                              Neighbour::RightUp, Neighbour::RightDown,
                                              Neighbour::Left,    Neighbour::Right};
// The colour fill and the crystals beside a removal.
inline constexpr NeighbourOrder kMatchOrder = {Neighbour::LeftUp,   Neighbour::RightUp,
                                               Neighbour::LeftDown, Neighbour::RightDown,
                                               Neighbour::Left,     Neighbour::Right};
// The walk that finds what still hangs.
inline constexpr NeighbourOrder kConnectOrder = {Neighbour::LeftDown, Neighbour::RightDown,
                                                 Neighbour::Left,     Neighbour::Right,
                                                 Neighbour::LeftUp,   Neighbour::RightUp};
// The landing ripple.
inline constexpr NeighbourOrder kRippleOrder = {Neighbour::RightUp,   Neighbour::LeftUp,
                                                Neighbour::RightDown, Neighbour::LeftDown,
                                                Neighbour::Left,      Neighbour::Right};

// The six neighbours in the given order.
std::array<GridCell, 6> neighbourCells(GridCell cell, const NeighbourOrder& order = kMatchOrder);

}  // namespace board
