/*
 * Turns the relative factors into absolute end scales at each start and leaves the interpolation
 * to ScaleTo::update.
 */
#include "engine/core/actions/ScaleBy.h"

#include "engine/core/Node.h"

namespace engine {

std::shared_ptr<ScaleBy> ScaleBy::create(float duration, float factor) {
  return std::make_shared<ScaleBy>(duration, factor, factor);
}

std::shared_ptr<ScaleBy> ScaleBy::create(float duration, float fx, float fy) {
  return std::make_shared<ScaleBy>(duration, fx, fy);
}

void ScaleBy::startWithTarget(Node* target) {
  ScaleTo::startWithTarget(target);
  // A node at scale 2 with factor 1.5 ends at 3.
  endX_ = startX_ * factorX_;
  endY_ = startY_ * factorY_;
}

}  // namespace engine
