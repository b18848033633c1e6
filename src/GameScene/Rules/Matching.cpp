#include "GameScene/Rules/Matching.h"

namespace board {

bool joinsMatch(const BoardBubble& bubble, int color) {
  if (!isBubbleColor(color) || bubble.color != color) return false;
  if (bubble.type == BubbleType::CHAIN_BUBBLE) return false;
  if (bubble.type == BubbleType::BUBBLE && bubble.lockGroup != 0) return false;
  return true;
}

void findMatch(const BoardView& grid, GridCell cell, int color, MatchSearch& search) {
  const BoardBubble* bubble = grid.at(cell);
  if (!bubble || search.searched.count(cell) || !joinsMatch(*bubble, color)) return;
  if (!bubble->removed && !search.removed.count(cell)) {
    const bool ice = bubble->type == BubbleType::ICE_BUBBLE;
    search.bubbleMatchTable.push_back({cell, !ice, search.removeCount});
    if (!ice) {
      ++search.removeCount;
      search.removed.insert(cell);
    }
    // The fill takes a lock and goes no further from it. The lock is not marked searched,
    // so a later visit from another side of the same fill passes through it.
    if (bubble->type == BubbleType::LOCK_BUBBLE) return;
  }
  search.searched.insert(cell);
  for (const GridCell next : neighbourCells(cell, kMatchOrder)) {
    findMatch(grid, next, color, search);
  }
}

MatchResult findMatchedBubbles(const BoardView& grid, GridCell landed, int color, int removeCount) {
  MatchSearch search;
  search.removeCount = removeCount;
  findMatch(grid, landed, color, search);
  MatchResult result;
  if (static_cast<int>(search.bubbleMatchTable.size()) >= MinMatchCount) {
    result.bubbleMatched = true;
    result.bubbleMatchTable = std::move(search.bubbleMatchTable);
    result.removeCount = search.removeCount;
  } else {
    // A group too small starts nothing: what was pending before stays so.
    result.removeCount = removeCount;
  }
  return result;
}

void findColorBubbleMatchedBubbles(const BoardView& grid, GridCell cell, int color,
                                   MatchSearch& search) {
  findMatch(grid, cell, color, search);
}

}  // namespace board
