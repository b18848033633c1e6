/*
 * Drives the aim line and the shot's flight on a headless board, frame by frame on the virtual
 * clock. An aim through simGuideLine lays the dots and fixes the landing cell, which shootBubble
 * then relies on, so a test aims before it fires. The flight, the marching dots and the shot
 * counter are read straight from GameLogic, the warnings from the recording screen.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "BoardLogicFixture.h"
#include "GameScene/Board/AimDots.h"
#include "GameScene/Board/Bubble.h"

namespace boardlogic {
namespace {

// Builds the sheet row from the Mode column on; levelOf puts the level number in front. The first
// bubbles are quoted here, but the colours must arrive already quoted, or their commas would split
// into extra columns.
std::string level(int shots, const std::string& firstBubbles, const std::string& colours) {
  return "pet,1," + std::to_string(shots) + ",,,,,100,200,300,\"" + firstBubbles + "\",," + colours;
}

class AimAndFlightTest : public BoardLogicTest {};

TEST_F(AimAndFlightTest, AStraightAimLaysADotEverySixtyUnitsUpToTheHitCell) {
  startLevel(levelOf({{2, 3, 4, 2, 3, 4, 2, 3, 4, 2, 3, 4}}, level(10, "1,2", "\"1,2,3,4\"")));
  ASSERT_TRUE(logic->simGuideLine({360, 900}));
  const auto dots = logic->aimDots->shownDots();
  ASSERT_GE(dots.size(), 10u);
  EXPECT_EQ(dots.front(), logic->readyBubblePos);
  for (size_t i = 1; i < dots.size(); ++i) {
    EXPECT_NEAR(dots[i].x, 360, 1e-3);
    EXPECT_NEAR(dots[i].y - dots[i - 1].y, 60, 1e-3);
  }
  // The first row is the one the line hits, the second the free cell just before it, where the
  // ball will land: row 1 is full, so that is row 2.
  EXPECT_EQ(logic->guideLinePointRow, 1);
  EXPECT_EQ(logic->prevGuideLinePointRow, 2);
  EXPECT_TRUE(logic->guideLineOk);

  // The dots march 1.5 a frame; a new one leaves the launcher every 40 frames.
  for (int i = 0; i < 40; ++i) logic->updateGuideLinePointPosition();
  const auto marched = logic->aimDots->shownDots();
  // 40 steps of 1.5 make one spacing of 60: the first dot has reached the second one's old place
  // and a new dot stands at the launcher.
  EXPECT_EQ(marched.front(), logic->readyBubblePos);
  EXPECT_NEAR(marched[1].y, logic->readyBubblePos.y + 60, 1e-3);
  EXPECT_EQ(logic->simCount, 40);

  logic->hideGuideLine();
  EXPECT_TRUE(logic->aimDots->shownDots().empty());
}

TEST_F(AimAndFlightTest, ATouchBelowTheLineIsRefusedAndKeepsTheLastLanding) {
  startLevel(levelOf({{2, 3, 4, 2, 3, 4, 2, 3, 4, 2, 3, 4}}, level(10, "1,2", "\"1,2,3,4\"")));
  ASSERT_TRUE(logic->simGuideLine({360, 900}));
  const int row = logic->prevGuideLinePointRow;
  const int col = logic->prevGuideLinePointCol;
  // One unit under the limit of 400. The refusal clears the dots but not the landing cell, so the
  // good release below can fire without a new aim.
  EXPECT_FALSE(logic->simGuideLine({100, 399}));
  EXPECT_TRUE(logic->aimDots->shownDots().empty());
  EXPECT_EQ(logic->prevGuideLinePointRow, row);
  EXPECT_EQ(logic->prevGuideLinePointCol, col);
  EXPECT_TRUE(logic->guideLineOk);
  EXPECT_FALSE(logic->shootBubble({360, 399}));  // a release below the line fires nothing
  EXPECT_TRUE(logic->shootBubble({360, 900}));
}

TEST_F(AimAndFlightTest, EveryColourHasDotsWhateverTheLevelsColourCount) {
  // A two-colour level whose ready bubble becomes the wind skill (colour index 4).
  startLevel(levelOf({{1, 2, 1, 2, 1, 2, 1, 2, 1, 2, 1, 2}}, level(10, "1,2", "\"1,2\"")));
  logic->readyBubble->setSkillBubble(board::SkillKind::Wind);
  logic->updateGuideLinePoints();
  // Index 4 lies beyond anything sized for this level's two colours.
  EXPECT_EQ(logic->aimDots->activeColour(), 4);
  ASSERT_TRUE(logic->simGuideLine({360, 900}));
  EXPECT_FALSE(logic->aimDots->shownDots().empty());
}

TEST_F(AimAndFlightTest, TheLongLineStopsWhereItsPoolIsUsedUp) {
  startLevel(levelOf({{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}}, level(10, "1,2", "\"1,2,3,4\"")));
  logic->guideLineUsed = true;
  logic->setSuperGuideLine();
  // A board standing 500 higher and a flat aim bouncing from wall to wall on its way up:
  // some 3600 units of path, more than the 50 dots of a pool can show.
  logic->bubbleNode->setPositionY(500);
  // From (360, 250) this climbs only 150 for every 350 across, and 3600 units at 60 a dot would
  // need about 60 dots.
  ASSERT_TRUE(logic->simGuideLine({710, 400}));
  EXPECT_EQ(logic->aimDots->shownDots().size(), 50u);
}

TEST_F(AimAndFlightTest, AShotAtTheWallPassesItForOneFrameThenFliesMirrored) {
  startLevel(levelOf({{2, 3, 4, 2, 3, 4, 2, 3, 4, 2, 3, 4}}, level(10, "1,2", "\"1,2,3,4\"")));
  ASSERT_TRUE(aimAndShoot({60, 600}));
  float widestLeft = 720;
  bool cameBack = false;
  float previous = logic->shootingBubble->getPositionX();
  while (logic->bubbleShot) {
    frames60(1);
    // The tick may have ended the flight, so the bubble's position is read only while the shot is
    // still on.
    if (!logic->bubbleShot) break;
    const float x = logic->shootingBubble->getPositionX();
    widestLeft = std::min(widestLeft, x);
    // Counts as a bounce only when the ball was at or past the wall line, x 30, and then moved
    // right.
    if (previous <= 30 && x > previous) cameBack = true;
    previous = x;
  }
  EXPECT_LE(widestLeft, 30);
  EXPECT_GE(widestLeft, 30 - 24);
  EXPECT_TRUE(cameBack);
}

TEST_F(AimAndFlightTest, TwoReleasesInQuickSuccessionFireOneShot) {
  startLevel(levelOf({{2, 3, 4, 2, 3, 4, 2, 3, 4, 2, 3, 4}}, level(10, "1,2", "\"1,2,3,4\"")));
  ASSERT_TRUE(aimAndShoot({360, 900}));
  // No frame has run since the first release, so that ball is still in flight.
  EXPECT_FALSE(logic->shootBubble({360, 900}));
  EXPECT_EQ(logic->bubbleNum, 9);
}

TEST_F(AimAndFlightTest, TheMoveWarningsShowAtTenAndAtFiveOnly) {
  startLevel(levelOf({{2, 3, 4}}, level(11, "1,2", "\"1,2,3,4\"")));
  for (int i = 0; i < 11; ++i) logic->decreaseBubble();
  EXPECT_EQ(screen.count("warnMoveLeft 10"), 1);
  EXPECT_EQ(screen.count("warnMoveLeft 5"), 1);
  int warnings = 0;
  // Adds one for each call that starts with the word, whatever its number, so a warning at another
  // count would show up here.
  for (const auto& c : screen.calls) warnings += c.rfind("warnMoveLeft", 0) == 0;
  EXPECT_EQ(warnings, 2);
}

}  // namespace
}  // namespace boardlogic
