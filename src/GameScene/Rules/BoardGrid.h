#pragma once

#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "Conf/LevelData.h"
#include "GameScene/Rules/BoardBubble.h"
#include "GameScene/Rules/BoardGeometry.h"
#include "GameScene/Rules/BoardView.h"

namespace board {

// The board table: rows 1..rowCount(), each holding getColNum(row) cells, every cell a
// bubble or empty. Cells outside the rows (row 0 or less, columns 0 and 13, column 12 of a
// narrow row, rows below the last) read as empty. Rows appear when a bubble is placed
// below the last one and are never taken away.
class BoardGrid final : public BoardView {
 public:
  BoardGrid() = default;
  explicit BoardGrid(int rowCount);

  // The board a layout makes. Random colours come from `drawColor`, called in the order
  // the board is built (last row up to row 1, each row left to right); every cell of one
  // group code shares the colour `groupColor` holds for it, drawn and stored there when it
  // holds none. A cell whose code names no bubble, and a cell beyond its row's width, is
  // left empty and logged.
  static BoardGrid fromLayout(const LevelGrid& layout, const std::function<int()>& drawColor,
                              std::map<int, int>& groupColor);
  static BoardGrid fromLayout(const LevelGrid& layout, const std::function<int()>& drawColor);

  int rowCount() const override { return static_cast<int>(rows_.size()); }

  const BoardBubble* at(GridCell cell) const override;
  BoardBubble* at(GridCell cell);

  // Puts the bubble in an empty board cell, adding rows down to it; false (and nothing
  // changes) for a cell outside the board or one that is taken.
  bool place(GridCell cell, const BoardBubble& bubble);
  // Empties the cell and gives back what it held.
  std::optional<BoardBubble> take(GridCell cell);

 private:
  std::vector<std::vector<std::optional<BoardBubble>>> rows_;  // index row - 1, col - 1
};

}  // namespace board
