#pragma once

#include <string>
#include <vector>

#include "levelgen/BoardGrid.h"
#include "levelgen/DesignTable.h"

namespace levelgen {

struct LevelNumbers {
  int goal = 0;
  int shots = 0;
  int scores[3] = {0, 0, 0};
  int bubbles = 0;
  double effort = 0;  // estimated shots a careful player needs, before any slack
};

// Goal, shots and star scores for a built layout. The effort counts the colour patches a
// player must break (a patch of two or more pops with one shot, a lone bubble takes about
// two), halved for the bubbles that fall when what holds them goes; the shots add slack
// that shrinks as the difficulty grows.
LevelNumbers estimateLevel(const BoardGrid& grid, const LevelPlan& plan);

// What would make the level unfair: kittens walled in by bubbles that never pop, a goal
// the board cannot give. Empty when the level is fine.
std::vector<std::string> playabilityProblems(const BoardGrid& grid, const LevelPlan& plan,
                                             const LevelNumbers& numbers);

}  // namespace levelgen
