#pragma once

#include <memory>

#include "engine/core/actions/RotateBy.h"

namespace engine {

// Turns the node to `degrees` the short way round; it ends on exactly `degrees`.
class RotateTo final : public RotateBy {
 public:
  static std::shared_ptr<RotateTo> create(float duration, float degrees);
  RotateTo(float duration, float degrees) : RotateBy(duration, 0), end_(degrees) {}

  std::shared_ptr<Action> clone() const override { return create(getDuration(), end_); }
  void startWithTarget(Node* target) override;
  void update(float t) override;

 private:
  float end_;
};

}  // namespace engine
