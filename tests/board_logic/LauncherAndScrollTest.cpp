/*
 * Checks what happens between shots: how the launcher refills, swaps and recolours its bubbles,
 * and how the board scrolls to keep its lowest row clear of the launcher. Shots, swaps and scrolls
 * take frames to finish, so the tests start one, run the clock until GameLogic's flags clear, and
 * only then read bubbles and offsets. The recording screen supplies the launcher slots and shows
 * which dialogs and hints were called for.
 */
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

// Row 1 holds every colour, so no launcher bubble is ever replaced for its colour.
const std::vector<int> kAllColours = {1, 2, 3, 4, 1, 2, 3, 4, 1, 2, 3, 4};

class LauncherTest : public BoardLogicTest {
 protected:
  // A swap is animated, and positions and scales are final only once changingBubble clears. A
  // timeout fails the test but returns only from this helper, so the caller's checks still run.
  void settleLauncher() {
    ASSERT_TRUE(runUntil([this] { return !logic->changingBubble; }));
  }
  // Slot 1 holds the ready bubble and slot 2 the waiting one; slot 4, used in three-ball mode, has
  // the same coordinates as slot 2 on this screen.
  engine::Vec2 slot(int i) const { return screen.launcherSlotPosition(i); }
};

TEST_F(LauncherTest, AfterAShotTheWaitingBubbleMovesUpAndTheNextCodeWaits) {
  startLevel(levelOf({kAllColours}, petLevel(10, "1,2,3,4")));
  // The address is kept to show that this very bubble moves up, not a new one of the same colour.
  Bubble* waiting = logic->shootBubbleList[0].get();
  ASSERT_TRUE(shootIntoAndSettle({2, 12}));
  EXPECT_EQ(logic->readyBubble.get(), waiting);
  EXPECT_EQ(logic->readyBubble->getPosition(), logic->readyBubblePos);
  EXPECT_FLOAT_EQ(logic->readyBubble->getScale(), 1);
  ASSERT_TRUE(logic->shootBubbleList[0]);
  // The codes 1,2,3,4 are used in order: 1 was fired, 2 moved up to ready, so 3 now waits.
  EXPECT_EQ(logic->shootBubbleList[0]->color, 3);
  EXPECT_TRUE(logic->shootBubbleList[0]->isVisible());
  EXPECT_EQ(logic->shootBubbleList[0]->getPosition(), slot(2));
  EXPECT_EQ(screen.count("setShootBubbleNum 9"), 1);
}

TEST_F(LauncherTest, SwapExchangesReadyAndWaitingUnlessOneShotIsLeft) {
  startLevel(levelOf({kAllColours}, petLevel(10, "1,2")));
  logic->switchBubble();
  EXPECT_TRUE(logic->changingBubble);
  settleLauncher();
  EXPECT_EQ(logic->readyBubble->color, 2);
  EXPECT_EQ(logic->shootBubbleList[0]->color, 1);
  EXPECT_EQ(logic->readyBubble->getPosition(), slot(1));
  EXPECT_EQ(logic->shootBubbleList[0]->getPosition(), slot(2));

  // With a single shot left the swap is refused at once: no animation starts and the colours stay
  // as they were.
  logic->bubbleNum = 1;
  logic->switchBubble();
  EXPECT_FALSE(logic->changingBubble);
  EXPECT_EQ(logic->readyBubble->color, 2);
}

TEST_F(LauncherTest, ARainbowBallIsNotSwapped) {
  startLevel(levelOf({kAllColours}, petLevel(10, "1,2")));
  logic->setColorBubble();
  EXPECT_FALSE(logic->bubbleSwitchable());
  // Called directly as well, since the refusal must hold even when the caller has not asked
  // bubbleSwitchable first.
  logic->switchBubble();
  EXPECT_EQ(logic->readyBubble->type, board::BubbleType::COLOR_BUBBLE);
}

TEST_F(LauncherTest, ThreeBallModeRotatesItsThreeBubbles) {
  startLevel(levelOf({kAllColours}, petLevel(5, "1,2")));
  logic->threeBallUsed = true;
  logic->changeToThreeBallSwitchMode();
  // A quarter of a second, enough for the third bubble to arrive and the waiting one to settle in
  // its slot.
  frames60(15);
  ASSERT_TRUE(logic->shootBubbleList[1]);
  EXPECT_EQ(logic->shootBubbleList[0]->getPosition(), slot(4));
  EXPECT_EQ(logic->shootBubbleList[1]->getPosition(), slot(3));
  EXPECT_NEAR(logic->shootBubbleList[1]->getScale(), 0.75, 1e-6);

  Bubble* ready = logic->readyBubble.get();
  Bubble* first = logic->shootBubbleList[0].get();
  Bubble* second = logic->shootBubbleList[1].get();
  // Each bubble moves one place forward and the ready one goes to the back: ready, first, second
  // becomes first, second, ready.
  logic->switchThreeBubble();
  settleLauncher();
  EXPECT_EQ(logic->readyBubble.get(), first);
  EXPECT_EQ(logic->shootBubbleList[0].get(), second);
  EXPECT_EQ(logic->shootBubbleList[1].get(), ready);
  EXPECT_EQ(ready->getPosition(), slot(3));
  EXPECT_NEAR(second->getScale(), 0.92, 1e-6);

  // A shot moves both waiting bubbles up and makes a new second one.
  ASSERT_TRUE(shootIntoAndSettle({2, 12}));
  // The rotation left first at the launcher, so that one was fired; second takes its place and the
  // old ready bubble waits next.
  EXPECT_EQ(logic->readyBubble.get(), second);
  EXPECT_EQ(logic->shootBubbleList[0].get(), ready);
  ASSERT_TRUE(logic->shootBubbleList[1]);
  EXPECT_TRUE(logic->shootBubbleList[1]->isVisible());
}

TEST_F(LauncherTest, ThreeBallModeWithTwoShotsLeftOnlySwapsTheTwo) {
  startLevel(levelOf({kAllColours}, petLevel(2, "1,2")));
  logic->threeBallUsed = true;
  logic->changeToThreeBallSwitchMode();
  frames60(15);
  // Two shots are already covered by the ready and the waiting bubble, so no third is made and the
  // rotation becomes a plain swap.
  EXPECT_FALSE(logic->shootBubbleList[1]);
  logic->switchThreeBubble();
  settleLauncher();
  EXPECT_EQ(logic->readyBubble->color, 2);
  EXPECT_EQ(logic->shootBubbleList[0]->color, 1);
  EXPECT_EQ(logic->shootBubbleList[0]->getPosition(), slot(4));
}

TEST_F(LauncherTest, TheLastShotLeavesTheLauncherEmpty) {
  startLevel(levelOf({kAllColours}, petLevel(2, "1,2")));
  ASSERT_TRUE(shootIntoAndSettle({2, 12}));
  EXPECT_FALSE(logic->shootBubbleList[0]);  // two shots: no new waiting bubble
  ASSERT_TRUE(shootInto({2, 11}));
  // Read before any frame runs: the launcher is empty from the moment of firing, not only after
  // the ball lands.
  EXPECT_FALSE(logic->readyBubble);
}

TEST_F(LauncherTest, ALauncherColourGoneFromTheBoardIsReplaced) {
  // Colour 1 leaves the board with the shot's group; ready and waiting are of colour 1.
  startLevel(levelOf({{1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2}}, petLevel(10, "1,1,1")));
  ASSERT_TRUE(shootIntoAndSettle({2, 1}));
  // The shot makes a group of three with the two 1s, leaving only the 2 in column 12. Both
  // launcher bubbles must take that colour, although the level's list allows 1 to 4.
  EXPECT_EQ(logic->readyBubble->color, 2);
  EXPECT_EQ(logic->shootBubbleList[0]->color, 2);
}

class ScrollTest : public BoardLogicTest {
 protected:
  // A column of colour 3 hanging down column 1 to row `rows`, with every colour in row 1.
  static std::vector<std::vector<int>> column(int rows) {
    std::vector<std::vector<int>> layout{{3, 1, 2, 4, 0, 0, 0, 0, 0, 0, 0, 0}};
    // Only the first cell is given; levelOf fills the rest with empty cells, so each row hangs by
    // column 1 alone.
    for (int r = 2; r <= rows; ++r) layout.push_back({3});
    return layout;
  }
};

TEST_F(ScrollTest, ATallBoardScrollsUpUntilItsLowestRowStandsAboveTheLauncher) {
  // Eleven rows fit at home, and each further row lifts the board by 54: 13 rows give 2 x 54 =
  // 108.
  startLevel(levelOf(column(13), petLevel(10, "1,2")));
  EXPECT_TRUE(logic->initMoving);
  EXPECT_EQ(screen.count("showSpeedUp"), 1);
  EXPECT_EQ(screen.count("showTargetDlg pet"), 0);
  // Two rows, 108 units at 200 a second.
  frames60(32);
  // 108 units at 200 a second take 0.54 s, or 32.4 frames: still moving after 32, at rest by 34.
  EXPECT_TRUE(logic->initMoving);
  frames60(2);
  EXPECT_FALSE(logic->initMoving);
  EXPECT_FLOAT_EQ(logic->nodeOffset(), 108);
  EXPECT_EQ(screen.count("showTargetDlg pet"), 1);
  EXPECT_EQ(screen.count("hideSpeedUp"), 1);
  EXPECT_FLOAT_EQ(logic->getTopBubbleY(), 1174 + 108);
}

TEST_F(ScrollTest, TapsSpeedUpTheOpeningScrollWhichStillEndsOnce) {
  startLevel(levelOf(column(20), petLevel(10, "1,2")));  // 9 rows, 2.43 s
  frames60(30);
  logic->bubbleMoveSpeedFactor = 3;
  logic->bubbleMoveSpeedUp();
  // At normal speed about 116 of the 146 frames would be left, so the limit of 60 is met only if
  // the factor took effect.
  ASSERT_TRUE(runUntil([this] { return !logic->initMoving; }, 60));
  EXPECT_FLOAT_EQ(logic->nodeOffset(), 9 * 54);
  // Runs past the moment the unhurried scroll would have ended, so a leftover ending would show
  // the dialog a second time.
  frames60(200);
  EXPECT_EQ(screen.count("showTargetDlg pet"), 1);
}

TEST_F(ScrollTest, AShotThatOpensANewLowestRowMovesTheBoardUpAndReArms) {
  startLevel(levelOf(column(13), petLevel(10, "1,2")));
  ASSERT_TRUE(runUntil([this] { return !logic->initMoving; }));
  // Colour 1 under the column's colour 3 sticks in row 14.
  ASSERT_TRUE(shootInto({14, 1}));
  // Waiting for the start first proves that the board really moved; the next wait then covers its
  // end and the return of shooting.
  ASSERT_TRUE(runUntil([this] { return logic->bubblesMovingUp; }));
  EXPECT_FALSE(logic->canShootBubble);
  ASSERT_TRUE(runUntil([this] { return settled() && logic->canShootBubble; }));
  // Row 14 is the third row beyond the eleven that fit, so the offset grows from 108 to 162.
  EXPECT_FLOAT_EQ(logic->nodeOffset(), 108 + 54);
  EXPECT_EQ(logic->lvTotalRowNum, 14);
}

TEST_F(ScrollTest, ClearedRowsBringTheBoardBackButNeverBelowHome) {
  startLevel(levelOf(column(13), petLevel(10, "3,2")));
  ASSERT_TRUE(runUntil([this] { return !logic->initMoving; }));
  // The shot of colour 3 beside the column pops all of it: the board goes back down by
  // the two rows it rose, to its home position, not by the twelve rows cleared.
  ASSERT_TRUE(shootInto({2, 2}));
  ASSERT_TRUE(runUntil([this] { return logic->bubblesMoving; }));
  ASSERT_TRUE(runUntil([this] { return settled() && logic->canShootBubble; }, 60 * 20));
  // Going down by all twelve cleared rows would give 108 - 648 = -540; the offset stops at 0
  // instead.
  EXPECT_FLOAT_EQ(logic->nodeOffset(), 0);
  // The 1, 2 and 4 in the top row survive, so row 1 is now the lowest.
  EXPECT_EQ(logic->lvTotalRowNum, 1);
}

}  // namespace
}  // namespace boardlogic
