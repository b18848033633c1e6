/*
 * Checks what a level holds before any shot is fired: the seed made from the time, the cells read
 * from the layout codes, the launcher's first bubbles and the state cleared between levels. The
 * fixture tests hand startLevel a layout and a sheet row, shipped or written in place, and then
 * read the logic directly. The last field of the row lists the level's colours, and the colour
 * checks depend on it.
 */
#include <gtest/gtest.h>

#include "BoardLogicFixture.h"
#include "GameScene/Board/Bubble.h"

namespace boardlogic {
namespace {

TEST(LevelSeed, IsTheLastSixDigitsOfTheTimeReversed) {
  // "1767225600" reversed is "0065227671", of which "006522" is read.
  EXPECT_EQ(levelSeed(1767225600), 6522u);
  // Reversed this is "7895227671", and its first six digits are 789522.
  EXPECT_EQ(levelSeed(1767225987), 789522u);
  // With fewer than six digits the whole reversed text is read.
  EXPECT_EQ(levelSeed(123), 321u);
}

class SetupTest : public BoardLogicTest {};

TEST_F(SetupTest, ShippedLevelOneStartsWithItsFirstShotsAndItsBoard) {
  ASSERT_EQ(loadLevelData(PLINKORA_RES_DIR_FOR_TESTS), 0);
  startLevel(levelData());
  EXPECT_EQ(logic->gameMode, "pet");
  EXPECT_EQ(logic->bubbleNum, 25);
  EXPECT_EQ(logic->goalNumTotal, 4);
  EXPECT_EQ(logic->bubbleColorNum, 3);
  EXPECT_EQ(logic->bubbleColorSet, (std::set<int>{1, 2, 3}));
  EXPECT_EQ(logic->lvTotalRowNum, 8);
  ASSERT_TRUE(logic->readyBubble);
  ASSERT_TRUE(logic->shootBubbleList[0]);
  EXPECT_EQ(logic->readyBubble->color, 1);
  EXPECT_EQ(logic->shootBubbleList[0]->color, 3);
  // Both first shots, the ready and the waiting one, are already counted.
  EXPECT_EQ(logic->shootCount, 2);
  EXPECT_EQ(logic->colorList, (std::array<int, 3>{-1, -1, -1}));
  // Row 1 at 1174, row 8 at 796; odd rows start at x 30, even at 60.
  EXPECT_EQ(logic->getBubble(1, 1)->getPosition(), (engine::Vec2{30, 1174}));
  // Seven rows below row 1 at 54 each: 1174 - 7 * 54 = 796.
  EXPECT_EQ(logic->getBubble(8, 1)->getPosition(), (engine::Vec2{60, 796}));
  EXPECT_EQ(logic->getBubble(3, 12)->type, board::BubbleType::ANIMAL_BUBBLE);
  // On this board every bubble placed counts as collectable.
  EXPECT_EQ(logic->collectableBubbleNum, bubbleCount());
  // An 8-row board does not scroll: the goal banner shows at once.
  EXPECT_FALSE(logic->initMoving);
  EXPECT_EQ(screen.count("showTargetDlg pet"), 1);
}

TEST_F(SetupTest, DamagedCellsStayEmptyAndTheLevelStillPlays) {
  // 77 names no bubble, colour 4 is above the level's 2, the 13th cell lies beyond a wide row.
  startLevel(
      levelOf({{1, 77, 4, 2, 0, 0, 0, 0, 0, 0, 0, 0, 1}}, "pet,1,10,,,,,100,200,300,,,\"1,2\""));
  EXPECT_TRUE(logic->getBubble(1, 1));
  EXPECT_FALSE(logic->getBubble(1, 2));
  EXPECT_FALSE(logic->getBubble(1, 3));
  EXPECT_TRUE(logic->getBubble(1, 4));
  // Only the 1 in the first cell and the 2 in the fourth are left. The 13th code is dropped and
  // doesn't wrap into row 2.
  EXPECT_EQ(bubbleCount(), 2);
}

TEST_F(SetupTest, StarModePutsAStarBehindEveryBubbleOfRowOne) {
  // The iron bubble, 303, gets its star like the plain ones. Row 2 shows that the stars stop at
  // row 1.
  startLevel(levelOf({{1, 303, 2}, {1}}, "star,0,10,,,,,100,200,300,,,\"1,2\""));
  EXPECT_TRUE(logic->getBubble(1, 1)->star);
  EXPECT_TRUE(logic->getBubble(1, 2)->star);
  EXPECT_FALSE(logic->getBubble(2, 1)->star);
}

TEST_F(SetupTest, GroupCodesShareOneColourAndCloudsRegisterTheirCells) {
  startLevel(levelOf({{705, 705, 706, 305}, {705}}, "pet,1,10,,,,,100,200,300,,,\"1,2,3,4\""));
  // The three cells coded 705 lie in two rows, so the colour drawn for a code has to be kept for
  // the whole board, not for one row.
  EXPECT_EQ(logic->getBubble(1, 1)->color, logic->getBubble(2, 1)->color);
  EXPECT_EQ(logic->getBubble(1, 2)->color, logic->getBubble(1, 1)->color);
  // One entry for each code, 705 and 706, however many cells use it.
  EXPECT_EQ(logic->groupColor.size(), 2u);
  ASSERT_EQ(logic->cloudBubbleList.size(), 1u);
  EXPECT_EQ(logic->cloudBubbleList[0], (board::GridCell{1, 4}));
}

TEST_F(SetupTest, ChainAndLockCodesGiveTheirColourGroupAndOverlay) {
  // Digits 1,1,2,0,0,1,0,2 and 2,3,3,1,2,0,9,9 from the left.
  startLevel(levelOf({{11200102, 23312099}}, "pet,1,10,,,,,100,200,300,,,\"1,2,3\""));
  const Bubble* chain = logic->getBubble(1, 1);
  ASSERT_TRUE(chain && chain->chainSprite);
  EXPECT_EQ(chain->type, board::BubbleType::CHAIN_BUBBLE);
  EXPECT_EQ(chain->color, 2);
  EXPECT_EQ(chain->lockGroup, 1);
  EXPECT_EQ(chain->getLockAndChainDirection(), 1);
  EXPECT_EQ(chain->getLockAndChainPic(), 2);
  // Direction 1 turns the overlay by -60 without a flip. The lock below has direction 3, which
  // turns it by 60 and flips it.
  EXPECT_FLOAT_EQ(chain->chainSprite->getRotation(), -60);
  EXPECT_FALSE(chain->chainSprite->isFlippedX());
  const Bubble* lock = logic->getBubble(1, 2);
  ASSERT_TRUE(lock && lock->lockSprite);
  EXPECT_EQ(lock->type, board::BubbleType::LOCK_BUBBLE);
  EXPECT_EQ(lock->lockGroup, 13);
  EXPECT_EQ(lock->getLockAndChainColor(), 99);
  // Colour digits 99 name no colour of the level, so one of its three is drawn. The test can only
  // check the range.
  EXPECT_GE(lock->color, 1);
  EXPECT_LE(lock->color, 3);
  EXPECT_FLOAT_EQ(lock->lockSprite->getRotation(), 60);
  EXPECT_TRUE(lock->lockSprite->isFlippedX());
}

TEST_F(SetupTest, ASecondLevelStartsFromAFreshState) {
  // These codes fill both the group colours and the cloud list, so finding them empty later proves
  // that they were cleared.
  startLevel(levelOf({{705, 305}}, "pet,1,10,,,,,100,200,300,\"1,2\",,\"1,2\""));
  logic->lvStarNum = 2;
  logic->initGameData(1);
  EXPECT_TRUE(logic->groupColor.empty());
  EXPECT_TRUE(logic->cloudBubbleList.empty());
  // initGameData alone doesn't fill the launcher, so the count is back at 0 although two first
  // shots were taken before.
  EXPECT_EQ(logic->shootCount, 0);
  EXPECT_EQ(logic->lvStarNum, 0);
  EXPECT_EQ(logic->bubbleColorSet, (std::set<int>{1, 2}));
}

}  // namespace
}  // namespace boardlogic
