/*
 * Reads the node's scales at start and moves both axes in a straight line to the end scales.
 */
#include "engine/core/actions/ScaleTo.h"

#include "engine/core/Node.h"

namespace engine {

std::shared_ptr<ScaleTo> ScaleTo::create(float duration, float scale) {
  return std::make_shared<ScaleTo>(duration, scale, scale);
}

std::shared_ptr<ScaleTo> ScaleTo::create(float duration, float sx, float sy) {
  return std::make_shared<ScaleTo>(duration, sx, sy);
}

void ScaleTo::startWithTarget(Node* target) {
  FiniteTimeAction::startWithTarget(target);
  startX_ = target->getScaleX();
  startY_ = target->getScaleY();
}

void ScaleTo::update(float t) {
  if (!target_) return;
  // The end is set directly at t of 1, since start + (end - start) can miss it by rounding.
  if (t == 1)
    target_->setScale(endX_, endY_);
  else
    target_->setScale(startX_ + (endX_ - startX_) * t, startY_ + (endY_ - startY_) * t);
}

}  // namespace engine
