#pragma once

#include <optional>
#include <set>
#include <vector>

#include "GameScene/Rules/BoardGeometry.h"
#include "GameScene/Rules/BoardView.h"

// What still hangs on the board after a shot's removals, and what comes loose.
namespace board {

struct Anchoring {
  std::set<GridCell> passed;     // every bubble linked to row 1 or to a cloud
  std::set<int> bubbleColorSet;  // the colours 1..4 among them
};

// Marks every bubble reachable from the cell through touching bubbles of any kind, and
// gathers their colours.
void findConnectedBubbles(const BoardView& grid, GridCell cell, Anchoring& out);
// The walk from every bubble of row 1 and from every cloud bubble.
Anchoring findAnchoredBubbles(const BoardView& grid);

// The bubbles the walk did not reach, row by row from row 1, each row left to right.
// Clouds are anchors, so never among them.
std::vector<GridCell> findLooseBubbles(const BoardView& grid, const Anchoring& anchoring);

// Any of the six neighbours holds a bubble.
bool hasBubbleNearBy(const BoardView& grid, GridCell cell);
// The neighbours of a kind, in the order given.
std::vector<GridCell> findNeighboursOfType(const BoardView& grid, GridCell cell, BubbleType type,
                                           const NeighbourOrder& order = kScanOrder);
bool hasThornNearBy(const BoardView& grid, GridCell cell);

// Cloud bubbles that no bubble touches.
std::vector<GridCell> findLoneClouds(const BoardView& grid);

struct DropPlan {
  Anchoring anchoring;
  std::vector<GridCell> loose;       // let go, in visiting order
  std::vector<GridCell> loneClouds;  // burst once the loose bubbles are gone
};

// The drop pass over the board as it stands.
DropPlan planDrop(const BoardView& grid);

// The board holds a bubble other than iron, thorn and cloud bubbles.
bool hasBubble(const BoardView& grid);

// The lowest row that holds any bubble; nullopt for an empty board.
std::optional<int> getTotalRowNum(const BoardView& grid);

}  // namespace board
