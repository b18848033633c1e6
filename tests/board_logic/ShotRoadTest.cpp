#include <gtest/gtest.h>

#include "BoardLogicFixture.h"
#include "GameScene/Board/Bubble.h"

namespace boardlogic {
namespace {

using board::BubbleType;
using board::GridCell;

// Sheet columns 2..14 of a pet level with `shots` shots and the first launcher codes.
std::string petLevel(int goal, int shots, const std::string& firstBubbles,
                     const std::string& colours = "\"1,2,3,4\"") {
  return "pet," + std::to_string(goal) + "," + std::to_string(shots) + ",,,,,100,200,300,\"" +
         firstBubbles + "\",," + colours;
}

class ShotRoadTest : public BoardLogicTest {};

TEST_F(ShotRoadTest, ThreeOfAColourPopAndAPegComesUp) {
  startLevel(levelOf({{1, 1, 0, 0, 0, 0, 0, 0, 0, 2, 3, 4}}, petLevel(1, 10, "1,2,3")));
  ASSERT_TRUE(shootIntoAndSettle({2, 1}));
  frames60(20);  // the peg rises 0.3 s after the landing
  EXPECT_FALSE(logic->getBubble(1, 1));
  EXPECT_FALSE(logic->getBubble(1, 2));
  EXPECT_FALSE(logic->getBubble(2, 1));
  EXPECT_TRUE(logic->getBubble(1, 12));
  EXPECT_EQ(logic->score, 30);
  EXPECT_EQ(logic->combo, 1);
  EXPECT_EQ(screen.count("addOneBounceBubble"), 1);
  EXPECT_EQ(screen.count("removeOneBounceBubble"), 0);
  EXPECT_TRUE(logic->canShootBubble);
  // The waiting bubble moved up and the next first-shot code waits behind it.
  EXPECT_EQ(logic->readyBubble->color, 2);
  EXPECT_EQ(logic->shootBubbleList[0]->color, 3);
}

TEST_F(ShotRoadTest, TwoOfAColourStickAndAPegGoesDown) {
  startLevel(levelOf({{1, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 4}}, petLevel(1, 10, "1,2")));
  logic->combo = 2;
  ASSERT_TRUE(shootIntoAndSettle({2, 1}));
  ASSERT_TRUE(logic->getBubble(2, 1));
  EXPECT_EQ(logic->getBubble(2, 1)->color, 1);
  EXPECT_TRUE(logic->getBubble(1, 1));
  EXPECT_EQ(logic->score, 0);
  EXPECT_EQ(logic->combo, 0);
  EXPECT_EQ(screen.count("removeOneBounceBubble"), 1);
  EXPECT_EQ(screen.count("addOneBounceBubble"), 0);
  EXPECT_TRUE(logic->canShootBubble);
}

TEST_F(ShotRoadTest, ALooseBranchFallsIntoTheBucket) {
  // (2,1) hangs from the pair in row 1 and (3,1) from it.
  startLevel(levelOf({{1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 4}, {2}, {3}}, petLevel(1, 10, "1,2")));
  ASSERT_TRUE(shootInto({1, 3}));
  ASSERT_TRUE(runUntil([this] { return logic->droppingBubbleCount == 2; }));
  EXPECT_TRUE(screen.updatePhysics);
  EXPECT_FALSE(logic->getBubble(2, 1));
  EXPECT_FALSE(logic->getBubble(3, 1));
  const long long popped = logic->score;
  ASSERT_TRUE(runUntil([this] { return settled(); }, 60 * 20));
  // Each ball scored its slot (100 at least) on the way down.
  EXPECT_GE(logic->score, popped + 200);
  EXPECT_EQ(logic->droppingBubbleCount, 0);
}

TEST_F(ShotRoadTest, AFreedKittenFliesToTheGoal) {
  startLevel(levelOf({{1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 4}, {502}}, petLevel(2, 10, "1,2")));
  ASSERT_TRUE(shootInto({1, 3}));
  ASSERT_TRUE(runUntil([this] { return logic->collectingCount == 1; }));
  EXPECT_EQ(logic->goalNum, 0);  // counted when it arrives
  ASSERT_TRUE(runUntil([this] { return logic->collectingCount == 0; }));
  EXPECT_EQ(logic->goalNum, 1);
  EXPECT_EQ(screen.count("setGoalNum 1"), 1);
  // Three pops at combo 0, then the kitten let go at the same combo.
  EXPECT_EQ(logic->score, 30 + 500);
}

TEST_F(ShotRoadTest, IceMeltsInAMatchAndStaysAsAPlainBubble) {
  startLevel(levelOf({{2, 1002, 0, 0, 0, 0, 0, 0, 0, 0, 0, 4}}, petLevel(1, 10, "2,1")));
  ASSERT_TRUE(shootIntoAndSettle({2, 1}));
  EXPECT_FALSE(logic->getBubble(1, 1));
  EXPECT_FALSE(logic->getBubble(2, 1));
  ASSERT_TRUE(logic->getBubble(1, 2));
  EXPECT_EQ(logic->getBubble(1, 2)->type, BubbleType::BUBBLE);
  EXPECT_EQ(logic->getBubble(1, 2)->color, 2);
  // Two pops score; the melting shell only shows its points.
  EXPECT_EQ(logic->score, 20);
}

TEST_F(ShotRoadTest, ACloudHoldsItsBubblesThenBurstsWhenNothingTouchesIt) {
  startLevel(levelOf(
      {{1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {0}, {0, 0, 0, 0, 0, 305}, {0, 0, 0, 0, 0, 2, 2}},
      petLevel(1, 10, "1,2")));
  ASSERT_TRUE(shootIntoAndSettle({1, 3}));
  // Nothing links the pair under the cloud to row 1: the cloud holds it.
  EXPECT_TRUE(logic->getBubble(3, 6));
  EXPECT_TRUE(logic->getBubble(4, 6));
  EXPECT_TRUE(logic->getBubble(4, 7));
  const long long before = logic->score;
  const int comboBefore = logic->combo;
  ASSERT_TRUE(shootIntoAndSettle({5, 7}));
  EXPECT_FALSE(logic->getBubble(3, 6));
  EXPECT_EQ(logic->score, before + 30 * (1 + comboBefore) + 50 * (1 + comboBefore));
}

TEST_F(ShotRoadTest, TheThirdPoppingShotInARowShowsTheCombo) {
  startLevel(levelOf({{1, 1, 2, 2, 3, 3, 0, 0, 0, 0, 0, 4}}, petLevel(1, 10, "1,2,3")));
  ASSERT_TRUE(shootIntoAndSettle({2, 1}));
  ASSERT_TRUE(shootIntoAndSettle({2, 3}));
  EXPECT_EQ(screen.count("showCombo 3"), 0);
  // The third group scores its pops at combo 2.
  const long long before = logic->score;
  ASSERT_TRUE(shootIntoAndSettle({2, 5}));
  EXPECT_EQ(logic->score - before, 3 * 10 * 3);
  EXPECT_EQ(screen.count("showCombo 3"), 1);
}

}  // namespace
}  // namespace boardlogic
