/*
 * Maps 1-based board cells to 0-based vectors whose lengths follow getColNum. Reads go through
 * get, which answers null outside the table, while put and take reach the stored reference through
 * slot, which can add rows.
 */
#include "GameScene/Logic/BubbleTable.h"

#include "GameScene/Board/Bubble.h"

const board::BoardBubble* BubbleTable::at(board::GridCell cell) const {
  return get(cell);
}

Bubble* BubbleTable::get(board::GridCell cell) const {
  if (cell.row < 1 || cell.row > rowCount() || cell.col < 1) return nullptr;
  const auto& row = rows_[static_cast<size_t>(cell.row - 1)];
  if (cell.col > static_cast<int>(row.size())) return nullptr;
  return row[static_cast<size_t>(cell.col - 1)].get();
}

BubbleTable::BubbleRef* BubbleTable::slot(board::GridCell cell) {
  if (!get(cell) && !board::isBoardCell(cell)) return nullptr;
  // Each pass sizes the row about to be added, hence rowCount() + 1: with 3 rows and cell row 5,
  // it adds rows 4 and 5.
  while (rowCount() < cell.row)
    rows_.emplace_back(static_cast<size_t>(board::getColNum(rowCount() + 1)));
  return &rows_[static_cast<size_t>(cell.row - 1)][static_cast<size_t>(cell.col - 1)];
}

void BubbleTable::put(board::GridCell cell, BubbleRef bubble) {
  BubbleRef* s = slot(cell);
  // A cell outside the board drops the bubble; a null bubble empties a valid cell.
  if (!s) return;
  if (bubble) {
    bubble->row = cell.row;
    bubble->col = cell.col;
  }
  *s = std::move(bubble);
}

BubbleTable::BubbleRef BubbleTable::take(board::GridCell cell) {
  if (!get(cell)) return nullptr;
  BubbleRef out;
  out.swap(*slot(cell));
  return out;
}

void BubbleTable::reset(int count) {
  rows_.clear();
  for (int row = 1; row <= count; ++row)
    rows_.emplace_back(static_cast<size_t>(board::getColNum(row)));
}
