#pragma once

namespace atlaspack {

struct TrimRect {
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;
};

// Bounding box of the pixels whose alpha is above zero in a tightly packed RGBA picture
// (pitch in bytes). The box keeps the parity of the source size, growing by one pixel where
// needed, so the offset between the trimmed and the original centre is a whole number.
// A fully transparent picture trims to one pixel at its centre.
TrimRect trimTransparent(const unsigned char* rgba, int width, int height, int pitch);

}  // namespace atlaspack
