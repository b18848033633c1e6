#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "BoardFixture.h"
#include "GameScene/Rules/Connectivity.h"

namespace board {
namespace {

using test::boardWith;

// A line hanging from row 1: (1,5) - (2,5) - (3,5) - (4,5), colours 1 to 4.
BoardGrid hangingLine() {
  return boardWith({{{1, 5}, 1}, {{2, 5}, 2}, {{3, 5}, 3}, {{4, 5}, 4}});
}

TEST(ConnectivityTest, ALineCutFromTheTopComesLooseInRowOrder) {
  BoardGrid grid = hangingLine();
  DropPlan whole = planDrop(grid);
  EXPECT_TRUE(whole.loose.empty());
  EXPECT_EQ(whole.anchoring.bubbleColorSet, (std::set<int>{1, 2, 3, 4}));

  grid.take({2, 5});
  const DropPlan cut = planDrop(grid);
  EXPECT_EQ(cut.loose, (std::vector<GridCell>{{3, 5}, {4, 5}}));
  // Only the colours still hanging stay in the set.
  EXPECT_EQ(cut.anchoring.bubbleColorSet, (std::set<int>{1}));
}

TEST(ConnectivityTest, EveryKindCarriesTheLink) {
  BoardGrid grid = boardWith({{{1, 5}, 303}, {{2, 5}, 304}, {{3, 5}, 11200101}, {{4, 5}, 2}});
  EXPECT_TRUE(planDrop(grid).loose.empty());
  EXPECT_EQ(planDrop(grid).anchoring.bubbleColorSet, (std::set<int>{1, 2}));
}

TEST(ConnectivityTest, CloudsHoldUpWhatHangsFromThemAndNeverFall) {
  // A cloud far from row 1 with a line under it: (5,8) - (6,8) - (7,8).
  BoardGrid grid = boardWith({{{1, 1}, 1}, {{5, 8}, 305}, {{6, 8}, 2}, {{7, 8}, 3}});
  DropPlan plan = planDrop(grid);
  EXPECT_TRUE(plan.loose.empty());
  EXPECT_TRUE(plan.loneClouds.empty());
  EXPECT_EQ(plan.anchoring.bubbleColorSet, (std::set<int>{1, 2, 3}));

  // Its last neighbour gone, the line below falls and the cloud bursts on its own.
  grid.take({6, 8});
  plan = planDrop(grid);
  EXPECT_EQ(plan.loose, (std::vector<GridCell>{{7, 8}}));
  EXPECT_EQ(plan.loneClouds, (std::vector<GridCell>{{5, 8}}));
}

TEST(ConnectivityTest, LooseBubblesBelowTheLastScrolledRowAreFoundToo) {
  // The walk covers every row the board has, however far down.
  BoardGrid grid(30);
  grid.place({1, 1}, {});
  grid.place({29, 4}, {});
  EXPECT_EQ(planDrop(grid).loose, (std::vector<GridCell>{{29, 4}}));
}

TEST(ConnectivityTest, RemovableBubblesLeftAndTheLowestRow) {
  struct Case {
    const char* name;
    std::initializer_list<std::pair<GridCell, long long>> board;
    bool hasBubble;
  };
  const Case cases[] = {
      {"empty", {}, false},
      {"iron thorn cloud", {{{1, 1}, 303}, {{1, 2}, 301}, {{1, 3}, 305}}, false},
      {"and a death bubble", {{{1, 1}, 303}, {{1, 2}, 304}}, true},
      {"a chain", {{{2, 3}, 11200101}}, true},
      {"a plain bubble", {{{1, 1}, 305}, {{3, 3}, 2}}, true},
  };
  for (const auto& c : cases) EXPECT_EQ(hasBubble(boardWith(c.board)), c.hasBubble) << c.name;

  BoardGrid tall(12);
  EXPECT_FALSE(getTotalRowNum(tall));
  tall.place({1, 1}, {});
  tall.place({4, 2}, {});
  EXPECT_EQ(getTotalRowNum(tall), 4);
}

TEST(ConnectivityTest, NeighbourScansGoInScanOrder) {
  // Around the narrow cell (2,5): skill bubbles left up, right up and left down.
  const BoardGrid grid = boardWith(
      {{{2, 5}, 1}, {{1, 6}, 402}, {{3, 5}, 403}, {{1, 5}, 401}, {{2, 6}, 301}, {{2, 7}, 304}});
  EXPECT_EQ(findNeighboursOfType(grid, {2, 5}, BubbleType::SKILL_BUBBLE),
            (std::vector<GridCell>{{1, 5}, {3, 5}, {1, 6}}));
  EXPECT_TRUE(hasThornNearBy(grid, {2, 5}));
  EXPECT_FALSE(hasThornNearBy(grid, {2, 4}));
  // (2,8) touches the death bubble at (2,7); nothing is beside (2,9).
  EXPECT_TRUE(findNeighboursOfType(grid, {2, 5}, BubbleType::DEATH_BUBBLE).empty());
  EXPECT_TRUE(hasBubbleNearBy(grid, {2, 8}));
  EXPECT_FALSE(hasBubbleNearBy(grid, {2, 9}));
}

}  // namespace
}  // namespace board
