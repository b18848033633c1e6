#pragma once

#include <string>

#include "tools/synth/AudioBuffer.h"

namespace synth {

// 16-bit PCM WAV; for looking at a render sample by sample.
class WavWriter final {
 public:
  // False when the file cannot be written.
  static bool write(const AudioBuffer& audio, const std::string& path);
};

}  // namespace synth
