#pragma once

#include <string>

#include "support/FreshStartRoad.h"

// The level's end-to-end tests walk the shared road from a fresh start into level 1.
namespace level_test {

using support::road::fire;
using support::road::kFreshStartToLevelOne;
using support::road::kLevelOneOpening;
using support::road::levelOneWinningShots;

// For a player who has been here before: the title's Start, the level button at `button`
// ("X Y") on the map, its entry's Play and the goal banner ended early, into the play.
inline std::string intoLevel(const std::string& button) {
  return "wait 3\n"
         "tap 360 400\n"  // Start
         "wait 3\n"
         "tap " +
         button +
         "\n"
         "wait 1.5\n"
         "tap 360 513\n"  // Play
         "wait 3\n"
         "tap 360 700\n"  // ends the goal banner
         "wait 2\n";
}

}  // namespace level_test
