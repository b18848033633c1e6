/*
 * Keeps the ticks, their count and the state of the two controls in step as the player taps, and
 * works out where rows sit in the two columns.
 */
#include "Social/FriendSelection.h"

#include <algorithm>

void FriendSelection::fill(std::vector<PickerRow> rows) {
  rows_ = std::move(rows);
  for (auto& r : rows_) r.selected = true;
  selected_ = static_cast<int>(rows_.size());
  if (rows_.empty()) selectAllEnabled_ = false;
}

void FriendSelection::clear() {
  rows_.clear();
  selected_ = 0;
}

void FriendSelection::tapRow(int k) {
  if (k < 1 || k > static_cast<int>(rows_.size())) return;
  PickerRow& row = rows_[k - 1];
  if (!row.selected) {
    ++selected_;
    // With 5 rows, ticking the fifth also ticks the select-all box.
    if (selected_ == static_cast<int>(rows_.size())) selectAllTicked_ = true;
    row.selected = true;
    sendEnabled_ = true;
  } else {
    --selected_;
    row.selected = false;
    // The select-all box keeps its tick: it only follows the player's own taps on it.
    if (selected_ == 0) sendEnabled_ = false;
  }
}

void FriendSelection::setSelectAll(bool ticked) {
  if (!selectAllEnabled_) return;
  selectAllTicked_ = ticked;
  for (auto& r : rows_) r.selected = ticked;
  selected_ = ticked ? static_cast<int>(rows_.size()) : 0;
  // Ticking with no rows leaves Send as it was, since there is nobody to send to.
  if (!ticked) {
    sendEnabled_ = false;
  } else if (selected_ > 0) {
    sendEnabled_ = true;
  }
}

std::vector<std::string> FriendSelection::tickedIds() const {
  std::vector<std::string> ids;
  for (const auto& r : rows_) {
    if (r.selected) ids.push_back(r.id);
  }
  return ids;
}

float pickerContentHeight(int rows, float viewHeight) {
  // Rounds up: 5 rows take 3 lines, 288 points, but content is at least as high as the view.
  const int lines = (rows + 1) / 2;
  return std::max(viewHeight, static_cast<float>(lines) * kPickerRowHeight);
}

engine::Vec2 pickerRowPlace(int k, float viewWidth, float contentHeight) {
  const int line = (k + 1) / 2;
  const float x = (k % 2 == 1) ? viewWidth / 4 : viewWidth * 3 / 4;
  return {x, contentHeight - static_cast<float>(line) * kPickerRowHeight + kPickerRowHeight / 2};
}
