#pragma once

#include <string>

#include "tools/synth/AudioBuffer.h"

namespace synth {

// Ogg Vorbis at a variable bit rate. The stream serial comes from the file name (not its
// folder), so the same recipe always gives the same bytes, whichever build folder it is in.
class VorbisWriter final {
 public:
  // `quality` runs from -0.1 (small) to 1 (best). False when encoding or writing fails.
  static bool write(const AudioBuffer& audio, double quality, const std::string& path);
};

}  // namespace synth
