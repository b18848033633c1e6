#include "engine/render/SdlRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/render/MaskComposite.h"
#include "engine/render/SdlTexture.h"

namespace engine {
namespace {

constexpr Uint32 kFormat = SDL_PIXELFORMAT_ARGB8888;
constexpr int kQuadIndices[6] = {0, 1, 2, 0, 2, 3};

SDL_BlendMode sdlBlend(BlendMode blend) {
  return blend == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
}

bool near(float a, float b) {
  return std::fabs(a - b) < 0.01f;
}

// Corners run lower-left, lower-right, upper-right, upper-left of the local rectangle.
template <typename QuadT>
bool axisAligned(const QuadT& q) {
  const auto& p = q;
  bool upright = near(p[0].position.y, p[1].position.y) && near(p[2].position.y, p[3].position.y) &&
                 near(p[0].position.x, p[3].position.x) && near(p[1].position.x, p[2].position.x);
  bool quarter = near(p[0].position.x, p[1].position.x) && near(p[2].position.x, p[3].position.x) &&
                 near(p[0].position.y, p[3].position.y) && near(p[1].position.y, p[2].position.y);
  return upright || quarter;
}

struct Bounds {
  float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
  template <typename QuadT>
  void add(const QuadT& q) {
    for (const auto& v : q) {
      minX = std::min(minX, v.position.x);
      minY = std::min(minY, v.position.y);
      maxX = std::max(maxX, v.position.x);
      maxY = std::max(maxY, v.position.y);
    }
  }
  SDL_Rect rounded() const {
    int x0 = static_cast<int>(std::lround(minX)), y0 = static_cast<int>(std::lround(minY));
    int x1 = static_cast<int>(std::lround(maxX)), y1 = static_cast<int>(std::lround(maxY));
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
  }
  SDL_Rect covering() const {
    int x0 = static_cast<int>(std::floor(minX)), y0 = static_cast<int>(std::floor(minY));
    int x1 = static_cast<int>(std::ceil(maxX)), y1 = static_cast<int>(std::ceil(maxY));
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
  }
};

SDL_Rect intersect(const SDL_Rect& a, const SDL_Rect& b) {
  SDL_Rect out{0, 0, 0, 0};
  if (!SDL_IntersectRect(&a, &b, &out)) return {0, 0, 0, 0};
  return out;
}

}  // namespace

std::unique_ptr<SdlRenderer> SdlRenderer::createHeadless(int width, int height,
                                                         std::string& error) {
  if (width <= 0 || height <= 0) {
    error = "screen size must be positive";
    return nullptr;
  }
  std::unique_ptr<SdlRenderer> r(new SdlRenderer());
  r->surface_.reset(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, kFormat));
  if (!r->surface_) {
    error = SDL_GetError();
    return nullptr;
  }
  r->renderer_.reset(SDL_CreateSoftwareRenderer(r->surface_.get()));
  if (!r->renderer_) {
    error = SDL_GetError();
    return nullptr;
  }
  r->width_ = width;
  r->height_ = height;
  if (!r->finishSetUp(error)) return nullptr;
  return r;
}

std::unique_ptr<SdlRenderer> SdlRenderer::createWindow(const std::string& title, int width,
                                                       int height, std::string& error) {
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0 && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = SDL_GetError();
    return nullptr;
  }
  std::unique_ptr<SdlRenderer> r(new SdlRenderer());
  r->window_.reset(SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                    width, height,
                                    SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
  if (!r->window_) {
    error = SDL_GetError();
    return nullptr;
  }
  r->renderer_.reset(SDL_CreateRenderer(r->window_.get(), -1,
                                        SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE));
  if (!r->renderer_) {
    r->renderer_.reset(SDL_CreateRenderer(r->window_.get(), -1,
                                          SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE));
  }
  if (!r->renderer_) {
    error = SDL_GetError();
    return nullptr;
  }
  if (SDL_GetRendererOutputSize(r->renderer_.get(), &r->width_, &r->height_) != 0) {
    error = SDL_GetError();
    return nullptr;
  }
  if (!r->finishSetUp(error)) return nullptr;
  return r;
}

SdlRenderer::~SdlRenderer() {
  // Textures still held by caches must not free themselves after SDL has.
  alive_.reset();
}

bool SdlRenderer::finishSetUp(std::string& error) {
  if (!makeFrameTargets(error)) return false;
  useFrameTarget();
  return true;
}

bool SdlRenderer::makeFrameTargets(std::string& error) {
  mask_.reset();
  scratch_.reset();
  frame_.reset();
  if (window_) {
    frame_.reset(
        SDL_CreateTexture(renderer_.get(), kFormat, SDL_TEXTUREACCESS_TARGET, width_, height_));
    if (!frame_) {
      error = SDL_GetError();
      return false;
    }
    SDL_SetTextureBlendMode(frame_.get(), SDL_BLENDMODE_NONE);
  }
  return true;
}

bool SdlRenderer::updateScreenSize() {
  if (!window_) return false;
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(renderer_.get(), &w, &h) != 0 || w <= 0 || h <= 0) return false;
  if (w == width_ && h == height_) return false;
  width_ = w;
  height_ = h;
  std::string error;
  SDL_SetRenderTarget(renderer_.get(), nullptr);
  if (!makeFrameTargets(error))
    ENGINE_LOG_E("renderer: cannot resize the frame: %s", error.c_str());
  useFrameTarget();
  return true;
}

void SdlRenderer::useFrameTarget() {
  SDL_SetRenderTarget(renderer_.get(), frame_.get());
}

std::shared_ptr<Texture> SdlRenderer::createTexture(const PixelImage& image) {
  if (image.width <= 0 || image.height <= 0 ||
      image.rgba.size() != static_cast<size_t>(image.width) * image.height * 4) {
    ENGINE_LOG_E("renderer: picture of %dx%d has %zu bytes, not a picture", image.width,
                 image.height, image.rgba.size());
    return nullptr;
  }
  SDL_Texture* tex = SDL_CreateTexture(renderer_.get(), kFormat, SDL_TEXTUREACCESS_STATIC,
                                       image.width, image.height);
  if (!tex) {
    ENGINE_LOG_E("renderer: cannot make a %dx%d texture: %s", image.width, image.height,
                 SDL_GetError());
    return nullptr;
  }
  std::vector<uint32_t> pixels(static_cast<size_t>(image.width) * image.height);
  SDL_ConvertPixels(image.width, image.height, SDL_PIXELFORMAT_RGBA32, image.rgba.data(),
                    image.width * 4, kFormat, pixels.data(), image.width * 4);
  SDL_UpdateTexture(tex, nullptr, pixels.data(), image.width * 4);
  SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
  return std::make_shared<SdlTexture>(tex, image.width, image.height, alive_, this);
}

SdlRenderer::Quad SdlRenderer::makeQuad(const Rect& local, const Affine& toWorld, Color4B color,
                                        float u0, float v0, float u1, float v1) const {
  const Affine m = worldToScreen_ * toWorld;
  const Vec2 corners[4] = {{local.minX(), local.minY()},
                           {local.maxX(), local.minY()},
                           {local.maxX(), local.maxY()},
                           {local.minX(), local.maxY()}};
  // v runs down the picture, so the local bottom edge samples v1.
  const float us[4] = {u0, u1, u1, u0};
  const float vs[4] = {v1, v1, v0, v0};
  Quad q{};
  for (int i = 0; i < 4; ++i) {
    Vec2 p = m.apply(corners[i]);
    q[i].position = {p.x, p.y};
    q[i].color = {color.r, color.g, color.b, color.a};
    q[i].tex_coord = {us[i], vs[i]};
  }
  return q;
}

bool SdlRenderer::recordingStencil() const {
  return !clips_.empty() && clips_.back().recording;
}

void SdlRenderer::submit(const Draw& draw) {
  if (recordingStencil()) {
    clips_.back().stencil.push_back(draw);
    return;
  }
  SDL_Rect clip = currentClip();
  if (clip.w <= 0 || clip.h <= 0) return;
  execute(draw, sdlBlend(draw.blend));
  ++drawCount_;
}

void SdlRenderer::execute(const Draw& draw, SDL_BlendMode blend) {
  SDL_Renderer* r = renderer_.get();
  if (!draw.texture) {
    SDL_SetRenderDrawBlendMode(r, blend);
    SDL_RenderGeometry(r, nullptr, draw.quad.data(), 4, kQuadIndices, 6);
    return;
  }
  SDL_SetTextureBlendMode(draw.texture, blend);
  if (draw.copy) {
    SDL_SetTextureColorMod(draw.texture, draw.color.r, draw.color.g, draw.color.b);
    SDL_SetTextureAlphaMod(draw.texture, draw.color.a);
    SDL_RenderCopyExF(r, draw.texture, &draw.src, &draw.dst, draw.angle, nullptr, draw.flip);
  } else {
    SDL_SetTextureColorMod(draw.texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(draw.texture, 255);
    SDL_RenderGeometry(r, draw.texture, draw.quad.data(), 4, kQuadIndices, 6);
  }
}

void SdlRenderer::drawTexture(const Texture& texture, const Rect& srcPixels, Size size,
                              const Affine& toWorld, Color4B modulate, BlendMode blend, bool flipX,
                              bool flipY) {
  const auto* tex = dynamic_cast<const SdlTexture*>(&texture);
  if (!tex || tex->owner() != this) {
    if (!warnedForeignTexture_) {
      ENGINE_LOG_E("renderer: a texture made by another renderer was drawn; skipped");
      warnedForeignTexture_ = true;
    }
    return;
  }
  if (size.width <= 0 || size.height <= 0 || srcPixels.size.width <= 0 ||
      srcPixels.size.height <= 0) {
    return;
  }
  float w = static_cast<float>(tex->width()), h = static_cast<float>(tex->height());
  float u0 = srcPixels.minX() / w, u1 = srcPixels.maxX() / w;
  float v0 = srcPixels.minY() / h, v1 = srcPixels.maxY() / h;
  if (flipX) std::swap(u0, u1);
  if (flipY) std::swap(v0, v1);
  Draw draw;
  draw.texture = tex->sdl();
  draw.quad = makeQuad({{0, 0}, size}, toWorld, modulate, u0, v0, u1, v1);
  draw.blend = blend;
  draw.color = modulate;

  // Screen images of the local x axis and of the local y axis (which points up the picture).
  const Affine m = worldToScreen_ * toWorld;
  const float e1x = m.a, e1y = m.b, e2x = m.c, e2y = m.d;
  const float len1 = std::sqrt(e1x * e1x + e1y * e1y), len2 = std::sqrt(e2x * e2x + e2y * e2y);
  if (len1 == 0 || len2 == 0) return;
  if (std::fabs(e1x * e2x + e1y * e2y) <= 1e-4f * len1 * len2) {
    // The picture's down direction is -e2; a mirror shows as the wrong handedness.
    const bool mirrored = (e1x * -e2y - e1y * -e2x) < 0;
    const float dw = len1 * size.width, dh = len2 * size.height;
    const Vec2 centre = m.apply({size.width / 2, size.height / 2});
    draw.copy = true;
    draw.src = {static_cast<int>(std::lround(srcPixels.minX())),
                static_cast<int>(std::lround(srcPixels.minY())),
                static_cast<int>(std::lround(srcPixels.size.width)),
                static_cast<int>(std::lround(srcPixels.size.height))};
    draw.dst = {centre.x - dw / 2, centre.y - dh / 2, dw, dh};
    draw.angle = std::atan2(e1y, e1x) * 180.0 / M_PI;
    int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | ((flipY != mirrored) ? SDL_FLIP_VERTICAL : 0);
    draw.flip = static_cast<SDL_RendererFlip>(flip);
  }
  submit(draw);
}

void SdlRenderer::fillRect(const Rect& local, const Affine& toWorld, Color4B color,
                           BlendMode blend) {
  Draw draw;
  draw.quad = makeQuad(local, toWorld, color, 0, 0, 0, 0);
  draw.blend = blend;
  draw.color = color;
  submit(draw);
}

SDL_Rect SdlRenderer::currentClip() const {
  for (auto it = clips_.rbegin(); it != clips_.rend(); ++it) {
    if (!it->recording) return it->rect;
  }
  return {0, 0, width_, height_};
}

void SdlRenderer::applyClip() {
  bool any =
      std::any_of(clips_.begin(), clips_.end(), [](const ClipLevel& l) { return !l.recording; });
  if (!any) {
    SDL_RenderSetClipRect(renderer_.get(), nullptr);
    return;
  }
  SDL_Rect r = currentClip();
  SDL_RenderSetClipRect(renderer_.get(), &r);
}

void SdlRenderer::beginStencil(float alphaThreshold) {
  if (recordingStencil()) {
    ++ignoredNesting_;
    return;
  }
  ClipLevel level;
  level.threshold = alphaThreshold;
  clips_.push_back(std::move(level));
}

void SdlRenderer::beginClipped(bool inverted) {
  if (ignoredNesting_ > 0) return;
  if (!recordingStencil()) {
    ENGINE_LOG_E("renderer: beginClipped without beginStencil");
    return;
  }
  ClipLevel& level = clips_.back();
  level.recording = false;
  level.inverted = inverted;
  // The level is no longer recording, so look beneath it for the clip in force.
  SDL_Rect parent{0, 0, width_, height_};
  for (size_t i = clips_.size() - 1; i-- > 0;) {
    if (!clips_[i].recording) {
      parent = clips_[i].rect;
      break;
    }
  }

  if (level.stencil.empty()) {
    level.rect = inverted ? parent : SDL_Rect{0, 0, 0, 0};
    applyClip();
    return;
  }
  Bounds bounds;
  for (const auto& draw : level.stencil) bounds.add(draw.quad);
  const bool coverage = level.threshold >= 1.0f;
  const Draw& first = level.stencil.front();
  const bool solid =
      coverage || (!first.texture && first.quad[0].color.a > level.threshold * 255.0f);
  if (!inverted && level.stencil.size() == 1 && solid && axisAligned(first.quad)) {
    level.rect = intersect(parent, bounds.rounded());
    level.stencil.clear();
    applyClip();
    return;
  }
  SDL_Rect region = inverted ? parent : intersect(parent, bounds.covering());
  if (region.w <= 0 || region.h <= 0) {
    level.rect = {0, 0, 0, 0};
    applyClip();
    return;
  }
  if (!renderMask(level, region)) {
    // Without a mask target, show the content clipped to the stencil's bounds.
    level.rect = region;
    applyClip();
    return;
  }
  level.before = readRegion(region);
  level.rect = region;
  level.masked = true;
  applyClip();
}

bool SdlRenderer::renderMask(ClipLevel& level, const SDL_Rect& region) {
  if (!mask_) {
    mask_.reset(
        SDL_CreateTexture(renderer_.get(), kFormat, SDL_TEXTUREACCESS_TARGET, width_, height_));
    if (!mask_) {
      ENGINE_LOG_E("renderer: no stencil target: %s", SDL_GetError());
      return false;
    }
  }
  SDL_Renderer* r = renderer_.get();
  SDL_SetRenderTarget(r, mask_.get());
  SDL_RenderSetClipRect(r, nullptr);
  SDL_SetRenderDrawColor(r, 0, 0, 0, 0);
  SDL_RenderClear(r);
  SDL_RenderSetClipRect(r, &region);
  const bool coverage = level.threshold >= 1.0f;
  for (const auto& draw : level.stencil) {
    if (coverage) {
      Draw shape;
      shape.quad = draw.quad;
      for (auto& v : shape.quad) v.color = {255, 255, 255, 255};
      execute(shape, SDL_BLENDMODE_NONE);
    } else {
      execute(draw, SDL_BLENDMODE_BLEND);
    }
  }
  level.mask = stencilMask(readRegion(region), level.threshold);
  level.stencil.clear();
  useFrameTarget();
  return true;
}

void SdlRenderer::endClip() {
  if (ignoredNesting_ > 0) {
    --ignoredNesting_;
    return;
  }
  if (clips_.empty()) {
    ENGINE_LOG_E("renderer: endClip without a clip");
    return;
  }
  ClipLevel level = std::move(clips_.back());
  clips_.pop_back();
  if (level.masked) {
    std::vector<uint32_t> after = readRegion(level.rect);
    composeClipped(level.mask, level.inverted, level.before, after);
    if (!scratch_) {
      scratch_.reset(SDL_CreateTexture(renderer_.get(), kFormat, SDL_TEXTUREACCESS_STREAMING,
                                       width_, height_));
    }
    if (scratch_) {
      SDL_Rect src{0, 0, level.rect.w, level.rect.h};
      SDL_UpdateTexture(scratch_.get(), &src, after.data(), level.rect.w * 4);
      SDL_SetTextureBlendMode(scratch_.get(), SDL_BLENDMODE_NONE);
      SDL_RenderSetClipRect(renderer_.get(), &level.rect);
      SDL_RenderCopy(renderer_.get(), scratch_.get(), &src, &level.rect);
    }
  }
  applyClip();
}

std::vector<uint32_t> SdlRenderer::readRegion(const SDL_Rect& rect) {
  std::vector<uint32_t> pixels(static_cast<size_t>(std::max(0, rect.w)) * std::max(0, rect.h));
  if (pixels.empty()) return pixels;
  if (SDL_RenderReadPixels(renderer_.get(), &rect, kFormat, pixels.data(), rect.w * 4) != 0) {
    ENGINE_LOG_E("renderer: cannot read pixels back: %s", SDL_GetError());
  }
  return pixels;
}

void SdlRenderer::beginFrame(Color4B clear) {
  if (!clips_.empty()) ENGINE_LOG_E("renderer: %zu clips left open last frame", clips_.size());
  clips_.clear();
  ignoredNesting_ = 0;
  drawCount_ = 0;
  useFrameTarget();
  SDL_RenderSetClipRect(renderer_.get(), nullptr);
  SDL_SetRenderDrawColor(renderer_.get(), clear.r, clear.g, clear.b, clear.a);
  SDL_RenderClear(renderer_.get());
}

void SdlRenderer::endFrame() {
  if (!clips_.empty()) {
    ENGINE_LOG_E("renderer: %zu clips left open at the end of a frame", clips_.size());
    clips_.clear();
    ignoredNesting_ = 0;
  }
  SDL_RenderSetClipRect(renderer_.get(), nullptr);
  if (window_) {
    SDL_SetRenderTarget(renderer_.get(), nullptr);
    SDL_SetRenderDrawColor(renderer_.get(), 0, 0, 0, 255);
    SDL_RenderClear(renderer_.get());
    SDL_RenderCopy(renderer_.get(), frame_.get(), nullptr, nullptr);
    SDL_RenderPresent(renderer_.get());
    useFrameTarget();
  } else {
    SDL_RenderFlush(renderer_.get());
  }
}

PixelImage SdlRenderer::readPixels() {
  useFrameTarget();
  PixelImage image;
  std::vector<uint32_t> pixels = readRegion({0, 0, width_, height_});
  image.width = width_;
  image.height = height_;
  image.rgba.resize(pixels.size() * 4);
  SDL_ConvertPixels(width_, height_, kFormat, pixels.data(), width_ * 4, SDL_PIXELFORMAT_RGBA32,
                    image.rgba.data(), width_ * 4);
  // A screen has no transparency; blending leaves rounding noise in the frame's alpha.
  for (size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = static_cast<char>(255);
  return image;
}

}  // namespace engine
