#pragma once

#include <memory>
#include <string>

#include "engine/core/Node.h"
#include "engine/particles/ParticleSystem.h"

namespace engine {

// The game's one-shot burst: a particle system made from a description file (with
// `texture` in place of the file's picture when given), emitting at ten times its total
// particle count a second, taking itself away when it has finished.
inline constexpr float kOneShotRatePerParticle = 10;

// Added to `parent` at `position`, z `z`.
std::shared_ptr<ParticleSystem> playOneShotParticles(const std::string& file, Node& parent,
                                                     Vec2 position, int z,
                                                     const std::string& texture = "");
// Added over `target`: to its parent, `zAbove` above the target's z, at its position (to
// the target itself at its centre when it has no parent).
std::shared_ptr<ParticleSystem> playOneShotParticlesOver(const std::string& file, Node& target,
                                                         const std::string& texture = "",
                                                         int zAbove = 1);
// Makes a system a one-shot burst without adding it anywhere. An endless description
// emits for a tenth of a second: its whole count once.
void makeOneShot(ParticleSystem& system);

}  // namespace engine
