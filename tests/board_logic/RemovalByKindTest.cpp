// What the removal of each kind does, and what a landing beside the special kinds does,
// on small boards.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "BoardLogicFixture.h"
#include "GameScene/Board/Bubble.h"
#include "engine/nodes/Label.h"

namespace boardlogic {
namespace {

using board::BubbleType;
using board::GridCell;

// Gives one sheet row for goal 1 with colours 1 to 4 allowed. Both lists are quoted because they
// hold commas of their own: petLevel(10, "1,2") yields pet,1,10,,,,,100,200,300,"1,2",,"1,2,3,4".
std::string petLevel(int shots, const std::string& firstBubbles) {
  return "pet,1," + std::to_string(shots) + ",,,,,100,200,300,\"" + firstBubbles +
         "\",,\"1,2,3,4\"";
}

// Popups leave no count in the logic, so the tests look for them among the children of the layer
// while they are still showing.
class RemovalByKindTest : public BoardLogicTest {
 protected:
  // The texts of the score popups showing now.
  std::vector<std::string> popups() const {
    std::vector<std::string> texts;
    for (const auto& child : layer->getChildren()) {
      // The layer holds other nodes too. The cast gives null for those, and they are skipped.
      if (auto* label = dynamic_cast<engine::Label*>(child.get()))
        texts.push_back(label->getString());
    }
    return texts;
  }
  // Compares whole texts, so "30" is not found in "130".
  bool popupShows(const std::string& text) const {
    const auto all = popups();
    return std::find(all.begin(), all.end(), text) != all.end();
  }
};

TEST_F(RemovalByKindTest, AGroupPopsOneBubbleAfterAnother) {
  // Five in the row and the shot make a group of six, worth 6 * 10 = 60 when all have popped.
  startLevel(levelOf({{1, 1, 1, 1, 1, 0, 0, 0, 0, 2, 3, 4}}, petLevel(10, "1,2")));
  ASSERT_TRUE(shootInto({2, 1}));
  ASSERT_TRUE(runUntil([this] { return logic->removeCount > 0; }));
  // 0.01 s apart: a frame after the landing some have started, not yet all.
  frames60(1);
  // Both bounds are strict: at least one bubble has popped and at least one still waits. A group
  // removed all at once would already show 60 here.
  EXPECT_GT(logic->score, 0);
  EXPECT_LT(logic->score, 60);
  ASSERT_TRUE(runUntil([this] { return settled(); }));
  EXPECT_EQ(logic->score, 60);
}

TEST_F(RemovalByKindTest, AMinusBubbleWithOneShotLeftEmptiesTheLauncher) {
  // Of two shots one is fired, and the 2001 bubble pops in the shot's group and takes the other.
  // Ready and waiting places must then both be empty, not just the count at 0.
  startLevel(levelOf({{1, 2001, 0, 0, 0, 0, 0, 0, 0, 2, 3, 4}}, petLevel(2, "1,1")));
  ASSERT_TRUE(shootInto({2, 1}));
  ASSERT_TRUE(runUntil([this] { return settled(); }));
  EXPECT_FALSE(logic->readyBubble);
  EXPECT_FALSE(logic->shootBubbleList[0]);
  EXPECT_EQ(logic->bubbleNum, 0);
  EXPECT_GT(screen.count("setShootBubbleNum 0"), 0);
}

TEST_F(RemovalByKindTest, APlusBubbleWithNoShotLeftRefillsTheLauncher) {
  // The only shot is fired, so the count is 0 when the 3001 bubble pops and brings it to 2. Both
  // launcher places must be filled again, and the level must not have been ended by the moment at
  // zero.
  startLevel(levelOf({{1, 3001, 0, 0, 0, 0, 0, 0, 0, 2, 3, 4}}, petLevel(1, "1,2")));
  ASSERT_TRUE(shootInto({2, 1}));
  ASSERT_TRUE(runUntil([this] { return settled(); }));
  EXPECT_EQ(logic->bubbleNum, 2);
  EXPECT_TRUE(logic->readyBubble);
  EXPECT_TRUE(logic->shootBubbleList[0]);
  EXPECT_EQ(screen.count("setShootBubbleNum 2"), 1);
  EXPECT_FALSE(logic->levelComplete);
}

TEST_F(RemovalByKindTest, CrystalsBesideAPopTakeItsColourAndShowARunningTotal) {
  // Both crystals touch the shot, which pops first, and no other member of its group.
  startLevel(
      levelOf({{1, 1, 3, 0, 0, 0, 0, 0, 0, 2, 3, 4}, {0, 4}, {300, 300}}, petLevel(10, "1,2")));
  ASSERT_TRUE(shootInto({2, 1}));
  // The first crystal shows 30 and the second the total so far, 60. Both texts have to be on the
  // layer together, so the check for "30" follows at once, before the board settles and the popups
  // can go.
  ASSERT_TRUE(runUntil([this] { return popupShows("60"); }, 120));
  EXPECT_TRUE(popupShows("30"));
  ASSERT_TRUE(runUntil([this] { return settled(); }));
  for (const GridCell c : {GridCell{3, 1}, GridCell{3, 2}}) {
    ASSERT_TRUE(logic->getBubble(c));
    EXPECT_EQ(logic->getBubble(c)->type, BubbleType::BUBBLE);
    EXPECT_EQ(logic->getBubble(c)->color, 1);
  }
  EXPECT_EQ(logic->score, 30);  // the crystals' points are shown, not added
}

TEST_F(RemovalByKindTest, APoppedLockFreesTheChainsOfItsGroup) {
  // Lock of group 0 in colour 1, chain of group 0 in colour 2 (both level, middle piece).
  startLevel(levelOf({{1, 22200001, 12200002, 0, 0, 0, 0, 0, 0, 2, 3, 4}}, petLevel(10, "1,2")));
  // The shot, the plain bubble and the lock make the three of colour 1. The chain has colour 2 and
  // is no part of the match, so only the opened lock can change it.
  ASSERT_TRUE(shootIntoAndSettle({2, 1}));
  EXPECT_FALSE(logic->getBubble(1, 2));
  ASSERT_TRUE(logic->getBubble(1, 3));
  EXPECT_EQ(logic->getBubble(1, 3)->type, BubbleType::BUBBLE);
  EXPECT_FALSE(logic->getBubble(1, 3)->chainSprite);
  // Two plain pops at 10 each and the lock at 100. The freed chain adds nothing.
  EXPECT_EQ(logic->score, 10 + 10 + 100);
}

TEST_F(RemovalByKindTest, AChainOfTheShotsColourNeitherJoinsNorCarriesTheFill) {
  // The chain has the shot's colour and stands between two pairs of matching cells. If the search
  // passed through it, (1,4) would pop as well and the score would be above the 30 of the shot,
  // (1,1) and (1,2).
  startLevel(levelOf({{1, 1, 12200001, 1, 0, 0, 0, 0, 0, 2, 3, 4}}, petLevel(10, "1,2")));
  ASSERT_TRUE(shootIntoAndSettle({2, 1}));
  ASSERT_TRUE(logic->getBubble(1, 3));
  EXPECT_EQ(logic->getBubble(1, 3)->type, BubbleType::CHAIN_BUBBLE);
  EXPECT_TRUE(logic->getBubble(1, 4));
  EXPECT_EQ(logic->score, 30);
}

TEST_F(RemovalByKindTest, AShotBesideADeathBubbleDoomsTheLevel) {
  // The shot at (2,1) touches both (1,1) and (1,2). Its colour 1 matches neither, so what happens
  // comes from the death bubble alone.
  startLevel(levelOf({{304, 2, 0, 0, 0, 0, 0, 0, 0, 2, 3, 4}}, petLevel(10, "1,2")));
  ASSERT_TRUE(shootInto({2, 1}));
  ASSERT_TRUE(runUntil([this] { return settled(); }));
  EXPECT_FALSE(logic->getBubble(1, 1));
  EXPECT_FALSE(logic->getBubble(2, 1));  // the shot vanished
  EXPECT_TRUE(logic->hitDeathBubble);
  EXPECT_TRUE(logic->deathBubbleEmitter);
  EXPECT_EQ(logic->score, 0);
  // Aiming stops at once.
  EXPECT_FALSE(logic->simGuideLine({360, 900}));
}

TEST_F(RemovalByKindTest, AShotBesideAThornVanishesAndItsDropPassRaisesTheCombo) {
  startLevel(levelOf({{301, 2, 0, 0, 0, 0, 0, 0, 0, 2, 3, 4}}, petLevel(10, "1,2")));
  // Starting at 3 tells the outcomes apart: a combo left alone would stay 3 and one only raised
  // would be 4. The expected 1 is a reset to 0 followed by one raise.
  logic->combo = 3;
  ASSERT_TRUE(shootIntoAndSettle({2, 1}));
  EXPECT_FALSE(logic->getBubble(2, 1));
  EXPECT_TRUE(logic->getBubble(1, 1));
  EXPECT_EQ(screen.count("removeOneBounceBubble"), 1);
  EXPECT_EQ(logic->combo, 1);
}

TEST_F(RemovalByKindTest, TheRippleMovesTwoRingsOutAndNoFurther) {
  // Even rows lie half a cell to the right, so a shot in (2,6) touches (1,6) and (1,7). That puts
  // (1,8) in the second ring and (1,9) in the third. The row holds no colour 1, so nothing pops
  // and the places stay comparable.
  startLevel(levelOf({{2, 3, 4, 2, 3, 4, 2, 3, 4, 2, 3, 4}}, petLevel(10, "1,2")));
  const engine::Vec2 twoAway = logic->getBubble(1, 8)->getPosition();
  const engine::Vec2 threeAway = logic->getBubble(1, 9)->getPosition();
  ASSERT_TRUE(shootInto({2, 6}));
  ASSERT_TRUE(runUntil([this] { return !logic->bubbleShot; }));
  float farthest2 = 0;
  float farthest3 = 0;
  // The bubbles swing out and come back, so the largest distance over the frames is kept. A single
  // reading could fall on the way out or back.
  for (int i = 0; i < 20; ++i) {
    frames60(1);
    const engine::Vec2 p2 = logic->getBubble(1, 8)->getPosition();
    const engine::Vec2 p3 = logic->getBubble(1, 9)->getPosition();
    farthest2 = std::max(farthest2, std::hypot(p2.x - twoAway.x, p2.y - twoAway.y));
    farthest3 = std::max(farthest3, std::hypot(p3.x - threeAway.x, p3.y - threeAway.y));
  }
  // Positions are read once a frame and can miss the peak, hence a range: the swing reaches 8,
  // with 0.01 left for rounding.
  EXPECT_GT(farthest2, 6.0f);
  EXPECT_LE(farthest2, 8.01f);
  EXPECT_EQ(farthest3, 0);
  ASSERT_TRUE(runUntil([this] { return settled(); }));
  // Compared exactly: the ripple has to put the bubble back on its own place, or small errors
  // would add up over many shots.
  EXPECT_EQ(logic->getBubble(1, 8)->getPosition(), twoAway);
}

TEST_F(RemovalByKindTest, TenBubblesLetGoEarnTheCoolBonus) {
  std::vector<std::vector<int>> layout{{1, 1, 0, 0, 0, 0, 0, 0, 0, 2, 3, 4}};
  // Rows 2 to 11 hold one bubble each, a string of ten that hangs from the pair in row 1 alone.
  // The shot in (1,3) pops that pair, and all ten come loose in one pass.
  for (int r = 2; r <= 11; ++r) layout.push_back({2});
  startLevel(levelOf(layout, petLevel(10, "1,2")));
  ASSERT_TRUE(shootInto({1, 3}));
  ASSERT_TRUE(runUntil([this] { return logic->droppingBubbleCount == 10; }));
  EXPECT_EQ(screen.count("showMultiRemoveWord Cool"), 1);
  // 30 for the three pops and 1000 for the bonus. It is a lower bound because falling bubbles can
  // score slots as well.
  EXPECT_GE(logic->score, 30 + 1000);
}

TEST_F(RemovalByKindTest, AQuestionMarkTakesANewColourAfterAShotThatPopsNothing) {
  startLevel(levelOf({{302, 0, 0, 0, 0, 0, 0, 1, 2, 3, 4, 2}}, petLevel(10, "3,2")));
  // The test doesn't fix which colour comes next, only that it differs from this one.
  const int before = logic->getBubble(1, 1)->color;
  ASSERT_TRUE(shootInto({2, 6}));
  ASSERT_TRUE(runUntil([this] { return logic->changingColor; }));
  EXPECT_FALSE(logic->simGuideLine({360, 900}));  // no aim while the cover is on
  ASSERT_TRUE(runUntil([this] { return settled(); }));
  EXPECT_NE(logic->getBubble(1, 1)->color, before);
  // Only the colour changes. The bubble stays a question mark.
  EXPECT_EQ(logic->getBubble(1, 1)->type, BubbleType::VARY_BUBBLE);
}

}  // namespace
}  // namespace boardlogic
