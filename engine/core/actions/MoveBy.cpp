/*
 * Moves a node by an offset from the position read at each start, so two rounds of 10 from x = 5
 * end at 25.
 */
#include "engine/core/actions/MoveBy.h"

#include "engine/core/Node.h"

namespace engine {

std::shared_ptr<MoveBy> MoveBy::create(float duration, Vec2 delta) {
  return std::make_shared<MoveBy>(duration, delta);
}

void MoveBy::startWithTarget(Node* target) {
  FiniteTimeAction::startWithTarget(target);
  start_ = target->getPosition();
}

void MoveBy::update(float t) {
  if (!target_) return;
  target_->setPosition(t == 1 ? start_ + delta_ : start_ + delta_ * t);
}

}  // namespace engine
