/*
 * Holds a picture's SDL texture or, until it is decoded whole, the rectangles of it that callers
 * ask for. wantPart queues a rectangle, takeWanted hands the queue over, and partFor looks among
 * the parts already decoded. A call to decoded ends the queueing.
 */
#include "engine/render/SdlTexture.h"

#include <algorithm>
#include <cmath>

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
  // Without a reader wantPart returns at once, even if the texture passed in is null.
  read_ = nullptr;
}

SdlTexture::~SdlTexture() {
  // SDL_DestroyRenderer frees its textures too, so destroying them after it would free them twice.
  if (rendererAlive_.expired()) return;
  if (texture_) SDL_DestroyTexture(texture_);
  for (const Part& part : parts_) SDL_DestroyTexture(part.texture);
}

namespace {
bool inside(const SDL_Rect& inner, const SDL_Rect& outer) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
         inner.y + inner.h <= outer.y + outer.h;
}
}  // namespace

void SdlTexture::wantPart(const Rect& pixels) {
  // Only before the picture is decoded whole.
  if (texture_ || !read_) return;
  // Rounded outwards, then cut to the picture: x from 10.2 to 20.5 becomes 10 to 21, a width of
  // 11.
  const int x0 = std::max(0, static_cast<int>(std::floor(pixels.minX())));
  const int y0 = std::max(0, static_cast<int>(std::floor(pixels.minY())));
  const int x1 = std::min(width_, static_cast<int>(std::ceil(pixels.maxX())));
  const int y1 = std::min(height_, static_cast<int>(std::ceil(pixels.maxY())));
  if (x1 <= x0 || y1 <= y0) return;
  const SDL_Rect rect{x0, y0, x1 - x0, y1 - y0};
  if (partFor(rect)) return;
  for (const SDL_Rect& w : wanted_)
    if (inside(rect, w)) return;
  wanted_.push_back(rect);
}

// The result points into parts_, so it must not be kept across a change to that list.
const SdlTexture::Part* SdlTexture::partFor(const SDL_Rect& rect) const {
  for (const Part& part : parts_)
    if (inside(rect, part.rect)) return &part;
  return nullptr;
}

std::vector<SDL_Rect> SdlTexture::takeWanted() {
  // The swap leaves wanted_ empty, so each request is handed over once.
  std::vector<SDL_Rect> out;
  out.swap(wanted_);
  return out;
}

}  // namespace engine
