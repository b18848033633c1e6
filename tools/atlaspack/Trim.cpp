/*
 * One pass over the alpha bytes finds the outermost columns and rows, then each axis is adjusted
 * for parity separately.
 */
#include "tools/atlaspack/Trim.h"

#include <algorithm>

namespace atlaspack {
namespace {

// Grows [lo, lo + len) by one pixel when its length differs in parity from full.
void matchParity(int& lo, int& len, int full) {
  if ((len % 2) == (full % 2)) return;
  if (lo + len < full) {
    ++len;
  } else {
    // The box touches the far edge, so it grows backwards. Unequal parity means len is below full,
    // hence lo is at least 1: with full 10, 7 and 3 become 6 and 4.
    --lo;
    ++len;
  }
}

}  // namespace

TrimRect trimTransparent(const unsigned char* rgba, int width, int height, int pitch) {
  int minX = width, minY = height, maxX = -1, maxY = -1;
  for (int y = 0; y < height; ++y) {
    const unsigned char* row = rgba + static_cast<long>(y) * pitch;
    for (int x = 0; x < width; ++x) {
      if (row[x * 4 + 3] != 0) {
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
      }
    }
  }
  TrimRect r;
  if (maxX < 0) {
    r = {width / 2, height / 2, 1, 1};
  } else {
    r = {minX, minY, maxX - minX + 1, maxY - minY + 1};
  }
  matchParity(r.x, r.w, width);
  matchParity(r.y, r.h, height);
  return r;
}

}  // namespace atlaspack
