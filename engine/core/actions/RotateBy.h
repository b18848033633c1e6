/*
 * Declares a relative turn that RotateTo builds on: update() applies start_ plus a share of
 * delta_.
 */
#pragma once

#include <memory>

#include "engine/core/actions/Action.h"

namespace engine {

// Turns the node by `degrees` (clockwise positive).
class RotateBy : public FiniteTimeAction {
 public:
  static std::shared_ptr<RotateBy> create(float duration, float degrees);
  RotateBy(float duration, float degrees) : FiniteTimeAction(duration), delta_(degrees) {}

  std::shared_ptr<Action> clone() const override { return create(getDuration(), delta_); }
  void startWithTarget(Node* target) override;
  void update(float t) override;

 protected:
  // Read from the node at each start; the 0 is only a placeholder until then.
  float start_ = 0;
  // RotateTo replaces this at each start with the angle it works out.
  float delta_;
};

}  // namespace engine
