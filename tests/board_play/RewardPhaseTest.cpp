/*
 * Checks plain game rules by calling them with hand-made values: what a reward tick does, what a
 * continue adds to the launcher, which peg a raise or a lower picks, and whether a board at rest
 * is won or lost. Picking a peg leaves the rack as it was, so the tests mark raised pegs in it
 * themselves.
 */
#include <gtest/gtest.h>

#include <map>

#include "Conf/Config.h"
#include "GameScene/Rules/GameRules.h"
#include "GameScene/Rules/PegRack.h"
#include "GameScene/Rules/RewardPhase.h"
#include "engine/base/Random.h"

namespace board {
namespace {

TEST(RewardPhaseRules, ATickWithAShotLeftButNoReadyBubbleCountsTheShotOff) {
  EXPECT_EQ(rewardTick(true, 3, true), RewardTick::Wait);
  EXPECT_EQ(rewardTick(false, 0, false), RewardTick::Stop);
  EXPECT_EQ(rewardTick(false, 3, true), RewardTick::Fire);
  EXPECT_EQ(rewardTick(false, 3, false), RewardTick::CountOff);
  // Ticks run until the phase ends, whatever the launcher holds.
  int shots = 4;
  // Even counts pass a ready bubble and odd ones do not, so 4, 3, 2, 1 alternate Fire and
  // CountOff. At 0 the bubble is ready, yet the tick must be Stop. The cap of 100 ends the loop if
  // Stop never comes.
  int ticks = 0;
  for (; rewardTick(false, shots, shots % 2 == 0) != RewardTick::Stop && ticks < 100; ++ticks) {
    --shots;
  }
  EXPECT_EQ(shots, 0);
  EXPECT_EQ(ticks, 4);
}

TEST(RewardPhaseRules, AContinueTopsAShortLauncherUpToTheShotsLeft) {
  struct Case {
    int held;
    int shots;
    bool threeBall;
    int made;
  };
  // The launcher is filled to two bubbles, or three with threeBall, but never beyond the shots
  // left. With 1 held, 2 shots and threeBall, the target is 2, so 1 is made.
  const Case cases[] = {
      {0, 10, false, 2}, {1, 10, false, 1}, {2, 10, false, 0}, {0, 10, true, 3},
      {1, 10, true, 2},  {3, 10, true, 0},  {0, 1, false, 1},  {1, 2, true, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.held << " " << c.shots << " " << c.threeBall);
    EXPECT_EQ(continueTopUp(c.held, c.shots, c.threeBall), c.made);
  }
  const ConfigTable config = makeDefaultConfig();
  EXPECT_EQ(continuePrice(config, false), 10);
  EXPECT_EQ(continuePrice(config, true), 12);
}

TEST(PegRackRules, ARaiseTakesADownPegAndALowerAnUpOneEachWithEqualChance) {
  engine::Random random(7);
  PegRack rack;
  std::map<int, int> picked;
  // The rack stays all down, so each draw chooses among six pegs. About 100 picks per peg are
  // expected, and the bound of 60 leaves room for chance.
  for (int i = 0; i < 600; ++i) ++picked[*pickPeg(rack, true, random)];
  EXPECT_EQ(picked.size(), 6u);
  for (const auto& [peg, n] : picked) EXPECT_GT(n, 60) << peg;

  // Pegs are numbered from 1 while the array counts from 0: the only false entry, at index 1, is
  // peg 2.
  rack.up = {true, false, true, true, true, true};
  for (int i = 0; i < 20; ++i) EXPECT_EQ(pickPeg(rack, true, random), 2);
  rack.up.fill(true);
  EXPECT_EQ(pickPeg(rack, true, random), std::nullopt);
  rack.up.fill(false);
  EXPECT_EQ(pickPeg(rack, false, random), std::nullopt);
}

TEST(PegRackRules, TheSameSeedRaisesTheSamePegs) {
  engine::Random a(99), b(99);
  PegRack ra, rb;
  for (int i = 0; i < 6; ++i) {
    const int pa = *pickPeg(ra, true, a);
    const int pb = *pickPeg(rb, true, b);
    EXPECT_EQ(pa, pb);
    // Without this mark a raised peg could be drawn again, and six rounds would not have to fill
    // the rack.
    ra.up[static_cast<size_t>(pa - 1)] = true;
    rb.up[static_cast<size_t>(pb - 1)] = true;
  }
  EXPECT_EQ(ra.upCount(), 6);
}

// The win and fail table on a board at rest.
TEST(WinFailTable, PetStarDeathNothingRemovableAndTheOneStarScore) {
  struct Case {
    const char* name;
    GameMode mode;
    bool death;
    int goal, total;
    long long score;
    int shots;
    bool hasBubble;
    GameVerdict verdict;
  };
  const Case cases[] = {
      {"pet goal met", GameMode::Pet, false, 5, 5, 1500, 3, true, GameVerdict::Win},
      {"pet goal met below one star", GameMode::Pet, false, 5, 5, 900, 3, true, GameVerdict::None},
      {"pet goal met below one star, last shot", GameMode::Pet, false, 5, 5, 900, 0, true,
       GameVerdict::Fail},
      {"pet nothing removable", GameMode::Pet, false, 2, 5, 1500, 3, false, GameVerdict::Fail},
      {"pet out of shots", GameMode::Pet, false, 2, 5, 1500, 0, true, GameVerdict::Fail},
      {"death beats a met goal", GameMode::Pet, true, 5, 5, 1500, 3, true, GameVerdict::Fail},
      {"star cleared below one star", GameMode::Star, false, 0, 3, 100, 0, false, GameVerdict::Win},
      {"star goal met", GameMode::Star, false, 3, 3, 1500, 2, true, GameVerdict::Win},
      {"star aim count 0 is no goal", GameMode::Star, false, 0, 0, 1500, 2, true,
       GameVerdict::None},
      {"star out of shots", GameMode::Star, false, 1, 3, 1500, 0, true, GameVerdict::Fail},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    GameRuleView s;
    s.gameMode = c.mode;
    s.hitDeathBubble = c.death;
    s.goalNum = c.goal;
    s.goalNumTotal = c.total;
    s.score = c.score;
    // Scores of 1500 and 900 in the table fall on either side of this one-star limit.
    s.star1Score = 1000;
    s.bubbleNum = c.shots;
    s.hasBubble = c.hasBubble;
    EXPECT_EQ(checkGameWin(s), c.verdict);
    // Nothing is decided while a ball still falls.
    s.droppingBubbleCount = 1;
    EXPECT_EQ(checkGameWin(s), GameVerdict::None);
  }
}

}  // namespace
}  // namespace board
