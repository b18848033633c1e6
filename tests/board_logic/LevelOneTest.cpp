#include <gtest/gtest.h>

#include "BoardLogicFixture.h"
#include "GameScene/Board/Bubble.h"
#include "GameScene/Rules/BoardGrid.h"
#include "GameScene/Rules/Matching.h"

namespace boardlogic {
namespace {

class LevelOneTest : public BoardLogicTest {
 protected:
  // The size of the group the ready bubble would complete in `landing`.
  int groupAt(board::GridCell landing) const {
    board::BoardGrid grid;
    logic->boardView().forEachBubble(
        [&](board::GridCell cell, const board::BoardBubble& b) { grid.place(cell, b); });
    board::BoardBubble shot;
    shot.color = logic->readyBubble->color;
    grid.place(landing, shot);
    const auto result = board::findMatchedBubbles(grid, landing, shot.color);
    return result.bubbleMatched ? static_cast<int>(result.bubbleMatchTable.size()) : 1;
  }

  // The touch, along the top of the screen, whose landing completes the largest group.
  std::optional<engine::Vec2> bestAim() {
    std::optional<engine::Vec2> best;
    int bestGroup = 0;
    for (float x = 20; x <= 700; x += 15) {
      const engine::Vec2 touch{x, 1000};
      if (!logic->simGuideLine(touch)) continue;
      const int group = groupAt({logic->prevGuideLinePointRow, logic->prevGuideLinePointCol});
      if (group > bestGroup) {
        bestGroup = group;
        best = touch;
      }
    }
    return best;
  }
};

TEST_F(LevelOneTest, PlaysShotAfterShotToItsEnd) {
  ASSERT_EQ(loadLevelData(PLINKORA_RES_DIR_FOR_TESTS), 0);
  startLevel(levelData(), 1);
  int shots = 0;
  while (!logic->levelComplete && logic->bubbleNum > 0) {
    ASSERT_TRUE(runUntil([this] { return logic->canShootBubble && !logic->changingBubble; }))
        << "the launcher never re-armed after shot " << shots;
    const auto aim = bestAim();
    ASSERT_TRUE(aim) << "no aim found for shot " << shots + 1;
    ASSERT_TRUE(logic->simGuideLine(*aim));
    logic->hideGuideLine();
    ASSERT_TRUE(logic->shootBubble(*aim)) << "shot " << shots + 1 << " was refused";
    ++shots;
    ASSERT_TRUE(runUntil([this] {
      return settled() && (logic->canShootBubble || logic->levelComplete || !logic->hasBubble());
    })) << "the board never came to rest after shot "
        << shots;
  }
  // Let the last flights and falls end.
  ASSERT_TRUE(runUntil([this] { return settled(); }));
  EXPECT_TRUE(logic->levelComplete) << "after " << shots << " shots";
  EXPECT_EQ(logic->removeCount, 0);
  EXPECT_EQ(logic->droppingBubbleCount, 0);
  EXPECT_EQ(logic->collectingCount, 0);
  EXPECT_EQ(logic->bubbleHitMoveCount, 0);
  // The greedy aim frees the four kittens with a winning score (the level's draws are
  // fixed by the virtual clock's seed).
  EXPECT_TRUE(logic->gameWin);
  EXPECT_EQ(logic->goalNum, logic->goalNumTotal);
  EXPECT_GE(logic->score, logic->star1Score);
  EXPECT_LE(shots, 25);
  // Every shot's count went to the launcher's display.
  EXPECT_EQ(screen.count("setShootBubbleNum " + std::to_string(logic->bubbleNum)), 1);
}

}  // namespace
}  // namespace boardlogic
