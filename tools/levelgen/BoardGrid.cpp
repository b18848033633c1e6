/*
 * Keeps a board of staggered rows as nested vectors in which 0 means empty, with row and column
 * numbers from 1 and the row's parity deciding its width and its neighbours.
 */
#include "levelgen/BoardGrid.h"

namespace levelgen {

BoardGrid::BoardGrid(int rows) {
  for (int r = 1; r <= rows; ++r) cells_.emplace_back(static_cast<size_t>(width(r)), 0);
}

std::vector<Cell> BoardGrid::neighbours(int row, int col) const {
  // Wide (odd) rows sit half a cell left of the narrow rows around them.
  const int shift = row % 2 == 1 ? -1 : 0;
  // For (3, 5) the shift gives columns 4 and 5 in rows 2 and 4; for (2, 5) it gives 5 and 6 in
  // rows 1 and 3.
  const Cell candidates[6] = {{row, col - 1},         {row, col + 1},
                              {row - 1, col + shift}, {row - 1, col + shift + 1},
                              {row + 1, col + shift}, {row + 1, col + shift + 1}};
  std::vector<Cell> out;
  for (const auto& c : candidates) {
    if (inside(c.first, c.second)) out.push_back(c);
  }
  return out;
}

std::vector<Cell> BoardGrid::occupiedCells() const {
  std::vector<Cell> out;
  for (int r = 1; r <= rows(); ++r) {
    for (int c = 1; c <= width(r); ++c) {
      if (at(r, c) != 0) out.push_back({r, c});
    }
  }
  return out;
}

int BoardGrid::count() const {
  return static_cast<int>(occupiedCells().size());
}

void BoardGrid::trimBottom() {
  // Stops at the first row from the bottom that holds something, so empty rows higher up stay.
  while (!cells_.empty()) {
    bool empty = true;
    for (int v : cells_.back()) empty = empty && v == 0;
    if (!empty) break;
    cells_.pop_back();
  }
}

void BoardGrid::addRows(int extra) {
  for (int i = 0; i < extra; ++i) {
    const int r = rows() + 1;
    cells_.emplace_back(static_cast<size_t>(width(r)), 0);
  }
}

}  // namespace levelgen
