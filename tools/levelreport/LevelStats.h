#pragma once

#include <string>
#include <vector>

// What the bot's plays of one level add up to, and which of the tuning targets it misses.
namespace levelreport {

struct Play {
  int level = 0;
  bool greedy = true;
  bool won = false;
  long long score = 0;
  long long goalScore = 0;  // the score when the level was won, before the drop and bonus
  int stars = 0;
  int shotsLeft = 0;
  int shotsFired = 0;
  int shotsSpent = 0;  // the least the sheet could have given for the same win
};

struct LevelRow {
  int level = 0;
  int episode = 0;
  std::string mode;
  int shots = 0;
  int colours = 0;
  bool hard = false;
  long long stars[3] = {0, 0, 0};
  int greedyPlays = 0, greedyWins = 0;
  int randomPlays = 0, randomWins = 0;
  long long p20 = 0, p50 = 0, p90 = 0;  // greedy won scores
  // Greedy wins: the score when the goal was met (what the one-star floor is measured on).
  long long goalP20 = 0, goalP50 = 0, goalP90 = 0;
  int winsWithStars[3] = {0, 0, 0};  // greedy wins with one, two and three stars
  double shotsLeftAtWin = 0;         // greedy, mean
  // Shots the greedy bot needed to win, at the shares kNeedShares of all its plays (a share
  // that takes in a lost play has no count: 0). The generator sets shots from these.
  std::vector<int> shotsNeeded;
  // The same with the one-star floor at the 20th percentile of the scores at the goal (rounded
  // to 100, as the generator sets it): a play that met its goal below the floor counts as lost,
  // since it would have had to play on. Measured on plays with the floor away.
  std::vector<int> floorShotsNeeded;
  std::vector<std::string> flags;  // targets the level misses
  // How far past them, summed: win-rate points as a share, star distances as a share of the
  // percentile. The level corrections count a change that brings it down as progress.
  double pastTargets = 0;

  double greedyRate() const { return greedyPlays ? double(greedyWins) / greedyPlays : 0; }
  double randomRate() const { return randomPlays ? double(randomWins) / randomPlays : 0; }
};

// The fewest shots the level generator gives a level: a board that needs fewer wins more often
// than its place on the road asks for.
inline constexpr int kLeastLevelShots = 10;

// 0.40, 0.45, ... 0.95.
std::vector<double> needShares();

// Nearest rank: the smallest value at or above the share p of the sorted values.
long long percentile(const std::vector<long long>& sorted, double p);

// A one-star score from a score at the goal: rounded to 100, at least 100.
long long oneStarScore(long long goalScore);

// Fills the play counts, percentiles and shots left of `row` from the plays of its level.
void addPlays(LevelRow& row, const std::vector<Play>& plays);

// The targets: win rates (all levels, and levels 1 to 30), a win rate that falls through the
// episode (a rise only right after a hard level), star scores near the won scores'
// percentiles (one star against the scores at the goal, three against the final won scores).
// `rows` is in level order; teaching levels keep their fixed stars. With `floorAway` the plays
// ignored the one-star score, so only the win rates are judged. A rise the level cannot help
// names its reason in brackets: the least shots a level gets, or a rise within the noise of
// the plays counted. Flags already on the rows are replaced.
void flagTargets(std::vector<LevelRow>& rows, const std::vector<int>& fixedStarLevels,
                 bool floorAway);

std::string csvHeader();
std::string csvLine(const LevelRow& row);

}  // namespace levelreport
