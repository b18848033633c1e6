/*
 * Turns a node by a fixed angle from the rotation read at each start, so repeated rounds add up
 * instead of going back.
 */
#include "engine/core/actions/RotateBy.h"

#include "engine/core/Node.h"

namespace engine {

std::shared_ptr<RotateBy> RotateBy::create(float duration, float degrees) {
  return std::make_shared<RotateBy>(duration, degrees);
}

void RotateBy::startWithTarget(Node* target) {
  FiniteTimeAction::startWithTarget(target);
  start_ = target->getRotation();
}

void RotateBy::update(float t) {
  if (target_) target_->setRotation(start_ + delta_ * t);
}

}  // namespace engine
