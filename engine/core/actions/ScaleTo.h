#pragma once

#include <memory>

#include "engine/core/actions/Action.h"

namespace engine {

// Scales the node to absolute scales (one for both axes, or one each).
class ScaleTo : public FiniteTimeAction {
 public:
  static std::shared_ptr<ScaleTo> create(float duration, float scale);
  static std::shared_ptr<ScaleTo> create(float duration, float scaleX, float scaleY);
  ScaleTo(float duration, float sx, float sy) : FiniteTimeAction(duration), endX_(sx), endY_(sy) {}

  std::shared_ptr<Action> clone() const override { return create(getDuration(), endX_, endY_); }
  void startWithTarget(Node* target) override;
  void update(float t) override;

 protected:
  float startX_ = 1, startY_ = 1;
  float endX_, endY_;
};

}  // namespace engine
