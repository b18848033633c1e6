/*
 * Plays an action a fixed number of times on one clock covering all rounds. update() finishes each
 * round that the time has passed, starting the next one at once, and then sets the progress within
 * the current round.
 */
#include "engine/core/actions/Repeat.h"

#include <algorithm>

#include "engine/core/actions/DelayTime.h"

namespace engine {

std::shared_ptr<Repeat> Repeat::create(std::shared_ptr<FiniteTimeAction> inner, unsigned times) {
  return std::make_shared<Repeat>(std::move(inner), times);
}

Repeat::Repeat(std::shared_ptr<FiniteTimeAction> inner, unsigned times)
    : FiniteTimeAction(inner ? inner->getDuration() * times : 0),
      inner_(inner ? std::move(inner) : DelayTime::create(0)),
      times_(times) {}

void Repeat::startWithTarget(Node* target) {
  FiniteTimeAction::startWithTarget(target);
  round_ = 0;
  innerRunning_ = false;
  if (times_ > 0) {
    innerRunning_ = true;
    inner_->startWithTarget(target);
  }
}

void Repeat::stop() {
  if (innerRunning_) {
    innerRunning_ = false;
    inner_->stop();
  }
  // Marks all rounds as used, so no further update can start one.
  round_ = times_;
  FiniteTimeAction::stop();
}

void Repeat::update(float t) {
  double d = inner_->getDuration();
  double at = t >= 1 ? getDuration() : static_cast<double>(t) * getDuration();
  while (target_ && round_ < times_) {
    // With d = 0.5 and three rounds, t = 0.5 gives at = 0.75: round 0 is finished, and round 1 has
    // local = 0.25 and progress 0.5.
    double local = at - d * round_;
    // At t = 1 the remaining rounds finish whatever rounding left in local.
    if (t < 1 && local < d - kTimeEpsilon) {
      inner_->update(d > 0 ? static_cast<float>(std::max(0.0, local) / d) : 1.0f);
      return;
    }
    inner_->update(1);
    // The inner action may have stopped this one, which has then stopped it already.
    if (!target_) return;
    inner_->stop();
    innerRunning_ = false;
    if (++round_ < times_) {
      innerRunning_ = true;
      inner_->startWithTarget(target_);
    }
  }
}

}  // namespace engine
