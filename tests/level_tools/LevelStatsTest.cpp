/*
 * Checks the level report's arithmetic on hand-made data, with no game run. Some tests feed plays
 * to addPlays, which fills a row's win counts, percentiles and shots needed; others hand finished
 * rows to flagTargets and search the texts it leaves in each row's flags. The rows go in by level
 * order, because a level is compared with the one before it and with the first of its episode.
 */
#include <gtest/gtest.h>

#include <vector>

#include "levelreport/LevelStats.h"

namespace {

using levelreport::LevelRow;
using levelreport::Play;

// Ten greedy plays of level 7: plays 1..8 won, needing 10+i shots and meeting the goal at
// 1000*i points; plays 9 and 10 lost.
std::vector<Play> tenPlays() {
  std::vector<Play> plays;
  for (int i = 1; i <= 10; ++i) {
    Play p;
    p.level = 7;
    p.won = i <= 8;
    p.shotsFired = 10 + i;
    p.shotsSpent = p.won ? p.shotsFired : 0;
    p.goalScore = p.won ? 1000 * i : 0;
    p.score = p.goalScore + 5000;
    plays.push_back(p);
  }
  // Counting this one-shot win would make eleven plays and nine wins.
  Play other;  // another level's play is not counted
  other.level = 8;
  other.won = true;
  other.shotsFired = other.shotsSpent = 1;
  plays.push_back(other);
  return plays;
}

// The needed list runs parallel to needShares(). Shares are doubles, so they match within a
// tolerance. The result -1 means the share is not listed, while 0 means too few plays win to reach
// it.
int neededAt(const std::vector<int>& needed, double share) {
  const auto shares = levelreport::needShares();
  for (size_t i = 0; i < shares.size(); ++i) {
    if (shares[i] > share - 1e-9 && shares[i] < share + 1e-9) return needed[i];
  }
  return -1;
}

TEST(LevelStats, PlaysBelowTheFloorCountAsLostOnlyWithTheFloorInPlace) {
  LevelRow row;
  row.level = 7;
  levelreport::addPlays(row, tenPlays());
  EXPECT_EQ(row.greedyPlays, 10);
  EXPECT_EQ(row.greedyWins, 8);
  EXPECT_EQ(row.goalP20, 2000);  // nearest rank over the eight wins
  // Lost plays are left out: the 90th percentile of eight wins is the eighth, 8000 + 5000.
  EXPECT_EQ(row.p90, 13000);
  // Without the floor half the plays are won within 15 shots; with it, plays 1 (1000 at the
  // goal) is below the floor of 2000 and counts as lost.
  EXPECT_EQ(neededAt(row.shotsNeeded, 0.5), 15);
  // The wins left need 12 to 18 shots, and half is still five of all ten plays, so the fifth of
  // them decides: 16.
  EXPECT_EQ(neededAt(row.floorShotsNeeded, 0.5), 16);
  EXPECT_EQ(neededAt(row.shotsNeeded, 0.8), 18);
  EXPECT_EQ(neededAt(row.floorShotsNeeded, 0.8), 0) << "only seven plays win over the floor";
}

// Minus bubbles take shots and plus bubbles give them: what a level needs is what the win cost
// the sheet, not the shots fired.
TEST(LevelStats, ShotsNeededCountWhatTheWinCostTheSheet) {
  std::vector<Play> plays(2);
  for (Play& p : plays) p.level = 9, p.won = true, p.goalScore = 5000;
  plays[0].shotsFired = 10, plays[0].shotsSpent = 14;
  plays[1].shotsFired = 12, plays[1].shotsSpent = 12;
  LevelRow row;
  row.level = 9;
  levelreport::addPlays(row, plays);
  // One win of two is enough for half, and the cheaper one cost 12; counting shots fired would
  // give 10.
  EXPECT_EQ(neededAt(row.shotsNeeded, 0.5), 12);
  EXPECT_EQ(neededAt(row.shotsNeeded, 0.95), 14);
  // Both goals equal the floor, and a play exactly at the floor stays a win.
  EXPECT_EQ(neededAt(row.floorShotsNeeded, 0.95), 14);
}

// Halves round up, and the result never falls to zero: 49 gives 100.
TEST(LevelStats, OneStarScoresRoundToTheNearestHundred) {
  const struct {
    long long goal, star;
  } cases[] = {{0, 100}, {49, 100}, {9249, 9200}, {9250, 9300}, {12730, 12700}};
  for (const auto& c : cases) EXPECT_EQ(levelreport::oneStarScore(c.goal), c.star) << c.goal;
}

// Episodes hold 15 levels, so 31 to 45 are episode 3 and 46 opens episode 4. Adding 0.5 keeps the
// cast from losing a win when the product lands just under a whole number.
LevelRow rated(int level, double rate, bool hard = false) {
  LevelRow r;
  r.level = level;
  r.episode = (level - 1) / 15 + 1;
  r.hard = hard;
  r.greedyPlays = 100;
  r.greedyWins = static_cast<int>(rate * 100 + 0.5);
  return r;
}

// Matches any part of a flag, so a short text such as "(" finds every flag that carries a reason.
bool flagged(const LevelRow& r, const std::string& text) {
  for (const auto& f : r.flags) {
    if (f.find(text) != std::string::npos) return true;
  }
  return false;
}

TEST(LevelStats, TheRoadFallsThroughAnEpisodeWithABreatherOnlyAfterAHardLevel) {
  std::vector<LevelRow> rows = {rated(31, 0.90), rated(32, 0.85), rated(33, 0.97),
                                rated(34, 0.50, true), rated(35, 0.75)};
  for (int lv = 36; lv <= 44; ++lv) rows.push_back(rated(lv, 0.70));
  rows.push_back(rated(45, 0.92));
  rows.push_back(rated(46, 0.20));  // the next episode
  // Here rows[i] is level 31 + i.
  levelreport::flagTargets(rows, {}, true);
  EXPECT_FALSE(flagged(rows[1], "easier than the level before"));
  EXPECT_TRUE(flagged(rows[2], "easier than the level before")) << "a rise after level 32";
  EXPECT_FALSE(flagged(rows[4], "easier than the level before")) << "a breather after level 34";
  EXPECT_TRUE(flagged(rows[14], "the episode's last level is easier than its first"));
  EXPECT_TRUE(flagged(rows[15], "greedy wins under 25%"));
  EXPECT_FALSE(flagged(rows[15], "easier than the level before")) << "a new episode";
}

TEST(LevelStats, ARiseTheLevelCannotHelpNamesItsReason) {
  auto pair = [](double before, double after, int plays, int shots) {
    std::vector<LevelRow> rows = {rated(61, before), rated(62, after)};
    for (auto& r : rows) {
      // Replaces the 100 plays set by rated, keeping the rates: 0.70 and 0.82 of 50 plays are 35
      // and 41 wins.
      r.greedyPlays = plays;
      r.greedyWins = static_cast<int>((r.level == 61 ? before : after) * plays + 0.5);
      r.shots = 20;
    }
    rows[1].shots = shots;
    levelreport::flagTargets(rows, {}, true);
    return rows[1];
  };
  const LevelRow sure = pair(0.60, 0.90, 50, 20);
  EXPECT_TRUE(flagged(sure, "easier than the level before"));
  EXPECT_FALSE(flagged(sure, "(")) << "a clear rise has no excuse";
  EXPECT_TRUE(flagged(pair(0.70, 0.82, 50, 20), "(within the noise of 50 plays)"));
  EXPECT_FALSE(flagged(pair(0.70, 0.82, 400, 20), "noise")) << "many plays measure it";
  EXPECT_TRUE(flagged(pair(0.60, 0.90, 50, 10), "(at the least 10 shots a level gets"));
}

TEST(LevelStats, StarsAreJudgedOnlyWhenTheFloorWasInPlace) {
  auto row = [] {
    LevelRow r = rated(40, 0.8);
    r.goalP20 = 10000;
    r.p90 = 40000;
    r.stars[0] = 20000;  // far from the score at the goal
    r.stars[1] = 30000;
    // Only 1000 above p90, close enough to raise no flag.
    r.stars[2] = 41000;
    return r;
  };
  std::vector<LevelRow> shipped = {row()}, away = {row()};
  levelreport::flagTargets(shipped, {}, false);
  levelreport::flagTargets(away, {}, true);
  EXPECT_TRUE(flagged(shipped[0], "one star far from p20"));
  EXPECT_FALSE(flagged(shipped[0], "three stars far from p90"));
  EXPECT_TRUE(away[0].flags.empty());
  std::vector<LevelRow> teaching = {row()};
  levelreport::flagTargets(teaching, {40}, false);
  EXPECT_TRUE(teaching[0].flags.empty()) << "a teaching level keeps its stars";
}

}  // namespace
