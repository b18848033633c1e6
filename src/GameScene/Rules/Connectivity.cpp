/*
 * Finds which bubbles still hang and which fall, and answers small neighbour questions. planDrop
 * runs the passes in order: a flood walk from row 1 and the clouds marks what is held, everything
 * unmarked is loose, and lone clouds are then looked for with the loose cells read as empty. The
 * functions only read the board and report cells, so carrying out the removals is left to the
 * caller.
 */
#include "GameScene/Rules/Connectivity.h"

namespace board {

namespace {

// The board with some cells read as empty: what the drop pass leaves behind.
class BoardWithout final : public BoardView {
 public:
  // Keeps a reference to the board but its own copy of the cells, so it must not outlive the board
  // it wraps.
  BoardWithout(const BoardView& board, const std::vector<GridCell>& gone)
      : board_(board), gone_(gone.begin(), gone.end()) {}
  int rowCount() const override { return board_.rowCount(); }
  const BoardBubble* at(GridCell cell) const override {
    return gone_.count(cell) ? nullptr : board_.at(cell);
  }

 private:
  const BoardView& board_;
  std::set<GridCell> gone_;
};

}  // namespace

// An explicit stack takes the place of recursion. `out` is added to and not reset, so walks from
// several starts share one set of passed cells and a later walk stops where an earlier one has
// been.
void findConnectedBubbles(const BoardView& grid, GridCell from, Anchoring& out) {
  std::vector<GridCell> pending{from};
  while (!pending.empty()) {
    const GridCell cell = pending.back();
    pending.pop_back();
    const BoardBubble* bubble = grid.at(cell);
    // The empty test comes first so that passed holds only cells with bubbles; a failed insert
    // means the cell was already seen, which ends loops between neighbours.
    if (!bubble || !out.passed.insert(cell).second) continue;
    if (isBubbleColor(bubble->color)) out.bubbleColorSet.insert(bubble->color);
    for (const GridCell next : neighbourCells(cell, kConnectOrder)) pending.push_back(next);
  }
}

Anchoring findAnchoredBubbles(const BoardView& grid) {
  Anchoring out;
  for (int col = 1; col <= getColNum(1); ++col) findConnectedBubbles(grid, {1, col}, out);
  grid.forEachBubble([&](GridCell cell, const BoardBubble& bubble) {
    // A cloud already marked removed starts no walk, so it holds nothing up by itself.
    if (bubble.type == BubbleType::CLOUD_BUBBLE && !bubble.removed) {
      findConnectedBubbles(grid, cell, out);
    }
  });
  return out;
}

std::vector<GridCell> findLooseBubbles(const BoardView& grid, const Anchoring& anchoring) {
  std::vector<GridCell> loose;
  grid.forEachBubble([&](GridCell cell, const BoardBubble&) {
    if (!anchoring.passed.count(cell)) loose.push_back(cell);
  });
  return loose;
}

bool hasBubbleNearBy(const BoardView& grid, GridCell cell) {
  for (const GridCell next : neighbourCells(cell)) {
    if (grid.occupied(next)) return true;
  }
  return false;
}

std::vector<GridCell> findNeighboursOfType(const BoardView& grid, GridCell cell, BubbleType type,
                                           const NeighbourOrder& order) {
  std::vector<GridCell> found;
  for (const GridCell next : neighbourCells(cell, order)) {
    const BoardBubble* bubble = grid.at(next);
    if (bubble && bubble->type == type) found.push_back(next);
  }
  return found;
}

bool hasThornNearBy(const BoardView& grid, GridCell cell) {
  return !findNeighboursOfType(grid, cell, BubbleType::THORN_BUBBLE).empty();
}

std::vector<GridCell> findLoneClouds(const BoardView& grid) {
  std::vector<GridCell> lone;
  grid.forEachBubble([&](GridCell cell, const BoardBubble& bubble) {
    if (bubble.type == BubbleType::CLOUD_BUBBLE && !hasBubbleNearBy(grid, cell)) {
      lone.push_back(cell);
    }
  });
  return lone;
}

DropPlan planDrop(const BoardView& grid) {
  DropPlan plan;
  plan.anchoring = findAnchoredBubbles(grid);
  plan.loose = findLooseBubbles(grid, plan.anchoring);
  plan.loneClouds = findLoneClouds(BoardWithout(grid, plan.loose));
  return plan;
}

bool hasBubble(const BoardView& grid) {
  bool found = false;
  grid.forEachBubble([&](GridCell, const BoardBubble& bubble) {
    if (countsAsRemovable(bubble.type)) found = true;
  });
  return found;
}

std::optional<int> getTotalRowNum(const BoardView& grid) {
  std::optional<int> lowest;
  // Rows are visited in rising order, so the last write is the largest row number.
  grid.forEachBubble([&](GridCell cell, const BoardBubble&) { lowest = cell.row; });
  return lowest;
}

}  // namespace board
