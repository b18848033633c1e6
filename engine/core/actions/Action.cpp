#include "engine/core/actions/Action.h"

namespace engine {

void Action::startWithTarget(Node* target) {
  target_ = target;
}
void Action::stop() {
  target_ = nullptr;
}
void Action::update(float) {}

void FiniteTimeAction::startWithTarget(Node* target) {
  Action::startWithTarget(target);
  elapsed_ = 0;
  done_ = false;
}

void FiniteTimeAction::step(float dt) {
  if (done_) return;
  elapsed_ += dt;
  float t = 1;
  if (duration_ > 0 && elapsed_ < duration_ - kTimeEpsilon)
    t = static_cast<float>(elapsed_ > 0 ? elapsed_ / duration_ : 0);
  else
    done_ = true;  // before update: a callback in it may stop this action
  update(t);
}

}  // namespace engine
