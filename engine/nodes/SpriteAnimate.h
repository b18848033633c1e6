#pragma once

#include <memory>

#include "engine/core/actions/Animate.h"
#include "engine/render/Animation.h"

namespace engine {

// The frame animation of a Sprite: the core's Animate timing, showing the animation's
// sprite frames, `delayPerUnit` seconds each. When it ends or is stopped, a sprite whose
// animation asks for it gets back the frame it had when the action started. On anything
// but a Sprite it only takes its time.
class SpriteAnimate final : public Animate {
 public:
  static std::shared_ptr<SpriteAnimate> create(std::shared_ptr<Animation> animation);
  explicit SpriteAnimate(std::shared_ptr<Animation> animation);

  std::shared_ptr<Action> clone() const override;
  void startWithTarget(Node* target) override;

  const std::shared_ptr<Animation>& getAnimation() const { return animation_; }

 private:
  void showFrame(int index);
  void restoreFrame();

  std::shared_ptr<Animation> animation_;
  std::shared_ptr<SpriteFrame> originalFrame_;
  std::weak_ptr<Node> sprite_;  // the base forgets its target before the restore runs
};

}  // namespace engine
