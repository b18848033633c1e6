#pragma once

#include <cstddef>
#include <vector>

namespace synth {

// The mix being built: the dry stereo pair and the two effect sends.
struct Bus {
  explicit Bus(size_t frames)
      : left(frames, 0.0f), right(frames, 0.0f), reverb(frames, 0.0f), echo(frames, 0.0f) {}
  size_t frames() const { return left.size(); }

  std::vector<float> left, right, reverb, echo;
};

}  // namespace synth
