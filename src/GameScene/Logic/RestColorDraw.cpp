#include "GameScene/Logic/RestColorDraw.h"

#include <vector>

void recordNewColor(int colour, std::array<int, 3>& colorList, int& colorOffset) {
  if (colorOffset < 1 || colorOffset > 3) colorOffset = 1;
  colorList[static_cast<size_t>(colorOffset - 1)] = colour;
  colorOffset = colorOffset % 3 + 1;
}

int drawRestColor(engine::Random& random, const std::set<int>& colorSet, int bubbleColorNum,
                  std::array<int, 3>& colorList, int& colorOffset) {
  const int n = bubbleColorNum < 1 ? 1 : bubbleColorNum;
  std::vector<int> usable;
  for (const int c : colorSet) {
    if (c >= 1 && c <= n) usable.push_back(c);
  }
  if (usable.empty()) return static_cast<int>(random.range(1, n));
  // Drawing 1..n until a usable colour comes up picks uniformly among the usable ones;
  // picking among them directly gives the same odds and cannot loop.
  std::vector<int> allowed = usable;
  const int last = colorList[0];
  if (usable.size() > 1 && last > 0 && colorList[1] == last && colorList[2] == last) {
    std::erase(allowed, last);
  }
  const auto pick = random.range(0, static_cast<int64_t>(allowed.size()) - 1);
  const int c = allowed[static_cast<size_t>(pick)];
  recordNewColor(c, colorList, colorOffset);
  return c;
}
