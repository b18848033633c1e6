#pragma once

#include <memory>
#include <string>

#include "engine/core/Node.h"
#include "engine/render/SpriteFrame.h"

namespace engine {

// A picture: a whole texture or one sprite frame of an atlas. Its content size is the
// frame's original (untrimmed) size; a trimmed frame is drawn where its offset puts it.
// A missing picture or frame logs one line and shows the magenta placeholder.
class Sprite : public Node {
 public:
  static std::shared_ptr<Sprite> create();
  // Through the director's texture cache and its search paths.
  static std::shared_ptr<Sprite> create(const std::string& file);
  static std::shared_ptr<Sprite> createWithSpriteFrameName(const std::string& frameName);
  static std::shared_ptr<Sprite> createWithSpriteFrame(std::shared_ptr<SpriteFrame> frame);
  static std::shared_ptr<Sprite> createWithTexture(std::shared_ptr<Texture> texture);

  Sprite();

  void setSpriteFrame(std::shared_ptr<SpriteFrame> frame);
  // A frame of the director's sprite-frame cache; a missing one shows the placeholder.
  void setSpriteFrame(const std::string& frameName);
  const std::shared_ptr<SpriteFrame>& getSpriteFrame() const { return frame_; }
  void setTexture(std::shared_ptr<Texture> texture);
  void setTexture(const std::string& file);
  std::shared_ptr<Texture> getTexture() const { return frame_ ? frame_->texture : nullptr; }

  // Mirror the picture inside its content rectangle.
  void setFlippedX(bool flipped) { flipX_ = flipped; }
  void setFlippedY(bool flipped) { flipY_ = flipped; }
  bool isFlippedX() const { return flipX_; }
  bool isFlippedY() const { return flipY_; }
  void setBlendMode(BlendMode blend) { blend_ = blend; }
  BlendMode getBlendMode() const { return blend_; }

  void draw(Renderer& renderer, const Affine& toWorld, float opacity, Color3B tint) override;

 private:
  std::shared_ptr<SpriteFrame> frame_;
  bool flipX_ = false;
  bool flipY_ = false;
  BlendMode blend_ = BlendMode::Normal;
};

// The placeholder frame (magenta), or null without a texture cache.
std::shared_ptr<SpriteFrame> placeholderFrame(const std::string& name);

}  // namespace engine
