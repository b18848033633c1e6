#pragma once

#include <initializer_list>
#include <utility>

#include "GameScene/Rules/BoardGrid.h"

namespace board::test {

// A board holding exactly the given codes; random kinds come out in colour 1.
inline BoardGrid boardWith(std::initializer_list<std::pair<GridCell, long long>> cells) {
  BoardGrid grid;
  for (const auto& [cell, code] : cells) {
    const auto bubble = BoardBubble::fromCode(code, 1);
    if (bubble) grid.place(cell, *bubble);
  }
  return grid;
}

}  // namespace board::test
