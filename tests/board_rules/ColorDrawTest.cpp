#include <gtest/gtest.h>

#include <map>
#include <set>

#include "GameScene/Rules/BubbleType.h"
#include "GameScene/Rules/ColorDraw.h"

namespace board {
namespace {

struct Ring {
  ColorList colorList{NoColor, NoColor, NoColor};
  int colorOffset = 1;
};

int drawRest(const std::set<int>& set, int n, Ring& ring, engine::Random& random) {
  return getRandomColorFromRestColorSet(set, n, ring.colorList, ring.colorOffset, random);
}

TEST(ColorDrawTest, TheRingTakesTheLastThreeColoursInTurn) {
  Ring ring;
  for (const int c : {2, 3, 4, 1}) updateNewColor(ring.colorList, ring.colorOffset, c);
  EXPECT_EQ(ring.colorList, (ColorList{1, 3, 4}));
  EXPECT_EQ(ring.colorOffset, 2);
}

TEST(ColorDrawTest, NoColourComesOutAFourthTimeUnlessItIsTheLastOne) {
  engine::Random random(7);
  for (int i = 0; i < 200; ++i) {
    Ring ring{{2, 2, 2}, 1};
    EXPECT_EQ(drawRest({2, 3}, 3, ring, random), 3);
    Ring alone{{2, 2, 2}, 1};
    EXPECT_EQ(drawRest({2}, 3, alone, random), 2);
    EXPECT_EQ(alone.colorList, (ColorList{2, 2, 2}));
    EXPECT_EQ(alone.colorOffset, 2);
  }
}

TEST(ColorDrawTest, DrawsComeFromTheBoardsColoursEachAsLikely) {
  engine::Random random(11);
  std::map<int, int> seen;
  Ring ring;
  for (int i = 0; i < 3000; ++i) ++seen[drawRest({1, 3, 4}, 4, ring, random)];
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_FALSE(seen.count(2));
  for (const auto& [colour, count] : seen) EXPECT_NEAR(count, 1000, 150) << colour;
}

// A layout holding only fixed colours above the level's count left a set with no colour of
// 1..n: the draw "until the colour is in the set" never ended. Nor did a ring full of the
// one colour left within 1..n while another lay above n.
TEST(ColorDrawTest, ColoursAboveTheLevelsCountNeverHoldADrawUp) {
  engine::Random random(3);
  for (int i = 0; i < 100; ++i) {
    Ring ring{{1, 2, 2}, 3};
    const int c = drawRest({3, 4}, 2, ring, random);
    EXPECT_TRUE(c == 1 || c == 2) << c;
    // Drawn from 1..n as if no colour were left: nothing is recorded.
    EXPECT_EQ(ring.colorList, (ColorList{1, 2, 2}));
    EXPECT_EQ(ring.colorOffset, 3);

    Ring full{{2, 2, 2}, 1};
    EXPECT_EQ(drawRest({2, 4}, 2, full, random), 2);

    EXPECT_FALSE(getRandomColor({3, 4}, 2, random));
    EXPECT_EQ(getRandomColor({2, 4}, 2, random), 2);
    EXPECT_EQ(getRandomColorBesides(2, {2, 4}, 2, random), 2);
  }
}

TEST(ColorDrawTest, AnEmptySetDrawsUniformlyFromTheLevelsColours) {
  engine::Random random(5);
  std::map<int, int> seen;
  Ring ring{{4, 4, 4}, 2};
  for (int i = 0; i < 3000; ++i) ++seen[drawRest({}, 3, ring, random)];
  EXPECT_EQ(seen.size(), 3u);
  for (const auto& [colour, count] : seen) EXPECT_NEAR(count, 1000, 150) << colour;
  EXPECT_EQ(ring.colorList, (ColorList{4, 4, 4}));
  // A colour count out of 1..4 (damaged data) still draws a colour.
  EXPECT_EQ(drawRest({}, 0, ring, random), 1);
  EXPECT_LE(drawRest({}, 9, ring, random), 4);
}

TEST(ColorDrawTest, ANewQuestionMarkColourDiffersWhileAnotherIsLeft) {
  engine::Random random(9);
  for (int i = 0; i < 100; ++i) {
    EXPECT_EQ(getRandomColorBesides(1, {1, 3}, 4, random), 3);
    EXPECT_EQ(getRandomColorBesides(3, {1, 3}, 4, random), 1);
    EXPECT_EQ(getRandomColorBesides(1, {1}, 4, random), 1);
    EXPECT_EQ(getRandomColorBesides(2, {3}, 4, random), 3);
    EXPECT_FALSE(getRandomColorBesides(2, {}, 4, random));
    EXPECT_EQ(getRandomColor({3}, 4, random), 3);
    EXPECT_FALSE(getRandomColor({}, 4, random));
  }
}

TEST(ColorDrawTest, TheSameSeedDrawsTheSameColours) {
  auto sequence = [](uint64_t seed) {
    engine::Random random(seed);
    Ring ring;
    std::vector<int> out;
    for (int i = 0; i < 50; ++i) out.push_back(drawRest({1, 2, 3, 4}, 4, ring, random));
    return out;
  };
  EXPECT_EQ(sequence(42), sequence(42));
  EXPECT_NE(sequence(42), sequence(43));
}

}  // namespace
}  // namespace board
