#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Geometry.h"

namespace engine {

// A particle effect as described in its file (docs/formats/particles.md). Angles in
// degrees anticlockwise from the +x axis, speeds in points a second, sizes in points,
// colours 0..255 with alpha. Every "variance" widens its value to value +- variance.
struct ParticleDesc {
  struct Colour {
    float r = 255, g = 255, b = 255, a = 255;
  };

  std::string texture;      // picture file, through the texture cache
  int maxParticles = 50;    // alive at once (the "total particle count")
  float duration = -1;      // seconds of emission; -1: endless
  float emissionRate = -1;  // particles a second; -1: maxParticles / life
  float life = 1, lifeVariance = 0;
  float angle = 90, angleVariance = 0;
  float speed = 100, speedVariance = 0;
  Vec2 gravity;
  float radialAccel = 0, radialAccelVariance = 0;
  float tangentialAccel = 0, tangentialAccelVariance = 0;
  float startSize = 20, startSizeVariance = 0;
  float endSize = -1, endSizeVariance = 0;  // -1: the start size, kept
  Colour startColor, startColorVariance{0, 0, 0, 0};
  Colour endColor, endColorVariance{0, 0, 0, 0};
  float startSpin = 0, startSpinVariance = 0;
  float endSpin = 0, endSpinVariance = 0;
  Vec2 positionVariance;
  bool additive = false;

  // The rate used when none is given.
  float effectiveEmissionRate() const;
};

inline constexpr int kMaxParticlesLimit = 10000;

// Reads a description. Bad fields keep their defaults, each with one log line naming
// `source` and the field (added to `problems` when given). Nullopt (logged) when the text
// is not a JSON object.
std::optional<ParticleDesc> parseParticleDesc(std::string_view text, const std::string& source,
                                              std::vector<std::string>* problems = nullptr);

}  // namespace engine
