/*
 * Stores a board's bubbles in rows of optional slots and builds such a board from a level layout.
 * fromLayout() decodes each code, settles the colours that must be drawn and hands the bubble to
 * place(); at() reads a slot and take() empties one. Cells count from 1 and the vectors from 0,
 * hence the -1 at each access.
 */
#include "GameScene/Rules/BoardGrid.h"

#include <utility>

#include "Lib/Log.h"

namespace board {

// The drawnColor argument counts only for a code whose colour is drawn; other codes keep their
// own. The star and removed fields stay false.
std::optional<BoardBubble> BoardBubble::fromCode(long long code, int drawnColor) {
  const auto info = decodeBubbleCode(code);
  if (!info) return std::nullopt;
  BoardBubble b;
  b.flag = static_cast<int>(code);
  b.type = info->type;
  b.color = info->drawnColor ? drawnColor : info->color;
  b.group = info->group;
  b.lockGroup = info->lockGroup;
  return b;
}

BoardGrid::BoardGrid(int rowCount) {
  for (int row = 1; row <= rowCount; ++row) {
    rows_.emplace_back(static_cast<size_t>(getColNum(row)));
  }
}

BoardGrid BoardGrid::fromLayout(const LevelGrid& layout, const std::function<int()>& drawColor) {
  std::map<int, int> groupColor;
  return fromLayout(layout, drawColor, groupColor);
}

// The caller owns groupColor: colours already in it are reused, and new ones stay in it for a
// later call.
BoardGrid BoardGrid::fromLayout(const LevelGrid& layout, const std::function<int()>& drawColor,
                                std::map<int, int>& groupColor) {
  BoardGrid grid(static_cast<int>(layout.size()));
  // Bottom row first, each row from the left: this order decides which cell gets which result of
  // drawColor, so changing it changes the board a given random sequence makes.
  for (int row = grid.rowCount(); row >= 1; --row) {
    const auto& cells = layout[static_cast<size_t>(row - 1)];
    for (int col = 1; col <= static_cast<int>(cells.size()); ++col) {
      const int code = cells[static_cast<size_t>(col - 1)];
      if (code == 0) continue;
      if (col > getColNum(row)) {
        Log::w("board layout: row %d cell %d lies beyond the row's %d cells; left empty", row, col,
               getColNum(row));
        continue;
      }
      const auto info = decodeBubbleCode(code);
      if (!info) {
        Log::w("board layout: row %d cell %d holds code %d, which names no bubble; left empty", row,
               col, code);
        continue;
      }
      int color = NoColor;
      if (info->drawnColor) {
        if (info->type == BubbleType::GROUP_VARY_BUBBLE) {
          // The first cell with a given code draws, and the rest copy it: three cells of one code
          // call drawColor once.
          auto found = groupColor.find(code);
          if (found == groupColor.end()) found = groupColor.emplace(code, drawColor()).first;
          color = found->second;
        } else {
          color = drawColor();
        }
      }
      // The same code was decoded just above, so fromCode() has a bubble to give.
      grid.place({row, col}, *BoardBubble::fromCode(code, color));
    }
  }
  return grid;
}

const BoardBubble* BoardGrid::at(GridCell cell) const {
  // isBoardCell() sets no limit on the row, so the rows held are checked here.
  if (!isBoardCell(cell) || cell.row > rowCount()) return nullptr;
  const auto& slot = rows_[static_cast<size_t>(cell.row - 1)][static_cast<size_t>(cell.col - 1)];
  return slot ? &*slot : nullptr;
}

BoardBubble* BoardGrid::at(GridCell cell) {
  // as_const selects the const overload; without it this function would call itself.
  return const_cast<BoardBubble*>(std::as_const(*this).at(cell));
}

bool BoardGrid::place(GridCell cell, const BoardBubble& bubble) {
  // A row below the last one is no failure: with 9 rows, a bubble for row 11 first adds row 10
  // with 11 slots and row 11 with 12.
  if (!isBoardCell(cell) || occupied(cell)) return false;
  while (rowCount() < cell.row) rows_.emplace_back(static_cast<size_t>(getColNum(rowCount() + 1)));
  rows_[static_cast<size_t>(cell.row - 1)][static_cast<size_t>(cell.col - 1)] = bubble;
  return true;
}

std::optional<BoardBubble> BoardGrid::take(GridCell cell) {
  if (!occupied(cell)) return std::nullopt;
  auto& slot = rows_[static_cast<size_t>(cell.row - 1)][static_cast<size_t>(cell.col - 1)];
  std::optional<BoardBubble> out;
  // Swapping with an empty optional clears the slot; moving from it would leave it counted as
  // filled. The row itself stays, even when it is now empty.
  out.swap(slot);
  return out;
}

}  // namespace board
