#pragma once

#include <set>
#include <vector>

#include "GameScene/Rules/BoardGeometry.h"
#include "GameScene/Rules/BoardView.h"

// The group of one colour that a landed shot completes.
namespace board {

// A group pops from this many bubbles, ice shells and locks included.
inline constexpr int MinMatchCount = 3;

struct MatchEntry {
  GridCell cell;
  // Counted members are removed and hold a pending removal; an ice bubble only melts.
  bool counted = true;
  // Removals pending when it joined: it starts to pop this many delay steps
  // (BUBBLE_REMOVE_DELAY_BASE) after the landing.
  int delaySteps = 0;
};

// The state one or more fills share within a shot.
struct MatchSearch {
  std::vector<MatchEntry> bubbleMatchTable;  // in fill order
  std::set<GridCell> searched;
  std::set<GridCell> removed;
  int removeCount = 0;  // pending removals, the fill's own included
};

// Whether a bubble of this colour and kind joins a fill of `color`. Chains never do, nor
// does a chain freed earlier in the same shot while it still holds its lock group: its
// removal would be refused.
bool joinsMatch(const BoardBubble& bubble, int color);

// The fill from `cell` with `color`: every bubble of that colour connected to it, through
// bubbles of that colour. A lock is taken but carries the fill no further; an ice bubble
// carries it on without being counted. Colours outside 1..4 match nothing.
void findMatch(const BoardView& grid, GridCell cell, int color, MatchSearch& search);

struct MatchResult {
  bool bubbleMatched = false;
  std::vector<MatchEntry> bubbleMatchTable;  // empty unless matched
  int removeCount = 0;                       // pending removals once the group is started
};

// The group test of a landing: the fill from the landed shot, kept when it reaches
// MinMatchCount entries, forgotten otherwise.
MatchResult findMatchedBubbles(const BoardView& grid, GridCell landed, int color,
                               int removeCount = 0);

// The rainbow ball's fill: added to what the search already holds, with no size test.
void findColorBubbleMatchedBubbles(const BoardView& grid, GridCell cell, int color,
                                   MatchSearch& search);

}  // namespace board
