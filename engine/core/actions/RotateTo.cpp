/*
 * Turns a node to a fixed angle the short way round, by working out the offset at the start.
 */
#include "engine/core/actions/RotateTo.h"

#include <cmath>

#include "engine/core/Node.h"

namespace engine {

std::shared_ptr<RotateTo> RotateTo::create(float duration, float degrees) {
  return std::make_shared<RotateTo>(duration, degrees);
}

void RotateTo::startWithTarget(Node* target) {
  RotateBy::startWithTarget(target);
  // From 350 to 10 the difference is -340, which becomes +20 below.
  float diff = std::fmod(end_ - start_, 360.0f);
  if (diff > 180) diff -= 360;
  if (diff < -180) diff += 360;
  delta_ = diff;
}

void RotateTo::update(float t) {
  if (!target_) return;
  // Ends on the angle as given: 10 in that case, not 370.
  target_->setRotation(t == 1 ? end_ : start_ + delta_ * t);
}

}  // namespace engine
