/*
 * Feeds another action bent progress. The base class keeps the clock, and update() passes its
 * progress through the curve to the inner action, which is started and stopped from here but never
 * stepped itself.
 */
#include "engine/core/actions/ActionEase.h"

#include "engine/core/actions/DelayTime.h"

namespace engine {

std::shared_ptr<ActionEase> ActionEase::create(std::shared_ptr<FiniteTimeAction> inner,
                                               Curve curve) {
  return std::make_shared<ActionEase>(std::move(inner), std::move(curve));
}

// The base is initialised before the members, so the duration is read before inner is moved from.
// A null inner becomes a zero delay and a null curve leaves progress as it is.
ActionEase::ActionEase(std::shared_ptr<FiniteTimeAction> inner, Curve curve)
    : FiniteTimeAction(inner ? inner->getDuration() : 0),
      inner_(inner ? std::move(inner) : DelayTime::create(0)),
      curve_(curve ? std::move(curve) : Curve([](float t) { return t; })) {}

void ActionEase::startWithTarget(Node* target) {
  FiniteTimeAction::startWithTarget(target);
  innerRunning_ = true;
  inner_->startWithTarget(target);
}

void ActionEase::stop() {
  if (innerRunning_) {
    // Cleared before the call, so a nested stop() cannot stop the inner action twice.
    innerRunning_ = false;
    inner_->stop();
  }
  FiniteTimeAction::stop();
}

void ActionEase::update(float t) {
  if (!target_) return;
  // The end is exact whatever the curve does in between.
  inner_->update(t >= 1 ? 1.0f : curve_(t));
}

}  // namespace engine
