#pragma once

#include <memory>
#include <vector>

#include "GameScene/Rules/BoardView.h"

class Bubble;

// The board table of a level (`bubbleTable`): rows of cells, each holding a Bubble or
// nothing. The plain rules read it as it is, through BoardView, so they never see a copy.
// Rows appear when a bubble is put below the last one and are never taken away.
class BubbleTable final : public board::BoardView {
 public:
  using BubbleRef = std::shared_ptr<Bubble>;

  int rowCount() const override { return static_cast<int>(rows_.size()); }
  const board::BoardBubble* at(board::GridCell cell) const override;

  Bubble* get(board::GridCell cell) const;
  // Puts the bubble in a board cell, adding rows down to it; the bubble takes the cell.
  void put(board::GridCell cell, BubbleRef bubble);
  // Empties a cell and gives back what it held.
  BubbleRef take(board::GridCell cell);
  // Rows 1..count, all empty.
  void reset(int count);

  // Every bubble, row by row from row 1, each row left to right.
  template <class F>
  void eachBubble(F&& visit) const {
    for (const auto& row : rows_) {
      for (const auto& b : row) {
        if (b) visit(*b);
      }
    }
  }

 private:
  BubbleRef* slot(board::GridCell cell);
  std::vector<std::vector<BubbleRef>> rows_;  // index row - 1, col - 1
};
