#pragma once

#include <functional>

#include "GameScene/Rules/BoardBubble.h"
#include "GameScene/Rules/BoardGeometry.h"

namespace board {

// The board as the rules read it: the bubble in a cell, or none. The plain BoardGrid offers
// it, and so can the level's own table of bubbles, so every rule runs on the one board that
// exists and no copy of it can fall behind.
class BoardView {
 public:
  virtual ~BoardView() = default;

  // Rows 1..rowCount() exist (`currentRowTotal`); every rule that scans the board scans
  // them all.
  virtual int rowCount() const = 0;
  // The bubble in the cell; nullptr for an empty cell and for every cell outside the rows
  // (row 0 or less, columns 0 and 13, column 12 of a narrow row, rows below the last).
  virtual const BoardBubble* at(GridCell cell) const = 0;

  bool occupied(GridCell cell) const { return at(cell) != nullptr; }
  // Every bubble, row by row from row 1, each row left to right.
  void forEachBubble(const std::function<void(GridCell, const BoardBubble&)>& visit) const;
  int bubbleCount() const;

 protected:
  BoardView() = default;
  BoardView(const BoardView&) = default;
  BoardView& operator=(const BoardView&) = default;
};

}  // namespace board
