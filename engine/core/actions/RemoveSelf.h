#pragma once

#include <memory>

#include "engine/core/actions/Action.h"

namespace engine {

// Takes the node out of its parent (with cleanup: its actions and timers stop).
class RemoveSelf final : public FiniteTimeAction {
 public:
  static std::shared_ptr<RemoveSelf> create(bool cleanup = true) {
    return std::make_shared<RemoveSelf>(cleanup);
  }
  explicit RemoveSelf(bool cleanup) : FiniteTimeAction(0), cleanup_(cleanup) {}

  std::shared_ptr<Action> clone() const override { return create(cleanup_); }
  void update(float t) override;

 private:
  bool cleanup_;
};

}  // namespace engine
