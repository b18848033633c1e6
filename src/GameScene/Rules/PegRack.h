#pragma once

#include <array>
#include <optional>

namespace engine {
class Random;
}

// The six bounce pegs above the bucket: which are up, and which one a raise or a lower
// takes. Pegs are numbered 1 to 6 (their tags are 10 + number).
namespace board {

inline constexpr int kPegCount = 6;

struct PegRack {
  std::array<bool, kPegCount> up{};  // index peg - 1

  int upCount() const;
  bool isUp(int peg) const { return up[static_cast<size_t>(peg - 1)]; }
};

// One of the pegs that are down (for a raise) or up (for a lower), each with equal chance,
// in one draw of the level's random source; nullopt when there is none, and then nothing
// is drawn.
std::optional<int> pickPeg(const PegRack& rack, bool raise, engine::Random& random);

}  // namespace board
