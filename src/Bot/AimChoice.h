#pragma once

#include <optional>
#include <vector>

#include "GameScene/Rules/BoardView.h"
#include "engine/base/Geometry.h"
#include "engine/base/Random.h"

namespace bot {

enum class Policy { Greedy, Random };

// One aim the bot may take: the touch and what it is worth.
struct Candidate {
  engine::Vec2 touch;
  board::GridCell landing;
  int value = 0;         // popped + dropped + goal items
  bool byDeath = false;  // sticks next to a death bubble: the level is lost at once
};

// True when a shot that sticks in `landing` touches a death bubble.
bool landsByDeath(const board::BoardView& view, board::GridCell landing);

// Random: any candidate. Greedy: never a shot that loses at once while another is open, then
// the most worth, ties to the higher cell. Nothing when there is no candidate.
std::optional<Candidate> chooseAim(const std::vector<Candidate>& candidates, Policy policy,
                                   engine::Random& random);

}  // namespace bot
