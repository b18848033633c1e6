#include "engine/render/SdlTexture.h"

namespace engine {

SdlTexture::SdlTexture(SDL_Texture* texture, int width, int height,
                       std::weak_ptr<void> rendererAlive, const void* owner, uint64_t serial,
                       bool opaque)
    : texture_(texture),
      width_(width),
      height_(height),
      rendererAlive_(std::move(rendererAlive)),
      owner_(owner),
      serial_(serial),
      opaque_(opaque) {}

void SdlTexture::decoded(SDL_Texture* texture, bool opaque) {
  texture_ = texture;
  opaque_ = opaque;
  std::string().swap(encoded_);
}

SdlTexture::~SdlTexture() {
  if (texture_ && !rendererAlive_.expired()) SDL_DestroyTexture(texture_);
}

}  // namespace engine
