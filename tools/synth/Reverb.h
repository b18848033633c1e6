#pragma once

#include <vector>

#include "tools/synth/Recipe.h"

namespace synth {

// A small room: eight damped feedback combs in parallel, then four allpass diffusers, per
// channel, the right channel's delays a little longer for width.
class Reverb final {
 public:
  Reverb(const ReverbParams& params, int rate);

  // Adds the reverberated `send` (mono) into `left` and `right`.
  void process(const std::vector<float>& send, std::vector<float>& left, std::vector<float>& right);

  // Seconds until the tail has fallen by about 60 dB.
  static double tailSeconds(const ReverbParams& params);

 private:
  struct Comb {
    std::vector<float> line;
    size_t pos = 0;
    float store = 0.0f;
    float process(float in, float feedback, float damp);
  };
  struct Allpass {
    std::vector<float> line;
    size_t pos = 0;
    float process(float in);
  };
  struct Channel {
    std::vector<Comb> combs;
    std::vector<Allpass> allpasses;
    float process(float in, float feedback, float damp);
  };

  Channel left_, right_;
  float feedback_, damp_, width_;
};

}  // namespace synth
