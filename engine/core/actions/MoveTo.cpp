/*
 * Moves a node to a fixed point by turning it into an offset at the start.
 */
#include "engine/core/actions/MoveTo.h"

#include "engine/core/Node.h"

namespace engine {

std::shared_ptr<MoveTo> MoveTo::create(float duration, Vec2 position) {
  return std::make_shared<MoveTo>(duration, position);
}

void MoveTo::startWithTarget(Node* target) {
  // Fills start_, which the offset needs.
  MoveBy::startWithTarget(target);
  delta_ = end_ - start_;
}

void MoveTo::update(float t) {
  if (!target_) return;
  // Ends on end_ itself, since adding the offset back could round differently.
  target_->setPosition(t == 1 ? end_ : start_ + delta_ * t);
}

}  // namespace engine
