#pragma once

#include <memory>

#include "engine/base/Geometry.h"
#include "engine/core/actions/Action.h"

namespace engine {

// Moves the node by `delta` from where it stands when the action starts.
class MoveBy : public FiniteTimeAction {
 public:
  static std::shared_ptr<MoveBy> create(float duration, Vec2 delta);
  MoveBy(float duration, Vec2 delta) : FiniteTimeAction(duration), delta_(delta) {}

  std::shared_ptr<Action> clone() const override { return create(getDuration(), delta_); }
  void startWithTarget(Node* target) override;
  void update(float t) override;

 protected:
  Vec2 start_;
  Vec2 delta_;
};

}  // namespace engine
