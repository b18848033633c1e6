/*
 * Draws part of a picture in proportion to a percentage. loadTexture() resolves a name to a sprite
 * frame, and setSpriteFrame() stores it and takes over its size. draw() then cuts the frame down
 * to the filled part, allowing for trimmed borders and for a content size that differs from the
 * picture's.
 */
#include "engine/nodes/LoadingBar.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Director.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"

namespace engine {

LoadingBar::LoadingBar() {
  setAnchorPoint({0.5f, 0.5f});
}

std::shared_ptr<LoadingBar> LoadingBar::create(const std::string& picture, float percent,
                                               bool fromSpriteFrame) {
  auto bar = std::make_shared<LoadingBar>();
  bar->loadTexture(picture, fromSpriteFrame);
  bar->setPercent(percent);
  return bar;
}

void LoadingBar::loadTexture(const std::string& picture, bool fromSpriteFrame) {
  std::shared_ptr<SpriteFrame> frame;
  if (fromSpriteFrame) {
    if (SpriteFrameCache* frames = director().spriteFrameCache())
      frame = frames->spriteFrameByName(picture);
    if (!frame) frame = placeholderFrame(picture);
  } else if (TextureCache* cache = director().textureCache()) {
    // With no texture cache the frame stays null, which gives the bar a zero size and makes draw()
    // return early.
    frame = SpriteFrame::ofTexture(cache->addImage(picture), picture);
  }
  setSpriteFrame(std::move(frame));
}

void LoadingBar::setSpriteFrame(std::shared_ptr<SpriteFrame> frame) {
  frame_ = std::move(frame);
  // Uses the untrimmed size, and replaces any content size set earlier.
  setContentSize(frame_ ? frame_->originalSize : Size{});
}

void LoadingBar::setPercent(float percent) {
  // clamp would let NaN through, so it is turned into 0 first.
  percent_ = std::isnan(percent) ? 0 : std::clamp(percent, 0.0f, 100.0f);
}

void LoadingBar::draw(Renderer& renderer, const Affine& toWorld, float opacity, Color3B tint) {
  if (!frame_ || !frame_->texture || percent_ <= 0 || opacity <= 0) return;
  const Size original = frame_->originalSize;
  const Size content = getContentSize();
  if (original.width <= 0 || original.height <= 0) return;
  // Cut the bar in the untrimmed picture's space, then intersect with the trimmed part.
  const float shown = original.width * percent_ / 100.0f;
  // For a picture 200 wide at 25 percent, shown is 50: Left covers 0 to 50, the other direction
  // 150 to 200.
  const float barMin = direction_ == Direction::Left ? 0 : original.width - shown;
  const float barMax = barMin + shown;
  const Vec2 origin = frame_->trimmedOrigin();
  const float left = std::max(barMin, origin.x);
  const float right = std::min(barMax, origin.x + frame_->rect.size.width);
  // The filled part may lie wholly within the trimmed, empty border.
  if (right <= left) return;
  Rect src = frame_->rect;
  // If the trimmed part starts at 10 and is 180 wide, the span 150 to 200 becomes 150 to 190: the
  // source moves right by 140 and is 40 wide.
  src.origin.x += left - origin.x;
  src.size.width = right - left;
  const float sx = content.width / original.width, sy = content.height / original.height;
  // Scales from picture to content size. With a content width of 400 for a picture 200 wide, sx is
  // 2 and a left edge of 150 lands at 300.
  const Affine place{sx, 0, 0, sy, left * sx, origin.y * sy};
  renderer.drawTexture(*frame_->texture, src, src.size, toWorld * place,
                       {tint.r, tint.g, tint.b, static_cast<uint8_t>(opacity * 255.0f + 0.5f)},
                       BlendMode::Normal);
}

}  // namespace engine
