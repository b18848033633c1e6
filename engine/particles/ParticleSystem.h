#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/particles/ParticleDesc.h"

namespace engine {

// Textured particles emitted from this node's origin and living in its coordinates (they
// move with the node). Chance comes from the director's Random and time from the frame
// step, so a run is repeatable. Emission runs for the description's duration (or until
// stopSystem); the system has finished once emission is over and the last particle is
// gone, and then, with auto-remove on, takes itself out of its parent.
class ParticleSystem : public Node {
 public:
  struct Particle {
    Vec2 pos;
    Vec2 dir;  // points a second
    float radialAccel = 0;
    float tangentialAccel = 0;
    ParticleDesc::Colour color;
    ParticleDesc::Colour deltaColor;  // a second
    float size = 0;
    float deltaSize = 0;
    float rotation = 0;
    float deltaRotation = 0;
    float timeToLive = 0;
  };

  static std::shared_ptr<ParticleSystem> create(const ParticleDesc& desc);
  // A description file through the search paths. The game's ".plist" names stand for our
  // ".json" files. A missing or broken file logs one line and gives a system that emits
  // nothing and finishes at once.
  static std::shared_ptr<ParticleSystem> createWithFile(const std::string& file);
  // "Particle/suolian.plist" -> "Particle/suolian.json".
  static std::string descriptionFile(const std::string& file);
  explicit ParticleSystem(const ParticleDesc& desc);

  const ParticleDesc& description() const { return desc_; }
  // Through the director's texture cache (a missing picture shows the placeholder).
  void setTexture(const std::string& file);
  void setTexture(std::shared_ptr<Texture> texture) { texture_ = std::move(texture); }
  const std::shared_ptr<Texture>& getTexture() const { return texture_; }
  int getTotalParticles() const { return desc_.maxParticles; }
  void setTotalParticles(int count);
  float getEmissionRate() const { return emissionRate_; }
  void setEmissionRate(float perSecond) { emissionRate_ = perSecond > 0 ? perSecond : 0; }
  float getDuration() const { return desc_.duration; }
  void setDuration(float seconds) { desc_.duration = seconds < 0 ? -1 : seconds; }
  float getLife() const { return desc_.life; }
  void setLife(float seconds) { desc_.life = seconds > 0 ? seconds : 0; }
  void setAutoRemoveOnFinish(bool on) { autoRemove_ = on; }
  bool isAutoRemoveOnFinish() const { return autoRemove_; }

  void stopSystem() { active_ = false; }
  // Starts emission afresh; the particles alive go.
  void resetSystem();
  bool isActive() const { return active_; }
  size_t getParticleCount() const { return particles_.size(); }
  const std::vector<Particle>& particles() const { return particles_; }
  bool isFinished() const { return !active_ && particles_.empty(); }

  void onEnter() override;
  void update(float dt) override;
  void draw(Renderer& renderer, const Affine& toWorld, float opacity, Color3B tint) override;

 private:
  void emit();

  ParticleDesc desc_;
  std::shared_ptr<Texture> texture_;
  std::vector<Particle> particles_;
  float emissionRate_ = 0;
  double emitCounter_ = 0;
  double elapsed_ = 0;
  bool active_ = true;
  bool autoRemove_ = false;
};

}  // namespace engine
