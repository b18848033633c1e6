#include "engine/render/PixelBlit.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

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

uint32_t channel(uint32_t pixel, int shift) {
  return (pixel >> shift) & 0xffu;
}

uint32_t pack(uint32_t a, uint32_t r, uint32_t g, uint32_t b) {
  return (a << 24) | (r << 16) | (g << 8) | b;
}

// SDL's blend of a picture neither faded nor tinted: exact at both ends of alpha, otherwise
// each term rounded down by a shift.
struct PlainBlend {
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
};

// SDL's blend of a faded or tinted picture, and its additive blend: the modulation, then
// the colour weighted by alpha, each product divided by 255 and rounded down.
template <PixelBlend kBlend>
struct ModulatedBlend {
  Modulation mod;
  bool tinted = (mod.r & mod.g & mod.b) != 255;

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
};

struct PlainReplace {
  uint32_t operator()(uint32_t s, uint32_t) const { return s; }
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
      for (int col = area.x; col < area.x + area.w; ++col)
        into[col] = kernel(from[col + shift], into[col]);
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

uint32_t lerpLanes(uint32_t x, uint32_t y, uint32_t f) {
  return ((x * (256 - f) + y * f) >> 8) & kLanes;
}

// A premultiplied pixel over the frame's pixel; `rb` holds red and blue, `ag` alpha and
// green, each in lanes.
uint32_t compose(uint32_t rb, uint32_t ag, uint32_t d, const Modulation& mod, bool tinted,
                 bool add) {
  if (tinted) {
    const uint32_t r = (rb >> 16) * mod.r / 255, b = (rb & 0xffu) * mod.b / 255;
    const uint32_t g = (ag & 0xffu) * mod.g / 255;
    rb = (r << 16) | b;
    ag = (ag & 0x00ff0000u) | g;
  }
  if (mod.a != 255) {
    rb = scaleLanes(rb, mod.a);
    ag = scaleLanes(ag, mod.a);
  }
  if (add) {
    const uint32_t r = std::min(255u, (rb >> 16) + channel(d, 16));
    const uint32_t g = std::min(255u, (ag & 0xffu) + channel(d, 8));
    const uint32_t b = std::min(255u, (rb & 0xffu) + channel(d, 0));
    return (d & 0xff000000u) | (r << 16) | (g << 8) | b;
  }
  const uint32_t rest = 255 - (ag >> 16);
  return ((ag + scaleLanes((d >> 8) & kLanes, rest)) << 8) | (rb + scaleLanes(d & kLanes, rest));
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
  const double reachX = std::fabs(c) * hw + std::fabs(s) * hh;
  const double reachY = std::fabs(s) * hw + std::fabs(c) * hh;
  const double cx = placement.centreX, cy = placement.centreY;
  if (reachX > 1e5 || reachY > 1e5 || std::fabs(cx) > 1e6 || std::fabs(cy) > 1e6) return;
  const int x0 = static_cast<int>(std::floor(cx - reachX)) - 1;
  const int y0 = static_cast<int>(std::floor(cy - reachY)) - 1;
  const int x1 = static_cast<int>(std::ceil(cx + reachX)) + 1;
  const int y1 = static_cast<int>(std::ceil(cy + reachY)) + 1;
  const PixelRect area = intersect(intersect({x0, y0, x1 - x0, y1 - y0}, clip), bounds(frame));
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
    int32_t u = static_cast<int32_t>(std::lround((uRow + ux * from) * kOne));
    int32_t v = static_cast<int32_t>(std::lround((vRow + vx * from) * kOne));
    uint32_t* into =
        frame.pixels + static_cast<std::ptrdiff_t>(row - frame.y) * frame.pitch - frame.x;
    for (int col = from; col < to; ++col, u += stepU, v += stepV) {
      const auto tx = static_cast<uint32_t>(u >> 16), ty = static_cast<uint32_t>(v >> 16);
      if (tx > lastX || ty > lastY) continue;  // negative ones wrap around
      const uint32_t* t = texels + ty * pitch + tx;
      const uint32_t fx = (static_cast<uint32_t>(u) >> 8) & 0xffu;
      const uint32_t fy = (static_cast<uint32_t>(v) >> 8) & 0xffu;
      const uint32_t ag =
          lerpLanes(lerpLanes((t[0] >> 8) & kLanes, (t[1] >> 8) & kLanes, fx),
                    lerpLanes((t[pitch] >> 8) & kLanes, (t[pitch + 1] >> 8) & kLanes, fx), fy);
      if (ag < 0x00010000u) continue;  // nothing of the picture here
      const uint32_t rb = lerpLanes(lerpLanes(t[0] & kLanes, t[1] & kLanes, fx),
                                    lerpLanes(t[pitch] & kLanes, t[pitch + 1] & kLanes, fx), fy);
      into[col] = compose(rb, ag, into[col], mod, tinted, add);
    }
  }
}

}  // namespace engine
