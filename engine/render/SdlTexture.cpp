#include "engine/render/SdlTexture.h"

namespace engine {

SdlTexture::SdlTexture(SDL_Texture* texture, int width, int height,
                       std::weak_ptr<void> rendererAlive, const void* owner)
    : texture_(texture),
      width_(width),
      height_(height),
      rendererAlive_(std::move(rendererAlive)),
      owner_(owner) {}

SdlTexture::~SdlTexture() {
  if (texture_ && !rendererAlive_.expired()) SDL_DestroyTexture(texture_);
}

}  // namespace engine
