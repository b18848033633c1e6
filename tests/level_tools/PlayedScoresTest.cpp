/*
 * Feeds small CSV reports and fix tables through the levelgen readers, then turns play statistics
 * into shot counts and star scores. Three tests write a file into the temp directory and read it
 * back; the others fill PlayedScores by hand, so that they exercise the arithmetic alone. The
 * readers return what they could read and describe trouble in the caller's error string, so result
 * and error have to be looked at together. File names differ from test to test, which keeps one
 * test from reading another's data.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "levelgen/LevelFixes.h"
#include "levelgen/PlayedScores.h"
#include "levelreport/LevelStats.h"

namespace {

TEST(PlayedScores, ReadsTheReportAndLeavesOutLevelsWithoutAWin) {
  const auto path = std::filesystem::path(::testing::TempDir()) / "played-report.csv";
  // The stream is a temporary: it is flushed and closed at the end of this statement, before the
  // reader opens the same path.
  std::ofstream(path) << "level,greedy_win_rate,score_p20,score_p50,score_p90,goal_score_p20,"
                         "shots_needed_p40,shots_needed_p45,floor_shots_needed_p40,"
                         "floor_shots_needed_p45\n"
                         "3,0.50,900,1500,2500,640,12,14,13,0\n"
                         "4,0.00,0,0,0,0,0,0,0,0\n";
  std::string error;
  const auto played = levelgen::readPlayedScores(path.string(), error);
  ASSERT_TRUE(error.empty()) << error;
  ASSERT_EQ(played.size(), 1u);
  const auto& three = played.at(3);
  EXPECT_EQ(three.goalP20, 640);
  EXPECT_DOUBLE_EQ(three.winRate, 0.5);
  // at() throws when the key is missing, so the share the reader stores must compare equal to the
  // literal 0.45.
  EXPECT_EQ(three.shotsNeeded.at(0.45), 14);
  EXPECT_EQ(three.floorShotsNeeded.size(), 1u) << "a share with a lost play has no count";
  EXPECT_EQ(levelgen::oneStarFromPlay(three), 600);

  // The error string was empty up to here, so text in it now can come from this call alone.
  levelgen::readPlayedScores((path.parent_path() / "no-such-report.csv").string(), error);
  EXPECT_FALSE(error.empty());
}

// A flag may hold a comma ("easier than the level before, which is not hard"): the columns
// after it must still be read as theirs, or the generator sets the level's shots from the
// wrong share.
TEST(PlayedScores, AFlagWithACommaLeavesTheColumnsAfterItInPlace) {
  levelreport::LevelRow row;
  row.level = 8;
  // All 50 plays are won, because a level without a win would be left out and the lookups below
  // would fail.
  row.greedyPlays = row.greedyWins = 50;
  row.p20 = row.p50 = row.p90 = 5000;
  row.flags = {"easier than the level before, which is not hard", "three stars far from p90"};
  // The count is the share as a percentage, so a shifted column shows up as a neighbour's number:
  // 40 belongs to 0.40 and 95 to 0.95.
  for (const double share : levelreport::needShares())
    row.shotsNeeded.push_back(static_cast<int>(share * 100));
  const auto path = std::filesystem::path(::testing::TempDir()) / "flagged-report.csv";
  std::ofstream(path) << levelreport::csvHeader() << "\n" << levelreport::csvLine(row) << "\n";
  std::string error;
  const auto played = levelgen::readPlayedScores(path.string(), error);
  ASSERT_TRUE(error.empty()) << error;
  ASSERT_EQ(played.count(8), 1u);
  EXPECT_EQ(played.at(8).shotsNeeded.at(0.40), 40);
  EXPECT_EQ(played.at(8).shotsNeeded.at(0.95), 95);
}

TEST(LevelFixes, WhatIsWrittenReadsBackAndABrokenLineIsLeftOut) {
  std::map<int, levelgen::LevelFix> fixes;
  fixes[9] = {22, {10900, 24500, 27300}};
  fixes[157] = {27, {26900, 46200, 50000}};
  const auto dir = std::filesystem::path(::testing::TempDir());
  std::ofstream(dir / "fixes.csv")
      << levelgen::levelFixesText(fixes) << "12,20,5000,5000,9000\n"  // stars not rising
      << "13,0,100,200,300\n";                                        // no shots
  std::string error;
  const auto read = levelgen::readLevelFixes((dir / "fixes.csv").string(), error);
  ASSERT_EQ(read.size(), 2u);
  EXPECT_EQ(read.at(157).shots, 27);
  EXPECT_EQ(read.at(9).stars[2], 27300);
  EXPECT_NE(error.find("line 4"), std::string::npos) << error;
  EXPECT_NE(error.find("line 5"), std::string::npos) << error;

  error.clear();
  EXPECT_TRUE(levelgen::readLevelFixes((dir / "no-fixes.csv").string(), error).empty());
  EXPECT_FALSE(error.empty());
}

TEST(PlayedScores, ShotsReachAtLeastTheShareAskedForWithTheFloorInPlace) {
  levelgen::PlayedScores p;
  p.shotsNeeded = {{0.40, 10}, {0.45, 11}, {0.50, 12}, {0.55, 13}};
  p.floorShotsNeeded = {{0.40, 12}, {0.45, 14}, {0.50, 15}};
  // A share between two columns takes the next one up: 0.42 uses 0.45 and gives 14. Past the last
  // floor column the last count stands, so 0.90 gives 15 and not the plain 13 of 0.55.
  const struct {
    double share;
    int shots;
  } cases[] = {{0.40, 12}, {0.42, 14}, {0.45, 14}, {0.50, 15}, {0.90, 15}};
  for (const auto& c : cases) EXPECT_EQ(levelgen::shotsForWinShare(p, c.share), c.shots) << c.share;
  p.floorShotsNeeded.clear();  // an older report: the plain counts
  EXPECT_EQ(levelgen::shotsForWinShare(p, 0.42), 11);
  EXPECT_EQ(levelgen::shotsForWinShare(levelgen::PlayedScores{}, 0.5), 0);
}

TEST(PlayedScores, ShippedShotsAreTheWinsSpendAtTheShareOrNoneWhenNotReached) {
  levelgen::PlayedScores shipped;
  shipped.shotsNeeded = {{0.40, 10}, {0.45, 11}, {0.50, 13}};
  shipped.floorShotsNeeded = {{0.40, 30}};  // not what a shipped report is read for
  // Here a share past the last column gives 0 instead of the last count: 0.55 lies above 0.50, so
  // no count reached it. 0.42 still takes the next column up, 11.
  const struct {
    double share;
    int shots;
  } cases[] = {{0.40, 10}, {0.42, 11}, {0.50, 13}, {0.55, 0}, {0.95, 0}};
  for (const auto& c : cases)
    EXPECT_EQ(levelgen::shippedShotsForShare(shipped, c.share), c.shots) << c.share;
}

TEST(PlayedScores, OneStarRisesOnlyWhereTheFloorHeldHardlyAnyWinBack) {
  // 2780 is about 1.46 times 1900, so one star rises to it, rounded to 2800. 5000 is exactly 1.25
  // times 4000 and still leaves one star alone.
  const struct {
    int oneStar;
    long long shippedGoalP20;
    int expected;
  } cases[] = {
      {1900, 2780, 2800},  // far below the score at the goal: raised to it
      {18100, 24820, 24800},
      {4000, 5000, 4000},  // within a quarter: kept
      {4000, 0, 4000},     // an older report without the column
  };
  for (const auto& c : cases) {
    levelgen::PlayedScores shipped;
    shipped.goalP20 = c.shippedGoalP20;
    EXPECT_EQ(levelgen::oneStarAfterShippedPlay(c.oneStar, shipped), c.expected) << c.oneStar;
  }
}

TEST(PlayedScores, UpperStarsComeDownByTheBonusBallsOfCutShots) {
  levelgen::PlayedScores p;
  p.p50 = 30000;
  p.p90 = 50000;
  int scores[3] = {0, 0, 0};
  // Four cut shots take 2000 off, 500 a shot: three stars go from 50000 to 48000, two stars from
  // the halfway 40000 to 38000.
  levelgen::upperStarsFromPlay(p, 12000, scores, 4);
  EXPECT_EQ(scores[2], 48000);
  EXPECT_EQ(scores[1], 38000);
  levelgen::upperStarsFromPlay(p, 12000, scores, -3);  // more shots than played: no guess
  EXPECT_EQ(scores[2], 50000);
}

TEST(PlayedScores, UpperStarsRiseStrictlyAboveTheOneStarScore) {
  // In the last row halfway is 10000, below the one-star 12000, so the upper stars are set 100 and
  // 200 above it instead.
  const struct {
    long long p50, p90;
    int oneStar;
    int two, three;
  } cases[] = {
      {30000, 50000, 12000, 40000, 50000},  // halfway between the median and the 90th
      {30040, 50160, 12000, 40100, 50200},  // rounded to 100
      {9000, 11000, 12000, 12100, 12200},   // the floor above the won scores: still rising
  };
  for (const auto& c : cases) {
    levelgen::PlayedScores p;
    p.p50 = c.p50;
    p.p90 = c.p90;
    int scores[3] = {0, 0, 0};
    levelgen::upperStarsFromPlay(p, c.oneStar, scores);
    EXPECT_EQ(scores[0], c.oneStar);
    EXPECT_EQ(scores[1], c.two) << c.p50;
    EXPECT_EQ(scores[2], c.three) << c.p90;
  }
}

}  // namespace
