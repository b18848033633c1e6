/*
 * Counts the raised pegs and draws a random one among those that a raise or a lower can still
 * change.
 */
#include "GameScene/Rules/PegRack.h"

#include <vector>

#include "engine/base/Random.h"

namespace board {

int PegRack::upCount() const {
  int n = 0;
  for (bool u : up) n += u ? 1 : 0;
  return n;
}

std::optional<int> pickPeg(const PegRack& rack, bool raise, engine::Random& random) {
  std::vector<int> candidates;
  for (int peg = 1; peg <= kPegCount; ++peg) {
    // A raise wants the pegs that are down and a lower those that are up, so both take the pegs
    // whose state differs from `raise`.
    if (rack.isUp(peg) != raise) candidates.push_back(peg);
  }
  if (candidates.empty()) return std::nullopt;
  const auto i = random.range(0, static_cast<int64_t>(candidates.size()) - 1);
  return candidates[static_cast<size_t>(i)];
}

}  // namespace board
