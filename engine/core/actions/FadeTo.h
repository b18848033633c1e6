#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/actions/Action.h"

namespace engine {

// Fades the node's own opacity to `opacity` (0..255).
class FadeTo : public FiniteTimeAction {
 public:
  static std::shared_ptr<FadeTo> create(float duration, uint8_t opacity);
  FadeTo(float duration, uint8_t opacity) : FiniteTimeAction(duration), end_(opacity) {}

  std::shared_ptr<Action> clone() const override { return create(getDuration(), end_); }
  void startWithTarget(Node* target) override;
  void update(float t) override;

 private:
  uint8_t start_ = 255;
  uint8_t end_;
};

// Fades to fully opaque.
class FadeIn final {
 public:
  static std::shared_ptr<FadeTo> create(float duration) { return FadeTo::create(duration, 255); }
};

// Fades to fully transparent.
class FadeOut final {
 public:
  static std::shared_ptr<FadeTo> create(float duration) { return FadeTo::create(duration, 0); }
};

}  // namespace engine
