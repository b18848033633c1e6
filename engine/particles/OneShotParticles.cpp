/*
 * Builds a particle system from a file, makes it a burst that removes itself and adds it to a
 * node. playOneShotParticlesOver() only chooses parent, place and z, then hands on to
 * playOneShotParticles(), which finishes the set-up before addChild().
 */
#include "engine/particles/OneShotParticles.h"

namespace engine {

namespace {
std::shared_ptr<ParticleSystem> makeBurst(const std::string& file, const std::string& texture) {
  auto system = ParticleSystem::createWithFile(file);
  if (!texture.empty()) system->setTexture(texture);
  makeOneShot(*system);
  return system;
}
}  // namespace

void makeOneShot(ParticleSystem& system) {
  // A total of 50 gives 500 a second. The rate is fixed from the total at this moment, so
  // setTotalParticles() has to come before this call to count.
  system.setEmissionRate(kOneShotRatePerParticle * static_cast<float>(system.getTotalParticles()));
  system.setAutoRemoveOnFinish(true);
  // An endless description would never finish: it emits its count once instead.
  if (system.getDuration() < 0) system.setDuration(1 / kOneShotRatePerParticle);
}

std::shared_ptr<ParticleSystem> playOneShotParticles(const std::string& file, Node& parent,
                                                     Vec2 position, int z,
                                                     const std::string& texture) {
  auto system = makeBurst(file, texture);
  system->setPosition(position);
  parent.addChild(system, z);
  return system;
}

std::shared_ptr<ParticleSystem> playOneShotParticlesOver(const std::string& file, Node& target,
                                                         const std::string& texture, int zAbove) {
  if (Node* parent = target.getParent())
    return playOneShotParticles(file, *parent, target.getPosition(),
                                target.getLocalZOrder() + zAbove, texture);
  // The target itself becomes the parent here, so the position is in its own coordinates and its z
  // plays no part.
  const Size s = target.getContentSize();
  return playOneShotParticles(file, target, {s.width / 2, s.height / 2}, zAbove, texture);
}

}  // namespace engine
