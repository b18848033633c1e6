/*
 * Turns frame and design sizes into one uniform scale plus the offset and visible area that point
 * conversions rely on.
 */
#include "engine/core/ScreenLayout.h"

#include <algorithm>

namespace engine {

ScreenLayout computeScreenLayout(Size frame, Size design, ResolutionPolicy policy) {
  ScreenLayout out;
  out.frameSize = frame;
  out.designSize = design;
  // Leaves scale at 1, since a zero size would break the divisions here and in
  // screenTopDownToDesign().
  if (frame.width <= 0 || frame.height <= 0 || design.width <= 0 || design.height <= 0) {
    out.visibleSize = design;
    return out;
  }
  float sx = frame.width / design.width;
  float sy = frame.height / design.height;
  switch (policy) {
    case ResolutionPolicy::NoBorder: {
      // Frame 1920x1080 on design 960x640: scale 2, visible 960x540, origin (0, 50), offset (0,
      // -100).
      out.scale = std::max(sx, sy);
      out.visibleSize = {frame.width / out.scale, frame.height / out.scale};
      out.visibleOrigin = {(design.width - out.visibleSize.width) / 2,
                           (design.height - out.visibleSize.height) / 2};
      out.offset = {(frame.width - design.width * out.scale) / 2,
                    (frame.height - design.height * out.scale) / 2};
      break;
    }
    case ResolutionPolicy::FixedHeight: {
      out.scale = sy;
      // Frame 1000x500 with design height 250 gives scale 2 and width 500, whatever width was
      // requested.
      out.designSize = {frame.width / sy, design.height};
      out.visibleSize = out.designSize;
      break;
    }
  }
  return out;
}

}  // namespace engine
