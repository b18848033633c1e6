#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

namespace synth {

// A feedback delay whose repeats grow darker, as a tape echo's do.
class Echo final {
 public:
  Echo(size_t delayFrames, double feedback)
      : line_(std::max<size_t>(delayFrames, 1), 0.0f),
        feedback_(static_cast<float>(std::clamp(feedback, 0.0, 0.95))) {}

  float process(float in) {
    float out = line_[pos_];
    tone_ = out * 0.6f + tone_ * 0.4f;
    line_[pos_] = in + tone_ * feedback_;
    pos_ = (pos_ + 1) % line_.size();
    return out;
  }

  // Seconds until the repeats have fallen by 60 dB.
  static double tailSeconds(double delaySeconds, double feedback) {
    double fb = std::clamp(feedback, 0.01, 0.95);
    return delaySeconds * (1.0 + std::log(0.001) / std::log(fb));
  }

 private:
  std::vector<float> line_;
  size_t pos_ = 0;
  float feedback_;
  float tone_ = 0.0f;
};

}  // namespace synth
