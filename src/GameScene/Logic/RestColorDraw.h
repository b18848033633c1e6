#pragma once

#include <array>
#include <set>

#include "engine/base/Random.h"

// The random-colour rule of a new bubble, over plain data. Only the board colours within
// the level's 1..n count. The draw never gives a colour a fourth time in a row unless it
// is the last such colour; with none left it is any of 1..n and nothing is recorded.
// `colorList` holds the last three colours (0 or -1 match nothing); `colorOffset` (1..3)
// is the slot written next.
int drawRestColor(engine::Random& random, const std::set<int>& colorSet, int bubbleColorNum,
                  std::array<int, 3>& colorList, int& colorOffset);

// Writes the colour into the slot at `colorOffset` and moves it on: 1 to 2, 2 to 3, 3 to 1.
void recordNewColor(int colour, std::array<int, 3>& colorList, int& colorOffset);
