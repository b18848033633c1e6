#pragma once

#include <utility>
#include <vector>

#include "Conf/LevelData.h"

namespace levelgen {

using Cell = std::pair<int, int>;  // row, column (both from 1)

// A board being designed: rows from the top, odd rows 12 cells and even rows 11.
class BoardGrid final {
 public:
  explicit BoardGrid(int rows);

  int rows() const { return static_cast<int>(cells_.size()); }
  static int width(int row) { return row % 2 == 1 ? 12 : 11; }
  bool inside(int row, int col) const {
    return row >= 1 && row <= rows() && col >= 1 && col <= width(row);
  }
  int& at(int row, int col) { return cells_[row - 1][col - 1]; }
  int at(int row, int col) const { return cells_[row - 1][col - 1]; }
  bool occupied(int row, int col) const { return inside(row, col) && at(row, col) != 0; }

  // The six touching cells that lie on the board.
  std::vector<Cell> neighbours(int row, int col) const;
  // Centre x of a cell in design points (wide rows start at 30, narrow rows at 60).
  static double centreX(int row, int col) { return row % 2 == 1 ? 60.0 * col - 30 : 60.0 * col; }

  std::vector<Cell> occupiedCells() const;
  int count() const;
  // Drops trailing rows that hold nothing.
  void trimBottom();
  void addRows(int extra);

  const LevelGrid& cells() const { return cells_; }

 private:
  LevelGrid cells_;
};

}  // namespace levelgen
