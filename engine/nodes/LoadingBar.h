#pragma once

#include <memory>
#include <string>

#include "engine/core/Node.h"
#include "engine/render/SpriteFrame.h"

namespace engine {

// A picture shown in part: `percent` (0..100) of its width, growing from the left edge
// (Direction::Left) or from the right edge (Direction::Right).
class LoadingBar : public Node {
 public:
  enum class Direction { Left, Right };

  // A picture file, or a sprite-frame name when `fromSpriteFrame`.
  static std::shared_ptr<LoadingBar> create(const std::string& picture, float percent = 0,
                                            bool fromSpriteFrame = false);
  LoadingBar();

  void loadTexture(const std::string& picture, bool fromSpriteFrame = false);
  void setSpriteFrame(std::shared_ptr<SpriteFrame> frame);
  // Clamped to 0..100; not a number counts as 0.
  void setPercent(float percent);
  float getPercent() const { return percent_; }
  void setDirection(Direction direction) { direction_ = direction; }
  Direction getDirection() const { return direction_; }

  void draw(Renderer& renderer, const Affine& toWorld, float opacity, Color3B tint) override;

 private:
  std::shared_ptr<SpriteFrame> frame_;
  float percent_ = 0;
  Direction direction_ = Direction::Left;
};

}  // namespace engine
