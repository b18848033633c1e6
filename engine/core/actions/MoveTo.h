#pragma once

#include <memory>

#include "engine/core/actions/MoveBy.h"

namespace engine {

// Moves the node to `position` (in its parent).
class MoveTo final : public MoveBy {
 public:
  static std::shared_ptr<MoveTo> create(float duration, Vec2 position);
  MoveTo(float duration, Vec2 position) : MoveBy(duration, {}), end_(position) {}

  std::shared_ptr<Action> clone() const override { return create(getDuration(), end_); }
  void startWithTarget(Node* target) override;
  void update(float t) override;

 private:
  Vec2 end_;
};

}  // namespace engine
