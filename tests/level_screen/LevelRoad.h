#pragma once

// Runner script lines shared by the level's end-to-end tests: from a fresh data folder the
// title's Start, the first start's four story pages, level 1 on the map and its entry
// dialog's Play.
namespace level_test {

inline constexpr const char* kFreshStartToLevelOne =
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
    "wait 2\n"
    "tap 557 128\n"  // level 1 on the map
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

}  // namespace level_test
