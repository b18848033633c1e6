#pragma once

#include "support/FreshStartRoad.h"

// The level's end-to-end tests walk the shared road from a fresh start into level 1.
namespace level_test {

using support::road::fire;
using support::road::kFreshStartToLevelOne;
using support::road::kLevelOneOpening;
using support::road::levelOneWinningShots;

}  // namespace level_test
