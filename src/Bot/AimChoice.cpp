/*
 * Picks the bot's next shot from candidates already valued, and tells whether a landing cell
 * touches a death bubble.
 */
#include "Bot/AimChoice.h"

#include <algorithm>

#include "GameScene/Rules/BubbleType.h"

namespace bot {

bool landsByDeath(const board::BoardView& view, board::GridCell landing) {
  for (const board::GridCell n : board::neighbourCells(landing, board::kScanOrder)) {
    const board::BoardBubble* b = view.at(n);
    if (b && !b->removed && b->type == board::BubbleType::DEATH_BUBBLE) return true;
  }
  return false;
}

std::optional<Candidate> chooseAim(const std::vector<Candidate>& candidates, Policy policy,
                                   engine::Random& random) {
  if (candidates.empty()) return std::nullopt;
  if (policy == Policy::Random) {
    // range takes both ends as possible results, hence the size less one.
    return candidates[static_cast<size_t>(
        random.range(0, static_cast<int64_t>(candidates.size()) - 1))];
  }
  return *std::max_element(candidates.begin(), candidates.end(),
                           [](const Candidate& a, const Candidate& b) {
                             // The comparison says "a is worse than b", so a deadly shot ranks
                             // below any other, and is chosen only when all are deadly.
                             if (a.byDeath != b.byDeath) return a.byDeath;
                             if (a.value != b.value) return a.value < b.value;
                             // The larger row counts as worse: between rows 4 and 7 of equal
                             // value, row 4 wins.
                             return a.landing.row > b.landing.row;
                           });
}

}  // namespace bot
