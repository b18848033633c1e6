/*
 * Plays its steps in order on one clock. The constructor drops null steps and records when each
 * one starts. update turns the overall progress into seconds, gives the step at next_ its local
 * progress, and carries on into later steps while time is left.
 */
#include "engine/core/actions/Sequence.h"

#include <algorithm>

namespace engine {

float Sequence::total(const Steps& steps) {
  double sum = 0;
  for (auto& s : steps)
    if (s) sum += s->getDuration();
  return static_cast<float>(sum);
}

Sequence::Sequence(Steps steps) : FiniteTimeAction(total(steps)) {
  std::erase(steps, nullptr);
  steps_ = std::move(steps);
  double at = 0;
  for (auto& s : steps_) {
    starts_.push_back(at);
    at += s->getDuration();
  }
}

std::shared_ptr<Sequence> Sequence::create(Steps steps) {
  return std::make_shared<Sequence>(std::move(steps));
}

std::shared_ptr<Action> Sequence::clone() const {
  Steps copies;
  for (auto& s : steps_) copies.push_back(s->cloneFinite());
  return create(std::move(copies));
}

void Sequence::startWithTarget(Node* target) {
  FiniteTimeAction::startWithTarget(target);
  next_ = 0;
  nextStarted_ = false;
}

void Sequence::stop() {
  // Only a step that was started and not yet passed needs a stop.
  if (next_ < steps_.size() && nextStarted_) steps_[next_]->stop();
  next_ = steps_.size();
  FiniteTimeAction::stop();
}

void Sequence::update(float t) {
  double at = t >= 1 ? getDuration() : static_cast<double>(t) * getDuration();
  bool end = t >= 1;
  while (target_ && next_ < steps_.size()) {
    auto step = steps_[next_];
    if (!nextStarted_) {
      // Set before the start call, so that a stop from inside it also stops this step.
      nextStarted_ = true;
      step->startWithTarget(target_);
      if (!target_) return;
    }
    double d = step->getDuration();
    double local = at - starts_[next_];
    // With steps of 1 s and 2 s, an at of 1.5 finishes the first and gives the second 0.5 / 2 =
    // 0.25.
    bool finishes = end || local >= d - kTimeEpsilon;
    if (!finishes) {
      step->update(d > 0 ? static_cast<float>(std::max(0.0, local) / d) : 1.0f);
      return;
    }
    step->update(1);
    if (!target_) return;  // the step ended the whole sequence (removed the node, say)
    step->stop();
    ++next_;
    nextStarted_ = false;
  }
}

}  // namespace engine
