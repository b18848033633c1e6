/*
 * Hides a node as a zero-duration action; the work is done in update(), and with no state a clone
 * is simply a new one.
 */
#pragma once

#include <memory>

#include "engine/core/actions/Action.h"

namespace engine {

// Makes the node invisible.
class Hide final : public FiniteTimeAction {
 public:
  static std::shared_ptr<Hide> create() { return std::make_shared<Hide>(); }
  Hide() : FiniteTimeAction(0) {}

  std::shared_ptr<Action> clone() const override { return create(); }
  void update(float t) override;
};

}  // namespace engine
