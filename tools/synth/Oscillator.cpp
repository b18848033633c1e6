/*
 * Produces one sample per call of next from a phase that runs from 0 to 1 and then advances by
 * freq / rate. Square and saw jump, which would alias, so polyBlep smooths the samples beside the
 * jump.
 */
#include "tools/synth/Oscillator.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace synth {

namespace {

// The correction that rounds off a jump at phase 0, for a phase step of dt.
double polyBlep(double phase, double dt) {
  if (phase < dt) {
    // Just after the jump the result runs from -1 to 0, so a square at phase 0 gives 1 - 1 = 0,
    // the middle of its step.
    double t = phase / dt;
    return t + t - t * t - 1.0;
  }
  if (phase > 1.0 - dt) {
    double t = (phase - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

double wrap(double phase) {
  return phase - std::floor(phase);
}

}  // namespace

Oscillator::Oscillator(const VoiceParams& voice, int rate, uint64_t seed, double startPhase)
    : wave_(voice.wave),
      duty_(std::clamp(voice.duty, 0.02, 0.98)),
      fmRatio_(voice.fmRatio),
      rate_(rate),
      phase_(wrap(startPhase)),
      random_(seed) {}

double Oscillator::next(double freq, double fmIndex) {
  const double dt = std::min(freq / rate_, 0.5);
  double value = 0.0;
  switch (wave_) {
    case Wave::Sine:
      value = std::sin(2.0 * std::numbers::pi * phase_);
      break;
    case Wave::Square:
      value = phase_ < duty_ ? 1.0 : -1.0;
      value += polyBlep(phase_, dt);
      // The shifted phase is 0 when phase_ reaches duty_, which places the falling edge's
      // correction there.
      value -= polyBlep(wrap(phase_ + 1.0 - duty_), dt);
      // Keep an uneven duty centred on zero.
      value -= 2.0 * duty_ - 1.0;
      break;
    case Wave::Saw:
      // The saw falls at the wrap, so the correction is subtracted.
      value = 2.0 * phase_ - 1.0 - polyBlep(phase_, dt);
      break;
    case Wave::Triangle:
      value = 1.0 - 4.0 * std::abs(phase_ - 0.5);
      break;
    case Wave::Noise:
      value = random_.real(-1.0, 1.0);
      break;
    case Wave::Fm:
      value = std::sin(2.0 * std::numbers::pi * phase_ +
                       fmIndex * std::sin(2.0 * std::numbers::pi * modPhase_));
      // The modulator keeps its own phase, since fmRatio_ need not be whole.
      modPhase_ = wrap(modPhase_ + dt * fmRatio_);
      break;
  }
  phase_ = wrap(phase_ + dt);
  return value;
}

}  // namespace synth
