#pragma once

#include "engine/base/Geometry.h"

namespace engine {

enum class ResolutionPolicy {
  // Uniform scale by the larger ratio, centred: the design surface covers the screen and
  // what overflows is cut equally on both sides.
  NoBorder,
  // Scale by screen height / design height; the design width becomes screen width / scale
  // (wider or narrower than asked), origin at the left edge.
  FixedHeight,
};

// How the design surface lies on the screen under a policy.
// screen pixel (from the lower-left) = design point * scale + offset.
struct ScreenLayout {
  Size frameSize;      // pixels
  Size designSize;     // points, after the policy (fixed height may change the width)
  Size visibleSize;    // points of the design surface that are on screen
  Vec2 visibleOrigin;  // lower-left visible design point
  float scale = 1;     // pixels per design point (both axes)
  Vec2 offset;         // pixels

  Vec2 designToScreen(Vec2 p) const { return {p.x * scale + offset.x, p.y * scale + offset.y}; }
  // `pixel` with y measured from the top of the screen, as windows report it.
  Vec2 screenTopDownToDesign(Vec2 pixel) const {
    return {(pixel.x - offset.x) / scale, (frameSize.height - pixel.y - offset.y) / scale};
  }
};

ScreenLayout computeScreenLayout(Size frameSize, Size requestedDesign, ResolutionPolicy policy);

}  // namespace engine
