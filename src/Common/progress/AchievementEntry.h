#pragma once

#include <optional>

// The player's state on one achievement level. `achieved` and `rewarded` are saved as
// "Achievement<g>_<s>Achieved" / "...Rewarded"; progress and collected live in memory.
struct AchievementEntry {
  bool achieved = false;
  bool rewarded = false;
  double progress = 0;              // counter / target, not limited to 1
  std::optional<double> collected;  // the counter; absent until the first update
};
