#pragma once

#include <SDL.h>

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/PixelBlit.h"
#include "engine/render/Renderer.h"
#include "engine/render/SdlTexture.h"

namespace engine {

// The Renderer on SDL_Renderer, shared by both backends:
// - window: a resizable window, either on the accelerated renderer (drawing into a frame
//   target copied to the screen) or on SDL's software renderer drawing straight into the
//   window's own framebuffer, which holds the frame between frames; which one is chosen by
//   the caller (see WindowRenderer);
// - headless: SDL's software renderer drawing into an off-screen surface of the simulated
//   screen size (needs no video device at all).
// Either way the last frame stays where it was drawn, so it can be read back at any time.
//
// Drawing only what changed: the draws of a frame are recorded, not run, and compared at
// endFrame with the previous frame's. A frame equal to the last one draws and presents
// nothing (the frame target still holds it, so a screenshot shows the current frame);
// one where only some draws changed redraws just the rectangle they covered before and
// after, clipped, and presents that rectangle. Pictures whose every pixel is opaque are
// copied without blending, and a frame whose first draw is such a picture covering what
// is redrawn is not cleared first. On the software renderer a stretched picture is
// stretched once into a cached copy of its size on the screen, so partial redraws match
// whole ones and a picture at rest is not stretched again every frame; pictures blended,
// turned, mirrored, faded, tinted or added are copied by our own loops (PixelBlit), which
// give the pixels SDL's copy gives where nothing is turned, four pixels at a time (in AVX2 lanes
// where the processor has them), and avoid the temporary copies SDL makes to turn a picture.
// Where a design point spans more than one screen pixel, an upright picture its node scales
// lands on whole design points (see onDesignPoints), so a breathing button is redrawn and
// stretched as often on a large screen as on one of the design's size.
//
// Clipping: a stencil that is one axis-aligned rectangle becomes a clip rectangle; any
// other stencil (a picture's alpha, a rotated shape, inverted) is rendered into a mask
// target, read back and thresholded, and the clipped drawing is composited against the
// pixels underneath on the CPU. Slow but exact on every backend, nested clips included.
class SdlRenderer final : public Renderer {
 public:
  static std::unique_ptr<SdlRenderer> createHeadless(int width, int height, std::string& error);
  // Fails (null, with a reason) when no video device can be opened.
  // `software`: SDL's software renderer, presenting into the window's framebuffer without
  // any GL; otherwise the accelerated renderer (software when none can be made).
  static std::unique_ptr<SdlRenderer> createWindow(const std::string& title, int width, int height,
                                                   bool software, std::string& error);
  ~SdlRenderer() override;
  SdlRenderer(const SdlRenderer&) = delete;
  SdlRenderer& operator=(const SdlRenderer&) = delete;

  bool headless() const { return window_ == nullptr; }
  SDL_Window* window() const { return window_.get(); }
  // Screen size in pixels.
  int screenWidth() const { return width_; }
  int screenHeight() const { return height_; }
  // Re-reads the window's pixel size after a resize; true when it changed.
  bool updateScreenSize();

  // Design points (y up) to screen pixels (y down from the top row); set from the
  // resolution policy whenever it or the screen size changes.
  void setWorldToScreen(const Affine& m) { worldToScreen_ = m; }
  const Affine& worldToScreen() const { return worldToScreen_; }

  // Quads submitted since the last beginFrame.
  long drawCount() const { return drawCount_; }
  // Frames that drew anything (a frame equal to the one before draws nothing).
  uint64_t framesDrawn() const { return framesDrawn_; }
  // What the last drawn frame redrew, in screen pixels (the whole screen or less): the
  // rectangle around it, and how many pixels it redrew (less where it drew apart places).
  SDL_Rect lastRedrawn() const { return redrawnBounds_; }
  long lastRedrawnPixels() const { return redrawnPixels_; }
  // The next frame is drawn whole, whatever changed (the window's pixels were lost).
  void invalidate() { fullRedraw_ = true; }
  // Whether drawing runs on SDL's software renderer (headless, or a software window).
  bool software() const { return software_; }
  const char* rendererName() const;

  std::shared_ptr<Texture> createTexture(const PixelImage& image) override;
  // Decoded on the first draw.
  std::shared_ptr<Texture> createTextureLater(EncodedReader read, int width, int height,
                                              std::string name) override;
  void drawTexture(const Texture& texture, const Rect& srcPixels, Size size, const Affine& toWorld,
                   Color4B modulate, BlendMode blend, bool flipX = false,
                   bool flipY = false) override;
  void fillRect(const Rect& local, const Affine& toWorld, Color4B color,
                BlendMode blend = BlendMode::Normal) override;
  void beginStencil(float alphaThreshold) override;
  void beginClipped(bool inverted) override;
  void endClip() override;
  void beginFrame(Color4B clear) override;
  void endFrame() override;
  PixelImage readPixels() override;

 private:
  using Quad = std::array<SDL_Vertex, 4>;
  // One quad. Upright pictures are copied (RenderCopy, or RenderCopyEx when turned or
  // mirrored: exact texel mapping on every backend); sheared ones, and solid shapes, go
  // through RenderGeometry.
  struct Draw {
    SDL_Texture* texture = nullptr;  // null: a solid shape
    uint64_t serial = 0;             // which picture: addresses are reused, serials are not
    bool opaque = false;             // every pixel of the picture has alpha 255
    Quad quad{};                     // screen corners; always set
    SDL_Rect touches{0, 0, 0, 0};    // the pixels it may touch, from the corners
    BlendMode blend = BlendMode::Normal;
    bool copy = false;
    SDL_Rect src{0, 0, 0, 0};
    SDL_FRect dst{0, 0, 0, 0};
    double angle = 0;
    SDL_RendererFlip flip = SDL_FLIP_NONE;
    Color4B color;
  };
  enum class OpKind : uint8_t { Draw, BeginStencil, BeginClipped, EndClip };
  struct Op {
    OpKind kind = OpKind::Draw;
    Draw draw;
    float threshold = 1;
    bool inverted = false;
  };
  struct ClipLevel {
    bool recording = true;  // between beginStencil and beginClipped
    float threshold = 1;
    std::vector<Draw> stencil;
    bool masked = false;  // composited on the CPU at endClip
    bool inverted = false;
    SDL_Rect rect{0, 0, 0, 0};  // clip rectangle in force inside this level
    std::vector<uint8_t> mask;
    std::vector<uint32_t> before;
  };
  struct Deleters {
    void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
    void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
    void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
  };
  // A picture stretched once to the size it is shown at.
  struct Stretched {
    std::unique_ptr<SDL_Texture, Deleters> texture;
    uint64_t lastUsed = 0;  // in drawn frames
    size_t bytes = 0;
  };
  struct StretchKey {
    uint64_t serial;
    int sx, sy, sw, sh, dw, dh;
    bool operator<(const StretchKey& o) const;
  };
  // A turned picture's rectangle premultiplied once, for the frames it keeps turning.
  struct Premultiplied {
    PremultipliedPicture picture;
    uint64_t lastUsed = 0;  // in drawn frames
    size_t bytes = 0;
  };
  struct PictureRectKey {
    uint64_t serial;
    int x, y, w, h;
    bool operator<(const PictureRectKey& o) const;
  };
  // A small turned copy drawn ahead on transparent pixels, premultiplied, for the next draws
  // on the same grid point (see copyOnCpu).
  struct TurnedCopy {
    std::vector<uint32_t> pixels;  // the placement's box, relative to its whole-pixel centre
    uint64_t lastUsed = 0;
    size_t bytes = 0;
  };
  struct TurnedKey {
    uint64_t serial;
    int sx, sy, sw, sh;  // the picture's rectangle
    int eighthsW, eighthsH, eighthDegrees, mirrors, quarterX, quarterY;
    bool operator<(const TurnedKey& o) const;
  };

  SdlRenderer() = default;
  // A texture of the picture's pixels; `opaque` tells whether every alpha is 255.
  SDL_Texture* upload(const PixelImage& image, bool& opaque);
  void decode(const SdlTexture& texture);
  void decodeWantedParts(const SdlTexture& texture);
  void decodeParts(const SdlTexture& texture, std::vector<SdlTexture::Part>& parts);
  bool finishSetUp(std::string& error);
  bool makeFrameTargets(std::string& error);
  Quad makeQuad(const Rect& local, const Affine& toWorld, Color4B color, float u0, float v0,
                float u1, float v1) const;
  SDL_FRect onDesignPoints(const SDL_FRect& dst, const Affine& toWorld) const;
  void record(Op op);
  bool recordingStencil() const;
  // Replaying the recorded frame.
  std::vector<SDL_Rect> damageSince(const std::vector<Op>& before) const;
  void redraw(const SDL_Rect& area);
  void runDraw(const Draw& draw);
  void runBeginStencil(float alphaThreshold);
  void runBeginClipped(bool inverted);
  void runEndClip();
  void execute(const Draw& draw, SDL_BlendMode blend);
  bool copyOnCpu(const Draw& draw, SDL_BlendMode blend);
  // Runs `paint` on the frame's pixels of `area` (inside the screen).
  void paintFrame(const SDL_Rect& area, const std::function<void(const ArgbPixels&)>& paint);
  SDL_TextureAccess pictureAccess() const;
  SDL_Texture* stretchedCopy(const Draw& draw, const SDL_Rect& dst);
  const PremultipliedPicture* premultipliedCopy(const Draw& draw);
  const TurnedCopy* turnedCopy(const TurnedKey& key, const TurnedPlacement& placement,
                               const PremultipliedPicture& picture, const PixelRect& box);
  void forgetStaleCopies();
  SDL_Rect currentClip() const;
  void applyClip();
  std::vector<uint32_t> readRegion(const SDL_Rect& rect);
  bool renderMask(ClipLevel& level, const SDL_Rect& region);
  void useFrameTarget();
  // Fills `area` with the clear colour.
  void clearArea(const SDL_Rect& area);
  void present(const SDL_Rect& area);

  // Declared in the order they must be torn down last-to-first.
  std::unique_ptr<SDL_Window, Deleters> window_;
  std::unique_ptr<SDL_Surface, Deleters> surface_;  // headless screen
  std::unique_ptr<SDL_Renderer, Deleters> renderer_;
  std::unique_ptr<SDL_Texture, Deleters> frame_;    // accelerated window only
  std::unique_ptr<SDL_Texture, Deleters> mask_;     // stencil target
  std::unique_ptr<SDL_Texture, Deleters> scratch_;  // composite upload, accelerated only
  std::map<StretchKey, Stretched> stretched_;
  size_t stretchedBytes_ = 0;
  std::map<PictureRectKey, Premultiplied> premultiplied_;
  size_t premultipliedBytes_ = 0;
  std::map<TurnedKey, TurnedCopy> turned_;
  size_t turnedBytes_ = 0;
  std::map<TurnedKey, uint64_t> turnedSeen_;  // drawn once, not kept yet
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
  int width_ = 0;
  int height_ = 0;
  bool software_ = false;
  bool presentsToSurface_ = false;  // a software window: present into the window's framebuffer
  Affine worldToScreen_;
  std::vector<ClipLevel> clips_;
  int ignoredNesting_ = 0;   // clips begun while a stencil records: drawn unclipped
  int recordNesting_ = 0;    // the same while recording
  std::vector<Op> ops_;      // this frame, as recorded
  std::vector<Op> lastOps_;  // the frame on screen
  Color4B clear_{0, 0, 0, 255};
  Color4B lastClear_{0, 0, 0, 255};
  bool fullRedraw_ = true;
  SDL_Rect damage_{0, 0, 0, 0};  // being redrawn
  SDL_Rect redrawnBounds_{0, 0, 0, 0};
  long redrawnPixels_ = 0;
  long drawCount_ = 0;
  uint64_t framesDrawn_ = 0;
  bool warnedForeignTexture_ = false;
  uint64_t nextSerial_ = 1;
};

}  // namespace engine
