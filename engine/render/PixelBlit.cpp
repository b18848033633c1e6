#include "engine/render/PixelBlit.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <type_traits>

// The pixel loops are built twice on x86-64, for AVX2 and for any processor; the first copy
// picks the one the machine runs. Both give the same pixels, and PLINKORA_PIXEL_LOOPS=plain
// in the environment holds a run to the plain ones, so a machine with AVX2 tests both.
#if defined(__x86_64__) && defined(__GNUC__)
#define PIXEL_LOOPS_AVX2 1
#define PIXEL_TARGET_AVX2 __attribute__((target("avx2")))
#endif

namespace engine {
namespace {

// Helpers of the pixel loops, built into each loop for its processor target.
#define PIXEL_INLINE __attribute__((always_inline)) inline

PixelRect intersect(const PixelRect& a, const PixelRect& b) {
  const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
  if (x1 <= x0 || y1 <= y0) return {0, 0, 0, 0};
  return {x0, y0, x1 - x0, y1 - y0};
}

template <typename PixelT>
PixelRect bounds(const PixelView<PixelT>& view) {
  return {view.x, view.y, view.w, view.h};
}

bool inside(const PixelRect& inner, const PixelRect& outer) {
  return inner.w > 0 && inner.h > 0 && inner.x >= outer.x && inner.y >= outer.y &&
         inner.x + inner.w <= outer.x + outer.w && inner.y + inner.h <= outer.y + outer.h;
}

// Four channels of one, two or four pixels in 16-bit lanes: the compiler makes vector code of
// these on every target (the four-pixel ones fill a whole AVX2 register).
using Lanes16 = uint16_t __attribute__((vector_size(32)));
using Bytes16 = uint8_t __attribute__((vector_size(16)));
using Lanes8 = uint16_t __attribute__((vector_size(16)));
using Bytes8 = uint8_t __attribute__((vector_size(8)));
using Lanes4 = uint16_t __attribute__((vector_size(8)));
using Bytes4 = uint8_t __attribute__((vector_size(4)));

// Two neighbouring pixels, one per half.
PIXEL_INLINE Lanes8 widenPair(const uint32_t* p) {
  Bytes8 bytes;
  std::memcpy(&bytes, p, sizeof bytes);
  return __builtin_convertvector(bytes, Lanes8);
}

// Four neighbouring pixels, one per quarter.
PIXEL_INLINE Lanes16 widenQuad(const uint32_t* p) {
  Bytes16 bytes;
  std::memcpy(&bytes, p, sizeof bytes);
  return __builtin_convertvector(bytes, Lanes16);
}

// The same four pixels the other way round, for a mirrored row.
PIXEL_INLINE Lanes16 widenQuadReversed(const uint32_t* p) {
  const Lanes16 q = widenQuad(p);
  return __builtin_shufflevector(q, q, 12, 13, 14, 15, 8, 9, 10, 11, 4, 5, 6, 7, 0, 1, 2, 3);
}

// Lanes of pixels alike, b, g, r, a in memory order.
template <typename V>
PIXEL_INLINE V laneColour(uint16_t b, uint16_t g, uint16_t r, uint16_t a) {
  V v{};
  for (unsigned i = 0; i < sizeof(V) / sizeof(uint16_t); i += 4) {
    v[i] = b;
    v[i + 1] = g;
    v[i + 2] = r;
    v[i + 3] = a;
  }
  return v;
}

// x / 255 rounded, for x up to 255 * 255.
template <typename V>
PIXEL_INLINE V divide255(V x) {
  x += 128;
  return (x + (x >> 8)) >> 8;
}

// x / 255 rounded down, for x up to 255 * 255: SDL's rounding.
template <typename V>
PIXEL_INLINE V divide255Down(V x) {
  return (x + 1 + (x >> 8)) >> 8;
}

PIXEL_INLINE void storePair(uint32_t* p, Lanes8 lanes) {
  const Bytes8 bytes = __builtin_convertvector(lanes, Bytes8);
  std::memcpy(p, &bytes, sizeof bytes);
}

PIXEL_INLINE void storeQuad(uint32_t* p, Lanes16 lanes) {
  const Bytes16 bytes = __builtin_convertvector(lanes, Bytes16);
  std::memcpy(p, &bytes, sizeof bytes);
}

// Each pixel's alpha in all four of its lanes; lanes are b, g, r, a in memory order.
PIXEL_INLINE Lanes8 alphaOf(Lanes8 pixels) {
  return __builtin_shufflevector(pixels, pixels, 3, 3, 3, 3, 7, 7, 7, 7);
}
PIXEL_INLINE Lanes16 alphaOf(Lanes16 pixels) {
  return __builtin_shufflevector(pixels, pixels, 3, 3, 3, 3, 7, 7, 7, 7, 11, 11, 11, 11, 15, 15, 15,
                                 15);
}

// The colour lanes of `pixels` with 255 in the alpha lanes.
template <typename V>
PIXEL_INLINE V colourWithOpaqueAlpha(V pixels) {
  return (pixels & laneColour<V>(0xffff, 0xffff, 0xffff, 0)) | laneColour<V>(0, 0, 0, 255);
}

// The alphas of four pixels, one a byte: 0xffffffff when all are opaque, 0 when all are clear.
PIXEL_INLINE uint32_t alphasOf(const uint32_t* p) {
  Bytes16 bytes;
  std::memcpy(&bytes, p, sizeof bytes);
  const Bytes4 alphas = __builtin_shufflevector(bytes, bytes, 3, 7, 11, 15);
  uint32_t packed;
  std::memcpy(&packed, &alphas, sizeof packed);
  return packed;
}

PIXEL_INLINE uint32_t channel(uint32_t pixel, int shift) {
  return (pixel >> shift) & 0xffu;
}

PIXEL_INLINE uint32_t pack(uint32_t a, uint32_t r, uint32_t g, uint32_t b) {
  return (a << 24) | (r << 16) | (g << 8) | b;
}

// SDL's blend of a picture neither faded nor tinted: exact at both ends of alpha, otherwise
// each term rounded down by a shift.
struct PlainBlend {
  // Four pixels all transparent keep the frame's, all opaque are copied: most of a sprite.
  static constexpr bool kKeepsClearCopiesOpaque = true;
  PIXEL_INLINE uint32_t operator()(uint32_t s, uint32_t d) const {
    const uint32_t a = s >> 24;
    if (a == 0) return d;
    if (a == 255) return s;
    const uint32_t rest = 255 - a;
    auto mix = [&](int shift, uint32_t from) {
      return ((from * a) >> 8) + ((channel(d, shift) * rest) >> 8);
    };
    return pack(mix(24, 255), mix(16, channel(s, 16)), mix(8, channel(s, 8)),
                mix(0, channel(s, 0)));
  }
  // The same for two or four pixels at once.
  template <typename V>
  PIXEL_INLINE V lanes(V s, V d) const {
    const V a = alphaOf(s);
    const V mixed = ((colourWithOpaqueAlpha(s) * a) >> 8) + ((d * (255 - a)) >> 8);
    const auto clear = reinterpret_cast<V>(a == 0);
    const auto full = reinterpret_cast<V>(a == 255);
    return (mixed & ~(clear | full)) | (d & clear) | (s & full);
  }
};

// SDL's blend of a faded or tinted picture, and its additive blend: the modulation, then
// the colour weighted by alpha, each product divided by 255 and rounded down.
template <PixelBlend kBlend>
struct ModulatedBlend {
  Modulation mod;
  bool tinted = (mod.r & mod.g & mod.b) != 255;

  PIXEL_INLINE uint32_t operator()(uint32_t s, uint32_t d) const {
    uint32_t sa = channel(s, 24), sr = channel(s, 16), sg = channel(s, 8), sb = channel(s, 0);
    if (tinted) {
      sr = sr * mod.r / 255;
      sg = sg * mod.g / 255;
      sb = sb * mod.b / 255;
    }
    if (mod.a != 255) sa = sa * mod.a / 255;
    if constexpr (kBlend == PixelBlend::Replace) {
      return pack(sa, sr, sg, sb);
    } else {
      if (sa < 255) {
        sr = sr * sa / 255;
        sg = sg * sa / 255;
        sb = sb * sa / 255;
      }
      const uint32_t da = channel(d, 24), dr = channel(d, 16), dg = channel(d, 8),
                     db = channel(d, 0);
      if constexpr (kBlend == PixelBlend::Add) {
        return pack(da, std::min(255u, sr + dr), std::min(255u, sg + dg), std::min(255u, sb + db));
      } else {
        const uint32_t rest = 255 - sa;
        return pack(sa + rest * da / 255, sr + rest * dr / 255, sg + rest * dg / 255,
                    sb + rest * db / 255);
      }
    }
  }
  // The blend for two or four pixels at once; a factor of 255 changes nothing, so no lane
  // needs a case of its own.
  template <typename V>
  PIXEL_INLINE V lanes(V s, V d) const requires(kBlend == PixelBlend::Blend) {
    s = divide255Down(s * laneColour<V>(mod.b, mod.g, mod.r, mod.a));
    const V a = alphaOf(s);
    s = divide255Down(s * colourWithOpaqueAlpha(a));
    return s + divide255Down(d * (255 - a));
  }
};

struct PlainReplace {
  PIXEL_INLINE uint32_t operator()(uint32_t s, uint32_t) const { return s; }
};

// A premultiplied pixel, modulated, over or added to the frame's: the last step of a turned
// copy, the same arithmetic blitTurned does on each sample.
struct PremultipliedOver {
  Modulation mod;
  bool add = false;
  bool tinted = (mod.r & mod.g & mod.b) != 255;
  bool faded = mod.a != 255;

  template <typename V>
  PIXEL_INLINE V lanes(V s, V d) const {
    if (tinted) s = divide255(s * laneColour<V>(mod.b, mod.g, mod.r, 255));
    if (faded) s = divide255(s * static_cast<uint16_t>(mod.a));
    if (add) {
      const V colour = laneColour<V>(0xffff, 0xffff, 0xffff, 0);
      V sum = (s & colour) + d;
      sum = sum > 255 ? laneColour<V>(255, 255, 255, 255) : sum;
      return (sum & colour) | (d & ~colour);
    }
    return s + divide255(d * (255 - alphaOf(s)));
  }
  PIXEL_INLINE uint32_t operator()(uint32_t s, uint32_t d) const {
    uint32_t two[2] = {s, s}, under[2] = {d, d};
    storePair(two, lanes(widenPair(two), widenPair(under)));
    return two[0];
  }
};

template <typename Kernel>
constexpr bool kHasLanes = requires(const Kernel& k, Lanes8 v) {
  k.lanes(v, v);
};

// One row of `count` pixels, `from` read forwards (or backwards from its last pixel when
// mirrored), blended into `into`: four pixels at a time where the kernel has lanes.
template <typename Kernel>
PIXEL_INLINE void copyRow(const uint32_t* from, uint32_t* into, int count, bool mirrored,
                          const Kernel& kernel) {
  if constexpr (std::is_same_v<Kernel, PlainReplace>) {
    if (!mirrored) {
      std::memcpy(into, from, static_cast<size_t>(count) * sizeof(uint32_t));
      return;
    }
  }
  int col = 0;
  if (mirrored) {
    if constexpr (kHasLanes<Kernel>) {
      for (; col + 3 < count; col += 4)
        storeQuad(into + col,
                  kernel.lanes(widenQuadReversed(from - col - 3), widenQuad(into + col)));
    }
    for (; col < count; ++col) into[col] = kernel(from[-col], into[col]);
    return;
  }
  if constexpr (requires { Kernel::kKeepsClearCopiesOpaque; }) {
    for (; col + 3 < count; col += 4) {
      const uint32_t* s = from + col;
      const uint32_t alphas = alphasOf(s);
      if (alphas == 0xffffffffu) {
        std::memcpy(into + col, s, 4 * sizeof(uint32_t));
      } else if (alphas != 0) {
        storeQuad(into + col, kernel.lanes(widenQuad(s), widenQuad(into + col)));
      }
    }
  }
  if constexpr (kHasLanes<Kernel>) {
    for (; col + 3 < count; col += 4)
      storeQuad(into + col, kernel.lanes(widenQuad(from + col), widenQuad(into + col)));
    for (; col + 1 < count; col += 2)
      storePair(into + col, kernel.lanes(widenPair(from + col), widenPair(into + col)));
  }
  for (; col < count; ++col) into[col] = kernel(from[col], into[col]);
}

template <typename Kernel>
PIXEL_INLINE void copyRows(const ConstArgbPixels& picture, const PixelRect& source,
                           const ArgbPixels& frame, int x, int y, bool mirrorX, bool mirrorY,
                           const PixelRect& area, const Kernel& kernel) {
  for (int row = area.y; row < area.y + area.h; ++row) {
    const int sy = mirrorY ? source.y + source.h - 1 - (row - y) : source.y + (row - y);
    const uint32_t* line =
        picture.pixels + static_cast<std::ptrdiff_t>(sy - picture.y) * picture.pitch - picture.x;
    uint32_t* into =
        frame.pixels + static_cast<std::ptrdiff_t>(row - frame.y) * frame.pitch - frame.x + area.x;
    // The picture's pixel shown at the area's first column.
    const int first = mirrorX ? source.x + source.w - 1 - (area.x - x) : source.x + (area.x - x);
    copyRow(line + first, into, area.w, mirrorX, kernel);
  }
}

// Two 8-bit lanes at a time (bits 0-7 and 16-23): the usual trick for per-channel blends.
constexpr uint32_t kLanes = 0x00ff00ffu;

// x * f / 255 for each lane, rounded, f in 0..255.
uint32_t scaleLanes(uint32_t lanes, uint32_t f) {
  uint32_t t = lanes * f + 0x00800080u;
  return ((t + ((t >> 8) & kLanes)) >> 8) & kLanes;
}

uint32_t premultiply(uint32_t pixel) {
  const uint32_t a = pixel >> 24;
  if (a == 255) return pixel;
  if (a == 0) return 0;
  return scaleLanes(pixel & kLanes, a) | (a << 24) | (scaleLanes((pixel >> 8) & 0xffu, a) << 8);
}

// The range of x where lo < f0 + step * x < hi, widened by a pixel, within [from, to).
void narrow(double f0, double step, double lo, double hi, int& from, int& to) {
  if (std::fabs(step) < 1e-12) {
    if (f0 <= lo || f0 >= hi) to = from;
    return;
  }
  double a = (lo - f0) / step, b = (hi - f0) / step;
  if (a > b) std::swap(a, b);
  from = std::max(from, static_cast<int>(std::floor(a)) - 1);
  to = std::min(to, static_cast<int>(std::ceil(b)) + 2);
}

}  // namespace

static PIXEL_INLINE void blitUprightLoops(const ConstArgbPixels& picture, PixelRect source,
                                          const ArgbPixels& frame, int x, int y, bool mirrorX,
                                          bool mirrorY, Modulation mod, PixelBlend blend,
                                          PixelRect clip) {
  if (!picture.pixels || !frame.pixels || !inside(source, bounds(picture))) return;
  const PixelRect area = intersect(intersect({x, y, source.w, source.h}, clip), bounds(frame));
  if (area.w <= 0) return;
  // Spelled out, not through a lambda: the loops must be built inside this function, for
  // each of its processor targets.
  switch (blend) {
    case PixelBlend::Replace:
      if (mod.none()) {
        copyRows(picture, source, frame, x, y, mirrorX, mirrorY, area, PlainReplace{});
      } else {
        copyRows(picture, source, frame, x, y, mirrorX, mirrorY, area,
                 ModulatedBlend<PixelBlend::Replace>{mod});
      }
      break;
    case PixelBlend::Blend:
      if (mod.none()) {
        copyRows(picture, source, frame, x, y, mirrorX, mirrorY, area, PlainBlend{});
      } else {
        copyRows(picture, source, frame, x, y, mirrorX, mirrorY, area,
                 ModulatedBlend<PixelBlend::Blend>{mod});
      }
      break;
    case PixelBlend::Add:
      copyRows(picture, source, frame, x, y, mirrorX, mirrorY, area,
               ModulatedBlend<PixelBlend::Add>{mod});
      break;
  }
}

PremultipliedPicture premultiplied(const ConstArgbPixels& picture, PixelRect source) {
  PremultipliedPicture out;
  if (!picture.pixels || !inside(source, bounds(picture))) return out;
  out.width = source.w;
  out.height = source.h;
  const int pitch = source.w + 2;
  out.pixels.assign(static_cast<size_t>(pitch) * (source.h + 2), 0);
  for (int y = 0; y < source.h; ++y) {
    const uint32_t* from = picture.pixels +
                           static_cast<std::ptrdiff_t>(source.y + y - picture.y) * picture.pitch +
                           (source.x - picture.x);
    uint32_t* into = out.pixels.data() + static_cast<size_t>(y + 1) * pitch + 1;
    for (int x = 0; x < source.w; ++x) into[x] = premultiply(from[x]);
  }
  return out;
}

PixelRect turnedBounds(const TurnedPlacement& placement) {
  if (!(placement.width > 0 && placement.height > 0) || !std::isfinite(placement.centreX) ||
      !std::isfinite(placement.centreY) || !std::isfinite(placement.degrees))
    return {};
  const double turn = placement.degrees * M_PI / 180.0;
  const double c = std::fabs(std::cos(turn)), s = std::fabs(std::sin(turn));
  const double hw = placement.width / 2.0, hh = placement.height / 2.0;
  const double reachX = c * hw + s * hh, reachY = s * hw + c * hh;
  const double cx = placement.centreX, cy = placement.centreY;
  if (reachX > 1e5 || reachY > 1e5 || std::fabs(cx) > 1e6 || std::fabs(cy) > 1e6) return {};
  const int x0 = static_cast<int>(std::floor(cx - reachX)) - 1;
  const int y0 = static_cast<int>(std::floor(cy - reachY)) - 1;
  const int x1 = static_cast<int>(std::ceil(cx + reachX)) + 1;
  const int y1 = static_cast<int>(std::ceil(cy + reachY)) + 1;
  return {x0, y0, x1 - x0, y1 - y0};
}

static PIXEL_INLINE void blitPremultipliedLoops(const ConstArgbPixels& picture,
                                                const ArgbPixels& frame, int x, int y,
                                                Modulation mod, bool add, PixelRect clip) {
  if (!picture.pixels || !frame.pixels) return;
  const PixelRect area = intersect(intersect({x, y, picture.w, picture.h}, clip), bounds(frame));
  if (area.w <= 0) return;
  copyRows(picture, bounds(picture), frame, x, y, false, false, area, PremultipliedOver{mod, add});
}

static PIXEL_INLINE void blitTurnedLoops(const PremultipliedPicture& picture,
                                         const TurnedPlacement& placement, const ArgbPixels& frame,
                                         Modulation mod, PixelBlend blend, PixelRect clip) {
  const int sw = picture.width, sh = picture.height;
  if (sw <= 0 || sh <= 0 || !frame.pixels ||
      picture.pixels.size() != static_cast<size_t>(sw + 2) * (sh + 2))
    return;
  // Texel positions are 16.16 fixed point.
  if (sw > 16384 || sh > 16384) return;
  if (!(placement.width > 0 && placement.height > 0) || !std::isfinite(placement.centreX) ||
      !std::isfinite(placement.centreY) || !std::isfinite(placement.degrees))
    return;
  const double turn = placement.degrees * M_PI / 180.0;
  const double c = std::cos(turn), s = std::sin(turn);
  const double hw = placement.width / 2.0, hh = placement.height / 2.0;
  const double cx = placement.centreX, cy = placement.centreY;
  const PixelRect box = turnedBounds(placement);
  const PixelRect area = intersect(intersect(box, clip), bounds(frame));
  if (area.w <= 0) return;

  // A screen point q maps back to the picture: turned back about the centre, then scaled
  // from the shown size to the picture's, mirrored; texel centres sit at half pixels, and
  // the transparent frame shifts everything by one.
  const double kx = sw / static_cast<double>(placement.width);
  const double ky = sh / static_cast<double>(placement.height);
  double ux = c * kx, uy = s * kx;   // d(u)/dx, d(u)/dy
  double vx = -s * ky, vy = c * ky;  // d(v)/dx, d(v)/dy
  double u0 = hw * kx - (ux * cx + uy * cy);
  double v0 = hh * ky - (vx * cx + vy * cy);
  if (placement.mirrorX) {
    ux = -ux;
    uy = -uy;
    u0 = sw - u0;
  }
  if (placement.mirrorY) {
    vx = -vx;
    vy = -vy;
    v0 = sh - v0;
  }
  u0 += 0.5;  // -0.5 for texel centres, +1 for the frame
  v0 += 0.5;

  constexpr double kOne = 65536.0;
  const int32_t stepU = static_cast<int32_t>(std::lround(ux * kOne));
  const int32_t stepV = static_cast<int32_t>(std::lround(vx * kOne));
  const int pitch = sw + 2;
  const uint32_t* texels = picture.pixels.data();
  const bool add = blend == PixelBlend::Add;
  const bool tinted = (mod.r & mod.g & mod.b) != 255;
  const bool faded = mod.a != 255;
  // The four texels sampled start at (tx, ty): inside the framed picture for tx in
  // 0..sw and ty in 0..sh.
  const auto lastX = static_cast<uint32_t>(sw), lastY = static_cast<uint32_t>(sh);
  for (int row = area.y; row < area.y + area.h; ++row) {
    const double qy = row + 0.5;
    const double uRow = u0 + uy * qy + ux * 0.5, vRow = v0 + vy * qy + vx * 0.5;
    // Only where some of the four texels sampled are the picture's.
    int from = area.x, to = area.x + area.w;
    narrow(uRow, ux, 0.0, sw + 1.0, from, to);
    narrow(vRow, vx, 0.0, sh + 1.0, from, to);
    from = std::max(from, area.x);
    to = std::min(to, area.x + area.w);
    if (to <= from) continue;
    // Stepped from the box's left edge, whatever the clip: a pixel samples the same texels
    // whichever part of the picture is drawn.
    int32_t u =
        static_cast<int32_t>(std::lround((uRow + ux * box.x) * kOne)) + (from - box.x) * stepU;
    int32_t v =
        static_cast<int32_t>(std::lround((vRow + vx * box.x) * kOne)) + (from - box.x) * stepV;
    uint32_t* into =
        frame.pixels + static_cast<std::ptrdiff_t>(row - frame.y) * frame.pitch - frame.x;
    for (int col = from; col < to; ++col, u += stepU, v += stepV) {
      const auto tx = static_cast<uint32_t>(u >> 16), ty = static_cast<uint32_t>(v >> 16);
      if (tx > lastX || ty > lastY) continue;  // negative ones wrap around
      const uint32_t* t = texels + ty * pitch + tx;
      const uint16_t fx = static_cast<uint16_t>((static_cast<uint32_t>(u) >> 8) & 0xffu);
      const uint16_t fy = static_cast<uint16_t>((static_cast<uint32_t>(v) >> 8) & 0xffu);
      const uint16_t gx = static_cast<uint16_t>(256 - fx), gy = static_cast<uint16_t>(256 - fy);
      // Across, for the row and the row below at once, then down.
      const Lanes8 wx{gx, gx, gx, gx, fx, fx, fx, fx};
      const Lanes8 top = widenPair(t) * wx, below = widenPair(t + pitch) * wx;
      const Lanes8 across = (__builtin_shufflevector(top, below, 0, 1, 2, 3, 8, 9, 10, 11) +
                             __builtin_shufflevector(top, below, 4, 5, 6, 7, 12, 13, 14, 15)) >>
                            8;
      const Lanes8 down = across * Lanes8{gy, gy, gy, gy, fy, fy, fy, fy};
      Lanes4 p = (__builtin_shufflevector(down, down, 0, 1, 2, 3) +
                  __builtin_shufflevector(down, down, 4, 5, 6, 7)) >>
                 8;             // b, g, r, a
      if (p[3] == 0) continue;  // nothing of the picture here
      if (tinted) p = divide255(p * Lanes4{mod.b, mod.g, mod.r, 255});
      if (faded) p = divide255(p * static_cast<uint16_t>(mod.a));
      Bytes4 under;
      std::memcpy(&under, &into[col], 4);
      const Lanes4 d = __builtin_convertvector(under, Lanes4);
      Lanes4 out;
      if (add) {
        out = p + d;
        out = out > 255 ? Lanes4{255, 255, 255, 255} : out;
        out[3] = d[3];
      } else {
        out = p + divide255(d * static_cast<uint16_t>(255 - p[3]));
      }
      const Bytes4 packed = __builtin_convertvector(out, Bytes4);
      std::memcpy(&into[col], &packed, 4);
    }
  }
}

// Each loop built for AVX2 and for any processor; the wrappers only give the inlined loops
// their target.
#ifdef PIXEL_LOOPS_AVX2
#define PIXEL_LOOP_VARIANTS(name, params, args)     \
  PIXEL_TARGET_AVX2 static void name##Avx2 params { \
    name##Loops args;                               \
  }                                                 \
  static void name##Plain params {                  \
    name##Loops args;                               \
  }
#else
#define PIXEL_LOOP_VARIANTS(name, params, args) \
  static void name##Plain params {              \
    name##Loops args;                           \
  }
#endif

PIXEL_LOOP_VARIANTS(blitUpright,
                    (const ConstArgbPixels& picture, PixelRect source, const ArgbPixels& frame,
                     int x, int y, bool mirrorX, bool mirrorY, Modulation mod, PixelBlend blend,
                     PixelRect clip),
                    (picture, source, frame, x, y, mirrorX, mirrorY, mod, blend, clip))
PIXEL_LOOP_VARIANTS(blitPremultiplied,
                    (const ConstArgbPixels& picture, const ArgbPixels& frame, int x, int y,
                     Modulation mod, bool add, PixelRect clip),
                    (picture, frame, x, y, mod, add, clip))
PIXEL_LOOP_VARIANTS(blitTurned,
                    (const PremultipliedPicture& picture, const TurnedPlacement& placement,
                     const ArgbPixels& frame, Modulation mod, PixelBlend blend, PixelRect clip),
                    (picture, placement, frame, mod, blend, clip))

bool pixelLoopsUseAvx2() {
#ifdef PIXEL_LOOPS_AVX2
  static const bool useAvx2 = [] {
    const char* forced = std::getenv("PLINKORA_PIXEL_LOOPS");
    if (forced && std::strcmp(forced, "plain") == 0) return false;
    return __builtin_cpu_supports("avx2") != 0;
  }();
  return useAvx2;
#else
  return false;
#endif
}

#ifdef PIXEL_LOOPS_AVX2
#define PIXEL_LOOP_CALL(name, args) (pixelLoopsUseAvx2() ? name##Avx2 args : name##Plain args)
#else
#define PIXEL_LOOP_CALL(name, args) name##Plain args
#endif

void blitUpright(const ConstArgbPixels& picture, PixelRect source, const ArgbPixels& frame, int x,
                 int y, bool mirrorX, bool mirrorY, Modulation mod, PixelBlend blend,
                 PixelRect clip) {
  PIXEL_LOOP_CALL(blitUpright, (picture, source, frame, x, y, mirrorX, mirrorY, mod, blend, clip));
}

void blitPremultiplied(const ConstArgbPixels& picture, const ArgbPixels& frame, int x, int y,
                       Modulation mod, bool add, PixelRect clip) {
  PIXEL_LOOP_CALL(blitPremultiplied, (picture, frame, x, y, mod, add, clip));
}

void blitTurned(const PremultipliedPicture& picture, const TurnedPlacement& placement,
                const ArgbPixels& frame, Modulation mod, PixelBlend blend, PixelRect clip) {
  PIXEL_LOOP_CALL(blitTurned, (picture, placement, frame, mod, blend, clip));
}

}  // namespace engine
