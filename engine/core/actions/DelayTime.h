/*
 * Lets time pass without touching the node, as it overrides no update(). ActionEase, Repeat and
 * RepeatForever also use a zero-length one in place of a null action.
 */
#pragma once

#include <memory>

#include "engine/core/actions/Action.h"

namespace engine {

// Waits.
class DelayTime final : public FiniteTimeAction {
 public:
  static std::shared_ptr<DelayTime> create(float duration) {
    return std::make_shared<DelayTime>(duration);
  }
  explicit DelayTime(float duration) : FiniteTimeAction(duration) {}

  std::shared_ptr<Action> clone() const override { return create(getDuration()); }
};

}  // namespace engine
