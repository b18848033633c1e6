/*
 * Holds the factors apart from the inherited end scales, which each start overwrites with start
 * times factor.
 */
#pragma once

#include <memory>

#include "engine/core/actions/ScaleTo.h"

namespace engine {

// Multiplies the node's scales by the factors.
class ScaleBy final : public ScaleTo {
 public:
  static std::shared_ptr<ScaleBy> create(float duration, float factor);
  static std::shared_ptr<ScaleBy> create(float duration, float factorX, float factorY);
  ScaleBy(float duration, float fx, float fy)
      : ScaleTo(duration, fx, fy), factorX_(fx), factorY_(fy) {}

  // Copies the factors, not endX_ and endY_, which hold absolute scales once the action has
  // started.
  std::shared_ptr<Action> clone() const override {
    return create(getDuration(), factorX_, factorY_);
  }
  void startWithTarget(Node* target) override;

 private:
  float factorX_, factorY_;
};

}  // namespace engine
