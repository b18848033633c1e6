#pragma once

#include <array>
#include <optional>
#include <set>

#include "engine/base/Random.h"

// The colour draws of a level: random board and launcher bubbles, question marks and group
// colours. Every draw takes the level's one random source, so a level repeats exactly
// under a fixed seed. A draw only ever picks among the colours it may give, so none can
// loop: colours outside the level's 1..n (a layout holding a fixed colour above the
// level's count) are never drawn.
namespace board {

// The last three random colours (`colorList` of the level state); NoColor in a slot matches
// no colour.
using ColorList = std::array<int, 3>;

// Writes the colour into `colorList` at `colorOffset` (1..3) and moves the offset on:
// 1 to 2, 2 to 3, 3 to 1. An offset out of range is taken as 1.
void updateNewColor(ColorList& colorList, int& colorOffset, int color);

// The colours of `colorSet` within 1..bubbleColorNum, in rising order.
std::set<int> colorsInPlay(const std::set<int>& colorSet, int bubbleColorNum);

// The rest-colour rule of a random bubble: a colour of the rest-colour set (within 1..n),
// never the colour all three slots of the ring hold while another one is left; recorded
// with updateNewColor. With no such colour it is drawn uniformly from 1..n and nothing is
// recorded. n below 1 is taken as 1 and above 4 as 4.
int getRandomColorFromRestColorSet(const std::set<int>& colorSet, int bubbleColorNum,
                                   ColorList& colorList, int& colorOffset, engine::Random& random);

// A colour of `bubbleColorSet` within 1..n, each equally likely; nullopt when there is none.
std::optional<int> getRandomColor(const std::set<int>& bubbleColorSet, int bubbleColorNum,
                                  engine::Random& random);

// A new colour for a question mark or a group of them: a colour of the set within 1..n
// other than `current` while more than one such colour is left; the only one when one is
// left; nullopt (keep the colour) when none is.
std::optional<int> getRandomColorBesides(int current, const std::set<int>& bubbleColorSet,
                                         int bubbleColorNum, engine::Random& random);

}  // namespace board
