/*
 * Turns single plays into one row of statistics a level, judges the rows against the difficulty
 * targets and prints them as CSV. addPlays must fill the rows first, since flagTargets reads their
 * win rates and percentiles; csvLine then prints both the numbers and the flags. flagTargets
 * compares neighbouring rows, so they must be in level order. The shares from needShares set the
 * order of the shots-needed lists and of their CSV columns alike.
 */
#include "levelreport/LevelStats.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace levelreport {
namespace {

constexpr double kAllLevels = 0.25;
constexpr double kFirstLevels = 0.60;  // levels 1 to 30
constexpr int kFirstLevelsEnd = 30;
// Fifty plays measure a win rate to about seven points; a rise smaller than this is noise.
constexpr double kRiseAllowed = 0.10;
// "About" the percentile: the star may sit this share away from it.
constexpr double kStarSlack = 0.25;
// A rise under this many standard errors of the two win rates may be chance (one-sided, 95 %).
constexpr double kNoiseErrors = 1.65;
// Shots "needed" by a lost play: more than any win.
constexpr long long kLost = 1000000;

std::string percent(double share) {
  std::ostringstream out;
  out.setf(std::ios::fixed);
  out.precision(0);
  out << 100 * share;
  return out.str();
}

// With a target of 8000, values from 6000 to 10000 are near. A target of 0 or less has no range to
// sit in, so nothing is near it.
bool near(long long value, long long target) {
  if (target <= 0) return false;
  return std::abs(double(value - target)) <= kStarSlack * double(target);
}

// How far past the slack `value` sits from `target`, as a share of it.
double farness(long long value, long long target) {
  return std::abs(double(value - target)) / double(std::max(1LL, target)) - kStarSlack;
}

// The standard error of the difference of two levels' greedy win rates.
double riseError(const LevelRow& a, const LevelRow& b) {
  // The variance of a measured share, p(1 - p)/n. Two levels at 50 % over 50 plays each give
  // sqrt(0.005 + 0.005) = 0.10, so riseReason puts a rise under 0.165 down to noise.
  auto variance = [](const LevelRow& r) {
    const double p = r.greedyRate();
    return r.greedyPlays > 0 ? p * (1 - p) / r.greedyPlays : 0;
  };
  return std::sqrt(variance(a) + variance(b));
}

// Why `later` may win more often than `earlier` against the road, or "" when nothing excuses it.
std::string riseReason(const LevelRow& earlier, const LevelRow& later) {
  // The reasons open with " (", by which LevelCorrection.cpp tells an excused flag from an
  // unexcused one; a flag's own text must not contain it.
  if (later.shots > 0 && later.shots <= kLeastLevelShots)
    return " (at the least " + std::to_string(kLeastLevelShots) +
           " shots a level gets: its board needs fewer)";
  if (later.greedyRate() - earlier.greedyRate() < kNoiseErrors * riseError(earlier, later))
    return " (within the noise of " + std::to_string(later.greedyPlays) + " plays)";
  return "";
}

}  // namespace

std::vector<double> needShares() {
  std::vector<double> shares;
  for (int p = 40; p <= 95; p += 5) shares.push_back(p / 100.0);
  return shares;
}

// Nearest rank, so the result is a value that occurred: of 7 values, p = 0.5 gives ceil(3.5) = 4,
// the fourth smallest. The input must be sorted ascending; an empty one gives 0.
long long percentile(const std::vector<long long>& sorted, double p) {
  if (sorted.empty()) return 0;
  const auto rank = static_cast<size_t>(std::ceil(p * static_cast<double>(sorted.size())));
  return sorted[std::clamp<size_t>(rank, 1, sorted.size()) - 1];
}

// Rounds to the nearest hundred, at least 100: 1249 gives 1200, 1250 gives 1300 and 30 gives 100.
long long oneStarScore(long long goalScore) {
  return std::max(100LL, (goalScore + 50) / 100 * 100);
}

namespace {

// Lost plays sort behind the wins, so a percentile that falls on one means the share was not
// reached, written as 0. With 5 wins in 10 plays, the 40 % entry is the fourth smallest count of
// shots and the 55 % entry, rank 6, is 0.
std::vector<int> neededAtShares(std::vector<long long> needed) {
  std::sort(needed.begin(), needed.end());
  std::vector<int> out;
  for (const double share : needShares()) {
    const long long n = percentile(needed, share);
    out.push_back(n >= kLost ? 0 : static_cast<int>(n));
  }
  return out;
}

}  // namespace

// The play and win counters add to what the row holds, but the percentiles and shots-needed lists
// are replaced, so pass all of a level's plays in one call. The row's level must be set
// beforehand, as plays of other levels are skipped.
void addPlays(LevelRow& row, const std::vector<Play>& plays) {
  std::vector<long long> won, atGoal;
  std::vector<long long> needed;  // a lost play needs more than any win
  long long shotsLeft = 0;
  for (const Play& p : plays) {
    if (p.level != row.level) continue;
    if (!p.greedy) {
      ++row.randomPlays;
      row.randomWins += p.won ? 1 : 0;
      continue;
    }
    ++row.greedyPlays;
    needed.push_back(p.won ? p.shotsSpent : kLost);
    if (!p.won) continue;
    ++row.greedyWins;
    won.push_back(p.score);
    atGoal.push_back(p.goalScore);
    if (p.stars >= 1 && p.stars <= 3) ++row.winsWithStars[p.stars - 1];
    shotsLeft += p.shotsLeft;
  }
  std::sort(won.begin(), won.end());
  row.p20 = percentile(won, 0.2);
  row.p50 = percentile(won, 0.5);
  row.p90 = percentile(won, 0.9);
  std::sort(atGoal.begin(), atGoal.end());
  row.goalP20 = percentile(atGoal, 0.2);
  row.goalP50 = percentile(atGoal, 0.5);
  row.goalP90 = percentile(atGoal, 0.9);
  row.shotsNeeded = neededAtShares(needed);
  // The floor depends on goalP20, hence a second pass over the plays. A win that met the goal
  // under the floor counts as lost here: with goalP20 at 4230 the floor is 4200, and a win with
  // 4100 at the goal becomes kLost.
  const long long floor = oneStarScore(row.goalP20);
  std::vector<long long> neededOverFloor;
  for (const Play& p : plays) {
    if (p.level != row.level || !p.greedy) continue;
    neededOverFloor.push_back(p.won && p.goalScore >= floor ? p.shotsSpent : kLost);
  }
  row.floorShotsNeeded = neededAtShares(neededOverFloor);
  row.shotsLeftAtWin = won.empty() ? 0 : double(shotsLeft) / double(won.size());
}

void flagTargets(std::vector<LevelRow>& rows, const std::vector<int>& fixedStarLevels,
                 bool floorAway) {
  // Clearing first lets the rows be flagged again after a change, as correctLevels does for each
  // trial.
  for (LevelRow& r : rows) {
    r.flags.clear();
    r.pastTargets = 0;
  }
  for (size_t i = 0; i < rows.size(); ++i) {
    LevelRow& r = rows[i];
    // LevelCorrection.cpp picks its trials by searching for parts of these flag texts, so a new
    // wording has to be carried over there. The distance past the target lets it prefer a smaller
    // miss when the flag counts are equal.
    auto miss = [&](const std::string& flag, double past) {
      r.flags.push_back(flag);
      r.pastTargets += past;
    };
    const double rate = r.greedyRate();
    if (rate < kAllLevels)
      miss("greedy wins under " + percent(kAllLevels) + "%", kAllLevels - rate);
    // An early level can get both flags: at a rate of 0.20 it adds 0.05 for the first and 0.40 for
    // this one.
    if (r.level <= kFirstLevelsEnd && rate < kFirstLevels)
      miss("greedy wins under " + percent(kFirstLevels) + "% in the first levels",
           kFirstLevels - rate);
    if (i > 0 && rows[i - 1].episode == r.episode && !rows[i - 1].hard &&
        rate > rows[i - 1].greedyRate() + kRiseAllowed)
      miss("easier than the level before, which is not hard" + riseReason(rows[i - 1], r),
           rate - rows[i - 1].greedyRate() - kRiseAllowed);
    const bool lastOfEpisode = i + 1 == rows.size() || rows[i + 1].episode != r.episode;
    if (lastOfEpisode) {
      size_t first = i;
      while (first > 0 && rows[first - 1].episode == r.episode) --first;
      // No allowance applies here, unlike between neighbours: 0.55 after a first level at 0.50 is
      // a miss of 0.05. An episode of one level has nothing to compare.
      if (first < i && rate > rows[first].greedyRate())
        miss("the episode's last level is easier than its first" + riseReason(rows[first], r),
             rate - rows[first].greedyRate());
    }
    const bool fixed =
        std::find(fixedStarLevels.begin(), fixedStarLevels.end(), r.level) != fixedStarLevels.end();
    // Only the star checks are skipped; the win-rate flags above stand. Without a win there are no
    // scores to hold the stars against.
    if (fixed || floorAway || r.greedyWins == 0) continue;
    if (!near(r.stars[0], r.goalP20))
      miss("one star far from p20 at the goal", farness(r.stars[0], r.goalP20));
    if (!near(r.stars[2], r.p90)) miss("three stars far from p90", farness(r.stars[2], r.p90));
  }
}

// The names must stay in the order in which csvLine writes its values.
std::string csvHeader() {
  std::string names =
      "level,episode,mode,shots,colours,hard,greedy_plays,greedy_win_rate,random_plays,"
      "random_win_rate,score_p20,score_p50,score_p90,goal_score_p20,goal_score_p50,goal_score_p90,"
      "shots_left_at_win,star1,star2,star3,wins_1_star,wins_2_stars,wins_3_stars,flags";
  for (const char* kind : {",shots_needed_p", ",floor_shots_needed_p"}) {
    for (const double share : needShares())
      names += kind + std::to_string(static_cast<int>(share * 100 + 0.5));
  }
  return names;
}

std::string csvLine(const LevelRow& r) {
  std::ostringstream out;
  out.setf(std::ios::fixed);
  out.precision(2);
  out << r.level << ',' << r.episode << ',' << r.mode << ',' << r.shots << ',' << r.colours << ','
      << (r.hard ? "hard" : "") << ',' << r.greedyPlays << ',' << r.greedyRate() << ','
      << r.randomPlays << ',' << r.randomRate() << ',' << r.p20 << ',' << r.p50 << ',' << r.p90
      << ',' << r.goalP20 << ',' << r.goalP50 << ',' << r.goalP90 << ',';
  out.precision(1);
  out << r.shotsLeftAtWin << ',' << r.stars[0] << ',' << r.stars[1] << ',' << r.stars[2] << ','
      << r.winsWithStars[0] << ',' << r.winsWithStars[1] << ',' << r.winsWithStars[2] << ',';
  // A flag may hold a comma: the field is quoted, so the columns after it stay in place.
  std::string flags;
  for (size_t i = 0; i < r.flags.size(); ++i) flags += (i ? "; " : "") + r.flags[i];
  out << (flags.find(',') == std::string::npos ? flags : '"' + flags + '"');
  // addPlays gives both lists one entry a share, which keeps them level with the header's last
  // columns.
  for (const int n : r.shotsNeeded) out << ',' << n;
  for (const int n : r.floorShotsNeeded) out << ',' << n;
  return out.str();
}

}  // namespace levelreport
