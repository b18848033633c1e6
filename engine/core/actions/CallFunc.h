#pragma once

#include <functional>
#include <memory>

#include "engine/core/actions/Action.h"

namespace engine {

// Calls a function once. The function may remove the node or stop its actions. An
// exception in it goes to the director's callback-error hook.
class CallFunc final : public FiniteTimeAction {
 public:
  static std::shared_ptr<CallFunc> create(std::function<void()> func) {
    return std::make_shared<CallFunc>(std::move(func));
  }
  explicit CallFunc(std::function<void()> func) : FiniteTimeAction(0), func_(std::move(func)) {}

  std::shared_ptr<Action> clone() const override { return create(func_); }
  void startWithTarget(Node* target) override;
  void update(float t) override;

 private:
  std::function<void()> func_;
  bool called_ = false;
};

}  // namespace engine
