#pragma once

#include <memory>

#include "engine/core/actions/Action.h"

namespace engine {

// Runs an action `times` times in a row, carrying the time over between rounds.
class Repeat final : public FiniteTimeAction {
 public:
  static std::shared_ptr<Repeat> create(std::shared_ptr<FiniteTimeAction> inner, unsigned times);
  Repeat(std::shared_ptr<FiniteTimeAction> inner, unsigned times);

  std::shared_ptr<Action> clone() const override { return create(inner_->cloneFinite(), times_); }
  void startWithTarget(Node* target) override;
  void stop() override;
  void update(float t) override;

 private:
  std::shared_ptr<FiniteTimeAction> inner_;
  unsigned times_;
  unsigned round_ = 0;
  bool innerRunning_ = false;
};

}  // namespace engine
