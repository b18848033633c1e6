#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "levelreport/LevelCorrection.h"

namespace {

using levelreport::LevelRow;
using levelreport::LevelTrial;
using levelreport::Play;

// A made-up level for the corrections to play: greedy play k (1..50) needs `base` + k / `spread`
// shots (with the spread of 4, each shot more wins four plays more), meets its goal at
// 1000 + `goalStep` k and ends with 3000 more; a goal met under the one star counts as lost.
struct MadeUpLevel {
  int base = 10;
  int goalStep = 20;
  int spread = 4;
};

struct MadeUpRoad {
  std::map<int, MadeUpLevel> levels;
  std::vector<LevelTrial> tried;

  std::vector<Play> play(const LevelTrial& t) {
    tried.push_back(t);
    const MadeUpLevel& m = levels[t.level];
    std::vector<Play> plays;
    for (int k = 1; k <= 50; ++k) {
      Play p;
      p.level = t.level;
      p.goalScore = 1000 + m.goalStep * k;
      p.shotsSpent = m.base + k / m.spread;
      p.won = p.shotsSpent <= t.shots && p.goalScore >= t.oneStar;
      p.score = p.won ? p.goalScore + 3000 : 0;
      plays.push_back(p);
    }
    return plays;
  }

  // The row of a level played with these shots and this one star, stars from its plays.
  LevelRow row(int level, int shots, long long oneStar) {
    LevelRow r;
    r.level = level;
    r.episode = (level - 1) / 15 + 1;
    r.shots = shots;
    levelreport::addPlays(r, play({level, shots, oneStar}));
    r.stars[0] = oneStar;
    r.stars[1] = r.p50;
    r.stars[2] = r.p90;
    return r;
  }

  levelreport::TrialPlays plays() {
    return [this](const LevelTrial& t) { return play(t); };
  }
};

levelreport::Misses misses(std::vector<LevelRow> rows) {
  levelreport::flagTargets(rows, {}, false);
  return levelreport::countMisses(rows);
}

// Level 32 wins every play with 22 shots after level 31 won 86 %: a shot off brings it to
// 94 %, within the ten points a level may rise.
TEST(LevelCorrection, ARiseTakesShotsOffTheEasierLevel) {
  MadeUpRoad road;
  std::vector<LevelRow> rows = {road.row(31, 20, 1000), road.row(32, 22, 1000),
                                road.row(33, 18, 1000)};
  ASSERT_EQ(rows[0].greedyWins, 43);
  levelreport::flagTargets(rows, {}, false);
  ASSERT_EQ(levelreport::countMisses(rows).unexcused, 1);

  const auto fixes = levelreport::correctLevels(rows, {}, road.plays());
  ASSERT_EQ(fixes.size(), 1u);
  EXPECT_EQ(fixes.at(32).shots, 21);
  EXPECT_EQ(rows[1].greedyWins, 47);
  EXPECT_EQ(misses(rows).unexcused + misses(rows).excused, 0);
  // The stars come from the plays at the final shots: three at their 90th percentile.
  EXPECT_NEAR(fixes.at(32).stars[2], rows[1].p90, 50);
  EXPECT_LT(fixes.at(32).stars[1], fixes.at(32).stars[2]);
}

// Level 32 rises 36 points over level 31: no one trial brings it within the allowance, but
// each that brings it nearer counts, and the next finishes it.
TEST(LevelCorrection, ARiseOneChangeCannotMendTakesTwo) {
  MadeUpRoad road;
  // Level 31 wins only the plays that meet the goal at 1380 or more: 32 of 50.
  std::vector<LevelRow> rows = {road.row(31, 30, 1380), road.row(32, 22, 1000),
                                road.row(33, 16, 1000)};
  ASSERT_EQ(rows[0].greedyWins, 32);
  levelreport::flagTargets(rows, {}, false);
  ASSERT_EQ(levelreport::countMisses(rows).unexcused, 1);

  const auto fixes = levelreport::correctLevels(rows, {}, road.plays());
  EXPECT_EQ(misses(rows).unexcused + misses(rows).excused, 0);
  EXPECT_GE(road.tried.size(), 2u);
  EXPECT_FALSE(fixes.empty());
}

// Level 48 wins every play at the least shots a level gets, and its goal is met at one score:
// the reason excuses its rise, yet two shots more on level 47 mend it.
TEST(LevelCorrection, ARiseTheLevelCannotHelpIsMendedOnTheLevelBefore) {
  MadeUpRoad road;
  road.levels[48] = {0, 0, 6};  // needs 8 shots at most
  std::vector<LevelRow> rows = {road.row(47, 20, 1000), road.row(48, 10, 1000)};
  levelreport::flagTargets(rows, {}, false);
  ASSERT_EQ(levelreport::countMisses(rows).unexcused, 0);
  ASSERT_GT(levelreport::countMisses(rows).excused, 0);

  const auto fixes = levelreport::correctLevels(rows, {}, road.plays());
  ASSERT_EQ(fixes.size(), 1u);
  EXPECT_EQ(fixes.at(47).shots, 22);
  EXPECT_EQ(misses(rows).unexcused + misses(rows).excused, 0);
}

// A one star far under the scores at the goal moves up to them; the level still wins nearly
// every play.
TEST(LevelCorrection, AFarOneStarMovesToTheScoresAtTheGoal) {
  MadeUpRoad road;
  std::vector<LevelRow> rows = {road.row(40, 25, 500)};
  levelreport::flagTargets(rows, {}, false);
  ASSERT_EQ(levelreport::countMisses(rows).unexcused, 1);

  const auto fixes = levelreport::correctLevels(rows, {}, road.plays());
  ASSERT_EQ(fixes.count(40), 1u);
  EXPECT_GE(fixes.at(40).stars[0], 0.75 * rows[0].goalP20);
  EXPECT_GT(rows[0].greedyWins, 40);
  EXPECT_EQ(misses(rows).unexcused, 0);
}

TEST(LevelCorrection, TeachingLevelsAreNeverTried) {
  MadeUpRoad road;
  std::vector<LevelRow> rows = {road.row(1, 18, 1000), road.row(2, 22, 1000)};
  levelreport::flagTargets(rows, {1, 2}, false);
  road.tried.clear();
  EXPECT_TRUE(levelreport::correctLevels(rows, {1, 2}, road.plays()).empty());
  EXPECT_TRUE(road.tried.empty());
}

}  // namespace
