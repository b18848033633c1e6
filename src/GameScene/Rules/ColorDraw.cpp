/*
 * Draws random colours from a set of allowed ones, under a level limit held to 1..4. The draws
 * filter their set through colorsInPlay and deal with an empty result before pick chooses by
 * index. Only getRandomColorFromRestColorSet touches the caller's three-slot ring, so the other
 * two draws do not count towards its repeat rule.
 */
#include "GameScene/Rules/ColorDraw.h"

#include <algorithm>
#include <iterator>

namespace board {

namespace {

int clampColorCount(int bubbleColorNum) {
  return std::clamp(bubbleColorNum, 1, 4);
}

int pick(const std::set<int>& colors, engine::Random& random) {
  // Both ends of the range can come up, so the last index is size - 1; the set must not be empty.
  const auto index = random.range(0, static_cast<int64_t>(colors.size()) - 1);
  return *std::next(colors.begin(), static_cast<std::ptrdiff_t>(index));
}

}  // namespace

void updateNewColor(ColorList& colorList, int& colorOffset, int color) {
  if (colorOffset < 1 || colorOffset > 3) colorOffset = 1;
  colorList[static_cast<size_t>(colorOffset - 1)] = color;
  colorOffset = colorOffset % 3 + 1;
}

std::set<int> colorsInPlay(const std::set<int>& colorSet, int bubbleColorNum) {
  std::set<int> out;
  for (const int c : colorSet) {
    if (c >= 1 && c <= clampColorCount(bubbleColorNum)) out.insert(c);
  }
  return out;
}

int getRandomColorFromRestColorSet(const std::set<int>& colorSet, int bubbleColorNum,
                                   ColorList& colorList, int& colorOffset, engine::Random& random) {
  const int n = clampColorCount(bubbleColorNum);
  std::set<int> candidates = colorsInPlay(colorSet, n);
  // Returning here leaves the ring and its offset as they were.
  if (candidates.empty()) return static_cast<int>(random.range(1, n));
  // No colour comes out a fourth time in a row unless it is the last one on the board.
  const int repeated = colorList[0];
  // With the ring at 2, 2, 2 and candidates 1, 2, 4 the draw is between 1 and 4. A ring still full
  // of NoColor also gets here, but the erase then removes nothing.
  if (candidates.size() > 1 && colorList[1] == repeated && colorList[2] == repeated) {
    candidates.erase(repeated);
  }
  const int color = pick(candidates, random);
  updateNewColor(colorList, colorOffset, color);
  return color;
}

std::optional<int> getRandomColor(const std::set<int>& bubbleColorSet, int bubbleColorNum,
                                  engine::Random& random) {
  const std::set<int> candidates = colorsInPlay(bubbleColorSet, bubbleColorNum);
  if (candidates.empty()) return std::nullopt;
  return pick(candidates, random);
}

std::optional<int> getRandomColorBesides(int current, const std::set<int>& bubbleColorSet,
                                         int bubbleColorNum, engine::Random& random) {
  std::set<int> candidates = colorsInPlay(bubbleColorSet, bubbleColorNum);
  if (candidates.empty()) return std::nullopt;
  // Erasing only when two or more are left keeps the set non-empty for pick; a current colour
  // outside the set changes nothing.
  if (candidates.size() > 1) candidates.erase(current);
  return pick(candidates, random);
}

}  // namespace board
