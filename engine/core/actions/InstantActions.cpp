/*
 * Applies the zero-duration node changes, ignoring progress and doing nothing without a target.
 */
#include "engine/core/Node.h"
#include "engine/core/actions/Hide.h"
#include "engine/core/actions/RemoveSelf.h"
#include "engine/core/actions/Show.h"

namespace engine {

void Show::update(float) {
  if (target_) target_->setVisible(true);
}

void Hide::update(float) {
  if (target_) target_->setVisible(false);
}

void RemoveSelf::update(float) {
  // Removal can stop this action too, so nothing uses target_ afterwards.
  if (target_) target_->removeFromParent(cleanup_);
}

}  // namespace engine
