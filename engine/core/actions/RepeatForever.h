#pragma once

#include <memory>

#include "engine/core/actions/Action.h"

namespace engine {

// Runs an action again and again until stopped, carrying the time over between rounds.
class RepeatForever final : public Action {
 public:
  static std::shared_ptr<RepeatForever> create(std::shared_ptr<FiniteTimeAction> inner);
  explicit RepeatForever(std::shared_ptr<FiniteTimeAction> inner);

  std::shared_ptr<Action> clone() const override { return create(inner_->cloneFinite()); }
  void startWithTarget(Node* target) override;
  void stop() override;
  void step(float dt) override;
  bool isDone() const override { return false; }

 private:
  std::shared_ptr<FiniteTimeAction> inner_;
  double elapsed_ = 0;
  bool innerRunning_ = false;
};

}  // namespace engine
