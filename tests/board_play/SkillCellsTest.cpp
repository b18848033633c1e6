#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "GameScene/Rules/BoardGeometry.h"
#include "GameScene/Rules/SkillCells.h"
#include "board_rules/BoardFixture.h"

namespace board {
namespace {

using test::boardWith;

// A board whose rows 1..rows are full of colour-1 bubbles.
BoardGrid fullBoard(int rows) {
  BoardGrid grid;
  for (int r = 1; r <= rows; ++r) {
    for (int c = 1; c <= getColNum(r); ++c) grid.place({r, c}, *BoardBubble::fromCode(1));
  }
  return grid;
}

TEST(FireCells, TheHexagonOfRadiusTwoHoldsNineteenCellsEachOnceRingByRing) {
  for (GridCell centre : {GridCell{5, 6}, GridCell{6, 6}}) {
    SCOPED_TRACE(centre.row);
    const auto cells = fireCells(centre);
    std::set<GridCell> seen;
    const engine::Vec2 c = cellPosition(centre);
    for (const FireCell& f : cells) {
      EXPECT_TRUE(seen.insert(f.cell).second) << f.cell.row << "," << f.cell.col;
      // Each ring lies at its distance from the centre (rings of a hexagon: 60 and
      // 104 or 120 units).
      const engine::Vec2 p = cellPosition(f.cell);
      const float d = std::hypot(p.x - c.x, p.y - c.y);
      if (f.layer == 0) {
        EXPECT_EQ(d, 0);
      } else if (f.layer == 1) {
        EXPECT_NEAR(d, 60, 3);
      } else {
        EXPECT_TRUE(std::abs(d - 120) < 5 || std::abs(d - 104) < 5) << d;
      }
    }
    EXPECT_EQ(std::count_if(cells.begin(), cells.end(), [](auto& f) { return f.layer == 1; }), 6);
    EXPECT_EQ(std::count_if(cells.begin(), cells.end(), [](auto& f) { return f.layer == 2; }), 12);
    EXPECT_EQ(cells[0].cell, centre);
  }
  EXPECT_EQ(fireLightDelay(1), 0);
  EXPECT_DOUBLE_EQ(fireLightDelay(2), 0.18);
  EXPECT_DOUBLE_EQ(fireLightDelay(0), 0.6);
}

TEST(FireCells, AFireInTheFirstColumnStillCountsCellsBeyondTheEdge) {
  const auto cells = fireCells({3, 1});
  const auto beyond = std::count_if(cells.begin(), cells.end(),
                                    [](const FireCell& f) { return !isBoardCell(f.cell); });
  // Left of column 1: eight cells fall off the board and are still visited.
  EXPECT_EQ(beyond, 8);
}

TEST(FireCells, FlamesTurnAwayFromTheCentre) {
  struct Case {
    engine::Vec2 cell;
    float rotation;
  };
  const engine::Vec2 o{300, 600};
  const Case cases[] = {
      {{300, 660}, 0},    // straight above
      {{300, 540}, 180},  // straight below
      {{360, 600}, 90},   // right
      {{240, 600}, -90},  // left
      {{330, 654}, 29.0546f}, {{330, 546}, 180 - 29.0546f},
  };
  for (const auto& c : cases) EXPECT_NEAR(flameRotation(c.cell, o), c.rotation, 1e-3);
}

TEST(WindSteps, EightRowsFromOneBelowToSixAbove) {
  // The wind in wide row 7: rows of other parity take the two cells that straddle it.
  const auto steps = windSteps({7, 5});
  ASSERT_EQ(steps.size(), 8u);
  EXPECT_EQ(steps[0].row, 8);
  EXPECT_DOUBLE_EQ(steps[0].delay, 0.06);
  EXPECT_EQ(steps[0].cells, (std::vector<GridCell>{{8, 5}, {8, 4}}));
  EXPECT_EQ(steps[1].row, 7);
  EXPECT_DOUBLE_EQ(steps[1].delay, 0.12);
  EXPECT_EQ(steps[1].cells, (std::vector<GridCell>{{7, 5}}));
  EXPECT_EQ(steps[7].row, 1);
  EXPECT_DOUBLE_EQ(steps[7].delay, 0.48);
  EXPECT_EQ(steps[7].cells, (std::vector<GridCell>{{1, 5}}));
  // In a narrow row the straddling cells lie to the right.
  EXPECT_EQ(windSteps({6, 5})[0].cells, (std::vector<GridCell>{{7, 5}, {7, 6}}));
  for (const auto& s : steps) {
    for (GridCell c : s.cells) {
      const float dx = std::abs(cellPosition(c).x - cellPosition({7, 5}).x);
      EXPECT_LE(dx, 30);
    }
  }
}

TEST(WindSteps, WindInRowTwoSweepsOnlyTheRowsThatExist) {
  const auto steps = windSteps({2, 4});
  ASSERT_EQ(steps.size(), 8u);  // the timers above the board still run
  int swept = 0;
  for (const auto& s : steps) swept += s.cells.empty() ? 0 : 1;
  EXPECT_EQ(swept, 3);  // rows 3, 2 and 1
}

TEST(IceCells, EachOccupiedCellOfTheRowOnceNearestFirstOnBothSides) {
  const BoardGrid grid =
      boardWith({{{3, 2}, 1}, {{3, 4}, 2}, {{3, 5}, 403}, {{3, 6}, 1}, {{3, 9}, 3}, {{2, 6}, 1}});
  const auto cells = iceCells(grid, {3, 5});
  ASSERT_EQ(cells.size(), 4u);
  EXPECT_EQ(cells[0].cell, (GridCell{3, 6}));
  EXPECT_DOUBLE_EQ(cells[0].delay, 0.10);
  EXPECT_EQ(cells[1].cell, (GridCell{3, 9}));
  EXPECT_DOUBLE_EQ(cells[1].delay, 0.25);
  EXPECT_EQ(cells[2].cell, (GridCell{3, 4}));
  EXPECT_DOUBLE_EQ(cells[2].delay, 0.10);
  EXPECT_EQ(cells[3].cell, (GridCell{3, 2}));
  EXPECT_DOUBLE_EQ(cells[3].delay, 0.20);
}

TEST(FlashCells, TwelveCellsAlongTheSixDirections) {
  const auto cells = flashCells({5, 6});
  const std::vector<GridCell> expected = {{4, 5}, {3, 5}, {4, 6}, {3, 7}, {6, 5}, {7, 5},
                                          {6, 6}, {7, 7}, {5, 5}, {5, 4}, {5, 7}, {5, 8}};
  EXPECT_EQ(std::vector<GridCell>(cells.begin(), cells.end()), expected);
}

TEST(PhoenixCells, ABandOfRowsLowestFirstWhileThePhoenixFliesUp) {
  // A phoenix egg landing in row 3 of a board whose rows 1 to 10 are full sweeps rows 7
  // to 1, row 7 first.
  BoardGrid grid = fullBoard(10);
  EXPECT_EQ(phoenixMaxRow(grid, {3, 4}), 7);
  grid.take({3, 4});  // the egg goes first, directly
  const auto cells = phoenixCells(grid, {3, 4}, 7);
  ASSERT_FALSE(cells.empty());
  EXPECT_EQ(cells.front().cell.row, 7);
  EXPECT_EQ(cells.back().cell.row, 1);
  for (const auto& c : cells) {
    EXPECT_NE(c.cell, (GridCell{3, 4}));
    EXPECT_DOUBLE_EQ(c.delay, (7 - c.cell.row) * 0.08);
  }
  // Rows 1..7 hold 4 wide rows of 12 and 3 narrow rows of 11, less the egg.
  EXPECT_EQ(cells.size(), 4u * 12 + 3 * 11 - 1);

  // A short board: the band reaches down only as far as bubbles do.
  const BoardGrid shallow = boardWith({{{1, 1}, 1}, {{2, 3}, 2}, {{4, 7}, 1}});
  EXPECT_EQ(phoenixMaxRow(shallow, {4, 7}), 4);
}

}  // namespace
}  // namespace board
