// The faults of the rules as first written that the board mends, each on the board that
// shows it.
#include <gtest/gtest.h>

#include <cmath>

#include "BoardLogicFixture.h"
#include "GameScene/Board/Bubble.h"

namespace boardlogic {
namespace {

using board::GridCell;

std::string petLevel(int shots, const std::string& firstBubbles) {
  return "pet,1," + std::to_string(shots) + ",,,,,100,200,300,\"" + firstBubbles +
         "\",,\"1,2,3,4\"";
}

TEST(DropKick, IsMostlySidewaysAwayFromTheOffsetAndNeverNaN) {
  struct Case {
    int dx, dy;
    float vx, vy;
  };
  const Case cases[] = {
      {100, 0, -200, 0},
      {-50, 0, 200, 0},
      {0, 50, 0, -20},
      {0, 0, 200, 0},  // no offset: a fixed kick to the right
  };
  for (const Case& c : cases) {
    const engine::Vec2 v = dropKick(c.dx, c.dy);
    EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y)) << c.dx << "," << c.dy;
    EXPECT_NEAR(v.x, c.vx, 1e-3) << c.dx << "," << c.dy;
    EXPECT_NEAR(v.y, c.vy, 1e-3) << c.dx << "," << c.dy;
  }
}

class MendedFaultsTest : public BoardLogicTest {};

TEST_F(MendedFaultsTest, ABubbleScheduledToPopIsNotRemovedAgainByAnotherCause) {
  // Six of colour 1 in row 1: the shot's group pops one bubble every 0.01 s.
  startLevel(levelOf({{1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 2, 3}}, petLevel(10, "1,2")));
  ASSERT_TRUE(shootInto({2, 1}));
  ASSERT_TRUE(runUntil([this] { return logic->removeCount > 0; }));
  Bubble* last = logic->getBubble(1, 5);
  ASSERT_TRUE(last && last->removed);
  // A skill reaching the same bubble counts a removal of its own and asks for it.
  ++logic->removeCount;
  logic->doRemoveBubble(last, true, true);
  ASSERT_TRUE(runUntil([this] { return settled(); }));
  EXPECT_EQ(logic->score, 6 * 10);  // each popped once
  EXPECT_EQ(logic->removeCount, 0);
  EXPECT_TRUE(logic->canShootBubble);
}

TEST_F(MendedFaultsTest, ARefusedRemovalGivesBackItsCountAndTheBoardSettles) {
  startLevel(levelOf({{303, 1, 0, 0, 0, 0, 0, 0, 0, 0, 2, 3}}, petLevel(10, "1,2")));
  ++logic->removeCount;  // counted by a skill, as an iron bubble in its area would be
  logic->doRemoveBubble(logic->getBubble(1, 1), true, true);
  EXPECT_EQ(logic->removeCount, 0);
  EXPECT_TRUE(logic->getBubble(1, 1));  // iron stays
  ASSERT_TRUE(runUntil([this] { return settled(); }));
}

TEST_F(MendedFaultsTest, TheStatusResetAndTheDropPassScanRowsBelowTheScrollCount) {
  startLevel(levelOf({{1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 2, 3}, {0}, {0}}, petLevel(10, "1,2")));
  // A row below the count of the last scroll step: a bubble hangs there from (1,1) alone.
  logic->setBubble({2, 1}, logic->makeBubble(3, 2, 1));
  logic->bubbleNode->addChild(logic->getBubble(2, 1)->shared_from_this());
  logic->getBubble(2, 1)->setPosition(board::cellPosition({2, 1}));
  logic->getBubble(2, 1)->searched = true;
  logic->lvTotalRowNum = 1;
  logic->resetBubbleStatus();
  EXPECT_FALSE(logic->getBubble(2, 1)->searched);
  // Row 1 goes: the bubble under it comes loose and falls.
  logic->directRemove(logic->getBubble(1, 1));
  logic->directRemove(logic->getBubble(1, 2));
  ASSERT_TRUE(runUntil([this] { return logic->droppingBubbleCount == 1; }));
  EXPECT_FALSE(logic->getBubble(2, 1));
}

TEST_F(MendedFaultsTest, AScrollAskedForDuringTheDropPassWaitsForItsEnd) {
  startLevel(levelOf({{1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 2, 3}, {3}, {3}}, petLevel(10, "1,2")));
  logic->canShootBubble = false;  // as after a shot
  // The first bubble to come loose is still rippling, and it is the only one.
  logic->shootLandingPoint = board::cellPosition({2, 2});
  logic->doBubbleHitMove({2, 1}, 9);
  ASSERT_EQ(logic->bubbleHitMoveCount, 1);
  std::optional<bool> armedWhileFalling;
  screen.onUpdatePhysics = [&] {
    if (!armedWhileFalling) armedWhileFalling = logic->canShootBubble;
  };
  logic->directRemove(logic->getBubble(1, 1));
  logic->directRemove(logic->getBubble(1, 2));
  ASSERT_TRUE(runUntil([this] { return logic->droppingBubbleCount == 2; }));
  // Stopping that ripple asked for the scroll; it ran only once the pass was over.
  ASSERT_TRUE(armedWhileFalling);
  EXPECT_FALSE(*armedWhileFalling);
  EXPECT_TRUE(logic->canShootBubble);
  EXPECT_EQ(logic->bubbleHitMoveCount, 0);
}

TEST_F(MendedFaultsTest, NoShotWhileASkillFliesIntoTheReadyBubble) {
  startLevel(levelOf({{1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 2, 3}}, petLevel(10, "1,2")));
  const engine::Vec2 at = board::boardToLevel(board::cellPosition({2, 1}), logic->nodeOffset());
  ASSERT_TRUE(logic->simGuideLine(at));
  logic->changingSkillBubble = true;
  EXPECT_FALSE(logic->shootBubble(at));
  EXPECT_FALSE(logic->bubbleShot);
  EXPECT_EQ(logic->bubbleNum, 10);
  logic->changingSkillBubble = false;
  EXPECT_TRUE(logic->shootBubble(at));
}

}  // namespace
}  // namespace boardlogic
