#pragma once

#include <algorithm>
#include <cmath>

namespace synth {

// Attack, decay, sustain, release. Decay and release fall exponentially (as struck and
// plucked things do) and reach exactly zero at their end so that no note ends in a click.
class Envelope final {
 public:
  Envelope(double attack, double decay, double sustain, double release, double held)
      : attack_(std::max(attack, 1e-4)),
        decay_(std::max(decay, 1e-4)),
        sustain_(std::clamp(sustain, 0.0, 1.0)),
        release_(std::max(release, 1e-3)),
        held_(std::max(held, 0.0)),
        releaseFrom_(heldLevel(held_)) {}

  double length() const { return held_ + release_; }

  double at(double t) const {
    if (t < 0.0) return 0.0;
    if (t < held_) return heldLevel(t);
    double r = t - held_;
    if (r >= release_) return 0.0;
    // The exponential fall, pulled to zero by a straight ramp over the last stretch.
    return releaseFrom_ * std::exp(-4.6 * r / release_) * (1.0 - r / release_);
  }

 private:
  double heldLevel(double t) const {
    if (t < attack_) return t / attack_;
    double d = t - attack_;
    double fall = std::exp(-4.6 * d / decay_);
    if (sustain_ == 0.0) return fall * std::max(0.0, 1.0 - d / (decay_ * 1.5));
    return sustain_ + (1.0 - sustain_) * fall;
  }

  double attack_, decay_, sustain_, release_, held_;
  double releaseFrom_;
};

}  // namespace synth
