#pragma once

#include <optional>
#include <vector>

namespace atlaspack {

struct PackSize {
  int w = 0;
  int h = 0;
};

struct PackPlace {
  int x = 0;
  int y = 0;
};

struct PackResult {
  int width = 0;
  int height = 0;
  std::vector<PackPlace> places;  // same order as the input sizes
};

// Places rectangles on shelves (tallest first) inside a fixed page; nullopt when they do not fit.
std::optional<std::vector<PackPlace>> packShelves(const std::vector<PackSize>& sizes, int width,
                                                  int height, int padding);

// Finds the smallest power-of-two page (up to maxSide on each side) that holds every rectangle.
std::optional<PackResult> packSmallest(const std::vector<PackSize>& sizes, int padding,
                                       int maxSide);

}  // namespace atlaspack
