#pragma once

#include <algorithm>
#include <cmath>
#include <numbers>

namespace synth {

// A two-pole state-variable filter in the trapezoidal form: stable while its cutoff moves
// from sample to sample, which the sweeps need.
class StateVariableFilter final {
 public:
  enum class Mode { Low, High, Band };

  explicit StateVariableFilter(Mode mode) : mode_(mode) {}

  void setCutoff(double hz, double q, double rate) {
    double fc = std::clamp(hz, 10.0, rate * 0.45);
    double g = std::tan(std::numbers::pi * fc / rate);
    k_ = 1.0 / std::max(q, 0.1);
    a1_ = 1.0 / (1.0 + g * (g + k_));
    a2_ = g * a1_;
    a3_ = g * a2_;
  }

  double process(double x) {
    double v3 = x - ic2_;
    double v1 = a1_ * ic1_ + a2_ * v3;
    double v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
    ic1_ = 2.0 * v1 - ic1_;
    ic2_ = 2.0 * v2 - ic2_;
    switch (mode_) {
      case Mode::Low:
        return v2;
      case Mode::High:
        return x - k_ * v1 - v2;
      case Mode::Band:
        return v1 * k_;  // unity gain at the centre
    }
    return v2;
  }

 private:
  Mode mode_;
  double k_ = 1.0, a1_ = 0.0, a2_ = 0.0, a3_ = 0.0;
  double ic1_ = 0.0, ic2_ = 0.0;
};

}  // namespace synth
