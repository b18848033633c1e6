#include "GameScene/Rules/AimPath.h"

#include <algorithm>
#include <cmath>

namespace board {

namespace {

using namespace GameConfig;

// No real aim needs this many steps (it is some 180 crossings of the board); an aim that
// would is as good as flat and is refused rather than looped on.
constexpr int kMaxSimSteps = 4000;

struct Point {
  double x = 0;
  double y = 0;
};

GridCell cellOf(Point p, double topY) {
  return cellAtPoint(p.x, p.y, topY);
}

// A landing the shot can take: a board cell, the column limited to the row's width as the
// landing does, and empty.
std::optional<GridCell> usableLanding(const BoardGrid& grid, GridCell cell) {
  if (cell.row < 1 || cell.col < 1) return std::nullopt;
  cell.col = std::min(cell.col, getColNum(cell.row));
  if (grid.occupied(cell)) return std::nullopt;
  return cell;
}

}  // namespace

engine::Vec2 touchToGameRect(engine::Vec2 touch, float visibleWidth) {
  return {touch.x - (visibleWidth - 720.0f) / 2.0f, touch.y};
}

std::optional<engine::Vec2> aimDirection(engine::Vec2 from, engine::Vec2 to) {
  const double dx = static_cast<double>(to.x) - from.x;
  const double dy = static_cast<double>(to.y) - from.y;
  const double length = std::hypot(dx, dy);
  if (length <= 0 || dy <= 0) return std::nullopt;
  return engine::Vec2{static_cast<float>(dx / length), static_cast<float>(dy / length)};
}

AimPath simGuideLine(const BoardGrid& grid, const AimSetup& setup) {
  AimPath out;
  const auto direction = aimDirection(setup.readyPos, setup.target);
  if (!direction) return out;

  const double vx = direction->x;
  const double vy = direction->y;
  const double topY = setup.topY;
  const double topLine = topY + BubbleRadius;
  const double left = kLeftWall;
  const double right = kRightWall;
  const double step = GUIDELINE_SIM_SPEED;
  const Point start{setup.readyPos.x, setup.readyPos.y};

  // The dots are laid in the phase of their marching so that the line flows on smoothly.
  const double phase = std::fmod(setup.simCount * GUIDE_LINE_POINT_SHOOT_SPEED, GUIDE_LINE_GAP);
  Point s{start.x + phase * vx, start.y + phase * vy};
  int k = 0;  // steps between the walls
  int b = 0;  // bounces
  int g = 0;  // dots laid after the first bounce
  Point bounce;
  std::optional<GridCell> hit;
  GridCell landing;
  // The last sample point found empty; where the shot goes when the step back from the
  // end of the path lands on a cell it cannot take.
  std::optional<GridCell> lastClear;

  // One step back against the direction of travel after b bounces.
  auto stepBack = [&](Point p) {
    return b % 2 == 0 ? Point{p.x - step * vx, p.y - step * vy}
                      : Point{p.x + step * vx, p.y - step * vy};
  };

  int iterations = 0;
  while (!hit && s.y < topLine) {
    if (++iterations > kMaxSimSteps) return AimPath{};
    if (s.x >= left && s.x <= right) {
      if (k % 2 == 0 && static_cast<int>(out.dots.size()) < setup.maxDots) {
        // Without the booster the line shows the straight part and two dots past the
        // first bounce.
        bool lay = setup.guideLineUsed || b == 0;
        if (!lay && b == 1 && g < 2) {
          lay = true;
          ++g;
        }
        if (lay) {
          out.dots.push_back({{static_cast<float>(s.x), static_cast<float>(s.y)}, b});
        }
      }
      ++k;
      s = b % 2 == 0 ? Point{s.x + step * vx, s.y + step * vy}
                     : Point{s.x - step * vx, s.y + step * vy};
      // Looked up even beyond a wall, so that a bubble in an edge column is found.
      const GridCell cell = cellOf(s, topY);
      if (grid.occupied(cell)) {
        hit = cell;
        landing = cellOf(stepBack(s), topY);
        break;
      }
      if (const auto clear = usableLanding(grid, cell)) lastClear = clear;
      continue;
    }

    // Beyond a wall: bounce. A straight-up aim from outside the walls has none to make.
    if (vx == 0) return AimPath{};
    ++b;
    if (b == 1) {
      const Point q{s.x - step * vx, s.y - step * vy};
      bounce.x = vx <= 0 ? left : right;
      bounce.y = start.y + std::fabs((s.x - start.x) / vx * vy);
      // The mirror image of the stepped point in that wall: the distance travelled is kept.
      s.x = vx <= 0 ? std::fabs(step * vx) - (q.x - left) + left
                    : right - (std::fabs(step * vx) - (right - q.x));
      s.y = bounce.y + std::fabs(step * vy) - (bounce.y - q.y);
    } else {
      const bool rightWall = (b % 2 == 0 && vx <= 0) || (b % 2 == 1 && vx > 0);
      s.x = rightWall ? right : left;
      s.y = bounce.y + (right - left) * std::fabs(vy / vx);
      bounce = s;
    }
  }
  if (!hit) landing = cellOf(stepBack(s), topY);

  // The step back can fall on a point that was never looked up (a bounce point placed on a
  // wall), occupied or above the top line; the shot then takes the last cell found empty.
  auto usable = usableLanding(grid, landing);
  if (!usable) usable = lastClear;
  if (!usable) return AimPath{};

  out.ok = true;
  out.simShootVec = *direction;
  out.hitCell = hit;
  out.landingCell = *usable;
  out.brokenLineCount = b;
  out.brokenPoint = {static_cast<float>(bounce.x), static_cast<float>(bounce.y)};
  return out;
}

}  // namespace board
