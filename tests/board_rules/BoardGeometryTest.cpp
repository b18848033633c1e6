/*
 * Pins down how a board cell becomes a point, how a point becomes a cell, and which cells lie
 * around a given one. Odd rows are wide and even rows narrow, shifted half a cell to the right, so
 * columns and diagonal steps depend on row parity. The first tests fix values worked out by hand;
 * later ones check that the functions agree with each other over many cells.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "GameScene/Rules/BoardGeometry.h"

namespace board {
namespace {

TEST(BoardGeometryTest, CellCentresOfBothRowWidths) {
  struct Case {
    GridCell cell;
    float x, y;
  };
  // Columns are 60 apart and rows 54. A wide row starts at x 30 and a narrow one at 60, so {2, 11}
  // lies at 60 + 10 * 60 = 660 and 1174 - 54 = 1120.
  const Case cases[] = {
      {{1, 1}, 30, 1174},   {{1, 12}, 690, 1174}, {{2, 1}, 60, 1120},
      {{2, 11}, 660, 1120}, {{12, 1}, 60, 580},   {{20, 1}, 60, 148},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(cellPosition(c.cell), (engine::Vec2{c.x, c.y})) << c.cell.row << "," << c.cell.col;
  }
  EXPECT_EQ(getColNum(1), 12);
  EXPECT_EQ(getColNum(2), 11);
  // In C++ -1 % 2 is -1, so a parity check written as row % 2 == 1 would take this row for a
  // narrow one.
  EXPECT_EQ(getColNum(-1), 12);  // negative odd rows count as wide
  EXPECT_EQ(getColNum(0), 11);
}

TEST(BoardGeometryTest, RestingPositionOfATallBoardFollowsItsRowCount) {
  // A 20-row board rests scrolled up by 9 rows.
  EXPECT_EQ(getBubblePos({20, 1}, 20), (engine::Vec2{60, 634}));
  EXPECT_EQ(getBubblePos({1, 1}, 20), (engine::Vec2{30, 1660}));
  // Boards of fewer than 12 rows do not scroll.
  EXPECT_EQ(getBubblePos({8, 3}, 8), cellPosition({8, 3}));
  // Twelve rows is the first height that scrolls, by one row: 580 + 54 = 634, where the last row
  // of the 20-row board also rests.
  EXPECT_EQ(getBubblePos({12, 3}, 12), (engine::Vec2{180, 634}));
}

TEST(BoardGeometryTest, RowBandsRunFromTheTopLineDown) {
  const float t = 1174;
  struct Case {
    float y;
    int row;
  };
  // A band is 54 high and owns its lower edge but not its upper one: row 1 runs from t - 24 to
  // just below t + 30. Points above it give zero or negative rows.
  const Case cases[] = {
      {t + 30, 0},    {t + 29.9f, 1}, {t, 1},         {t - 24, 1},
      {t - 24.1f, 2}, {t - 78, 2},    {t - 78.1f, 3}, {t + 200, -3},
  };
  for (const auto& c : cases) EXPECT_EQ(getBubbleRow(c.y, t), c.row) << c.y;
  // The bands move with the board node.
  EXPECT_EQ(getBubbleRow(t + 100 + 29.9f, getTopBubbleY(100)), 1);
  EXPECT_EQ(getBubbleRow(t + 100 + 30, getTopBubbleY(100)), 0);
}

TEST(BoardGeometryTest, ColumnsClampOnlyInNarrowRows) {
  struct Case {
    float x;
    int row;
    int col;
  };
  // A column owns its right edge, so in a narrow row 90 is column 1 and 91 is column 2. There 20
  // would give 0 and is pulled in to 1, and 700 would give 12 and becomes 11, but -100 stays at
  // -2.
  const Case cases[] = {
      {20, 2, 1},   {700, 2, 11}, {660, 2, 11}, {90, 2, 1}, {91, 2, 2},   {-100, 2, -2},
      {730, 1, 13}, {-5, 1, 0},   {60, 1, 1},   {61, 1, 2}, {720, 1, 12},
  };
  for (const auto& c : cases) EXPECT_EQ(getBubbleCol(c.x, c.row), c.col) << c.x << " row " << c.row;
}

TEST(BoardGeometryTest, EveryCellCentreMapsBackToItsCellAtAnyBoardOffset) {
  for (const float offset : {0.0f, 40.0f, 486.0f}) {
    for (int row = 1; row <= 30; ++row) {
      for (int col = 1; col <= getColNum(row); ++col) {
        const GridCell cell{row, col};
        // The row lookup needs the top line moved by the same offset as the point, or the cell
        // found is off by the scroll.
        const engine::Vec2 level = boardToLevel(cellPosition(cell), offset);
        EXPECT_EQ(cellAtPoint(level, getTopBubbleY(offset)), cell) << row << "," << col;
        EXPECT_EQ(levelToBoard(level, offset), cellPosition(cell));
      }
    }
  }
}

TEST(BoardGeometryTest, NeighboursFollowTheParityOfTheRow) {
  struct Case {
    GridCell cell;
    Neighbour dir;
    GridCell expected;
  };
  const Case cases[] = {
      // wide row
      {{3, 5}, Neighbour::LeftUp, {2, 4}},
      {{3, 5}, Neighbour::RightUp, {2, 5}},
      {{3, 5}, Neighbour::LeftDown, {4, 4}},
      {{3, 5}, Neighbour::RightDown, {4, 5}},
      {{3, 5}, Neighbour::Left, {3, 4}},
      {{3, 5}, Neighbour::Right, {3, 6}},
      // narrow row
      {{4, 5}, Neighbour::LeftUp, {3, 5}},
      {{4, 5}, Neighbour::RightUp, {3, 6}},
      {{4, 5}, Neighbour::LeftDown, {5, 5}},
      {{4, 5}, Neighbour::RightDown, {5, 6}},
      // the ends of rows give cells outside the board, unchanged
      {{1, 1}, Neighbour::LeftUp, {0, 0}},
      {{1, 12}, Neighbour::RightUp, {0, 12}},
      {{1, 12}, Neighbour::Right, {1, 13}},
      {{1, 1}, Neighbour::LeftDown, {2, 0}},
      {{2, 11}, Neighbour::Right, {2, 12}},
      {{2, 11}, Neighbour::RightUp, {1, 12}},
      {{2, 1}, Neighbour::LeftUp, {1, 1}},
      {{2, 11}, Neighbour::RightDown, {3, 12}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(neighbourCell(c.cell, c.dir), c.expected)
        << c.cell.row << "," << c.cell.col << " dir " << static_cast<int>(c.dir);
  }
  // Two steps apply the parity of the row each stands on.
  EXPECT_EQ(getLeftUpBubble(getLeftUpBubble({3, 5})), (GridCell{1, 4}));
}

TEST(BoardGeometryTest, NeighboursTouchAndAreMutual) {
  // Diagonal neighbours are half a column and one row apart, about 61.8, slightly more than the 60
  // within a row.
  const double rowPitch = std::hypot(30.0, 54.0);
  for (int row = 1; row <= 14; ++row) {
    for (int col = 1; col <= getColNum(row); ++col) {
      const GridCell cell{row, col};
      const auto around = neighbourCells(cell);
      for (const GridCell n : around) {
        const double d = cellPosition(cell).distance(cellPosition(n));
        EXPECT_NEAR(d, n.row == row ? 60.0 : rowPitch, 1e-3) << row << "," << col;
        const auto back = neighbourCells(n);
        EXPECT_NE(std::find(back.begin(), back.end(), cell), back.end()) << row << "," << col;
      }
    }
  }
}

TEST(BoardGeometryTest, VisitOrdersAreOrdersOfTheSameSixCells) {
  const GridCell cell{4, 6};
  // Sorting drops the visiting order, so the comparisons below see only which cells are visited.
  auto sorted = [&](const NeighbourOrder& order) {
    auto cells = neighbourCells(cell, order);
    std::sort(cells.begin(), cells.end());
    return cells;
  };
  EXPECT_EQ(sorted(kScanOrder), sorted(kMatchOrder));
  EXPECT_EQ(sorted(kConnectOrder), sorted(kMatchOrder));
  EXPECT_EQ(sorted(kRippleOrder), sorted(kMatchOrder));
  EXPECT_EQ(neighbourCells(cell, kScanOrder)[1], getLeftDownBubble(cell));
}

}  // namespace
}  // namespace board
