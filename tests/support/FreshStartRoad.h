#pragma once

#include <string>

// Runner script lines of the road every end-to-end test of the game walks first: from a
// fresh data folder the title's Start and the first start's four story pages to the map,
// and from there into level 1 and through its opening.
namespace support::road {

// The title's Start, the first start's story (four pages) and the map at rest.
inline constexpr const char* kFreshStartToMap =
    "wait 4\n"
    "tap 360 400\n"  // Start
    "wait 4\n"
    "tap 360 150\n"  // the first start's story: four pages
    "wait 0.5\n"
    "tap 360 150\n"
    "wait 0.5\n"
    "tap 360 150\n"
    "wait 0.5\n"
    "tap 360 150\n"
    "wait 2\n";

// Level 1's button on the map, which opens its entry dialog.
inline constexpr const char* kTapLevelOne = "tap 557 128\n";

// From a fresh data folder into level 1: the map, level 1 and its entry dialog's Play.
inline const std::string kFreshStartToLevelOne = std::string(kFreshStartToMap) + kTapLevelOne +
                                                 "wait 1.5\n"
                                                 "tap 360 513\n";  // Play in its entry dialog

// Level 1's opening: the goal banner ended early, the picture teaching's Ok, the hand closed.
inline constexpr const char* kLevelOneOpening =
    "wait 2\n"
    "tap 360 700\n"  // ends the goal banner early
    "wait 1\n"
    "tap 360 410\n"  // the picture teaching's Ok
    "wait 1\n"
    "tap 360 700\n"  // closes the teaching hand
    "wait 4\n";

// A level left by the back key and Quit, then the retry dialog's Close: the map again.
inline constexpr const char* kQuitToTheMap =
    "back\n"
    "wait 1\n"
    "tap 492 518\n"  // Quit
    "wait 1.5\n"
    "tap 642 1020\n"  // the retry dialog's Close
    "wait 5\n";

// One shot by touch: down, a short drag, release at the aim point, and the board's rest.
inline std::string fire(int x, int y) {
  return "down " + std::to_string(x) + " " + std::to_string(y) + "\nwait 0.1\nmove " +
         std::to_string(x + 1) + " " + std::to_string(y) + "\nwait 0.1\nup " +
         std::to_string(x + 1) + " " + std::to_string(y) + "\nwait 6\n";
}

// On the clock 1767225600 and seed 7, five shots that free level 1's four cats; then the
// win dialog's count-up.
inline std::string levelOneWinningShots() {
  return fire(330, 900) + fire(240, 700) + fire(140, 700) + fire(225, 600) + fire(375, 600) +
         "wait 12\n";
}

}  // namespace support::road
