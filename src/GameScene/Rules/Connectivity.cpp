#include "GameScene/Rules/Connectivity.h"

namespace board {

void findConnectedBubbles(const BoardGrid& grid, GridCell from, Anchoring& out) {
  std::vector<GridCell> pending{from};
  while (!pending.empty()) {
    const GridCell cell = pending.back();
    pending.pop_back();
    const BoardBubble* bubble = grid.at(cell);
    if (!bubble || !out.passed.insert(cell).second) continue;
    if (isBubbleColor(bubble->color)) out.bubbleColorSet.insert(bubble->color);
    for (const GridCell next : neighbourCells(cell, kConnectOrder)) pending.push_back(next);
  }
}

Anchoring findAnchoredBubbles(const BoardGrid& grid) {
  Anchoring out;
  for (int col = 1; col <= getColNum(1); ++col) findConnectedBubbles(grid, {1, col}, out);
  grid.forEachBubble([&](GridCell cell, const BoardBubble& bubble) {
    if (bubble.type == BubbleType::CLOUD_BUBBLE) findConnectedBubbles(grid, cell, out);
  });
  return out;
}

std::vector<GridCell> findLooseBubbles(const BoardGrid& grid, const Anchoring& anchoring) {
  std::vector<GridCell> loose;
  grid.forEachBubble([&](GridCell cell, const BoardBubble&) {
    if (!anchoring.passed.count(cell)) loose.push_back(cell);
  });
  return loose;
}

bool hasBubbleNearBy(const BoardGrid& grid, GridCell cell) {
  for (const GridCell next : neighbourCells(cell)) {
    if (grid.occupied(next)) return true;
  }
  return false;
}

std::vector<GridCell> findNeighboursOfType(const BoardGrid& grid, GridCell cell, BubbleType type,
                                           const NeighbourOrder& order) {
  std::vector<GridCell> found;
  for (const GridCell next : neighbourCells(cell, order)) {
    const BoardBubble* bubble = grid.at(next);
    if (bubble && bubble->type == type) found.push_back(next);
  }
  return found;
}

bool hasThornNearBy(const BoardGrid& grid, GridCell cell) {
  return !findNeighboursOfType(grid, cell, BubbleType::THORN_BUBBLE).empty();
}

std::vector<GridCell> findLoneClouds(const BoardGrid& grid) {
  std::vector<GridCell> lone;
  grid.forEachBubble([&](GridCell cell, const BoardBubble& bubble) {
    if (bubble.type == BubbleType::CLOUD_BUBBLE && !hasBubbleNearBy(grid, cell)) {
      lone.push_back(cell);
    }
  });
  return lone;
}

DropPlan planDrop(const BoardGrid& grid) {
  DropPlan plan;
  plan.anchoring = findAnchoredBubbles(grid);
  plan.loose = findLooseBubbles(grid, plan.anchoring);
  BoardGrid after = grid;
  for (const GridCell cell : plan.loose) after.take(cell);
  plan.loneClouds = findLoneClouds(after);
  return plan;
}

bool hasBubble(const BoardGrid& grid) {
  bool found = false;
  grid.forEachBubble([&](GridCell, const BoardBubble& bubble) {
    if (countsAsRemovable(bubble.type)) found = true;
  });
  return found;
}

std::optional<int> getTotalRowNum(const BoardGrid& grid) {
  std::optional<int> lowest;
  grid.forEachBubble([&](GridCell cell, const BoardBubble&) { lowest = cell.row; });
  return lowest;
}

}  // namespace board
