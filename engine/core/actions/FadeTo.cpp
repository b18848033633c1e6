/*
 * Fades opacity in a straight line from the value read at the start to the end value.
 */
#include "engine/core/actions/FadeTo.h"

#include <cmath>

#include "engine/core/Node.h"

namespace engine {

std::shared_ptr<FadeTo> FadeTo::create(float duration, uint8_t opacity) {
  return std::make_shared<FadeTo>(duration, opacity);
}

void FadeTo::startWithTarget(Node* target) {
  FiniteTimeAction::startWithTarget(target);
  start_ = target->getOpacity();
}

void FadeTo::update(float t) {
  if (!target_) return;
  float v = start_ + (static_cast<float>(end_) - start_) * t;
  // Overshooting eases can push v outside 0..255, where the cast to uint8_t would be undefined;
  // 280.5 becomes 255 here.
  v = std::fmax(0.0f, std::fmin(255.0f, std::round(v)));
  target_->setOpacity(t == 1 ? end_ : static_cast<uint8_t>(v));
}

}  // namespace engine
