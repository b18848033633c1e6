#pragma once

#include <optional>
#include <vector>

#include "GameScene/GameConfig.h"
#include "GameScene/Rules/BoardGeometry.h"
#include "GameScene/Rules/BoardGrid.h"
#include "engine/base/Geometry.h"

// The simulated path of a shot: it steps from the launcher one bubble radius at a time,
// bounces between the side walls and stops at the first occupied cell or at the top line.
// The cell it stops before is where the shot will land; the flight only replays it.
namespace board {

// The side walls the centre of a shot stays between.
inline constexpr float kLeftWall = GameConfig::BubbleRadius;
inline constexpr float kRightWall = 720 - GameConfig::BubbleRadius;

struct AimSetup {
  engine::Vec2 readyPos;  // where the shot starts, level layer
  engine::Vec2 target;    // the touch point in the game rectangle (touchToGameRect)
  float topY = GameConfig::BubbleTopLinePos;  // level-layer y of row 1's centres
  int simCount = 0;            // frames the dots have marched; sets the phase of the dots
  bool guideLineUsed = false;  // the long-line booster dots the whole path
  int maxDots = GameConfig::GuidelinePointNum;  // a pool holds no more
};

struct AimDot {
  engine::Vec2 pos;     // level layer
  int brokenCount = 0;  // wall bounces behind the dot
};

struct AimPath {
  bool ok = false;                  // false: the aim has no way up, or the path never ends
  engine::Vec2 simShootVec;         // unit aim direction, also the shot's flight direction
  std::optional<GridCell> hitCell;  // first occupied cell reached; none at the top line
  GridCell landingCell;             // an empty board cell
  int brokenLineCount = 0;          // wall bounces of the path
  engine::Vec2 brokenPoint;         // the last bounce point
  std::vector<AimDot> dots;
};

// A touch in screen coordinates moved into the 720-wide game rectangle.
engine::Vec2 touchToGameRect(engine::Vec2 touch, float visibleWidth);

// Unit vector from `from` towards `to`; nullopt unless it points upwards, since a path
// without an upward part never reaches the board's top.
std::optional<engine::Vec2> aimDirection(engine::Vec2 from, engine::Vec2 to);

// Runs the simulation over the board as it stands.
AimPath simGuideLine(const BoardGrid& grid, const AimSetup& setup);

}  // namespace board
