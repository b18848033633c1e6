#pragma once

#include <cstdint>

#include "engine/base/Random.h"
#include "tools/synth/Recipe.h"

namespace synth {

// One tone source. Square and saw are band-limited at their jumps (polyBLEP) so high notes
// do not alias into grit.
class Oscillator final {
 public:
  Oscillator(const VoiceParams& voice, int rate, uint64_t seed, double startPhase);

  // The next sample at `freq` Hz; `fmIndex` is the modulation depth for this sample.
  double next(double freq, double fmIndex);

 private:
  Wave wave_;
  double duty_;
  double fmRatio_;
  double rate_;
  double phase_;
  double modPhase_ = 0.0;
  engine::Random random_;
};

}  // namespace synth
