#pragma once

#include <cstdint>
#include <vector>

namespace engine {

// CPU side of general stencil clipping, on pixels in SDL's ARGB8888 layout.

// Which pixels of a rendered stencil count: alpha above the threshold (0..1), or, with a
// threshold of 1 or more, every pixel the stencil touched at all.
std::vector<uint8_t> stencilMask(const std::vector<uint32_t>& stencilPixels, float alphaThreshold);

// Keeps `after` where the mask counts (outside it when inverted) and `before` elsewhere;
// the result lands in `after`.
void composeClipped(const std::vector<uint8_t>& mask, bool inverted,
                    const std::vector<uint32_t>& before, std::vector<uint32_t>& after);

}  // namespace engine
