/*
 * Pins the points of the game with tables of inputs and expected results. Removals, loose bubbles,
 * crystal changes and lone clouds multiply a base by one plus the combo, while skill removals, win
 * drops and big-drop bonuses are flat amounts. A removal reports two numbers, the points shown and
 * the points added, and they part for melting ice and for stars. The functions get all they need
 * as arguments, so the tests can run in any order.
 */
#include <gtest/gtest.h>

#include "GameScene/Rules/Scoring.h"

namespace board {
namespace {

using T = BubbleType;

TEST(ScoringTest, RemovalsScoreTheirBaseTimesOnePlusTheCombo) {
  struct Case {
    T type;
    int combo;
    bool skill;
    int added;
  };
  // A row at combo 0 gives the base. A plain bubble has 10, so combo 3 makes 10 * 4 = 40, and
  // combo 9 counts as 6 and makes 10 * 7 = 70. The kitten's 1500 at combo 2 is 500 * 3.
  const Case cases[] = {
      {T::BUBBLE, 0, false, 10},
      {T::BUBBLE, 3, false, 40},
      {T::BUBBLE, 9, false, 70},  // the combo never counts above 6
      {T::ANIMAL_BUBBLE, 2, false, 1500},
      {T::LOCK_BUBBLE, 1, false, 200},
      {T::DEC_BUBBLE, 0, false, 20},
      {T::ADD_BUBBLE, 1, false, 40},
      {T::CHARGE_SKILL_BUBBLE, 0, false, 20},
      {T::VARY_BUBBLE, 0, false, 30},
      {T::GROUP_VARY_BUBBLE, 2, false, 90},
      {T::CRYSTAL_BUBBLE, 0, false, 30},
      {T::DEATH_BUBBLE, 4, false, 0},
      {T::CLOUD_BUBBLE, 4, false, 0},
      {T::SKILL_BUBBLE, 4, false, 0},
      // A skill's removal scores a flat 250 whatever the kind and the combo.
      {T::BUBBLE, 5, true, 250},
      {T::ANIMAL_BUBBLE, 5, true, 250},
      {T::LOCK_BUBBLE, 0, true, 250},
  };
  for (const auto& c : cases) {
    const RemovalScore score = removalScore({c.type, c.combo, c.skill});
    EXPECT_EQ(score.added, c.added) << bubbleTypeName(c.type) << " combo " << c.combo;
    EXPECT_EQ(score.shown, c.added) << bubbleTypeName(c.type) << " combo " << c.combo;
  }
}

TEST(ScoringTest, IceMeltsInAMatchAndPopsWhenForced) {
  // The values after the combo are skill, star and forced, by position. The ice shows 30 * 3 = 90,
  // but melting adds nothing to the score; forced, the same 90 is added.
  const RemovalScore melt = removalScore({T::ICE_BUBBLE, 2, false, false, false});
  EXPECT_TRUE(melt.iceMelts);
  EXPECT_EQ(melt.shown, 90);
  EXPECT_EQ(melt.added, 0);

  const RemovalScore forced = removalScore({T::ICE_BUBBLE, 2, false, false, true});
  EXPECT_FALSE(forced.iceMelts);
  EXPECT_EQ(forced.added, 90);
  EXPECT_EQ(removalScore({T::ICE_BUBBLE, 2, true}).added, 250);
  // A melting shell keeps its star: the bubble stays.
  EXPECT_FALSE(removalScore({T::ICE_BUBBLE, 0, false, true}).starCollected);
}

TEST(ScoringTest, AStarTakesThePlaceOfTheKindsScoreExceptOnAKitten) {
  // Without the star this bubble would score 10 * 2 = 20. With it, 1000 is shown and 0 added, so
  // taking one field for the other changes the total.
  const RemovalScore star = removalScore({T::BUBBLE, 1, false, true});
  EXPECT_TRUE(star.starCollected);
  EXPECT_EQ(star.shown, 1000);
  EXPECT_EQ(star.added, 0);
  // A skill's 250 goes before the star's 1000 in what is shown.
  EXPECT_EQ(removalScore({T::SKILL_BUBBLE, 1, true, true}).shown, 250);
  EXPECT_TRUE(removalScore({T::SKILL_BUBBLE, 0, false, true}).starCollected);

  // The kitten ignores the star. Its 1000 is 500 * 2 from the combo, and it lands in added.
  const RemovalScore kitten = removalScore({T::ANIMAL_BUBBLE, 1, false, true});
  EXPECT_FALSE(kitten.starCollected);
  EXPECT_EQ(kitten.added, 1000);
}

TEST(ScoringTest, CrystalsLooseBubblesAndLoneClouds) {
  EXPECT_EQ(crystalChangeScore(0, false), 30);
  EXPECT_EQ(crystalChangeScore(2, false), 90);
  // The second argument switches the combo off: 30 instead of 30 * 3.
  EXPECT_EQ(crystalChangeScore(2, true), 30);

  struct Case {
    T type;
    int combo;
    int points;
  };
  // Chain and lock have a base of 100, so the lock at combo 6 gives 100 * 7 = 700. Plain, iron and
  // thorn bubbles give 0 whatever the combo here.
  const Case loose[] = {
      {T::ANIMAL_BUBBLE, 1, 1000}, {T::ICE_BUBBLE, 0, 30}, {T::CHAIN_BUBBLE, 2, 300},
      {T::LOCK_BUBBLE, 6, 700},    {T::BUBBLE, 3, 0},      {T::IRON_BUBBLE, 3, 0},
      {T::THORN_BUBBLE, 0, 0},
  };
  for (const auto& c : loose) {
    EXPECT_EQ(looseBubbleScore(c.type, c.combo), c.points) << bubbleTypeName(c.type);
  }
  EXPECT_EQ(loneCloudScore(0), 50);
  EXPECT_EQ(loneCloudScore(3), 200);
}

TEST(ScoringTest, TheBoardClearedAtAWinScoresFlat) {
  struct Case {
    T type;
    // An empty optional is not the same as 0 points: it marks a kind that has no win score.
    std::optional<int> points;
  };
  const Case cases[] = {
      {T::ANIMAL_BUBBLE, 500},
      {T::IRON_BUBBLE, 50},
      {T::THORN_BUBBLE, 80},
      {T::SKILL_BUBBLE, 50},
      {T::VARY_BUBBLE, 30},
      {T::ADD_BUBBLE, 20},
      {T::DEC_BUBBLE, 20},
      {T::CRYSTAL_BUBBLE, 30},
      {T::ICE_BUBBLE, 30},
      {T::CHAIN_BUBBLE, 100},
      {T::LOCK_BUBBLE, 100},
      {T::BUBBLE, std::nullopt},
      {T::GROUP_VARY_BUBBLE, std::nullopt},
      {T::CHARGE_SKILL_BUBBLE, std::nullopt},
      {T::DEATH_BUBBLE, std::nullopt},
      {T::CLOUD_BUBBLE, std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(winDropScore(c.type), c.points) << bubbleTypeName(c.type);
}

TEST(ScoringTest, BigDropsEarnABonusAndABanner) {
  struct Case {
    int letGo;
    int score;
    const char* word;
  };
  // The marks 10, 20 and 30 belong to the higher step, and the steps do not add up: 20 bubbles
  // give 3000, not 1000 + 3000.
  const Case cases[] = {
      {0, 0, ""},          {9, 0, ""},          {10, 1000, "Cool"},    {19, 1000, "Cool"},
      {20, 3000, "Great"}, {29, 3000, "Great"}, {30, 5000, "Amazing"}, {120, 5000, "Amazing"}};
  for (const auto& c : cases) {
    const BigDropBonus bonus = bigDropBonus(c.letGo);
    EXPECT_EQ(bonus.score, c.score) << c.letGo;
    EXPECT_STREQ(multiRemoveWordText(bonus.word), c.word) << c.letGo;
  }
}

TEST(ScoringTest, PegsAndBucketSlots) {
  // The first argument adds 10 to a base of 50 for each step, and the flag doubles the result: (50
  // + 2 * 10) * 2 = 140.
  EXPECT_EQ(pegHitScore(0, false), 50);
  EXPECT_EQ(pegHitScore(1, false), 60);
  EXPECT_EQ(pegHitScore(2, false), 70);
  EXPECT_EQ(pegHitScore(0, true), 100);
  EXPECT_EQ(pegHitScore(1, true), 120);
  EXPECT_EQ(pegHitScore(2, true), 140);

  const int slots[] = {100, 300, 500, 300, 100};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(bucketSlotScore(101 + i), slots[i]) << 101 + i;
  // 100 and 106 lie just outside the slots 101 to 105 and show that both ends are checked.
  for (const int other : {100, 106, 11, 0}) EXPECT_EQ(bucketSlotScore(other), 0) << other;
}

TEST(ScoringTest, StarsNeedAScoreStrictlyAboveTheirMark) {
  struct Case {
    long long score;
    int stars;
  };
  // A score equal to a mark does not earn its star: 3000 gives none, 3001 gives one. This differs
  // from checkGameWin, which accepts a score equal to the one-star mark.
  const Case cases[] = {{0, 0},    {3000, 0},  {3001, 1},  {9000, 1},
                        {9001, 2}, {12000, 2}, {12001, 3}, {50000, 3}};
  for (const auto& c : cases)
    EXPECT_EQ(starsForScore(c.score, 3000, 9000, 12000), c.stars) << c.score;
}

TEST(ScoringTest, TheComboClimbsToSix) {
  int combo = 0;
  const int expected[] = {1, 2, 3, 4, 5, 6, 6, 6};
  // The result is fed back in, so the repeated 6 shows that the combo stays at its top instead of
  // starting over.
  for (const int e : expected) {
    combo = nextCombo(combo);
    EXPECT_EQ(combo, e);
  }
  EXPECT_EQ(comboFactor(0), 1);
  EXPECT_EQ(comboFactor(6), 7);
  // A combo below 0 counts as 0, which keeps the factor from reaching zero or turning negative.
  EXPECT_EQ(comboFactor(-2), 1);
}

}  // namespace
}  // namespace board
