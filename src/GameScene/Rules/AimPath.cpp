#include "GameScene/Rules/AimPath.h"

#include <algorithm>
#include <cmath>
#include <limits>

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

bool touching(GridCell a, GridCell b) {
  for (const GridCell n : neighbourCells(a)) {
    if (n == b) return true;
  }
  return false;
}

// The cell as the landing takes it: the column limited to the row's width. nullopt unless
// that is an empty board cell beside what was hit (in row 1 when nothing was).
std::optional<GridCell> usableLanding(const BoardView& grid, GridCell cell,
                                      const std::optional<GridCell>& hit) {
  if (cell.row < 1 || cell.col < 1) return std::nullopt;
  cell.col = std::min(cell.col, getColNum(cell.row));
  if (grid.occupied(cell)) return std::nullopt;
  if (hit ? !touching(*hit, cell) : cell.row != 1) return std::nullopt;
  return cell;
}

double distanceToSegment(Point p, Point a, Point b) {
  const double dx = b.x - a.x;
  const double dy = b.y - a.y;
  const double length2 = dx * dx + dy * dy;
  double t = length2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / length2 : 0;
  t = std::clamp(t, 0.0, 1.0);
  return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

// When the cell behind the path's end cannot take the shot (taken, outside the board, or a
// clamped column that is taken), the shot goes to the empty cell beside what it hit (or of
// row 1 when it hit nothing) whose centre lies nearest the path's last stretch.
std::optional<GridCell> nearestFreeCell(const BoardView& grid, const std::optional<GridCell>& hit,
                                        Point from, Point to, double topY) {
  std::vector<GridCell> candidates;
  if (hit) {
    for (const GridCell n : neighbourCells(*hit)) candidates.push_back(n);
  } else {
    for (int col = 1; col <= getColNum(1); ++col) candidates.push_back({1, col});
  }
  const double nodeOffset = topY - BubbleTopLinePos;
  std::optional<GridCell> best;
  double bestDistance = std::numeric_limits<double>::max();
  for (const GridCell cell : candidates) {
    if (!isBoardCell(cell) || grid.occupied(cell)) continue;
    const engine::Vec2 centre = cellPosition(cell);
    const double d = distanceToSegment({centre.x, centre.y + nodeOffset}, from, to);
    if (d < bestDistance) {
      bestDistance = d;
      best = cell;
    }
  }
  return best;
}

}  // namespace

engine::Vec2 touchToGameRect(engine::Vec2 touch, float visibleWidth) {
  return {touch.x - (visibleWidth - kDesignWidth) / 2.0f, touch.y};
}

std::optional<engine::Vec2> aimDirection(engine::Vec2 from, engine::Vec2 to) {
  const double dx = static_cast<double>(to.x) - from.x;
  const double dy = static_cast<double>(to.y) - from.y;
  const double length = std::hypot(dx, dy);
  // A point at infinity gives no direction either.
  if (!std::isfinite(length) || length <= 0 || dy <= 0) return std::nullopt;
  return engine::Vec2{static_cast<float>(dx / length), static_cast<float>(dy / length)};
}

AimPath simGuideLine(const BoardView& grid, const AimSetup& setup) {
  AimPath out;
  const auto direction = aimDirection(setup.readyPos, setup.target);
  if (!direction || !std::isfinite(setup.topY)) return out;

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
  Point before = s;  // where s stood before its last step or bounce
  int k = 0;         // steps between the walls
  int b = 0;         // bounces
  int g = 0;         // dots laid after the first bounce
  Point bounce;
  std::optional<GridCell> hit;
  // The cell the Part's rule lands in: one step back from the point that entered a bubble.
  std::optional<GridCell> behind;

  // One step back against the direction of travel after b bounces.
  auto stepBack = [&](Point p) {
    return b % 2 == 0 ? Point{p.x - step * vx, p.y - step * vy}
                      : Point{p.x + step * vx, p.y - step * vy};
  };

  int iterations = 0;
  while (!hit && s.y < topLine) {
    if (++iterations > kMaxSimSteps) return AimPath{};
    before = s;
    if (s.x >= left && s.x <= right) {
      if (k % 2 == 0 && static_cast<int>(out.dots.size()) < setup.poolCapacity) {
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
        behind = cellOf(stepBack(s), topY);
      }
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
    // The point a bounce places is looked up too: a path that met a bubble there would
    // otherwise run on into the next one unseen. The shot then stays where the path was
    // before the bounce.
    if (s.y < topLine) {
      const GridCell cell = cellOf(s, topY);
      if (grid.occupied(cell)) {
        hit = cell;
        behind = cellOf(before, topY);
      }
    }
  }
  if (!hit) behind = cellOf(stepBack(s), topY);

  auto landing = usableLanding(grid, *behind, hit);
  if (!landing) landing = nearestFreeCell(grid, hit, before, s, topY);
  if (!landing) return AimPath{};

  out.ok = true;
  out.simShootVec = *direction;
  out.hitCell = hit;
  out.landingCell = *landing;
  out.brokenLineCount = b;
  out.brokenPoint = {static_cast<float>(bounce.x), static_cast<float>(bounce.y)};
  return out;
}

AimPath aimAtTouch(AimGate gate, const BoardView& grid, const AimSetup& setup) {
  gate.touchY = setup.target.y;
  if (!canAim(gate)) return AimPath{};
  return simGuideLine(grid, setup);
}

}  // namespace board
