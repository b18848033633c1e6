/*
 * An instant action of duration zero with no state of its own, so a clone is simply a new one.
 */
#pragma once

#include <memory>

#include "engine/core/actions/Action.h"

namespace engine {

// Makes the node visible.
class Show final : public FiniteTimeAction {
 public:
  static std::shared_ptr<Show> create() { return std::make_shared<Show>(); }
  Show() : FiniteTimeAction(0) {}

  std::shared_ptr<Action> clone() const override { return create(); }
  void update(float t) override;
};

}  // namespace engine
