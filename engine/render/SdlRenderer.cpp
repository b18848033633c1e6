#include "engine/render/SdlRenderer.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "engine/base/Log.h"
#include "engine/render/ImageFile.h"
#include "engine/render/MaskComposite.h"
#include "engine/render/PngRows.h"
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

// A window framebuffer our copies can paint: 32-bit pixels laid out as the frame's.
bool framebufferPaintable(const SDL_Surface& screen) {
  const Uint32 format = screen.format->format;
  return (format == kFormat || format == SDL_PIXELFORMAT_RGB888) && screen.pixels &&
         screen.pitch % 4 == 0;
}

bool empty(const SDL_Rect& r) {
  return r.w <= 0 || r.h <= 0;
}

SDL_Rect unite(const SDL_Rect& a, const SDL_Rect& b) {
  if (empty(a)) return b;
  if (empty(b)) return a;
  SDL_Rect out;
  SDL_UnionRect(&a, &b, &out);
  return out;
}

// Stretched copies kept for pictures not drawn for this many drawn frames are let go, and
// all of them together stay under the byte budget (oldest first).
constexpr uint64_t kStretchKeepFrames = 120;
constexpr size_t kStretchBudgetBytes = 48u << 20;
constexpr size_t kPremultipliedBudgetBytes = 16u << 20;
constexpr size_t kTurnedBudgetBytes = 8u << 20;
constexpr size_t kTurnedCopyMaxPixels = 128 * 128;
constexpr size_t kTurnedSeenMax = 4096;

// Where a copy lands: SDL's software renderer truncates the float rectangle the same way.
SDL_Rect landing(const SDL_FRect& dst) {
  return {static_cast<int>(dst.x), static_cast<int>(dst.y), static_cast<int>(dst.w),
          static_cast<int>(dst.h)};
}

bool sameColor(const SDL_Color& a, const SDL_Color& b) {
  return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

bool sameRect(const SDL_Rect& a, const SDL_Rect& b) {
  return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

bool sameVertex(const SDL_Vertex& a, const SDL_Vertex& b) {
  return a.position.x == b.position.x && a.position.y == b.position.y &&
         a.tex_coord.x == b.tex_coord.x && a.tex_coord.y == b.tex_coord.y &&
         sameColor(a.color, b.color);
}

// Whether two draws put the same pixels on the screen. An upright copy lands on whole
// pixels (its rectangle is truncated), so one moved or grown by less than a pixel is the
// same draw.
bool sameDraw(const auto& a, const auto& b) {
  if (a.texture != b.texture || a.serial != b.serial || a.blend != b.blend || a.copy != b.copy ||
      !sameColor({a.color.r, a.color.g, a.color.b, a.color.a},
                 {b.color.r, b.color.g, b.color.b, b.color.a}))
    return false;
  const bool upright =
      a.copy && a.angle == 0 && b.angle == 0 && a.flip == SDL_FLIP_NONE && b.flip == SDL_FLIP_NONE;
  if (upright) return sameRect(a.src, b.src) && sameRect(landing(a.dst), landing(b.dst));
  for (size_t i = 0; i < a.quad.size(); ++i)
    if (!sameVertex(a.quad[i], b.quad[i])) return false;
  return !a.copy ||
         (sameRect(a.src, b.src) && a.dst.x == b.dst.x && a.dst.y == b.dst.y &&
          a.dst.w == b.dst.w && a.dst.h == b.dst.h && a.angle == b.angle && a.flip == b.flip);
}

// Screen pixels a draw may touch: its corners, widened for filtering and rounding.
template <typename QuadT>
SDL_Rect touched(const QuadT& quad) {
  Bounds b;
  b.add(quad);
  SDL_Rect r = b.covering();
  return {r.x - 2, r.y - 2, r.w + 4, r.h + 4};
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
  r->software_ = true;
  if (!r->finishSetUp(error)) return nullptr;
  return r;
}

std::unique_ptr<SdlRenderer> SdlRenderer::createWindow(const std::string& title, int width,
                                                       int height, bool software,
                                                       std::string& error) {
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
  if (software) {
    // Without this SDL would show the window's framebuffer through a GL texture, loading
    // the very GL driver the software renderer is chosen to avoid.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // The frame is drawn straight into the window's framebuffer, which keeps it between
    // frames: no second screen of pixels. Our own copies write it as ARGB, so it must be
    // laid out so (the alpha byte of an XRGB one is not shown).
    SDL_Surface* screen = SDL_GetWindowSurface(r->window_.get());
    if (screen && framebufferPaintable(*screen)) {
      r->renderer_.reset(SDL_CreateRenderer(r->window_.get(), -1, SDL_RENDERER_SOFTWARE));
      r->width_ = screen->w;
      r->height_ = screen->h;
    }
    if (r->renderer_) {
      r->software_ = true;
      r->presentsToSurface_ = true;
    } else {
      ENGINE_LOG_W(
          "renderer: no software framebuffer of 32-bit pixels for the window (%s); "
          "accelerated instead",
          screen ? SDL_GetPixelFormatName(screen->format->format) : SDL_GetError());
    }
  }
  if (!r->renderer_) {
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
    SDL_RendererInfo info;
    r->software_ = SDL_GetRendererInfo(r->renderer_.get(), &info) == 0 &&
                   (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  }
  if (!r->finishSetUp(error)) return nullptr;
  return r;
}

const char* SdlRenderer::rendererName() const {
  if (presentsToSurface_) return "software (window framebuffer)";
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer_.get(), &info) != 0) return "unknown";
  return info.name;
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
  stretched_.clear();
  stretchedBytes_ = 0;
  fullRedraw_ = true;
  damage_ = {0, 0, width_, height_};
  if (window_ && !presentsToSurface_) {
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
  if (presentsToSurface_) {
    SDL_Surface* screen = SDL_GetWindowSurface(window_.get());
    if (!screen) return false;
    w = screen->w;
    h = screen->h;
  } else if (SDL_GetRendererOutputSize(renderer_.get(), &w, &h) != 0) {
    return false;
  }
  if (w <= 0 || h <= 0) return false;
  fullRedraw_ = true;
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
  bool opaque = false;
  SDL_Texture* tex = upload(image, opaque);
  if (!tex) return nullptr;
  return std::make_shared<SdlTexture>(tex, image.width, image.height, alive_, this, nextSerial_++,
                                      opaque);
}

std::shared_ptr<Texture> SdlRenderer::createTextureLater(EncodedReader read, int width, int height,
                                                         std::string name) {
  if (width <= 0 || height <= 0 || !read) return nullptr;
  auto texture =
      std::make_shared<SdlTexture>(nullptr, width, height, alive_, this, nextSerial_++, false);
  texture->setEncoded(std::move(read), std::move(name));
  return texture;
}

void SdlRenderer::decode(const SdlTexture& texture) {
  // Drawing takes pictures as const; decoding changes only how this one is held, and every
  // texture is made non-const by this renderer.
  auto& pending = const_cast<SdlTexture&>(texture);
  std::vector<SdlTexture::Part> parts(1);
  parts[0].rect = {0, 0, pending.width(), pending.height()};
  decodeParts(pending, parts);
  pending.decoded(parts[0].texture, parts[0].opaque);
}

void SdlRenderer::decodeWantedParts(const SdlTexture& texture) {
  auto& pending = const_cast<SdlTexture&>(texture);  // as in decode()
  std::vector<SdlTexture::Part> parts;
  for (const SDL_Rect& rect : pending.takeWanted()) {
    SdlTexture::Part part;
    part.rect = rect;
    parts.push_back(part);
  }
  if (parts.empty()) return;
  decodeParts(pending, parts);
  for (const auto& part : parts) pending.addPart(part);
}

// One pass over the encoded picture fills the textures of every part; a PNG is decoded a
// row at a time, so only the parts' own pixels are ever held. What does not decode shows
// magenta (logged once).
void SdlRenderer::decodeParts(const SdlTexture& texture, std::vector<SdlTexture::Part>& parts) {
  SDL_Renderer* r = renderer_.get();
  for (auto& part : parts) {
    part.texture = SDL_CreateTexture(r, kFormat, pictureAccess(), part.rect.w, part.rect.h);
    part.opaque = true;
    part.serial = nextSerial_++;
    if (part.texture) {
      SDL_SetTextureBlendMode(part.texture, SDL_BLENDMODE_BLEND);
      SDL_SetTextureScaleMode(part.texture, SDL_ScaleModeLinear);
    } else {
      ENGINE_LOG_E("renderer: cannot make a %dx%d texture: %s", part.rect.w, part.rect.h,
                   SDL_GetError());
    }
  }
  std::vector<uint32_t> line;
  auto putRow = [&](int y, const uint8_t* rgba) {
    for (auto& part : parts) {
      if (!part.texture || y < part.rect.y || y >= part.rect.y + part.rect.h) continue;
      const uint8_t* from = rgba + static_cast<size_t>(part.rect.x) * 4;
      for (int i = 0; part.opaque && i < part.rect.w; ++i) part.opaque = from[i * 4 + 3] == 255;
      line.resize(static_cast<size_t>(part.rect.w));
      SDL_ConvertPixels(part.rect.w, 1, SDL_PIXELFORMAT_RGBA32, from, part.rect.w * 4, kFormat,
                        line.data(), part.rect.w * 4);
      SDL_Rect row{0, y - part.rect.y, part.rect.w, 1};
      SDL_UpdateTexture(part.texture, &row, line.data(), part.rect.w * 4);
    }
  };
  const std::string encoded = texture.readEncoded();
  std::string error;
  bool unsupported = false;
  bool sizeOk = true;
  bool ok =
      !encoded.empty() &&
      decodePngRows(
          encoded, [&](int w, int h) { sizeOk = w == texture.width() && h == texture.height(); },
          putRow, unsupported, error);
  if (encoded.empty()) {
    error = "cannot be read";
  } else if (ok && !sizeOk) {
    error = "its header and its pixels disagree on the size";
    ok = false;
  }
  if (!ok && unsupported) {
    // Kinds of PNG the row decoder leaves aside are decoded whole.
    PixelImage image;
    ok = decodeImage(encoded, image, error);
    if (ok && (image.width != texture.width() || image.height != texture.height())) {
      error = "its header and its pixels disagree on the size";
      ok = false;
    }
    if (ok) {
      for (int y = 0; y < image.height; ++y)
        putRow(y, reinterpret_cast<const uint8_t*>(image.rgba.data()) +
                      static_cast<size_t>(y) * image.width * 4);
    }
  }
  if (!ok) {
    ENGINE_LOG_E("picture \"%s\": %s; showing a placeholder", texture.name().c_str(),
                 error.c_str());
    std::vector<uint8_t> magenta(static_cast<size_t>(texture.width()) * 4);
    for (size_t i = 0; i < magenta.size(); i += 4) {
      magenta[i] = 255;
      magenta[i + 1] = 0;
      magenta[i + 2] = 255;
      magenta[i + 3] = 255;
    }
    for (auto& part : parts) part.opaque = true;
    for (int y = 0; y < texture.height(); ++y) putRow(y, magenta.data());
  }
  for (auto& part : parts) {
    // Nothing to draw with: a pixel, so the bytes are not decoded again every frame.
    if (!part.texture) part.texture = SDL_CreateTexture(r, kFormat, pictureAccess(), 1, 1);
  }
}

SDL_Texture* SdlRenderer::upload(const PixelImage& image, bool& opaque) {
  if (image.width <= 0 || image.height <= 0 ||
      image.rgba.size() != static_cast<size_t>(image.width) * image.height * 4) {
    ENGINE_LOG_E("renderer: picture of %dx%d has %zu bytes, not a picture", image.width,
                 image.height, image.rgba.size());
    return nullptr;
  }
  SDL_Texture* tex =
      SDL_CreateTexture(renderer_.get(), kFormat, pictureAccess(), image.width, image.height);
  if (!tex) {
    ENGINE_LOG_E("renderer: cannot make a %dx%d texture: %s", image.width, image.height,
                 SDL_GetError());
    return nullptr;
  }
  // Converted a band of rows at a time: a large picture is not held twice more in memory.
  constexpr int kBandRows = 64;
  std::vector<uint32_t> band(static_cast<size_t>(image.width) * kBandRows);
  opaque = true;
  for (int y0 = 0; y0 < image.height; y0 += kBandRows) {
    const int rows = std::min(kBandRows, image.height - y0);
    const char* from = image.rgba.data() + static_cast<size_t>(y0) * image.width * 4;
    for (size_t i = 3; opaque && i < static_cast<size_t>(rows) * image.width * 4; i += 4)
      opaque = static_cast<uint8_t>(from[i]) == 255;
    SDL_ConvertPixels(image.width, rows, SDL_PIXELFORMAT_RGBA32, from, image.width * 4, kFormat,
                      band.data(), image.width * 4);
    SDL_Rect area{0, y0, image.width, rows};
    SDL_UpdateTexture(tex, &area, band.data(), image.width * 4);
  }
  SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
  return tex;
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

void SdlRenderer::record(Op op) {
  if (op.kind == OpKind::Draw) {
    op.draw.touches = touched(op.draw.quad);
    if (recordNesting_ == 0) ++drawCount_;
  }
  ops_.push_back(std::move(op));
}

void SdlRenderer::runDraw(const Draw& draw) {
  if (recordingStencil()) {
    clips_.back().stencil.push_back(draw);
    return;
  }
  SDL_Rect clip = currentClip();
  if (empty(clip)) return;
  if (!SDL_HasIntersection(&clip, &damage_)) return;
  if (!SDL_HasIntersection(&clip, &draw.touches)) return;
  SDL_BlendMode blend = sdlBlend(draw.blend);
  // An opaque picture shown at full strength needs no blending: the copy is exact.
  if (draw.texture && draw.opaque && draw.blend == BlendMode::Normal && draw.color.a == 255)
    blend = SDL_BLENDMODE_NONE;
  execute(draw, blend);
}

void SdlRenderer::execute(const Draw& draw, SDL_BlendMode blend) {
  SDL_Renderer* r = renderer_.get();
  if (!draw.texture) {
    SDL_SetRenderDrawBlendMode(r, blend);
    SDL_RenderGeometry(r, nullptr, draw.quad.data(), 4, kQuadIndices, 6);
    return;
  }
  if (draw.copy) {
    if (software_ && SDL_GetRenderTarget(r) == frame_.get() && copyOnCpu(draw, blend)) return;
    SDL_Texture* texture = draw.texture;
    const SDL_Rect* src = &draw.src;
    SDL_Rect dst = landing(draw.dst);
    SDL_Rect whole{0, 0, dst.w, dst.h};
    const bool upright = draw.angle == 0 && draw.flip == SDL_FLIP_NONE;
    if (upright && software_ && (dst.w != draw.src.w || dst.h != draw.src.h)) {
      if (SDL_Texture* copy = stretchedCopy(draw, dst)) {
        texture = copy;
        src = &whole;
      }
    }
    SDL_SetTextureBlendMode(texture, blend);
    SDL_SetTextureColorMod(texture, draw.color.r, draw.color.g, draw.color.b);
    SDL_SetTextureAlphaMod(texture, draw.color.a);
    if (upright) {
      // The plain copy: SDL's turning path would copy the picture twice more first.
      SDL_RenderCopy(r, texture, src, &dst);
    } else {
      SDL_RenderCopyExF(r, texture, src, &draw.dst, draw.angle, nullptr, draw.flip);
    }
  } else {
    SDL_SetTextureBlendMode(draw.texture, blend);
    SDL_SetTextureColorMod(draw.texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(draw.texture, 255);
    SDL_RenderGeometry(r, draw.texture, draw.quad.data(), 4, kQuadIndices, 6);
  }
}

SDL_TextureAccess SdlRenderer::pictureAccess() const {
  // A software renderer's streaming texture is its pixels themselves, which our own copies
  // read; elsewhere pictures never change after upload.
  return software_ ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC;
}

namespace {

// A picture's pixels, read where the renderer keeps them, for as long as this lives.
class LockedPicture final {
 public:
  explicit LockedPicture(SDL_Texture* texture) {
    Uint32 format = 0;
    int access = 0, w = 0, h = 0;
    if (!texture || SDL_QueryTexture(texture, &format, &access, &w, &h) != 0 || format != kFormat ||
        access != SDL_TEXTUREACCESS_STREAMING)
      return;
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0) return;
    texture_ = texture;
    view_ = {static_cast<const uint32_t*>(pixels), pitch / 4, 0, 0, w, h};
  }
  ~LockedPicture() {
    if (texture_) SDL_UnlockTexture(texture_);
  }
  LockedPicture(const LockedPicture&) = delete;
  LockedPicture& operator=(const LockedPicture&) = delete;

  bool ok() const { return texture_ != nullptr; }
  const ConstArgbPixels& pixels() const { return view_; }

 private:
  SDL_Texture* texture_ = nullptr;
  ConstArgbPixels view_;
};

// `source` of a picture stretched over the whole of `into`, both pictures our copies read,
// by the stretch SDL's software renderer runs for a linear copy without blending.
bool stretchPicture(SDL_Texture* picture, SDL_Rect source, SDL_Texture* into) {
  LockedPicture from(picture);
  if (!from.ok()) return false;
  const ConstArgbPixels& pixels = from.pixels();
  // SDL copies only what lies inside the picture.
  const SDL_Rect whole{0, 0, pixels.w, pixels.h};
  if (!SDL_IntersectRect(&source, &whole, &source)) return false;
  int w = 0, h = 0;
  void* out = nullptr;
  int pitch = 0;
  if (SDL_QueryTexture(into, nullptr, nullptr, &w, &h) != 0 ||
      SDL_LockTexture(into, nullptr, &out, &pitch) != 0)
    return false;
  struct FreeSurface {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
  };
  std::unique_ptr<SDL_Surface, FreeSurface> src(SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<uint32_t*>(pixels.pixels), pixels.w, pixels.h, 32, pixels.pitch * 4, kFormat));
  std::unique_ptr<SDL_Surface, FreeSurface> dst(
      SDL_CreateRGBSurfaceWithFormatFrom(out, w, h, 32, pitch, kFormat));
  SDL_Rect all{0, 0, w, h};
  const bool ok = src && dst && SDL_SoftStretchLinear(src.get(), &source, dst.get(), &all) == 0;
  SDL_UnlockTexture(into);
  return ok;
}

PixelBlend pixelBlend(SDL_BlendMode blend) {
  if (blend == SDL_BLENDMODE_ADD) return PixelBlend::Add;
  if (blend == SDL_BLENDMODE_NONE) return PixelBlend::Replace;
  return PixelBlend::Blend;
}

// Degrees in [0, 360).
double wrapDegrees(double degrees) {
  double d = std::fmod(degrees, 360.0);
  return d < 0 ? d + 360.0 : d;
}

}  // namespace

// Copies on the software renderer, opaque ones as rows of memory (SDL's own copy loop is
// slower). False leaves the copy to SDL: a picture whose pixels cannot be read is SDL's.
bool SdlRenderer::copyOnCpu(const Draw& draw, SDL_BlendMode blend) {
  const Modulation mod{draw.color.r, draw.color.g, draw.color.b, draw.color.a};
  const double degrees = wrapDegrees(draw.angle);
  const bool halfTurn = std::fabs(degrees - 180.0) < 1e-3;
  bool mirrorX = (draw.flip & SDL_FLIP_HORIZONTAL) != 0;
  bool mirrorY = (draw.flip & SDL_FLIP_VERTICAL) != 0;
  const SDL_Rect clip = intersect(currentClip(), {0, 0, width_, height_});
  if (empty(clip)) return true;
  const PixelRect clipped{clip.x, clip.y, clip.w, clip.h};

  if (draw.angle == 0 || halfTurn) {
    // Whole pixels, as SDL lands an upright copy; a half turn is both mirrors.
    if (halfTurn) {
      mirrorX = !mirrorX;
      mirrorY = !mirrorY;
    }
    const SDL_Rect dst = landing(draw.dst);
    SDL_Texture* texture = draw.texture;
    PixelRect source{draw.src.x, draw.src.y, draw.src.w, draw.src.h};
    if (dst.w != draw.src.w || dst.h != draw.src.h) {
      texture = stretchedCopy(draw, dst);
      source = {0, 0, dst.w, dst.h};
    }
    LockedPicture picture(texture);
    if (!picture.ok()) return false;
    const SDL_Rect area = intersect(dst, clip);
    if (empty(area)) return true;
    paintFrame(area, [&](const ArgbPixels& frame) {
      blitUpright(picture.pixels(), source, frame, dst.x, dst.y, mirrorX, mirrorY, mod,
                  pixelBlend(blend), clipped);
    });
    return true;
  }

  // Turned copies land on a grid: the centre to a quarter of a pixel, the size to an eighth,
  // the angle to an eighth of a degree. Draws on one grid point are the same pixels, so a
  // small copy drawn twice is kept while it turns (sprites turning alike, or one going
  // round and round) and the next draws only blend it.
  const double cx = draw.dst.x + draw.dst.w / 2.0, cy = draw.dst.y + draw.dst.h / 2.0;
  if (!std::isfinite(cx) || !std::isfinite(cy) || std::fabs(cx) > 1e6 || std::fabs(cy) > 1e6)
    return true;
  int ix = static_cast<int>(std::floor(cx)), iy = static_cast<int>(std::floor(cy));
  TurnedKey key{draw.serial,
                draw.src.x,
                draw.src.y,
                draw.src.w,
                draw.src.h,
                static_cast<int>(std::lround(draw.dst.w * 8.0)),
                static_cast<int>(std::lround(draw.dst.h * 8.0)),
                static_cast<int>(std::lround(degrees * 8.0)) % 2880,
                (mirrorX ? 1 : 0) | (mirrorY ? 2 : 0),
                static_cast<int>(std::lround((cx - ix) * 4.0)),
                static_cast<int>(std::lround((cy - iy) * 4.0))};
  if (key.quarterX == 4) {
    ++ix;
    key.quarterX = 0;
  }
  if (key.quarterY == 4) {
    ++iy;
    key.quarterY = 0;
  }
  if (key.eighthsW <= 0 || key.eighthsH <= 0) return true;
  TurnedPlacement placement;  // about (ix, iy)
  placement.centreX = static_cast<float>(key.quarterX) / 4;
  placement.centreY = static_cast<float>(key.quarterY) / 4;
  placement.width = static_cast<float>(key.eighthsW) / 8;
  placement.height = static_cast<float>(key.eighthsH) / 8;
  placement.degrees = key.eighthDegrees / 8.0;
  placement.mirrorX = mirrorX;
  placement.mirrorY = mirrorY;
  const PixelRect box = turnedBounds(placement);
  const SDL_Rect area = intersect({ix + box.x, iy + box.y, box.w, box.h}, clip);
  if (empty(area)) return true;
  const PremultipliedPicture* picture = premultipliedCopy(draw);
  if (!picture) return false;
  const bool add = blend == SDL_BLENDMODE_ADD;
  if (const TurnedCopy* ready = turnedCopy(key, placement, *picture, box)) {
    const ConstArgbPixels pixels{ready->pixels.data(), box.w, 0, 0, box.w, box.h};
    paintFrame(area, [&](const ArgbPixels& frame) {
      blitPremultiplied(pixels, frame, ix + box.x, iy + box.y, mod, add, clipped);
    });
    return true;
  }
  paintFrame(area, [&](const ArgbPixels& frame) {
    ArgbPixels aboutCentre = frame;
    aboutCentre.x -= ix;
    aboutCentre.y -= iy;
    blitTurned(*picture, placement, aboutCentre, mod, pixelBlend(blend),
               {clipped.x - ix, clipped.y - iy, clipped.w, clipped.h});
  });
  return true;
}

bool SdlRenderer::TurnedKey::operator<(const TurnedKey& o) const {
  return std::tie(serial, sx, sy, sw, sh, eighthsW, eighthsH, eighthDegrees, mirrors, quarterX,
                  quarterY) < std::tie(o.serial, o.sx, o.sy, o.sw, o.sh, o.eighthsW, o.eighthsH,
                                       o.eighthDegrees, o.mirrors, o.quarterX, o.quarterY);
}

const SdlRenderer::TurnedCopy* SdlRenderer::turnedCopy(const TurnedKey& key,
                                                       const TurnedPlacement& placement,
                                                       const PremultipliedPicture& picture,
                                                       const PixelRect& box) {
  auto found = turned_.find(key);
  if (found != turned_.end()) {
    found->second.lastUsed = framesDrawn_;
    return &found->second;
  }
  if (static_cast<size_t>(box.w) * box.h > kTurnedCopyMaxPixels) return nullptr;
  // Kept from its second draw on: a copy at a new angle every frame is drawn straight.
  auto [seen, fresh] = turnedSeen_.emplace(key, framesDrawn_);
  if (fresh) {
    if (turnedSeen_.size() > kTurnedSeenMax) turnedSeen_.clear();
    return nullptr;
  }
  turnedSeen_.erase(seen);
  TurnedCopy copy;
  copy.pixels.assign(static_cast<size_t>(box.w) * box.h, 0);
  blitTurned(picture, placement, {copy.pixels.data(), box.w, box.x, box.y, box.w, box.h},
             Modulation{}, PixelBlend::Blend, box);
  copy.bytes = copy.pixels.size() * sizeof(uint32_t);
  copy.lastUsed = framesDrawn_;
  turnedBytes_ += copy.bytes;
  return &turned_.emplace(key, std::move(copy)).first->second;
}

void SdlRenderer::paintFrame(const SDL_Rect& area,
                             const std::function<void(const ArgbPixels&)>& paint) {
  SDL_Renderer* r = renderer_.get();
  SDL_RenderFlush(r);
  // Headless the frame is our own surface; a software window's is its framebuffer.
  SDL_Surface* target = surface_             ? surface_.get()
                        : presentsToSurface_ ? SDL_GetWindowSurface(window_.get())
                                             : nullptr;
  if (!frame_ && target) {
    if (target->w < area.x + area.w || target->h < area.y + area.h ||
        !framebufferPaintable(*target)) {
      fullRedraw_ = true;  // the window changed under us: the next frame is drawn whole
      return;
    }
    if (SDL_MUSTLOCK(target)) SDL_LockSurface(target);
    paint({static_cast<uint32_t*>(target->pixels), target->pitch / 4, 0, 0, target->w, target->h});
    if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
    return;
  }
  // The frame is one of SDL's textures: painted on a copy of the area, written back.
  std::vector<uint32_t> pixels = readRegion(area);
  paint({pixels.data(), area.w, area.x, area.y, area.w, area.h});
  SDL_UpdateTexture(frame_.get(), &area, pixels.data(), area.w * 4);
}

bool SdlRenderer::StretchKey::operator<(const StretchKey& o) const {
  return std::tie(serial, sx, sy, sw, sh, dw, dh) <
         std::tie(o.serial, o.sx, o.sy, o.sw, o.sh, o.dw, o.dh);
}

// The picture's rectangle stretched to `dst`'s size by the very stretch SDL's software
// renderer runs for such a copy (linear, without blending), so drawing it unstretched gives
// the same pixels. It is made straight in a picture our own copies can read: one copy only.
SDL_Texture* SdlRenderer::stretchedCopy(const Draw& draw, const SDL_Rect& dst) {
  if (dst.w <= 0 || dst.h <= 0 || dst.w > 8192 || dst.h > 8192) return nullptr;
  StretchKey key{draw.serial, draw.src.x, draw.src.y, draw.src.w, draw.src.h, dst.w, dst.h};
  auto found = stretched_.find(key);
  if (found == stretched_.end()) {
    std::unique_ptr<SDL_Texture, Deleters> copy(
        SDL_CreateTexture(renderer_.get(), kFormat, SDL_TEXTUREACCESS_STREAMING, dst.w, dst.h));
    if (!copy || !stretchPicture(draw.texture, draw.src, copy.get())) return nullptr;
    SDL_SetTextureScaleMode(copy.get(), SDL_ScaleModeLinear);
    Stretched entry;
    entry.bytes = static_cast<size_t>(dst.w) * dst.h * 4;
    entry.texture = std::move(copy);
    stretchedBytes_ += entry.bytes;
    found = stretched_.emplace(key, std::move(entry)).first;
  }
  found->second.lastUsed = framesDrawn_;
  return found->second.texture.get();
}

namespace {

// Copies kept for pictures not drawn for `keepFrames` drawn frames are let go, and all of
// them together stay under `budget` bytes (oldest first).
template <typename Map>
void forgetStale(Map& copies, size_t& bytes, uint64_t now, uint64_t keepFrames, size_t budget) {
  for (auto it = copies.begin(); it != copies.end();) {
    if (now - it->second.lastUsed > keepFrames) {
      bytes -= it->second.bytes;
      it = copies.erase(it);
    } else {
      ++it;
    }
  }
  while (bytes > budget && !copies.empty()) {
    auto oldest = copies.begin();
    for (auto it = copies.begin(); it != copies.end(); ++it)
      if (it->second.lastUsed < oldest->second.lastUsed) oldest = it;
    bytes -= oldest->second.bytes;
    copies.erase(oldest);
  }
}

}  // namespace

void SdlRenderer::forgetStaleCopies() {
  forgetStale(stretched_, stretchedBytes_, framesDrawn_, kStretchKeepFrames, kStretchBudgetBytes);
  forgetStale(premultiplied_, premultipliedBytes_, framesDrawn_, kStretchKeepFrames,
              kPremultipliedBudgetBytes);
  forgetStale(turned_, turnedBytes_, framesDrawn_, kStretchKeepFrames, kTurnedBudgetBytes);
}

bool SdlRenderer::PictureRectKey::operator<(const PictureRectKey& o) const {
  return std::tie(serial, x, y, w, h) < std::tie(o.serial, o.x, o.y, o.w, o.h);
}

const PremultipliedPicture* SdlRenderer::premultipliedCopy(const Draw& draw) {
  PictureRectKey key{draw.serial, draw.src.x, draw.src.y, draw.src.w, draw.src.h};
  auto found = premultiplied_.find(key);
  if (found == premultiplied_.end()) {
    LockedPicture picture(draw.texture);
    if (!picture.ok()) return nullptr;
    Premultiplied entry;
    entry.picture = premultiplied(picture.pixels(), {key.x, key.y, key.w, key.h});
    if (entry.picture.pixels.empty()) return nullptr;
    entry.bytes = entry.picture.pixels.size() * sizeof(uint32_t);
    premultipliedBytes_ += entry.bytes;
    found = premultiplied_.emplace(key, std::move(entry)).first;
  }
  found->second.lastUsed = framesDrawn_;
  return &found->second.picture;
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
  // Which texture holds the pixels: the picture's own, or the decoded part holding them.
  SDL_Texture* holder = tex->sdl();
  uint64_t serial = tex->serial();
  bool opaque = tex->opaque();
  Rect src = srcPixels;
  float w = static_cast<float>(tex->width()), h = static_cast<float>(tex->height());
  if (tex->inParts()) {
    const SDL_Rect needed{static_cast<int>(std::floor(srcPixels.minX())),
                          static_cast<int>(std::floor(srcPixels.minY())),
                          static_cast<int>(std::ceil(srcPixels.maxX())) -
                              static_cast<int>(std::floor(srcPixels.minX())),
                          static_cast<int>(std::ceil(srcPixels.maxY())) -
                              static_cast<int>(std::floor(srcPixels.minY()))};
    const SdlTexture::Part* part = tex->partFor(needed);
    if (!part) {
      const_cast<SdlTexture*>(tex)->wantPart(srcPixels);
      decodeWantedParts(*tex);
      part = tex->partFor(needed);
    }
    if (!part) return;
    holder = part->texture;
    serial = part->serial;
    opaque = part->opaque;
    src.origin.x -= static_cast<float>(part->rect.x);
    src.origin.y -= static_cast<float>(part->rect.y);
    w = static_cast<float>(part->rect.w);
    h = static_cast<float>(part->rect.h);
  } else if (tex->waitsForDecoding()) {
    decode(*tex);
    holder = tex->sdl();
    opaque = tex->opaque();
  }
  float u0 = src.minX() / w, u1 = src.maxX() / w;
  float v0 = src.minY() / h, v1 = src.maxY() / h;
  if (flipX) std::swap(u0, u1);
  if (flipY) std::swap(v0, v1);
  Draw draw;
  draw.texture = holder;
  draw.serial = serial;
  draw.opaque = opaque;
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
    draw.src = {static_cast<int>(std::lround(src.minX())),
                static_cast<int>(std::lround(src.minY())),
                static_cast<int>(std::lround(src.size.width)),
                static_cast<int>(std::lround(src.size.height))};
    draw.dst = {centre.x - dw / 2, centre.y - dh / 2, dw, dh};
    draw.angle = std::atan2(e1y, e1x) * 180.0 / M_PI;
    // A full turn leaves rounding noise: a picture turned by a thousandth of a degree is
    // upright to the last pixel.
    if (std::fabs(draw.angle) < 1e-3) draw.angle = 0;
    int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | ((flipY != mirrored) ? SDL_FLIP_VERTICAL : 0);
    draw.flip = static_cast<SDL_RendererFlip>(flip);
    if (draw.angle == 0 && draw.flip == SDL_FLIP_NONE) draw.dst = onDesignPoints(draw.dst, toWorld);
  }
  record({OpKind::Draw, draw});
}

// An upright picture its node scales (a button breathing) lands on whole design points where a
// design point spans more than one screen pixel: its corner and its size are cut down to the
// design points as the screen's pixels cut them on a screen of the design's size. It moves and
// grows a design point at a time, so it is redrawn (and stretched anew) as often on any screen as
// on that one, not once for every screen pixel. Pictures at their own scale land as they fall.
SDL_FRect SdlRenderer::onDesignPoints(const SDL_FRect& dst, const Affine& toWorld) const {
  const Affine& screen = worldToScreen_;
  const float perPoint = screen.a;
  if (!(perPoint > 1.0f) || screen.b != 0 || screen.c != 0 || screen.d != -perPoint) return dst;
  constexpr float kSameScale = 1e-4f;
  const float scaleX = std::hypot(toWorld.a, toWorld.b), scaleY = std::hypot(toWorld.c, toWorld.d);
  if (std::fabs(scaleX - 1) < kSameScale && std::fabs(scaleY - 1) < kSameScale) return dst;
  // Whole design points counted from where the screen shows the design's origin.
  auto corner = [perPoint](float at, float origin) {
    return origin + perPoint * std::floor((at - origin) / perPoint);
  };
  auto length = [perPoint](float pixels) { return perPoint * std::trunc(pixels / perPoint); };
  return {corner(dst.x, screen.tx), corner(dst.y, screen.ty), length(dst.w), length(dst.h)};
}

void SdlRenderer::fillRect(const Rect& local, const Affine& toWorld, Color4B color,
                           BlendMode blend) {
  Draw draw;
  draw.quad = makeQuad(local, toWorld, color, 0, 0, 0, 0);
  draw.blend = blend;
  draw.color = color;
  record({OpKind::Draw, draw});
}

SDL_Rect SdlRenderer::currentClip() const {
  for (auto it = clips_.rbegin(); it != clips_.rend(); ++it) {
    if (!it->recording) return it->rect;
  }
  return damage_;
}

void SdlRenderer::applyClip() {
  SDL_Rect r = currentClip();
  if (r.x == 0 && r.y == 0 && r.w == width_ && r.h == height_) {
    SDL_RenderSetClipRect(renderer_.get(), nullptr);
  } else {
    SDL_RenderSetClipRect(renderer_.get(), &r);
  }
}

void SdlRenderer::beginStencil(float alphaThreshold) {
  ++recordNesting_;
  Op op;
  op.kind = OpKind::BeginStencil;
  op.threshold = alphaThreshold;
  record(std::move(op));
}

void SdlRenderer::beginClipped(bool inverted) {
  if (recordNesting_ > 0) --recordNesting_;
  Op op;
  op.kind = OpKind::BeginClipped;
  op.inverted = inverted;
  record(std::move(op));
}

void SdlRenderer::endClip() {
  Op op;
  op.kind = OpKind::EndClip;
  record(std::move(op));
}

void SdlRenderer::runBeginStencil(float alphaThreshold) {
  if (recordingStencil()) {
    ++ignoredNesting_;
    return;
  }
  ClipLevel level;
  level.threshold = alphaThreshold;
  clips_.push_back(std::move(level));
}

void SdlRenderer::runBeginClipped(bool inverted) {
  if (ignoredNesting_ > 0) return;
  if (!recordingStencil()) {
    ENGINE_LOG_E("renderer: beginClipped without beginStencil");
    return;
  }
  ClipLevel& level = clips_.back();
  level.recording = false;
  level.inverted = inverted;
  // The level is no longer recording, so look beneath it for the clip in force.
  SDL_Rect parent = damage_;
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

void SdlRenderer::runEndClip() {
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
    if (software_) {
      const SDL_Rect area = level.rect;
      paintFrame(area, [&](const ArgbPixels& frame) {
        for (int row = 0; row < area.h; ++row)
          std::copy_n(after.data() + static_cast<size_t>(row) * area.w, area.w,
                      frame.pixels + static_cast<ptrdiff_t>(area.y + row - frame.y) * frame.pitch +
                          (area.x - frame.x));
      });
      applyClip();
      return;
    }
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
  ops_.clear();
  recordNesting_ = 0;
  drawCount_ = 0;
  clear_ = clear;
}

namespace {

// The pixels a draw puts on the screen: an upright copy lands exactly on its truncated
// rectangle; anything else is bounded by its corners, widened.
template <typename DrawT>
SDL_Rect reach(const DrawT& draw) {
  if (draw.texture && draw.copy && draw.angle == 0 && draw.flip == SDL_FLIP_NONE)
    return landing(draw.dst);
  return draw.touches;
}

long areaOf(const SDL_Rect& r) {
  return empty(r) ? 0 : static_cast<long>(r.w) * r.h;
}

// Changed rectangles merged where drawing their union costs little more than drawing each
// (two buttons breathing far apart are drawn apart; a picture's old and new places, together).
std::vector<SDL_Rect> mergeDamage(std::vector<SDL_Rect> rects) {
  constexpr long kSlackPixels = 4096;
  // Many changes at once (a swarm of sprites) are drawn as one rectangle.
  constexpr size_t kMostApart = 16;
  if (rects.size() > kMostApart) {
    SDL_Rect all{0, 0, 0, 0};
    for (const SDL_Rect& r : rects) all = unite(all, r);
    return {all};
  }
  bool merged = true;
  while (merged) {
    merged = false;
    for (size_t i = 0; i < rects.size() && !merged; ++i)
      for (size_t j = i + 1; j < rects.size() && !merged; ++j) {
        const SDL_Rect both = unite(rects[i], rects[j]);
        if (areaOf(both) <= areaOf(rects[i]) + areaOf(rects[j]) + kSlackPixels ||
            SDL_HasIntersection(&rects[i], &rects[j])) {
          rects[i] = both;
          rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(j));
          merged = true;
        }
      }
  }
  return rects;
}

}  // namespace

// Where this frame differs from `before`, the frame on screen: the whole screen unless the
// two are the same run of operations in which only some unclipped draws moved or changed;
// then the rectangles around those, apart from each other.
std::vector<SDL_Rect> SdlRenderer::damageSince(const std::vector<Op>& before) const {
  const SDL_Rect screen{0, 0, width_, height_};
  const std::vector<SDL_Rect> whole{screen};
  if (fullRedraw_ ||
      !sameColor({clear_.r, clear_.g, clear_.b, clear_.a},
                 {lastClear_.r, lastClear_.g, lastClear_.b, lastClear_.a}) ||
      before.size() != ops_.size())
    return whole;
  std::vector<SDL_Rect> damage;
  int stencilDepth = 0;
  for (size_t i = 0; i < ops_.size(); ++i) {
    const Op& now = ops_[i];
    const Op& then = before[i];
    if (now.kind != then.kind) return whole;
    switch (now.kind) {
      case OpKind::Draw:
        if (sameDraw(now.draw, then.draw)) break;
        // A changed stencil changes what a whole clip shows.
        if (stencilDepth > 0) return whole;
        for (const SDL_Rect& r : {reach(now.draw), reach(then.draw)}) {
          const SDL_Rect inside = intersect(r, screen);
          if (!empty(inside)) damage.push_back(inside);
        }
        break;
      case OpKind::BeginStencil:
        if (now.threshold != then.threshold) return whole;
        ++stencilDepth;
        break;
      case OpKind::BeginClipped:
        if (now.inverted != then.inverted) return whole;
        if (stencilDepth > 0) --stencilDepth;
        break;
      case OpKind::EndClip:
        break;
    }
  }
  return mergeDamage(std::move(damage));
}

void SdlRenderer::endFrame() {
  if (recordNesting_ > 0) {
    ENGINE_LOG_E("renderer: %d clips left open at the end of a frame", recordNesting_);
  }
  const std::vector<SDL_Rect> areas = damageSince(lastOps_);
  fullRedraw_ = false;
  lastClear_ = clear_;
  std::swap(lastOps_, ops_);
  ops_.clear();
  if (areas.empty()) return;
  ++framesDrawn_;
  redrawnBounds_ = {0, 0, 0, 0};
  redrawnPixels_ = 0;
  for (const SDL_Rect& area : areas) {
    redraw(area);
    present(area);
    redrawnBounds_ = unite(redrawnBounds_, area);
    redrawnPixels_ += areaOf(area);
  }
  forgetStaleCopies();
}

// Replays the frame on screen (lastOps_) inside `area`.
void SdlRenderer::redraw(const SDL_Rect& area) {
  damage_ = area;
  clips_.clear();
  ignoredNesting_ = 0;
  useFrameTarget();
  applyClip();
  SDL_Renderer* r = renderer_.get();
  // A first picture that is opaque, upright and covers the area replaces the clear.
  bool covered = false;
  if (!lastOps_.empty() && lastOps_.front().kind == OpKind::Draw) {
    const Draw& first = lastOps_.front().draw;
    SDL_Rect lands = landing(first.dst);
    SDL_Rect inside = intersect(lands, area);
    covered = first.texture && first.copy && first.opaque && first.angle == 0 &&
              first.flip == SDL_FLIP_NONE && first.blend == BlendMode::Normal &&
              first.color.a == 255 && sameRect(inside, area);
  }
  if (!covered) clearArea(area);
  for (const Op& op : lastOps_) {
    switch (op.kind) {
      case OpKind::Draw:
        runDraw(op.draw);
        break;
      case OpKind::BeginStencil:
        runBeginStencil(op.threshold);
        break;
      case OpKind::BeginClipped:
        runBeginClipped(op.inverted);
        break;
      case OpKind::EndClip:
        runEndClip();
        break;
    }
  }
  if (!clips_.empty()) {
    ENGINE_LOG_E("renderer: %zu clips left open at the end of a frame", clips_.size());
    clips_.clear();
    ignoredNesting_ = 0;
  }
  SDL_RenderSetClipRect(r, nullptr);
}

void SdlRenderer::clearArea(const SDL_Rect& area) {
  // SDL fills with stores that go around the cache, so every picture blended over the cleared
  // pixels next would read them back from memory: a frame we paint ourselves is filled here.
  if (!frame_ && (surface_ || presentsToSurface_)) {
    const SDL_Surface* target = surface_ ? surface_.get() : SDL_GetWindowSurface(window_.get());
    if (target && framebufferPaintable(*target)) {
      const uint32_t value = SDL_MapRGBA(target->format, clear_.r, clear_.g, clear_.b, clear_.a);
      paintFrame(area, [&](const ArgbPixels& frame) {
        for (int row = area.y; row < area.y + area.h; ++row) {
          uint32_t* line =
              frame.pixels + static_cast<std::ptrdiff_t>(row - frame.y) * frame.pitch - frame.x;
          std::fill_n(line + area.x, area.w, value);
        }
      });
      return;
    }
  }
  SDL_Renderer* r = renderer_.get();
  SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(r, clear_.r, clear_.g, clear_.b, clear_.a);
  SDL_RenderFillRect(r, &area);
}

void SdlRenderer::present(const SDL_Rect& area) {
  SDL_Renderer* r = renderer_.get();
  if (!window_) {
    SDL_RenderFlush(r);
    return;
  }
  if (presentsToSurface_) {
    // The frame is already in the framebuffer: only the rectangle drawn is shown again.
    SDL_RenderFlush(r);
    SDL_Surface* screen = SDL_GetWindowSurface(window_.get());
    if (!screen || screen->w != width_ || screen->h != height_) {
      fullRedraw_ = true;
      return;
    }
    SDL_Rect part = intersect(area, {0, 0, width_, height_});
    if (empty(part)) return;
    SDL_UpdateWindowSurfaceRects(window_.get(), &part, 1);
    return;
  }
  SDL_SetRenderTarget(r, nullptr);
  SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
  SDL_RenderClear(r);
  SDL_RenderCopy(r, frame_.get(), nullptr, nullptr);
  SDL_RenderPresent(r);
  useFrameTarget();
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
