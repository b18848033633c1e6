#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/base/Geometry.h"

namespace engine {

// A 2D affine map [a c tx; b d ty]: (x, y) -> (a*x + c*y + tx, b*x + d*y + ty).
struct Affine {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  static Affine identity() { return {}; }
  Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  // (*this) after `inner`: first inner, then this.
  Affine operator*(const Affine& inner) const {
    return {a * inner.a + c * inner.b,        b * inner.a + d * inner.b,
            a * inner.c + c * inner.d,        b * inner.c + d * inner.d,
            a * inner.tx + c * inner.ty + tx, b * inner.tx + d * inner.ty + ty};
  }
  Affine inverse() const {
    float det = a * d - b * c;
    if (det == 0) return {};
    float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
  }
};

enum class BlendMode { Normal, Additive };

// A picture uploaded to one renderer. Made by Renderer::createTexture; shared by caches.
class Texture {
 public:
  virtual ~Texture() = default;
  virtual int width() const = 0;   // pixels
  virtual int height() const = 0;  // pixels
  // A part of the picture about to be shown (an atlas frame someone asked for): a renderer
  // that decodes pictures late may decode just the parts asked for, in one pass.
  virtual void wantPart(const Rect& /*pixels*/) {}
};

// RGBA pixels, row-major from the top row, 4 bytes a pixel.
struct PixelImage {
  int width = 0;
  int height = 0;
  std::string rgba;  // width * height * 4 bytes
};

// What nodes draw with. World coordinates are design-surface points with y up; the
// renderer maps them to the screen by the resolution policy in force.
class Renderer {
 public:
  virtual ~Renderer() = default;

  virtual std::shared_ptr<Texture> createTexture(const PixelImage& image) = 0;
  // Reads a picture's encoded bytes (its file); empty when they cannot be read.
  using EncodedReader = std::function<std::string()>;
  // A picture whose header gives width x height, its bytes read by `read`: a renderer may
  // read and decode them only when the picture is first drawn, so a picture loaded ahead of
  // its use costs next to nothing until then. Bytes that cannot be read or turn out not to
  // decode show a magenta placeholder of that size (logged once). This default reads and
  // decodes at once.
  virtual std::shared_ptr<Texture> createTextureLater(EncodedReader read, int width, int height,
                                                      std::string name);
  // Draws the rectangle `src` (texture pixels, y down from the top row) of `texture` as a
  // quad covering local (0,0)..(size.width, size.height), mapped to world by `toWorld`.
  // flipX/flipY mirror the picture inside that quad.
  virtual void drawTexture(const Texture& texture, const Rect& srcPixels, Size size,
                           const Affine& toWorld, Color4B modulate, BlendMode blend,
                           bool flipX = false, bool flipY = false) = 0;
  virtual void fillRect(const Rect& local, const Affine& toWorld, Color4B color,
                        BlendMode blend = BlendMode::Normal) = 0;

  // Stencil clipping. Between beginStencil() and beginClipped(), draws write the stencil
  // (a pixel counts where alpha > alphaThreshold); then draws until endClip() show only
  // inside (or, inverted, outside) it. Clips nest.
  virtual void beginStencil(float alphaThreshold) = 0;
  virtual void beginClipped(bool inverted) = 0;
  virtual void endClip() = 0;

  virtual void beginFrame(Color4B clear) = 0;
  virtual void endFrame() = 0;
  // The last finished frame as pixels of the screen.
  virtual PixelImage readPixels() = 0;
};

}  // namespace engine
