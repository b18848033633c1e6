#pragma once

#include <cstddef>
#include <vector>

namespace synth {

// Interleaved float samples, full scale at ±1.
struct AudioBuffer {
  int rate = 44100;
  int channels = 1;
  std::vector<float> samples;
  float gain = 1.0f;  // what the mixdown multiplied by to reach the recipe's peak

  size_t frames() const { return channels > 0 ? samples.size() / channels : 0; }
};

}  // namespace synth
