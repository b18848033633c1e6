#pragma once

#include <memory>

#include "engine/base/Geometry.h"
#include "engine/core/actions/Action.h"

namespace engine {

// A cubic curve: from the start through pulls towards two control points to the end.
struct BezierConfig {
  Vec2 controlPoint1;
  Vec2 controlPoint2;
  Vec2 endPosition;
};

// Moves the node along a cubic curve whose points are relative to the start position.
class BezierBy : public FiniteTimeAction {
 public:
  static std::shared_ptr<BezierBy> create(float duration, const BezierConfig& config);
  BezierBy(float duration, const BezierConfig& config)
      : FiniteTimeAction(duration), config_(config) {}

  std::shared_ptr<Action> clone() const override { return create(getDuration(), config_); }
  void startWithTarget(Node* target) override;
  void update(float t) override;

 protected:
  BezierConfig config_;
  BezierConfig relative_;  // what update() follows, relative to start_
  Vec2 start_;
};

}  // namespace engine
