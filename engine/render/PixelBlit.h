#pragma once

#include <cstdint>
#include <vector>

namespace engine {

// Copying pictures into a frame on the CPU, for the software renderer's costly cases: SDL
// turns a picture by making two temporary copies of it first, and blends a faded or tinted
// one through a general per-pixel loop. Pixels are 32-bit ARGB (alpha in the top byte), as
// the renderer keeps them.

// A rectangle of whole pixels.
struct PixelRect {
  int x = 0, y = 0, w = 0, h = 0;
};

// Pixels of a frame or a picture. `origin` places the first pixel: a view of part of a
// frame keeps the frame's coordinates.
template <typename PixelT>
struct PixelView {
  PixelT* pixels = nullptr;
  int pitch = 0;  // in pixels
  int x = 0, y = 0, w = 0, h = 0;
};
using ArgbPixels = PixelView<uint32_t>;
using ConstArgbPixels = PixelView<const uint32_t>;

enum class PixelBlend : uint8_t {
  Replace,  // the picture's pixels, modulated, replace the frame's
  Blend,    // over the frame by the picture's alpha
  Add,      // added to the frame, weighted by the picture's alpha
};

// Colour and alpha the picture is multiplied by.
struct Modulation {
  uint8_t r = 255, g = 255, b = 255, a = 255;
  bool none() const { return (r & g & b & a) == 255; }
};

// `source` (in the picture's pixels) copied unscaled with its top-left corner at (x, y) of
// `frame`, mirrored as asked, only inside `clip`. The pixels are those SDL's software
// renderer gives for the same copy, rounding included, so both may draw the same screen.
void blitUpright(const ConstArgbPixels& picture, PixelRect source, const ArgbPixels& frame, int x,
                 int y, bool mirrorX, bool mirrorY, Modulation mod, PixelBlend blend,
                 PixelRect clip);

// A rectangle of a picture with each colour weighted by its alpha, framed by one
// transparent pixel: what a turned copy samples, made once for many frames.
struct PremultipliedPicture {
  std::vector<uint32_t> pixels;  // (width + 2) x (height + 2), the frame included
  int width = 0, height = 0;     // of the rectangle
};
PremultipliedPicture premultiplied(const ConstArgbPixels& picture, PixelRect source);

// Where a turned copy goes on the screen: the picture shown as a `width` x `height`
// rectangle centred on (centreX, centreY), mirrored inside it, then turned clockwise by
// `degrees` (the screen's y runs down).
struct TurnedPlacement {
  float centreX = 0, centreY = 0;
  float width = 0, height = 0;
  double degrees = 0;
  bool mirrorX = false, mirrorY = false;
};

// The pixels a turned copy may touch.
PixelRect turnedBounds(const TurnedPlacement& placement);

// A premultiplied picture (such as a turned copy drawn ahead on transparent pixels) with its
// top-left corner at (x, y), modulated, over the frame or added to it, only inside `clip`:
// the same pixels blitTurned gives when it draws straight on the frame.
void blitPremultiplied(const ConstArgbPixels& picture, const ArgbPixels& frame, int x, int y,
                       Modulation mod, bool add, PixelRect clip);

// A turned (and possibly stretched) copy sampled bilinearly, its edges smoothed against
// what lies beneath, only inside `clip`. Replace is drawn as Blend: a turned picture leaves
// corners of its box uncovered. A pixel shows the same whatever the clip.
void blitTurned(const PremultipliedPicture& picture, const TurnedPlacement& placement,
                const ArgbPixels& frame, Modulation mod, PixelBlend blend, PixelRect clip);

// Whether the loops above run their AVX2 build: on an x86-64 processor that has it, unless
// PLINKORA_PIXEL_LOOPS=plain in the environment holds the run to the build for any processor.
bool pixelLoopsUseAvx2();

}  // namespace engine
