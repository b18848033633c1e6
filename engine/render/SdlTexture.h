#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

// A picture held by one SdlRenderer. It may outlive the renderer (caches let go late):
// SDL frees a renderer's textures with it, so the texture only frees itself while its
// renderer is still alive.
class SdlTexture final : public Texture {
 public:
  // `serial` tells pictures apart for the renderer's frame comparison (SDL may hand out
  // the address of a freed texture again); `opaque`: every pixel has alpha 255.
  SdlTexture(SDL_Texture* texture, int width, int height, std::weak_ptr<void> rendererAlive,
             const void* owner, uint64_t serial, bool opaque);
  ~SdlTexture() override;
  SdlTexture(const SdlTexture&) = delete;
  SdlTexture& operator=(const SdlTexture&) = delete;

  int width() const override { return width_; }
  int height() const override { return height_; }
  // Null while the picture waits to be decoded (see SdlRenderer::createTextureLater).
  SDL_Texture* sdl() const { return texture_; }
  const void* owner() const { return owner_; }
  uint64_t serial() const { return serial_; }
  bool opaque() const { return opaque_; }

  // Where the encoded picture of a texture not decoded yet is read from (read only when it
  // is decoded, so nothing but the reader is held until then), and the decoded one
  // replacing it.
  bool waitsForDecoding() const { return texture_ == nullptr && static_cast<bool>(read_); }
  std::string readEncoded() const { return read_ ? read_() : std::string(); }
  const std::string& name() const { return name_; }
  void setEncoded(Renderer::EncodedReader read, std::string name) {
    read_ = std::move(read);
    name_ = std::move(name);
  }
  void decoded(SDL_Texture* texture, bool opaque);

  // Parts: a picture asked for part by part before its first draw keeps its reader and is
  // decoded a few parts at a time, each part a texture of its own.
  struct Part {
    SDL_Rect rect{0, 0, 0, 0};  // in the picture's pixels
    SDL_Texture* texture = nullptr;
    bool opaque = false;
    uint64_t serial = 0;
  };
  void wantPart(const Rect& pixels) override;
  bool inParts() const { return !parts_.empty() || !wanted_.empty(); }
  // The decoded part holding `rect`, or null.
  const Part* partFor(const SDL_Rect& rect) const;
  // Parts asked for and not decoded yet; taking them empties the list.
  std::vector<SDL_Rect> takeWanted();
  void addPart(Part part) { parts_.push_back(part); }

 private:
  SDL_Texture* texture_;
  Renderer::EncodedReader read_;
  std::string name_;
  std::vector<Part> parts_;
  std::vector<SDL_Rect> wanted_;
  int width_;
  int height_;
  std::weak_ptr<void> rendererAlive_;
  const void* owner_;
  uint64_t serial_;
  bool opaque_;
};

}  // namespace engine
