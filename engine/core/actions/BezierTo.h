#pragma once

#include <memory>

#include "engine/core/actions/BezierBy.h"

namespace engine {

// Moves the node along a cubic curve whose points are in the parent's coordinates.
class BezierTo final : public BezierBy {
 public:
  static std::shared_ptr<BezierTo> create(float duration, const BezierConfig& config);
  BezierTo(float duration, const BezierConfig& config) : BezierBy(duration, config) {}

  std::shared_ptr<Action> clone() const override { return create(getDuration(), config_); }
  void startWithTarget(Node* target) override;
};

}  // namespace engine
