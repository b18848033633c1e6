/*
 * Wraps a whole texture as a frame whose rectangle and original size match, so nothing counts as
 * trimmed.
 */
#include "engine/render/SpriteFrame.h"

namespace engine {

std::shared_ptr<SpriteFrame> SpriteFrame::ofTexture(std::shared_ptr<Texture> texture,
                                                    std::string name) {
  auto frame = std::make_shared<SpriteFrame>();
  frame->name = std::move(name);
  if (texture) {
    Size size{static_cast<float>(texture->width()), static_cast<float>(texture->height())};
    frame->rect = {{0, 0}, size};
    frame->originalSize = size;
  }
  // Moved last because the size is read from it above.
  frame->texture = std::move(texture);
  return frame;
}

}  // namespace engine
