#pragma once

#include <string>
#include <vector>

#include "engine/base/Geometry.h"

// What a friend picker's rows, tick boxes, select-all box and Send button stand at, as
// plain data: every rule of picking lives here, the picker node only mirrors it.
struct PickerRow {
  std::string id;
  std::string name;
  std::string url;
  bool selected = true;
};

class FriendSelection final {
 public:
  // New rows, every one selected; an empty list disables the select-all box for good.
  void fill(std::vector<PickerRow> rows);
  // Empties the rows (the count goes to 0); the boxes stay as they are.
  void clear();
  // A tap on row k (1-based). A row out of range is ignored.
  void tapRow(int k);
  // The player ticked (true) or unticked the select-all box.
  void setSelectAll(bool ticked);
  // The ids of the ticked rows, in row order.
  std::vector<std::string> tickedIds() const;

  const std::vector<PickerRow>& rows() const { return rows_; }
  int selectedFriendsNumber() const { return selected_; }
  bool selectAllTicked() const { return selectAllTicked_; }
  bool selectAllEnabled() const { return selectAllEnabled_; }
  bool sendEnabled() const { return sendEnabled_; }

 private:
  std::vector<PickerRow> rows_;
  int selected_ = 0;
  // The layout's first look: ticked and enabled, matching rows that start selected.
  bool selectAllTicked_ = true;
  bool selectAllEnabled_ = true;
  bool sendEnabled_ = true;
};

// Rows sit in two columns of 96-point lines inside a view `viewSize` large.
inline constexpr float kPickerRowHeight = 96;
float pickerContentHeight(int rows, float viewHeight);
// The centre of row k (1-based) in content of that height.
engine::Vec2 pickerRowPlace(int k, float viewWidth, float contentHeight);
