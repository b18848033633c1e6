/*
 * Works out whether the board lets a level's goal be met, using only the codes in the grid.
 * walledInKittens runs a breadth-first flood from a free row added below the last one, moving
 * through cells that are empty or can pop, then reports the kittens it did not reach.
 * starCarriersOnTopRow applies the same never-pops rule to the first row.
 */
#include "Conf/GoalReach.h"

#include <deque>

#include "Conf/BubbleCodeRules.h"

namespace {

int rowWidth(int row) {
  return row % 2 == 1 ? 12 : 11;
}

}  // namespace

bool neverPopsCode(int code) {
  const BubbleCodeKind kind = classifyBubbleCode(code);
  return kind == BubbleCodeKind::Iron || kind == BubbleCodeKind::Thorn ||
         kind == BubbleCodeKind::Death;
}

std::vector<std::pair<int, int>> walledInKittens(const LevelGrid& grid) {
  const int rows = static_cast<int>(grid.size());
  // Cells missing from a short row read as 0, the same as empty ones, and so let the flood
  // through.
  auto code = [&](int r, int c) -> int {
    if (r > rows) return 0;  // the free row below the board
    const auto& row = grid[static_cast<size_t>(r - 1)];
    return c <= static_cast<int>(row.size()) ? row[static_cast<size_t>(c - 1)] : 0;
  };
  std::vector<std::vector<bool>> reached(static_cast<size_t>(rows + 2),
                                         std::vector<bool>(13, false));
  std::deque<std::pair<int, int>> todo;
  for (int c = 1; c <= rowWidth(rows + 1); ++c) {
    reached[static_cast<size_t>(rows + 1)][static_cast<size_t>(c)] = true;
    todo.push_back({rows + 1, c});
  }
  while (!todo.empty()) {
    const auto [r, c] = todo.front();
    todo.pop_front();
    // Wide (odd) rows sit half a cell left of the narrow rows around them.
    const int shift = r % 2 == 1 ? -1 : 0;
    // Cell 5 of wide row 3 touches cells 4 and 5 of the rows above and below; cell 5 of narrow row
    // 2 touches 5 and 6.
    const std::pair<int, int> around[6] = {{r, c - 1},         {r, c + 1},
                                           {r - 1, c + shift}, {r - 1, c + shift + 1},
                                           {r + 1, c + shift}, {r + 1, c + shift + 1}};
    for (const auto& [nr, nc] : around) {
      if (nr < 1 || nr > rows + 1 || nc < 1 || nc > rowWidth(nr)) continue;
      if (reached[static_cast<size_t>(nr)][static_cast<size_t>(nc)] || neverPopsCode(code(nr, nc)))
        continue;
      // Marking a cell when it is queued, not when it is taken out, keeps it from being queued
      // twice.
      reached[static_cast<size_t>(nr)][static_cast<size_t>(nc)] = true;
      todo.push_back({nr, nc});
    }
  }
  std::vector<std::pair<int, int>> walled;
  for (int r = 1; r <= rows; ++r) {
    for (int c = 1; c <= static_cast<int>(grid[static_cast<size_t>(r - 1)].size()); ++c) {
      if (classifyBubbleCode(code(r, c)) != BubbleCodeKind::Kitten) continue;
      if (!reached[static_cast<size_t>(r)][static_cast<size_t>(c)]) walled.push_back({r, c});
    }
  }
  return walled;
}

int starCarriersOnTopRow(const LevelGrid& grid) {
  if (grid.empty()) return 0;
  int carriers = 0;
  for (const int code : grid.front()) {
    if (code != 0 && classifyBubbleCode(code) != BubbleCodeKind::Invalid && !neverPopsCode(code))
      ++carriers;
  }
  return carriers;
}
