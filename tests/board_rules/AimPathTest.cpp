#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "BoardFixture.h"
#include "GameScene/Rules/AimPath.h"

namespace board {
namespace {

using test::boardWith;

constexpr engine::Vec2 kReady{360, 250};
constexpr double kTopCrossY = 1174 + 30;  // the top line of a board at home
constexpr double kWallGap = kRightWall - kLeftWall;

AimPath aimAt(const BoardView& grid, engine::Vec2 target, int simCount = 0, bool booster = false) {
  AimSetup setup;
  setup.readyPos = kReady;
  setup.target = target;
  setup.simCount = simCount;
  setup.guideLineUsed = booster;
  return simGuideLine(grid, setup);
}

// The same aim seen in a mirror standing at x = 360.
engine::Vec2 mirrored(engine::Vec2 p) {
  return {720 - p.x, p.y};
}
GridCell mirrored(GridCell c) {
  return {c.row, (isWideRow(c.row) ? 13 : 12) - c.col};
}

bool touches(GridCell a, GridCell b) {
  for (const GridCell n : neighbourCells(a)) {
    if (n == b) return true;
  }
  return false;
}

TEST(AimPathTest, StraightUpOnAnEmptyBoardEndsInRowOneWithADotEverySixty) {
  const AimPath path = aimAt(BoardGrid(1), {360, 1000});
  ASSERT_TRUE(path.ok);
  EXPECT_FALSE(path.hitCell);
  EXPECT_EQ(path.landingCell, (GridCell{1, 6}));
  EXPECT_EQ(path.brokenLineCount, 0);
  // Samples at 250, 280, ... 1180; every second one carries a dot.
  ASSERT_EQ(path.dots.size(), 16u);
  for (size_t i = 0; i < path.dots.size(); ++i) {
    EXPECT_FLOAT_EQ(path.dots[i].pos.y, 250.0f + 60.0f * static_cast<float>(i));
    EXPECT_FLOAT_EQ(path.dots[i].pos.x, 360.0f);
  }
}

TEST(AimPathTest, DotsStartInThePhaseOfTheirMarching) {
  // 10 frames of 1.5 units: the first dot is 15 units out.
  const AimPath path = aimAt(BoardGrid(1), {360, 1000}, 10);
  ASSERT_FALSE(path.dots.empty());
  EXPECT_FLOAT_EQ(path.dots[0].pos.y, 265.0f);
  // 40 frames make a whole gap of 60 and start over.
  EXPECT_FLOAT_EQ(aimAt(BoardGrid(1), {360, 1000}, 40).dots[0].pos.y, 250.0f);
}

TEST(AimPathTest, LandsBesideTheFirstBubbleItReaches) {
  struct Case {
    const char* name;
    engine::Vec2 target;
    GridCell bubble;
    GridCell landing;
    int bounces;
  };
  // Worked from the 30-unit samples: straight up at x 360 meets row 3 at y 1060 after row 4
  // at 1030; the 45-degree aim to the left crosses x 30 once at y 589 and then climbs
  // through (5,8), (4,7), (4,8).
  const Case cases[] = {
      {"straight", {360, 1000}, {3, 6}, {4, 6}, 0},
      {"left wall", {-40, 650}, {4, 8}, {4, 7}, 1},
  };
  for (const auto& c : cases) {
    const BoardGrid grid = boardWith({{c.bubble, 1}});
    const AimPath path = aimAt(grid, c.target);
    ASSERT_TRUE(path.ok) << c.name;
    EXPECT_EQ(path.hitCell, c.bubble) << c.name;
    EXPECT_EQ(path.landingCell, c.landing) << c.name;
    EXPECT_EQ(path.brokenLineCount, c.bounces) << c.name;

    // The right wall is the left one's mirror image (x 360 itself lies on a column edge).
    if (c.bounces == 0) continue;
    const BoardGrid mirror = boardWith({{mirrored(c.bubble), 1}});
    const AimPath back = aimAt(mirror, mirrored(c.target));
    ASSERT_TRUE(back.ok) << c.name;
    EXPECT_EQ(back.hitCell, mirrored(c.bubble)) << c.name;
    EXPECT_EQ(back.landingCell, mirrored(c.landing)) << c.name;
    EXPECT_EQ(back.brokenLineCount, c.bounces) << c.name;
  }
}

TEST(AimPathTest, TheTopLineStopsAPathThatMeetsNoBubble) {
  // Through a gap in a full first row.
  std::initializer_list<std::pair<GridCell, long long>> row1 = {
      {{1, 1}, 1}, {{1, 2}, 2}, {{1, 3}, 3},  {{1, 4}, 4},  {{1, 5}, 1},  {{1, 7}, 2},
      {{1, 8}, 3}, {{1, 9}, 4}, {{1, 10}, 1}, {{1, 11}, 2}, {{1, 12}, 3},
  };
  AimSetup setup;
  setup.readyPos = {330, 250};
  setup.target = {330, 1000};
  const AimPath straight = simGuideLine(boardWith(row1), setup);
  ASSERT_TRUE(straight.ok);
  EXPECT_FALSE(straight.hitCell);
  EXPECT_EQ(straight.landingCell, (GridCell{1, 6}));

  // Off the left wall and up to the top: the landing is in row 1, where the reflected path
  // crosses it (x about 633).
  const AimPath bounced = aimAt(BoardGrid(1), {-40, 650});
  ASSERT_TRUE(bounced.ok);
  EXPECT_FALSE(bounced.hitCell);
  EXPECT_EQ(bounced.landingCell, (GridCell{1, 11}));
  EXPECT_EQ(bounced.brokenLineCount, 1);
  EXPECT_FLOAT_EQ(bounced.brokenPoint.x, kLeftWall);
}

TEST(AimPathTest, AnEdgeBubbleIsFoundOnTheStepThatPassesTheWall) {
  // Aiming at (-10, 650) the sample after (34, 602) in cell (12,1) is (13.7, 624.4), beyond
  // the left wall and in cell (11,1).
  const BoardGrid grid = boardWith({{{11, 1}, 2}});
  const AimPath path = aimAt(grid, {-10, 650});
  ASSERT_TRUE(path.ok);
  EXPECT_EQ(path.hitCell, (GridCell{11, 1}));
  EXPECT_EQ(path.landingCell, (GridCell{12, 1}));
  EXPECT_EQ(path.brokenLineCount, 0);
}

TEST(AimPathTest, LowAimsBounceBetweenBothWallsAndEndWhereTheReflectedLineMeetsTheTop) {
  const BoardGrid empty(1);
  for (const float targetX : {-500.0f, -900.0f, 1220.0f, 1620.0f}) {
    const AimPath path = aimAt(empty, {targetX, 450});
    ASSERT_TRUE(path.ok) << targetX;
    EXPECT_GE(path.brokenLineCount, 2) << targetX;
    EXPECT_FALSE(path.hitCell);
    EXPECT_EQ(path.landingCell.row, 1) << targetX;

    // Unfold the walls: the ideal path is a straight line folded back into 30..690.
    const double vx = path.simShootVec.x;
    const double vy = path.simShootVec.y;
    const double t = (kTopCrossY - kReady.y) / vy;
    double u = std::fmod(std::fabs(kReady.x + t * vx - kLeftWall), 2 * kWallGap);
    if (u > kWallGap) u = 2 * kWallGap - u;
    const double idealX = kLeftWall + u;
    EXPECT_NEAR(cellPosition(path.landingCell).x, idealX, 60) << targetX;
  }
}

TEST(AimPathTest, DotsStopAfterTheFirstBounceUnlessTheLongLineIsOn) {
  const BoardGrid empty(1);
  const engine::Vec2 lowLeft{-900, 450};
  auto countWith = [](const AimPath& path, int bounces) {
    int n = 0;
    for (const AimDot& dot : path.dots) n += dot.brokenCount == bounces ? 1 : 0;
    return n;
  };
  const AimPath plain = aimAt(empty, lowLeft);
  ASSERT_GE(plain.brokenLineCount, 2);
  EXPECT_GT(countWith(plain, 0), 0);
  EXPECT_EQ(countWith(plain, 1), 2);
  EXPECT_EQ(countWith(plain, 2), 0);

  const AimPath longLine = aimAt(empty, lowLeft, 0, true);
  EXPECT_GT(countWith(longLine, 1), 2);
  EXPECT_GT(countWith(longLine, 2), 0);
  EXPECT_LE(static_cast<int>(longLine.dots.size()), GameConfig::GuidelinePointNum);
  // The landing does not depend on the dots.
  EXPECT_EQ(longLine.landingCell, plain.landingCell);
}

TEST(AimPathTest, AimsWithoutAWayUpAreRefused) {
  const BoardGrid empty(1);
  for (const engine::Vec2 target : {engine::Vec2{600, 250}, engine::Vec2{100, 100}, kReady}) {
    EXPECT_FALSE(aimAt(empty, target).ok) << target.x << "," << target.y;
  }
  // A nearly flat aim would bounce for ever; it is refused rather than looped on.
  EXPECT_FALSE(aimAt(empty, {-100000, 251}).ok);
  // A point at infinity gives no direction.
  const float inf = std::numeric_limits<float>::infinity();
  EXPECT_FALSE(aimAt(empty, {inf, inf}).ok);
  EXPECT_FALSE(aimAt(empty, {360, inf}).ok);
}

TEST(AimPathTest, TouchesMoveIntoTheGameRectangle) {
  EXPECT_EQ(touchToGameRect({480, 700}, 960), (engine::Vec2{360, 700}));
  EXPECT_EQ(touchToGameRect({480, 700}, 720), (engine::Vec2{480, 700}));
}

// Boards of ragged rows hanging from a full (or, for some, gapped) first row, and aims
// fanned over the whole upper half, at several dot phases.
template <typename Check>
void forManyAims(const Check& check) {
  std::mt19937 random(5);
  for (int board = 0; board < 16; ++board) {
    BoardGrid grid(1);
    const int rows = board % 8;
    for (int row = 1; row <= rows; ++row) {
      for (int col = 1; col <= getColNum(row); ++col) {
        const bool gap = row == 1 ? board >= 8 && col % 4 == 0 : random() % 3 == 0;
        if (!gap) grid.place({row, col}, {});
      }
    }
    for (int step = 1; step < 600; ++step) {
      const double angle = 0.15 + step * (3.1416 - 0.3) / 600;
      for (const int simCount : {0, 5, 17, 25, 33}) {
        const engine::Vec2 target{static_cast<float>(360 + 500 * std::cos(angle)),
                                  static_cast<float>(250 + 500 * std::sin(angle))};
        check(grid, target, simCount);
      }
    }
  }
}

// Right after a wall bounce the step back from the path's end can fall on a point that was
// never looked up, and a clamped edge column can name a taken cell: the landing overwrote a
// bubble or went off the board. The shot must land in an empty cell beside what it hit.
TEST(AimPathTest, EveryLandingIsAnEmptyBoardCellBesideWhatWasHit) {
  forManyAims([](const BoardGrid& grid, engine::Vec2 target, int simCount) {
    const AimPath path = aimAt(grid, target, simCount);
    ASSERT_TRUE(path.ok) << target.x << "," << target.y << " sim " << simCount;
    const GridCell land = path.landingCell;
    ASSERT_TRUE(isBoardCell(land)) << land.row << "," << land.col;
    ASSERT_FALSE(grid.occupied(land)) << land.row << "," << land.col;
    if (path.hitCell) {
      EXPECT_TRUE(touches(*path.hitCell, land)) << target.x << "," << target.y;
    } else {
      EXPECT_EQ(land.row, 1) << target.x << "," << target.y;
    }
  });
}

// The points a bounce places were not looked up, so a path could run through a bubble that
// stood there. With the long line every second sample point carries a dot: none of them
// may lie in a taken cell.
TEST(AimPathTest, NoPathRunsThroughABubble) {
  forManyAims([](const BoardGrid& grid, engine::Vec2 target, int simCount) {
    const AimPath path = aimAt(grid, target, simCount, true);
    ASSERT_TRUE(path.ok);
    for (const AimDot& dot : path.dots) {
      const GridCell cell = cellAtPoint(dot.pos, 1174);
      ASSERT_FALSE(grid.occupied(cell)) << "dot at " << dot.pos.x << "," << dot.pos.y << " aiming "
                                        << target.x << "," << target.y << " sim " << simCount;
    }
  });
}

TEST(AimPathTest, ADotPoolThatIsUsedUpStopsTheLine) {
  AimSetup setup;
  setup.readyPos = kReady;
  setup.target = {-900, 450};
  setup.guideLineUsed = true;
  setup.poolCapacity = 7;
  const AimPath path = simGuideLine(BoardGrid(1), setup);
  ASSERT_TRUE(path.ok);
  EXPECT_EQ(path.dots.size(), 7u);
  // The landing is the same whatever the pool holds.
  setup.poolCapacity = 0;
  EXPECT_EQ(simGuideLine(BoardGrid(1), setup).landingCell, path.landingCell);
}

TEST(AimPathTest, TheGateRefusesBeforeAnythingIsSimulated) {
  AimGate gate;
  gate.bubbleNum = 3;
  AimSetup setup;
  setup.readyPos = kReady;
  setup.target = {360, 1000};
  const BoardGrid empty(1);
  EXPECT_TRUE(aimAtTouch(gate, empty, setup).ok);
  setup.target = {360, 399};  // below the touch line, though the way up is clear
  EXPECT_FALSE(aimAtTouch(gate, empty, setup).ok);
  setup.target = {360, 1000};
  gate.removeCount = 1;
  EXPECT_FALSE(aimAtTouch(gate, empty, setup).ok);
}

}  // namespace
}  // namespace board
