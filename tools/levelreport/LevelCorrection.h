#pragma once

#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "levelgen/LevelFixes.h"
#include "levelreport/LevelStats.h"

// The last tuning pass: the levels still off target after the generator's passes, mended one
// change at a time. Each change is tried in plays of its one level, so the pass costs a few
// dozen levels' plays rather than another round of all of them.
namespace levelreport {

// A change to try: the shots and the one-star score a level would play with.
struct LevelTrial {
  int level = 0;
  int shots = 0;
  long long oneStar = 0;
  bool operator<(const LevelTrial& o) const {
    return std::tie(level, shots, oneStar) < std::tie(o.level, o.shots, o.oneStar);
  }
};

// The greedy plays of a level set up as the trial says.
using TrialPlays = std::function<std::vector<Play>(const LevelTrial&)>;

// How far the rows are off target: the flags no reason excuses, then those a reason excuses
// (a mended flag beats one the noise of the plays excuses), then how far past the targets
// they are (so a change that brings a rise nearer its allowance, for another to finish,
// counts).
struct Misses {
  int unexcused = 0, excused = 0;
  double past = 0;
  bool operator<(const Misses& o) const {
    if (unexcused != o.unexcused) return unexcused < o.unexcused;
    if (excused != o.excused) return excused < o.excused;
    return past < o.past - 1e-9;
  }
};
Misses countMisses(const std::vector<LevelRow>& rows);

// The changes worth trying for the flags of rows[i] (a reason may excuse a flag, yet a change
// may still mend it): for a rise, a shot or more off the level, a higher one-star score on it,
// or a shot more or a lower one-star score on the level before; for the last level of an
// episode easier than its first, the same between the last and the first; for a one star far from
// the scores at the goal, the one star moved to them (a shot more beside it, since a higher floor
// holds wins back); for too few wins, shots more or a lower one star. None touches a level in
// `fixedLevels`, and shots stay within the generator's bounds.
std::vector<LevelTrial> trialsFor(const std::vector<LevelRow>& rows, size_t i,
                                  const std::vector<int>& fixedLevels);

// Mends the rows (level order, flagged as the report flags them) one change at a time: the
// first flagged level whose trials bring the misses down takes the best of them, until no
// trial helps. Every changed level gets its two and three stars from its plays at its final
// shots. Returns the levels changed with the shots and stars the generator is to give them;
// `rows` end as those plays left them. `say` hears one line a change.
std::map<int, levelgen::LevelFix> correctLevels(
    std::vector<LevelRow>& rows, const std::vector<int>& fixedLevels, const TrialPlays& play,
    const std::function<void(const std::string&)>& say = {});

}  // namespace levelreport
