/*
 * Clips drawing by a stencil: stencilMask() marks the pixels that count, then composeClipped()
 * restores the earlier picture elsewhere.
 */
#include "engine/render/MaskComposite.h"

#include <algorithm>

namespace engine {

std::vector<uint8_t> stencilMask(const std::vector<uint32_t>& stencilPixels, float alphaThreshold) {
  std::vector<uint8_t> mask(stencilPixels.size());
  // Coverage mode: any alpha at all; otherwise strictly above the threshold.
  uint32_t limit = alphaThreshold >= 1.0f
                       ? 0u
                       : static_cast<uint32_t>(std::clamp(alphaThreshold, 0.0f, 1.0f) * 255.0f);
  for (size_t i = 0; i < stencilPixels.size(); ++i) {
    // A threshold of 0.5 gives limit 127, so alpha 128 counts and 127 does not.
    mask[i] = (stencilPixels[i] >> 24) > limit ? 1 : 0;
  }
  return mask;
}

void composeClipped(const std::vector<uint8_t>& mask, bool inverted,
                    const std::vector<uint32_t>& before, std::vector<uint32_t>& after) {
  // Pixels of `after` beyond the shortest input stay as drawn.
  size_t n = std::min({mask.size(), before.size(), after.size()});
  for (size_t i = 0; i < n; ++i) {
    bool inside = (mask[i] != 0) != inverted;
    if (!inside) after[i] = before[i];
  }
}

}  // namespace engine
