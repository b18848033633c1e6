/*
 * Keeps the end colour from construction and reads the start colour from the node at each start.
 */
#pragma once

#include <memory>

#include "engine/base/Geometry.h"
#include "engine/core/actions/Action.h"

namespace engine {

// Changes the node's colour to `color`.
class TintTo final : public FiniteTimeAction {
 public:
  static std::shared_ptr<TintTo> create(float duration, Color3B color);
  TintTo(float duration, Color3B color) : FiniteTimeAction(duration), end_(color) {}

  // Carries over the duration and end colour; the copy reads its own start colour when it is
  // started.
  std::shared_ptr<Action> clone() const override { return create(getDuration(), end_); }
  void startWithTarget(Node* target) override;
  void update(float t) override;

 private:
  Color3B start_;
  Color3B end_;
};

}  // namespace engine
