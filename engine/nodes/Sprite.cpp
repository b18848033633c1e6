/*
 * Turns file names, frame names and textures into one SpriteFrame and draws it stretched to the
 * node's content size. Each setter for a picture ends in setSpriteFrame(shared_ptr), which also
 * resets the content size, so a size of one's own has to be set after the picture. The caches are
 * asked of the director at each lookup and may be null. draw() works from the current frame, size
 * and flip flags and keeps nothing between calls.
 */
#include "engine/nodes/Sprite.h"

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"

namespace engine {

std::shared_ptr<SpriteFrame> placeholderFrame(const std::string& name) {
  TextureCache* cache = director().textureCache();
  if (!cache) return nullptr;
  return SpriteFrame::ofTexture(cache->placeholder(), name);
}

namespace {

std::shared_ptr<SpriteFrame> frameOfFile(const std::string& file) {
  TextureCache* cache = director().textureCache();
  if (!cache) {
    ENGINE_LOG_E("picture \"%s\": no texture cache yet", file.c_str());
    return nullptr;
  }
  return SpriteFrame::ofTexture(cache->addImage(file), file);
}

std::shared_ptr<SpriteFrame> frameByName(const std::string& name) {
  SpriteFrameCache* frames = director().spriteFrameCache();
  // With no frame cache this ends in the placeholder, and with no texture cache either in null,
  // which draw() skips.
  std::shared_ptr<SpriteFrame> frame = frames ? frames->spriteFrameByName(name) : nullptr;
  if (!frames) ENGINE_LOG_E("sprite frame \"%s\": no sprite-frame cache yet", name.c_str());
  return frame ? frame : placeholderFrame(name);
}

}  // namespace

Sprite::Sprite() {
  setAnchorPoint({0.5f, 0.5f});
}

std::shared_ptr<Sprite> Sprite::create() {
  return std::make_shared<Sprite>();
}

std::shared_ptr<Sprite> Sprite::create(const std::string& file) {
  auto sprite = create();
  sprite->setTexture(file);
  return sprite;
}

std::shared_ptr<Sprite> Sprite::createWithSpriteFrameName(const std::string& frameName) {
  auto sprite = create();
  sprite->setSpriteFrame(frameName);
  return sprite;
}

std::shared_ptr<Sprite> Sprite::createWithSpriteFrame(std::shared_ptr<SpriteFrame> frame) {
  auto sprite = create();
  sprite->setSpriteFrame(std::move(frame));
  return sprite;
}

std::shared_ptr<Sprite> Sprite::createWithTexture(std::shared_ptr<Texture> texture) {
  auto sprite = create();
  sprite->setTexture(std::move(texture));
  return sprite;
}

void Sprite::setSpriteFrame(std::shared_ptr<SpriteFrame> frame) {
  frame_ = std::move(frame);
  setContentSize(frame_ ? frame_->originalSize : Size{});
}

void Sprite::setSpriteFrame(const std::string& frameName) {
  setSpriteFrame(frameByName(frameName));
}

void Sprite::setTexture(std::shared_ptr<Texture> texture) {
  setSpriteFrame(texture ? SpriteFrame::ofTexture(std::move(texture)) : nullptr);
}

void Sprite::setTexture(const std::string& file) {
  setSpriteFrame(frameOfFile(file));
}

void Sprite::draw(Renderer& renderer, const Affine& toWorld, float opacity, Color3B tint) {
  if (!frame_ || !frame_->texture || opacity <= 0) return;
  const Size content = getContentSize();
  const Size original = frame_->originalSize;
  // Guards the two divisions below.
  if (original.width <= 0 || original.height <= 0) return;
  // A content size other than the frame's stretches the whole picture.
  const float sx = content.width / original.width, sy = content.height / original.height;
  Vec2 origin = frame_->trimmedOrigin();
  const Size trimmed = frame_->rect.size;
  // Mirroring swaps the margins around a trimmed frame: 60 wide at x 10 in an original 100 wide
  // leaves 30 on the right, so the flipped one starts at 100 - 10 - 60 = 30.
  if (flipX_) origin.x = original.width - origin.x - trimmed.width;
  if (flipY_) origin.y = original.height - origin.y - trimmed.height;
  // The offset is in the frame's own units and has to grow with the picture: 30 at sx 2 lands at
  // 60.
  const Affine place{sx, 0, 0, sy, origin.x * sx, origin.y * sy};
  // Adding 0.5 rounds to the nearest step, so 0.5 gives 128. Opacity must not exceed 1, or the
  // result no longer fits the byte.
  Color4B modulate{tint.r, tint.g, tint.b, static_cast<uint8_t>(opacity * 255.0f + 0.5f)};
  renderer.drawTexture(*frame_->texture, frame_->rect, trimmed, toWorld * place, modulate, blend_,
                       flipX_, flipY_);
}

}  // namespace engine
