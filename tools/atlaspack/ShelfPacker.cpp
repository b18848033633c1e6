/*
 * Packs rectangles into rows called shelves, left to right and top to bottom. The page search
 * lists candidate sizes from smallest to largest and tries the shelf packing on each, so the first
 * success is the answer. Both functions leave the input order alone and report places by input
 * index.
 */
#include "tools/atlaspack/ShelfPacker.h"

#include <algorithm>
#include <numeric>
#include <tuple>

namespace atlaspack {

std::optional<std::vector<PackPlace>> packShelves(const std::vector<PackSize>& sizes, int width,
                                                  int height, int padding) {
  std::vector<size_t> order(sizes.size());
  std::iota(order.begin(), order.end(), 0);
  // Tallest first keeps shelves tight; ties broken by width, then input order, so the
  // layout is the same on every machine.
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    // The operands are swapped to sort in descending order.
    return std::tie(sizes[b].h, sizes[b].w) < std::tie(sizes[a].h, sizes[a].w);
  });
  std::vector<PackPlace> places(sizes.size());
  int shelfY = padding;
  int shelfH = 0;
  int cursorX = padding;
  for (size_t i : order) {
    const PackSize s = sizes[i];
    // This must come before the wrap, since a fresh shelf would not help a rectangle wider than
    // the page.
    if (s.w + 2 * padding > width || s.h + 2 * padding > height) return std::nullopt;
    // With width 64 and padding 2, a 30 wide piece moves the cursor from 2 to 34; a second one
    // would need 66, so it opens a new shelf.
    if (cursorX + s.w + padding > width) {
      shelfY += shelfH + padding;
      shelfH = 0;
      cursorX = padding;
    }
    if (shelfY + s.h + padding > height) return std::nullopt;
    places[i] = {cursorX, shelfY};
    cursorX += s.w + padding;
    shelfH = std::max(shelfH, s.h);
  }
  return places;
}

std::optional<PackResult> packSmallest(const std::vector<PackSize>& sizes, int padding,
                                       int maxSide) {
  long long area = 0;
  // This is a lower bound that rules out hopeless pages; packShelves still decides whether the
  // shelves fit.
  for (const PackSize& s : sizes) area += static_cast<long long>(s.w + padding) * (s.h + padding);
  std::vector<std::pair<int, int>> pages;
  // Sides double from 16, so a maxSide of 3000 stops at 2048, and one below 16 gives no page.
  for (int w = 16; w <= maxSide; w *= 2)
    for (int h = 16; h <= maxSide; h *= 2)
      if (static_cast<long long>(w) * h >= area) pages.emplace_back(w, h);
  // Smallest area first; among equal areas prefer the squarer page, then the wider one.
  std::sort(pages.begin(), pages.end(), [](const auto& a, const auto& b) {
    const long long aa = static_cast<long long>(a.first) * a.second;
    const long long ba = static_cast<long long>(b.first) * b.second;
    if (aa != ba) return aa < ba;
    const int ad = std::abs(a.first - a.second);
    const int bd = std::abs(b.first - b.second);
    if (ad != bd) return ad < bd;
    return a.first > b.first;
  });
  for (const auto& [w, h] : pages) {
    if (auto places = packShelves(sizes, w, h, padding)) return PackResult{w, h, *places};
  }
  return std::nullopt;
}

}  // namespace atlaspack
