#pragma once

#include <SDL.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

class SdlTexture;

// The Renderer on SDL_Renderer, shared by both backends:
// - window: a resizable window, accelerated where available, software otherwise;
// - headless: SDL's software renderer drawing into an off-screen surface of the simulated
//   screen size (needs no video device at all).
// Each frame is drawn into a frame target so it can be read back at any time; the window
// copies it to the screen at endFrame.
//
// Clipping: a stencil that is one axis-aligned rectangle becomes a clip rectangle; any
// other stencil (a picture's alpha, a rotated shape, inverted) is rendered into a mask
// target, read back and thresholded, and the clipped drawing is composited against the
// pixels underneath on the CPU. Slow but exact on every backend, nested clips included.
class SdlRenderer final : public Renderer {
 public:
  static std::unique_ptr<SdlRenderer> createHeadless(int width, int height, std::string& error);
  // Fails (null, with a reason) when no video device can be opened.
  static std::unique_ptr<SdlRenderer> createWindow(const std::string& title, int width, int height,
                                                   std::string& error);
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

  std::shared_ptr<Texture> createTexture(const PixelImage& image) override;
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
  // One quad. Pictures whose transform is a rotation and scale are drawn with
  // RenderCopyEx (exact texel mapping on every backend); sheared ones, and solid shapes,
  // with RenderGeometry.
  struct Draw {
    SDL_Texture* texture = nullptr;  // null: a solid shape
    Quad quad{};                     // screen corners; always set
    BlendMode blend = BlendMode::Normal;
    bool copy = false;
    SDL_Rect src{0, 0, 0, 0};
    SDL_FRect dst{0, 0, 0, 0};
    double angle = 0;
    SDL_RendererFlip flip = SDL_FLIP_NONE;
    Color4B color;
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

  SdlRenderer() = default;
  bool finishSetUp(std::string& error);
  bool makeFrameTargets(std::string& error);
  Quad makeQuad(const Rect& local, const Affine& toWorld, Color4B color, float u0, float v0,
                float u1, float v1) const;
  void submit(const Draw& draw);
  void execute(const Draw& draw, SDL_BlendMode blend);
  bool recordingStencil() const;
  SDL_Rect currentClip() const;
  void applyClip();
  std::vector<uint32_t> readRegion(const SDL_Rect& rect);
  bool renderMask(ClipLevel& level, const SDL_Rect& region);
  void useFrameTarget();

  // Declared in the order they must be torn down last-to-first.
  std::unique_ptr<SDL_Window, Deleters> window_;
  std::unique_ptr<SDL_Surface, Deleters> surface_;
  std::unique_ptr<SDL_Renderer, Deleters> renderer_;
  std::unique_ptr<SDL_Texture, Deleters> frame_;    // window only
  std::unique_ptr<SDL_Texture, Deleters> mask_;     // stencil target
  std::unique_ptr<SDL_Texture, Deleters> scratch_;  // composite upload
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
  int width_ = 0;
  int height_ = 0;
  Affine worldToScreen_;
  std::vector<ClipLevel> clips_;
  int ignoredNesting_ = 0;  // clips begun while a stencil records: drawn unclipped
  long drawCount_ = 0;
  bool warnedForeignTexture_ = false;
};

}  // namespace engine
