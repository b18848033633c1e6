/*
 * Blends each colour channel from the value read at start to the end colour.
 */
#include "engine/core/actions/TintTo.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Node.h"

namespace engine {

namespace {
// Worked in float so that a falling channel gets a negative step: 200 to 100 at 0.25 gives 175.
// The clamp keeps a t outside 0 to 1 within the byte range.
uint8_t mix(uint8_t a, uint8_t b, float t) {
  float v = std::round(a + (static_cast<float>(b) - a) * t);
  return static_cast<uint8_t>(std::clamp(v, 0.0f, 255.0f));
}
}  // namespace

std::shared_ptr<TintTo> TintTo::create(float duration, Color3B color) {
  return std::make_shared<TintTo>(duration, color);
}

void TintTo::startWithTarget(Node* target) {
  FiniteTimeAction::startWithTarget(target);
  start_ = target->getColor();
}

void TintTo::update(float t) {
  if (!target_) return;
  if (t == 1)
    target_->setColor(end_);
  else
    target_->setColor(
        {mix(start_.r, end_.r, t), mix(start_.g, end_.g, t), mix(start_.b, end_.b, t)});
}

}  // namespace engine
