#include "levelreport/LevelCorrection.h"

#include <algorithm>
#include <set>

#include "levelgen/PlayedScores.h"

namespace levelreport {
namespace {

// The most shots the generator gives a level.
constexpr int kMostLevelShots = 65;
// Shots taken off or given at most in one trial.
constexpr int kMostShotsMoved = 3;
// A lower floor for the level before a rise, or for a level that wins too rarely: the least
// the one star may sit under the scores at the goal and still be near them.
constexpr double kLowerFloor = 0.8;
// Changes at most: every one costs a few trials of one level.
constexpr int kMostChanges = 40;

bool excused(const std::string& flag) {
  return flag.find(" (") != std::string::npos;
}

bool flagged(const LevelRow& r, const std::string& text) {
  return std::any_of(r.flags.begin(), r.flags.end(),
                     [&](const std::string& f) { return f.find(text) != std::string::npos; });
}

// The row of `old`'s level as the trial's plays leave it: the one star the trial played with,
// the upper stars as the generator sets them from those plays.
LevelRow replayed(const LevelRow& old, const LevelTrial& t, const std::vector<Play>& plays) {
  LevelRow r;
  r.level = old.level;
  r.episode = old.episode;
  r.mode = old.mode;
  r.colours = old.colours;
  r.hard = old.hard;
  r.shots = t.shots;
  addPlays(r, plays);
  // The random plays are no target; the row keeps the ones it had.
  r.randomPlays = old.randomPlays;
  r.randomWins = old.randomWins;
  levelgen::PlayedScores won;
  won.p50 = r.p50;
  won.p90 = r.p90;
  int scores[3] = {0, 0, 0};
  levelgen::upperStarsFromPlay(won, static_cast<int>(t.oneStar), scores);
  for (int s = 0; s < 3; ++s) r.stars[s] = scores[s];
  return r;
}

}  // namespace

Misses countMisses(const std::vector<LevelRow>& rows) {
  Misses m;
  for (const auto& r : rows) {
    for (const auto& f : r.flags) ++(excused(f) ? m.excused : m.unexcused);
    m.past += r.pastTargets;
  }
  return m;
}

std::vector<LevelTrial> trialsFor(const std::vector<LevelRow>& rows, size_t i,
                                  const std::vector<int>& fixedLevels) {
  std::vector<LevelTrial> trials;
  auto add = [&](const LevelRow& r, int shots, long long oneStar) {
    if (std::find(fixedLevels.begin(), fixedLevels.end(), r.level) != fixedLevels.end()) return;
    if (shots < kLeastLevelShots || shots > kMostLevelShots || oneStar <= 0) return;
    const LevelTrial t{r.level, shots, oneStar};
    const bool known = std::any_of(trials.begin(), trials.end(),
                                   [&](const LevelTrial& o) { return !(o < t) && !(t < o); });
    if (!known) trials.push_back(t);
  };
  auto fewerShots = [&](const LevelRow& r) {
    for (int d = 1; d <= kMostShotsMoved; ++d) add(r, r.shots - d, r.stars[0]);
  };
  auto moreShots = [&](const LevelRow& r, int most) {
    for (int d = 1; d <= most; ++d) add(r, r.shots + d, r.stars[0]);
  };
  auto lowerFloor = [&](const LevelRow& r) {
    const long long lower = oneStarScore(static_cast<long long>(kLowerFloor * r.goalP20));
    if (lower < r.stars[0]) add(r, r.shots, lower);
  };
  // Wins that met the goal under the scores at the goal play on, and some of them lose.
  auto higherFloor = [&](const LevelRow& r) {
    if (const long long higher = oneStarScore(r.goalP20); higher > r.stars[0])
      add(r, r.shots, higher);
  };
  const LevelRow& r = rows[i];
  const bool samePrevious = i > 0 && rows[i - 1].episode == r.episode;
  if (flagged(r, "easier than the level before") && samePrevious) {
    fewerShots(r);
    higherFloor(r);
    moreShots(rows[i - 1], 2);
    lowerFloor(rows[i - 1]);
  }
  if (flagged(r, "the episode's last level is easier than its first")) {
    size_t first = i;
    while (first > 0 && rows[first - 1].episode == r.episode) --first;
    fewerShots(r);
    higherFloor(r);
    moreShots(rows[first], 2);
    lowerFloor(rows[first]);
  }
  if (flagged(r, "one star far from p20")) {
    // The floor moved under most wins: those below it play on and meet the goal higher, so
    // the scores at the goal rise a little with it.
    for (const double at : {0.85, 1.0}) {
      const long long oneStar = oneStarScore(static_cast<long long>(at * r.goalP20));
      add(r, r.shots, oneStar);
      add(r, r.shots + 1, oneStar);
    }
  }
  if (flagged(r, "three stars far from p90")) add(r, r.shots, r.stars[0]);
  if (flagged(r, "greedy wins under")) {
    moreShots(r, kMostShotsMoved);
    lowerFloor(r);
  }
  return trials;
}

std::map<int, levelgen::LevelFix> correctLevels(
    std::vector<LevelRow>& rows, const std::vector<int>& fixedLevels, const TrialPlays& play,
    const std::function<void(const std::string&)>& say) {
  std::map<int, levelgen::LevelFix> fixes;
  std::map<LevelTrial, std::vector<Play>> played;  // a trial plays the same every time
  std::set<int> stuck;                             // flagged levels no trial helped
  auto indexOf = [&](int level) {
    return static_cast<size_t>(std::find_if(rows.begin(), rows.end(),
                                            [&](const LevelRow& r) { return r.level == level; }) -
                               rows.begin());
  };
  for (int change = 0; change < kMostChanges; ++change) {
    const Misses now = countMisses(rows);
    if (now.unexcused + now.excused == 0) break;
    bool changed = false;
    for (size_t i = 0; i < rows.size() && !changed; ++i) {
      if (rows[i].flags.empty() || stuck.count(rows[i].level) > 0) continue;
      std::vector<LevelRow> best;
      Misses bestMisses = now;
      LevelTrial bestTrial;
      for (const LevelTrial& t : trialsFor(rows, i, fixedLevels)) {
        auto it = played.find(t);
        if (it == played.end()) it = played.emplace(t, play(t)).first;
        std::vector<LevelRow> tried = rows;
        const size_t at = indexOf(t.level);
        tried[at] = replayed(rows[at], t, it->second);
        flagTargets(tried, fixedLevels, false);
        if (const Misses m = countMisses(tried); m < bestMisses) {
          bestMisses = m;
          best = std::move(tried);
          bestTrial = t;
        }
      }
      if (best.empty()) {
        stuck.insert(rows[i].level);
        continue;
      }
      rows = std::move(best);
      const LevelRow& r = rows[indexOf(bestTrial.level)];
      levelgen::LevelFix& fix = fixes[r.level];
      fix.shots = r.shots;
      for (int s = 0; s < 3; ++s) fix.stars[s] = r.stars[s];
      stuck.clear();  // a level stuck beside this one may mend now
      changed = true;
      if (say) {
        say("level " + std::to_string(r.level) + ": " + std::to_string(r.shots) + " shots, stars " +
            std::to_string(r.stars[0]) + "/" + std::to_string(r.stars[1]) + "/" +
            std::to_string(r.stars[2]) + ", greedy wins " + std::to_string(r.greedyWins) + " of " +
            std::to_string(r.greedyPlays) + " (for level " + std::to_string(rows[i].level) +
            "; flags left: " + std::to_string(bestMisses.unexcused) + ", and " +
            std::to_string(bestMisses.excused) + " with a reason)");
      }
    }
    if (!changed) break;
  }
  return fixes;
}

}  // namespace levelreport
