#pragma once

#include <string>
#include <vector>

#include "levelreport/LevelStats.h"

namespace levelreport {

// The difficulty curve as an SVG picture: greedy and random win rates and the greedy median
// score (scaled to the highest) by level, the episodes marked, the hard levels dotted and the
// win-rate targets drawn as dashed lines.
std::string curveSvg(const std::vector<LevelRow>& rows);

}  // namespace levelreport
