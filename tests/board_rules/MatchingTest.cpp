#include <gtest/gtest.h>

#include <vector>

#include "BoardFixture.h"
#include "GameScene/Rules/Matching.h"

namespace board {
namespace {

using test::boardWith;

std::vector<GridCell> cellsOf(const std::vector<MatchEntry>& table) {
  std::vector<GridCell> cells;
  for (const auto& e : table) cells.push_back(e.cell);
  return cells;
}

// Row 2 is narrow: (2,5) touches (1,5), (1,6), (3,5), (3,6), (2,4) and (2,6).
constexpr GridCell kShot{2, 5};

TEST(MatchingTest, GroupSizeDecidesWhetherAnythingPops) {
  struct Case {
    const char* name;
    std::initializer_list<std::pair<GridCell, long long>> board;
    bool matched;
    std::vector<GridCell> group;
  };
  const Case cases[] = {
      {"two", {{kShot, 1}, {{2, 6}, 1}, {{1, 5}, 2}}, false, {}},
      {"three in fill order",
       {{kShot, 1}, {{2, 6}, 1}, {{2, 7}, 1}},
       true,
       {kShot, {2, 6}, {2, 7}}},
      {"another colour cuts the line",
       {{kShot, 1}, {{2, 6}, 1}, {{2, 7}, 2}, {{2, 8}, 1}},
       false,
       {}},
      // Depth first, each bubble trying left up, right up, left down, right down, left,
      // right: from (1,5) the fill goes down to (2,4) before it comes back for (1,6).
      {"depth first in neighbour order",
       {{kShot, 3}, {{2, 4}, 3}, {{3, 6}, 3}, {{1, 6}, 3}, {{1, 5}, 3}},
       true,
       {kShot, {1, 5}, {2, 4}, {1, 6}, {3, 6}}},
  };
  for (const auto& c : cases) {
    const BoardGrid grid = boardWith(c.board);
    const MatchResult result = findMatchedBubbles(grid, kShot, grid.at(kShot)->color);
    EXPECT_EQ(result.bubbleMatched, c.matched) << c.name;
    EXPECT_EQ(cellsOf(result.bubbleMatchTable), c.group) << c.name;
    EXPECT_EQ(result.removeCount, static_cast<int>(c.group.size())) << c.name;
  }
}

TEST(MatchingTest, MembersWaitInFillOrderAndATooSmallGroupLeavesTheCountAlone) {
  const BoardGrid three = boardWith({{kShot, 1}, {{2, 6}, 1}, {{2, 7}, 1}});
  const MatchResult result = findMatchedBubbles(three, kShot, 1, 2);
  ASSERT_EQ(result.bubbleMatchTable.size(), 3u);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(result.bubbleMatchTable[i].delaySteps, 2 + i);
  EXPECT_EQ(result.removeCount, 5);

  const BoardGrid two = boardWith({{kShot, 1}, {{2, 6}, 1}});
  EXPECT_EQ(findMatchedBubbles(two, kShot, 1, 2).removeCount, 2);
}

TEST(MatchingTest, IceCountsTowardsTheGroupButOnlyMelts) {
  const BoardGrid grid = boardWith({{kShot, 2}, {{2, 4}, 1002}, {{2, 6}, 2}});
  const MatchResult result = findMatchedBubbles(grid, kShot, 2);
  ASSERT_TRUE(result.bubbleMatched);
  ASSERT_EQ(cellsOf(result.bubbleMatchTable), (std::vector<GridCell>{kShot, {2, 4}, {2, 6}}));
  const MatchEntry& ice = result.bubbleMatchTable[1];
  EXPECT_FALSE(ice.counted);
  // It waits as long as the next counted member.
  EXPECT_EQ(ice.delaySteps, 1);
  EXPECT_EQ(result.bubbleMatchTable[2].delaySteps, 1);
  EXPECT_EQ(result.removeCount, 2);
}

TEST(MatchingTest, ChainsStopTheFillAndLocksEndIt) {
  constexpr long long chain1 = 11200101;  // chain of colour 1 in lock group 1
  constexpr long long lock1 = 21200101;   // its lock
  {
    const BoardGrid grid = boardWith({{kShot, 1}, {{2, 4}, 1}, {{2, 6}, chain1}, {{2, 7}, 1}});
    const MatchResult result = findMatchedBubbles(grid, kShot, 1);
    EXPECT_FALSE(result.bubbleMatched);
  }
  {
    // The lock is taken when the fill first reaches it from (1,6), and the fill stops
    // there; reached again from the shot, it lets the fill through to (2,7), and is not
    // taken twice.
    const BoardGrid grid =
        boardWith({{kShot, 1}, {{1, 6}, 1}, {{2, 6}, lock1}, {{2, 7}, 1}, {{2, 4}, 1}});
    const MatchResult result = findMatchedBubbles(grid, kShot, 1);
    ASSERT_TRUE(result.bubbleMatched);
    EXPECT_EQ(cellsOf(result.bubbleMatchTable),
              (std::vector<GridCell>{kShot, {1, 6}, {2, 6}, {2, 4}, {2, 7}}));
    EXPECT_EQ(result.removeCount, 5);
  }
  {
    // Met once only, the lock ends the fill: (2,7) beyond it stays.
    const BoardGrid grid = boardWith({{kShot, 1}, {{2, 4}, 1}, {{2, 6}, lock1}, {{2, 7}, 1}});
    const MatchResult result = findMatchedBubbles(grid, kShot, 1);
    ASSERT_TRUE(result.bubbleMatched);
    EXPECT_EQ(cellsOf(result.bubbleMatchTable), (std::vector<GridCell>{kShot, {2, 4}, {2, 6}}));
  }
}

TEST(MatchingTest, ColouredSpecialsJoinAndColourlessOnesNever) {
  BoardGrid grid = boardWith({
      {{2, 4}, 501},  // kitten
      {kShot, 1},
      {{2, 6}, 3001},  // plus
      {{2, 7}, 2001},  // minus
      {{2, 8}, 601},   // skill charge
      {{2, 9}, 302},   // question mark (colour 1 in this board)
      {{2, 10}, 705},  // group question mark
      {{2, 3}, 303},   // iron
      {{1, 5}, 305},   // cloud
      {{1, 6}, 300},   // crystal
      {{3, 5}, 304},   // death
      {{3, 6}, 401},   // skill
  });
  BoardBubble freedChain;  // freed earlier this shot: still in its lock group
  freedChain.color = 1;
  freedChain.lockGroup = 1;
  grid.place({2, 11}, freedChain);

  const MatchResult result = findMatchedBubbles(grid, kShot, 1);
  ASSERT_TRUE(result.bubbleMatched);
  EXPECT_EQ(cellsOf(result.bubbleMatchTable),
            (std::vector<GridCell>{kShot, {2, 4}, {2, 6}, {2, 7}, {2, 8}, {2, 9}, {2, 10}}));

  // Nothing matches the colourless mark, not even colourless bubbles side by side.
  const BoardGrid irons = boardWith({{kShot, 303}, {{2, 4}, 303}, {{2, 6}, 303}});
  EXPECT_FALSE(findMatchedBubbles(irons, kShot, NoColor).bubbleMatched);
  EXPECT_TRUE(findMatchedBubbles(irons, kShot, NoColor).bubbleMatchTable.empty());
}

TEST(MatchingTest, RainbowFillsShareTheirMarksAndKeepSingleBubbles) {
  const BoardGrid grid = boardWith({{{2, 6}, 1}, {{2, 7}, 1}, {{1, 5}, 3}, {{3, 5}, 2}});
  MatchSearch search;
  findColorBubbleMatchedBubbles(grid, {2, 6}, 1, search);
  findColorBubbleMatchedBubbles(grid, {2, 7}, 1, search);  // already taken
  findColorBubbleMatchedBubbles(grid, {1, 5}, 3, search);  // a group of one
  EXPECT_EQ(cellsOf(search.bubbleMatchTable), (std::vector<GridCell>{{2, 6}, {2, 7}, {1, 5}}));
  EXPECT_EQ(search.bubbleMatchTable[2].delaySteps, 2);
  EXPECT_EQ(search.removeCount, 3);
}

}  // namespace
}  // namespace board
