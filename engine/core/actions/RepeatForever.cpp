/*
 * Restarts an action each time its duration has passed, keeping its own clock because there is no
 * total length to measure progress against. step() may finish several rounds in one frame and
 * leaves the inner action started for the next.
 */
#include "engine/core/actions/RepeatForever.h"

#include <algorithm>

#include "engine/core/actions/DelayTime.h"

namespace engine {

std::shared_ptr<RepeatForever> RepeatForever::create(std::shared_ptr<FiniteTimeAction> inner) {
  return std::make_shared<RepeatForever>(std::move(inner));
}

RepeatForever::RepeatForever(std::shared_ptr<FiniteTimeAction> inner)
    : inner_(inner ? std::move(inner) : DelayTime::create(0)) {}

void RepeatForever::startWithTarget(Node* target) {
  Action::startWithTarget(target);
  elapsed_ = 0;
  innerRunning_ = true;
  inner_->startWithTarget(target);
}

void RepeatForever::stop() {
  if (innerRunning_) {
    innerRunning_ = false;
    inner_->stop();
  }
  Action::stop();
}

void RepeatForever::step(float dt) {
  if (!target_) return;
  double d = inner_->getDuration();
  elapsed_ += dt;
  // A round without duration runs once a frame instead of looping without end.
  int roundsLeft = d > kTimeEpsilon ? 1000 : 1;
  // With d = 0.5, a first step of 1.2 finishes two rounds and leaves 0.2, so progress is 0.4. Time
  // beyond the round limit stays in elapsed_ for the next step.
  while (target_ && roundsLeft-- > 0) {
    if (d > kTimeEpsilon && elapsed_ < d - kTimeEpsilon) {
      inner_->update(static_cast<float>(elapsed_ / d));
      return;
    }
    inner_->update(1);
    // The last update may have stopped this action, so it must not restart the inner one.
    if (!target_) return;
    inner_->stop();
    // A round may end up to kTimeEpsilon early, which would leave a negative remainder.
    elapsed_ = d > kTimeEpsilon ? std::max(0.0, elapsed_ - d) : 0;
    inner_->startWithTarget(target_);
  }
}

}  // namespace engine
