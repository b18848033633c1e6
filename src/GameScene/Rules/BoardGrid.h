#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "Conf/LevelData.h"
#include "GameScene/Rules/BoardGeometry.h"
#include "GameScene/Rules/BubbleCode.h"
#include "GameScene/Rules/BubbleType.h"

namespace board {

// What the rules need to know of one board bubble.
struct BoardBubble {
  int flag = 0;  // the flag code it was made from
  BubbleType type = BubbleType::BUBBLE;
  int color = NoColor;  // 1..4, or NoColor
  int group = 0;        // group code of a group question mark
  int lockGroup = 0;    // lock group of a chain or lock; a freed chain keeps it for its shot
  bool star = false;    // carries a star (star mode, row 1)

  // The bubble a code makes, with `drawnColor` for a kind whose colour is drawn; nullopt
  // for a code that names no bubble.
  static std::optional<BoardBubble> fromCode(long long code, int drawnColor = NoColor);
};

// The board table: rows 1..rowCount(), each holding getColNum(row) cells, every cell a
// bubble or empty. Cells outside the rows (row 0 or less, columns 0 and 13, column 12 of a
// narrow row, rows below the last) read as empty. Rows appear when a bubble is placed
// below the last one and are never taken away.
class BoardGrid final {
 public:
  BoardGrid() = default;
  explicit BoardGrid(int rowCount);

  // The board a layout makes. Random colours come from `drawColor`, called in the order
  // the board is built (last row up to row 1, each row left to right); every cell of one
  // group code shares the first colour drawn for it. A cell whose code names no bubble,
  // and a cell beyond its row's width, is left empty and logged.
  static BoardGrid fromLayout(const LevelGrid& layout, const std::function<int()>& drawColor);

  int rowCount() const { return static_cast<int>(rows_.size()); }

  const BoardBubble* at(GridCell cell) const;
  BoardBubble* at(GridCell cell);
  bool occupied(GridCell cell) const { return at(cell) != nullptr; }

  // Puts the bubble in an empty board cell, adding rows down to it; false (and nothing
  // changes) for a cell outside the board or one that is taken.
  bool place(GridCell cell, const BoardBubble& bubble);
  // Empties the cell and gives back what it held.
  std::optional<BoardBubble> take(GridCell cell);

  // Every bubble, row by row from row 1, each row left to right.
  void forEachBubble(const std::function<void(GridCell, const BoardBubble&)>& visit) const;
  int bubbleCount() const;

 private:
  std::vector<std::vector<std::optional<BoardBubble>>> rows_;  // index row - 1, col - 1
};

}  // namespace board
