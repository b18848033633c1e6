/*
 * Starts the parts together and gives each its own share of the elapsed time, with running_
 * marking those started and not yet stopped. A shorter part gets its final update and its stop
 * while longer ones go on.
 */
#include "engine/core/actions/Spawn.h"

#include <algorithm>

namespace engine {

float Spawn::longest(const Parts& parts) {
  float m = 0;
  for (auto& p : parts)
    if (p) m = std::max(m, p->getDuration());
  return m;
}

Spawn::Spawn(Parts parts) : FiniteTimeAction(longest(parts)) {
  std::erase(parts, nullptr);
  parts_ = std::move(parts);
  running_.assign(parts_.size(), 0);
}

std::shared_ptr<Spawn> Spawn::create(Parts parts) {
  return std::make_shared<Spawn>(std::move(parts));
}

std::shared_ptr<Action> Spawn::clone() const {
  Parts copies;
  for (auto& p : parts_) copies.push_back(p->cloneFinite());
  return create(std::move(copies));
}

void Spawn::startWithTarget(Node* target) {
  FiniteTimeAction::startWithTarget(target);
  for (size_t i = 0; i < parts_.size() && target_; ++i) {
    // Marked before the call, so that a stop from inside the start reaches this part too.
    running_[i] = 1;
    parts_[i]->startWithTarget(target);
  }
}

void Spawn::stop() {
  for (size_t i = 0; i < parts_.size(); ++i) {
    if (running_[i]) {
      // Cleared first, so that a nested stop does not stop the part twice.
      running_[i] = 0;
      parts_[i]->stop();
    }
  }
  FiniteTimeAction::stop();
}

void Spawn::update(float t) {
  double at = t >= 1 ? getDuration() : static_cast<double>(t) * getDuration();
  for (size_t i = 0; i < parts_.size() && target_; ++i) {
    if (!running_[i]) continue;
    auto part = parts_[i];
    double d = part->getDuration();
    // With parts of 1 s and 4 s, a t of 0.5 gives 2 s: the first finishes and the second gets 0.5.
    if (t >= 1 || at >= d - kTimeEpsilon) {
      part->update(1);
      if (!target_) return;
      running_[i] = 0;
      part->stop();
    } else {
      part->update(d > 0 ? static_cast<float>(std::max(0.0, at) / d) : 1.0f);
    }
  }
}

}  // namespace engine
