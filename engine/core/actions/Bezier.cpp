/*
 * Moves a node along a cubic curve held as offsets from where it stood at the start. Both classes
 * share BezierBy::update(), which follows relative_; they differ only in how startWithTarget()
 * fills it. config_ stays as given, so clones and repeats begin from the original points.
 */
#include "engine/core/Node.h"
#include "engine/core/actions/BezierBy.h"
#include "engine/core/actions/BezierTo.h"

namespace engine {

namespace {
// Weights the four values by powers of t and 1 - t, which add up to 1. For 0, 10, 20, 30 at t =
// 0.5 this is 3.75 + 7.5 + 3.75 = 15.
float cubic(float a, float b, float c, float d, float t) {
  float u = 1 - t;
  return u * u * u * a + 3 * u * u * t * b + 3 * u * t * t * c + t * t * t * d;
}
}  // namespace

std::shared_ptr<BezierBy> BezierBy::create(float duration, const BezierConfig& config) {
  return std::make_shared<BezierBy>(duration, config);
}

void BezierBy::startWithTarget(Node* target) {
  FiniteTimeAction::startWithTarget(target);
  start_ = target->getPosition();
  relative_ = config_;
}

void BezierBy::update(float t) {
  if (!target_) return;
  const BezierConfig& c = relative_;
  if (t == 1) {
    target_->setPosition(start_ + c.endPosition);
    return;
  }
  float x = cubic(0, c.controlPoint1.x, c.controlPoint2.x, c.endPosition.x, t);
  float y = cubic(0, c.controlPoint1.y, c.controlPoint2.y, c.endPosition.y, t);
  target_->setPosition(start_ + Vec2{x, y});
}

std::shared_ptr<BezierTo> BezierTo::create(float duration, const BezierConfig& config) {
  return std::make_shared<BezierTo>(duration, config);
}

void BezierTo::startWithTarget(Node* target) {
  // The base call must come first because it reads start_ and overwrites relative_.
  BezierBy::startWithTarget(target);
  relative_ = {config_.controlPoint1 - start_, config_.controlPoint2 - start_,
               config_.endPosition - start_};
}

}  // namespace engine
