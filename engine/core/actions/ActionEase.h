#pragma once

#include <functional>
#include <memory>

#include "engine/core/actions/Action.h"

namespace engine {

// Runs an action with its progress passed through a curve. Make one with the easing
// factories (EaseIn, EaseOut, ... in Ease.h).
class ActionEase final : public FiniteTimeAction {
 public:
  using Curve = std::function<float(float)>;
  static std::shared_ptr<ActionEase> create(std::shared_ptr<FiniteTimeAction> inner, Curve curve);
  ActionEase(std::shared_ptr<FiniteTimeAction> inner, Curve curve);

  std::shared_ptr<Action> clone() const override { return create(inner_->cloneFinite(), curve_); }
  void startWithTarget(Node* target) override;
  void stop() override;
  void update(float t) override;
  const std::shared_ptr<FiniteTimeAction>& getInner() const { return inner_; }

 private:
  std::shared_ptr<FiniteTimeAction> inner_;
  Curve curve_;
  bool innerRunning_ = false;
};

}  // namespace engine
