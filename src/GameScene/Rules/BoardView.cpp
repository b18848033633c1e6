/*
 * Walks the board cell by cell through the virtual rowCount() and at(), so visiting and counting
 * work unchanged on whatever table a subclass supplies.
 */
#include "GameScene/Rules/BoardView.h"

namespace board {

void BoardView::forEachBubble(
    const std::function<void(GridCell, const BoardBubble&)>& visit) const {
  for (int row = 1; row <= rowCount(); ++row) {
    for (int col = 1; col <= getColNum(row); ++col) {
      if (const BoardBubble* bubble = at({row, col})) visit({row, col}, *bubble);
    }
  }
}

int BoardView::bubbleCount() const {
  int n = 0;
  forEachBubble([&](GridCell, const BoardBubble&) { ++n; });
  return n;
}

}  // namespace board
