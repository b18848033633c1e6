/*
 * Converts between grid cells and points and finds a cell's neighbours, by plain arithmetic on the
 * GameConfig measures with no state kept. cellPosition() leads from a cell to board-node space, a
 * node offset leads on to the level layer, and cellAtPoint() leads back from there, given the
 * height of row 1. Row parity decides the column shift in both directions. Results may lie off the
 * board, which isBoardCell() tells.
 */
#include "GameScene/Rules/BoardGeometry.h"

#include <cmath>

#include "GameScene/GameConfig.h"

namespace board {

using namespace GameConfig;

int getColNum(int row) {
  return isWideRow(row) ? MaxCol : MaxCol - 1;
}

// Rows have no upper limit here: row 50 passes, so a holder of fewer rows must check that itself.
bool isBoardCell(GridCell cell) {
  return cell.row >= 1 && cell.col >= 1 && cell.col <= getColNum(cell.row);
}

engine::Vec2 cellPosition(GridCell cell) {
  // Column 1 is centred one radius from the left in a wide row and one diameter in a narrow one;
  // getBubbleCol() and neighbourCell() rely on the same shift.
  const int x =
      isWideRow(cell.row) ? BubbleDiameter * cell.col - BubbleRadius : BubbleDiameter * cell.col;
  const int y = BubbleStartPos + (MaxRow - cell.row) * BubbleRowHeight;
  return {static_cast<float>(x), static_cast<float>(y)};
}

float getTopBubbleY(float nodeOffset) {
  return static_cast<float>(BubbleTopLinePos) + nodeOffset;
}

engine::Vec2 boardToLevel(engine::Vec2 boardPoint, float nodeOffset) {
  return {boardPoint.x, boardPoint.y + nodeOffset};
}

engine::Vec2 levelToBoard(engine::Vec2 levelPoint, float nodeOffset) {
  return {levelPoint.x, levelPoint.y - nodeOffset};
}

engine::Vec2 getBubblePos(GridCell cell, int lvTotalRowNum) {
  engine::Vec2 p = cellPosition(cell);
  // From MaxRow rows on, the last row rests one row height above BubbleStartPos, whatever the
  // count.
  if (lvTotalRowNum >= MaxRow) {
    p.y = static_cast<float>(BubbleStartPos + (lvTotalRowNum - cell.row + 1) * BubbleRowHeight);
  }
  return p;
}

// The added radius starts row 1 at its bubbles' upper edge: y = topY + BubbleRadius gives 0, a
// point just below it gives 1.
int getBubbleRow(double y, double topY) {
  return static_cast<int>(std::ceil((topY - y + BubbleRadius) / BubbleRowHeight));
}

int getBubbleCol(double x, int row) {
  if (isWideRow(row)) return static_cast<int>(std::ceil(x / BubbleDiameter));
  int col = static_cast<int>(std::ceil((x - BubbleRadius) / BubbleDiameter));
  // An x of half a radius gives ceil(-0.25) = 0 and belongs to column 1. Only 0 is lifted: x at
  // minus one radius gives -1 and stays so.
  if (col == 0) col = 1;
  if (col >= MaxCol) col = MaxCol - 1;
  return col;
}

GridCell cellAtPoint(engine::Vec2 levelPoint, float topY) {
  return cellAtPoint(levelPoint.x, levelPoint.y, topY);
}

GridCell cellAtPoint(double x, double y, double topY) {
  // The row comes first because the column depends on its parity.
  const int row = getBubbleRow(y, topY);
  return {row, getBubbleCol(x, row)};
}

GridCell neighbourCell(GridCell cell, Neighbour direction) {
  const int r = cell.row;
  const int c = cell.col;
  // A narrow row sits half a cell right of the wide rows around it.
  const int upDownLeft = isWideRow(r) ? c - 1 : c;
  // From {3, 5} the upper two are {2, 4} and {2, 5}; from {2, 5} they are {1, 5} and {1, 6}.
  switch (direction) {
    case Neighbour::LeftUp:
      return {r - 1, upDownLeft};
    case Neighbour::RightUp:
      return {r - 1, upDownLeft + 1};
    case Neighbour::LeftDown:
      return {r + 1, upDownLeft};
    case Neighbour::RightDown:
      return {r + 1, upDownLeft + 1};
    case Neighbour::Left:
      return {r, c - 1};
    case Neighbour::Right:
      return {r, c + 1};
  }
  return cell;
}

GridCell getLeftUpBubble(GridCell cell) {
  return neighbourCell(cell, Neighbour::LeftUp);
}
GridCell getRightUpBubble(GridCell cell) {
  return neighbourCell(cell, Neighbour::RightUp);
}
GridCell getLeftDownBubble(GridCell cell) {
  return neighbourCell(cell, Neighbour::LeftDown);
}
GridCell getRightDownBubble(GridCell cell) {
  return neighbourCell(cell, Neighbour::RightDown);
}
GridCell getLeftBubble(GridCell cell) {
  return neighbourCell(cell, Neighbour::Left);
}
GridCell getRightBubble(GridCell cell) {
  return neighbourCell(cell, Neighbour::Right);
}

std::array<GridCell, 6> neighbourCells(GridCell cell, const NeighbourOrder& order) {
  std::array<GridCell, 6> out;
  for (size_t i = 0; i < order.size(); ++i) out[i] = neighbourCell(cell, order[i]);
  return out;
}

}  // namespace board
