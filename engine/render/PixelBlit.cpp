#include "engine/render/PixelBlit.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

namespace engine {
namespace {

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

// Four channels of one or two pixels in 16-bit lanes: the compiler makes vector code of
// these on every target.
using Lanes8 = uint16_t __attribute__((vector_size(16)));
using Bytes8 = uint8_t __attribute__((vector_size(8)));
using Lanes4 = uint16_t __attribute__((vector_size(8)));
using Bytes4 = uint8_t __attribute__((vector_size(4)));

// Two neighbouring pixels, one per half.
Lanes8 widenPair(const uint32_t* p) {
  Bytes8 bytes;
  std::memcpy(&bytes, p, sizeof bytes);
  return __builtin_convertvector(bytes, Lanes8);
}

// x / 255 rounded, for x up to 255 * 255.
template <typename V>
V divide255(V x) {
  x += 128;
  return (x + (x >> 8)) >> 8;
}

// x / 255 rounded down, for x up to 255 * 255: SDL's rounding.
Lanes8 divide255Down(Lanes8 x) {
  return (x + 1 + (x >> 8)) >> 8;
}

void storePair(uint32_t* p, Lanes8 lanes) {
  const Bytes8 bytes = __builtin_convertvector(lanes, Bytes8);
  std::memcpy(p, &bytes, sizeof bytes);
}

// Each pixel's alpha in all four of its lanes; lanes are b, g, r, a in memory order.
Lanes8 alphaOf(Lanes8 pair) {
  return __builtin_shufflevector(pair, pair, 3, 3, 3, 3, 7, 7, 7, 7);
}

// The colour lanes of `pair` with 255 in the alpha lanes.
Lanes8 colourWithOpaqueAlpha(Lanes8 pair) {
  constexpr Lanes8 kColour{0xffff, 0xffff, 0xffff, 0, 0xffff, 0xffff, 0xffff, 0};
  constexpr Lanes8 kOpaque{0, 0, 0, 255, 0, 0, 0, 255};
  return (pair & kColour) | kOpaque;
}

uint32_t channel(uint32_t pixel, int shift) {
  return (pixel >> shift) & 0xffu;
}

uint32_t pack(uint32_t a, uint32_t r, uint32_t g, uint32_t b) {
  return (a << 24) | (r << 16) | (g << 8) | b;
}

// SDL's blend of a picture neither faded nor tinted: exact at both ends of alpha, otherwise
// each term rounded down by a shift.
struct PlainBlend {
  // Four pixels all transparent keep the frame's, all opaque are copied: most of a sprite.
  static constexpr bool kKeepsClearCopiesOpaque = true;
  uint32_t operator()(uint32_t s, uint32_t d) const {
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
  // The same for two pixels at once.
  Lanes8 pair(Lanes8 s, Lanes8 d) const {
    const Lanes8 a = alphaOf(s);
    const Lanes8 mixed = ((colourWithOpaqueAlpha(s) * a) >> 8) + ((d * (255 - a)) >> 8);
    const auto clear = reinterpret_cast<Lanes8>(a == 0);
    const auto full = reinterpret_cast<Lanes8>(a == 255);
    return (mixed & ~(clear | full)) | (d & clear) | (s & full);
  }
};

// SDL's blend of a faded or tinted picture, and its additive blend: the modulation, then
// the colour weighted by alpha, each product divided by 255 and rounded down.
template <PixelBlend kBlend>
struct ModulatedBlend {
  Modulation mod;
  bool tinted = (mod.r & mod.g & mod.b) != 255;
  Lanes8 lanes{mod.b, mod.g, mod.r, mod.a, mod.b, mod.g, mod.r, mod.a};

  uint32_t operator()(uint32_t s, uint32_t d) const {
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
  // The blend for two pixels at once; a factor of 255 changes nothing, so no lane needs
  // a case of its own.
  Lanes8 pair(Lanes8 s, Lanes8 d) const requires(kBlend == PixelBlend::Blend) {
    s = divide255Down(s * lanes);
    const Lanes8 a = alphaOf(s);
    s = divide255Down(s * colourWithOpaqueAlpha(a));
    return s + divide255Down(d * (255 - a));
  }
};

struct PlainReplace {
  uint32_t operator()(uint32_t s, uint32_t) const { return s; }
};

// A premultiplied pixel, modulated, over or added to the frame's: the last step of a turned
// copy, the same arithmetic blitTurned does on each sample.
struct PremultipliedOver {
  Modulation mod;
  bool add = false;
  bool tinted = (mod.r & mod.g & mod.b) != 255;
  bool faded = mod.a != 255;

  Lanes8 pair(Lanes8 s, Lanes8 d) const {
    if (tinted) s = divide255(s * Lanes8{mod.b, mod.g, mod.r, 255, mod.b, mod.g, mod.r, 255});
    if (faded) s = divide255(s * static_cast<uint16_t>(mod.a));
    if (add) {
      constexpr Lanes8 kColour{0xffff, 0xffff, 0xffff, 0, 0xffff, 0xffff, 0xffff, 0};
      Lanes8 sum = (s & kColour) + d;
      sum = sum > 255 ? Lanes8{255, 255, 255, 255, 255, 255, 255, 255} : sum;
      return (sum & kColour) | (d & ~kColour);
    }
    return s + divide255(d * (255 - alphaOf(s)));
  }
  uint32_t operator()(uint32_t s, uint32_t d) const {
    uint32_t two[2] = {s, s}, under[2] = {d, d};
    storePair(two, pair(widenPair(two), widenPair(under)));
    return two[0];
  }
};

template <typename Kernel>
void copyRows(const ConstArgbPixels& picture, const PixelRect& source, const ArgbPixels& frame,
              int x, int y, bool mirrorX, bool mirrorY, const PixelRect& area, Kernel kernel) {
  for (int row = area.y; row < area.y + area.h; ++row) {
    const int sy = mirrorY ? source.y + source.h - 1 - (row - y) : source.y + (row - y);
    const uint32_t* from =
        picture.pixels + static_cast<std::ptrdiff_t>(sy - picture.y) * picture.pitch - picture.x;
    uint32_t* into =
        frame.pixels + static_cast<std::ptrdiff_t>(row - frame.y) * frame.pitch - frame.x;
    if (mirrorX) {
      const int last = source.x + source.w - 1 + x;
      for (int col = area.x; col < area.x + area.w; ++col)
        into[col] = kernel(from[last - col], into[col]);
    } else {
      const int shift = source.x - x;
      int col = area.x;
      if constexpr (requires { Kernel::kKeepsClearCopiesOpaque; }) {
        for (; col + 3 < area.x + area.w; col += 4) {
          const uint32_t* s = from + col + shift;
          if (((s[0] & s[1] & s[2] & s[3]) >> 24) == 0xffu) {
            std::memcpy(into + col, s, 4 * sizeof(uint32_t));
          } else if (((s[0] | s[1] | s[2] | s[3]) >> 24) != 0) {
            storePair(into + col, kernel.pair(widenPair(s), widenPair(into + col)));
            storePair(into + col + 2, kernel.pair(widenPair(s + 2), widenPair(into + col + 2)));
          }
        }
      }
      if constexpr (requires(Lanes8 v) { kernel.pair(v, v); }) {
        for (; col + 1 < area.x + area.w; col += 2)
          storePair(into + col, kernel.pair(widenPair(from + col + shift), widenPair(into + col)));
      }
      for (; col < area.x + area.w; ++col) into[col] = kernel(from[col + shift], into[col]);
    }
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

void blitUpright(const ConstArgbPixels& picture, PixelRect source, const ArgbPixels& frame, int x,
                 int y, bool mirrorX, bool mirrorY, Modulation mod, PixelBlend blend,
                 PixelRect clip) {
  if (!picture.pixels || !frame.pixels || !inside(source, bounds(picture))) return;
  const PixelRect area = intersect(intersect({x, y, source.w, source.h}, clip), bounds(frame));
  if (area.w <= 0) return;
  auto run = [&](auto kernel) {
    copyRows(picture, source, frame, x, y, mirrorX, mirrorY, area, kernel);
  };
  switch (blend) {
    case PixelBlend::Replace:
      if (mod.none()) {
        run(PlainReplace{});
      } else {
        run(ModulatedBlend<PixelBlend::Replace>{mod});
      }
      break;
    case PixelBlend::Blend:
      if (mod.none()) {
        run(PlainBlend{});
      } else {
        run(ModulatedBlend<PixelBlend::Blend>{mod});
      }
      break;
    case PixelBlend::Add:
      run(ModulatedBlend<PixelBlend::Add>{mod});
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

void blitPremultiplied(const ConstArgbPixels& picture, const ArgbPixels& frame, int x, int y,
                       Modulation mod, bool add, PixelRect clip) {
  if (!picture.pixels || !frame.pixels) return;
  const PixelRect area = intersect(intersect({x, y, picture.w, picture.h}, clip), bounds(frame));
  if (area.w <= 0) return;
  copyRows(picture, bounds(picture), frame, x, y, false, false, area, PremultipliedOver{mod, add});
}

void blitTurned(const PremultipliedPicture& picture, const TurnedPlacement& placement,
                const ArgbPixels& frame, Modulation mod, PixelBlend blend, PixelRect clip) {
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

}  // namespace engine
