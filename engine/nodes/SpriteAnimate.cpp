/*
 * Plays an Animation on a Sprite by giving the base Animate equal durations, a loop count and two
 * callbacks. startWithTarget() saves the sprite's frame and a weak reference to it, which
 * restoreFrame() uses in place of getTarget().
 */
#include "engine/nodes/SpriteAnimate.h"

#include <algorithm>

#include "engine/nodes/Sprite.h"

namespace engine {
namespace {

std::vector<float> durationsOf(const std::shared_ptr<Animation>& a) {
  if (!a) return {};
  return std::vector<float>(a->frames.size(), a->delayPerUnit);
}

unsigned loopsOf(const std::shared_ptr<Animation>& a) {
  // Zero or negative counts play once. The clamp comes before the cast, since -1 cast to unsigned
  // would be a huge count.
  return a ? static_cast<unsigned>(std::max(1, a->loops)) : 1u;
}

}  // namespace

std::shared_ptr<SpriteAnimate> SpriteAnimate::create(std::shared_ptr<Animation> animation) {
  return std::make_shared<SpriteAnimate>(std::move(animation));
}

// The callbacks are only called while the action runs, when `this` is whole.
SpriteAnimate::SpriteAnimate(std::shared_ptr<Animation> animation)
    : Animate(
          durationsOf(animation), loopsOf(animation), [this](int i) { showFrame(i); },
          [this] { restoreFrame(); }),
      animation_(std::move(animation)) {}

std::shared_ptr<Action> SpriteAnimate::clone() const {
  // The copy shares the Animation but not the saved frame or sprite, so it can run on another
  // target.
  return create(animation_);
}

void SpriteAnimate::startWithTarget(Node* target) {
  Animate::startWithTarget(target);
  auto* sprite = dynamic_cast<Sprite*>(target);
  originalFrame_ = sprite ? sprite->getSpriteFrame() : nullptr;
  sprite_ = sprite ? sprite->weak_from_this() : std::weak_ptr<Node>();
}

void SpriteAnimate::showFrame(int index) {
  auto* sprite = dynamic_cast<Sprite*>(getTarget());
  if (!sprite || !animation_ || index < 0 || index >= static_cast<int>(animation_->frames.size())) {
    return;
  }
  sprite->setSpriteFrame(animation_->frames[static_cast<size_t>(index)]);
}

void SpriteAnimate::restoreFrame() {
  // The saved state is cleared before the checks, so a second call does nothing and no old frame
  // is kept alive.
  auto original = std::move(originalFrame_);
  originalFrame_.reset();
  auto node = sprite_.lock();
  sprite_.reset();
  if (!node || !original || !animation_ || !animation_->restoreOriginalFrame) return;
  if (auto* sprite = dynamic_cast<Sprite*>(node.get())) sprite->setSpriteFrame(original);
}

}  // namespace engine
