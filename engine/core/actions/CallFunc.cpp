/*
 * Runs a callback at most once per start. startWithTarget() rearms it, so each round of a repeat
 * calls it again.
 */
#include "engine/core/actions/CallFunc.h"

#include "engine/core/Director.h"
#include "engine/core/Node.h"

namespace engine {

void CallFunc::startWithTarget(Node* target) {
  FiniteTimeAction::startWithTarget(target);
  called_ = false;
}

void CallFunc::update(float) {
  if (called_ || !target_) return;
  // Set before the call, so a nested update cannot run the callback twice.
  called_ = true;
  if (!func_) return;
  // The callback may destroy the node, so the error path looks it up again.
  std::weak_ptr<Node> weak = target_->weak_from_this();
  auto func = func_;  // the callback may end this action and with it func_
  director().callbackErrors().run(
      "action",
      [weak] {
        auto n = weak.lock();
        return n ? n->describePath() : std::string("(gone)");
      },
      func);
}

}  // namespace engine
