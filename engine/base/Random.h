#pragma once

#include <cstdint>
#include <random>

namespace engine {

// The one seedable source of chance. Code that must not disturb the game's draws
// (ads, for one) keeps a Random of its own.
class Random final {
 public:
  explicit Random(uint64_t seed = 1) : engine_(seed) {}

  void seed(uint64_t s) { engine_.seed(s); }
  // Uniform integer in [lo, hi] (both included); lo > hi gives lo.
  int64_t range(int64_t lo, int64_t hi) {
    if (lo >= hi) return lo;
    return std::uniform_int_distribution<int64_t>(lo, hi)(engine_);
  }
  // Uniform real in [0, 1).
  double unit() { return std::uniform_real_distribution<double>(0.0, 1.0)(engine_); }
  // Uniform real in [lo, hi).
  double real(double lo, double hi) { return lo + (hi - lo) * unit(); }

 private:
  std::mt19937_64 engine_;
};

}  // namespace engine
