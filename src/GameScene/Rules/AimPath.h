#pragma once

#include <optional>
#include <vector>

#include "Conf/DesignSize.h"
#include "GameScene/GameConfig.h"
#include "GameScene/Rules/AimGate.h"
#include "GameScene/Rules/BoardGeometry.h"
#include "GameScene/Rules/BoardView.h"
#include "engine/base/Geometry.h"

// The simulated path of a shot: it steps from the launcher one bubble radius at a time,
// bounces between the side walls and stops at the first occupied cell or at the top line.
// The cell it stops before is where the shot will land; the flight only replays it.
namespace board {

// The side walls the centre of a shot stays between.
inline constexpr float kLeftWall = GameConfig::BubbleRadius;
inline constexpr float kRightWall = kDesignWidth - GameConfig::BubbleRadius;

struct AimSetup {
  engine::Vec2 readyPos;  // where the shot starts, level layer
  engine::Vec2 target;    // the touch point in the game rectangle (touchToGameRect)
  float topY = GameConfig::BubbleTopLinePos;  // level-layer y of row 1's centres
  int simCount = 0;            // frames the dots have marched; sets the phase of the dots
  bool guideLineUsed = false;  // the long-line booster dots the whole path
  // Dots the shown pool holds: laying stops when they are used up.
  int poolCapacity = GameConfig::GuidelinePointNum;
};

struct AimDot {
  engine::Vec2 pos;     // level layer
  int brokenCount = 0;  // wall bounces behind the dot
};

struct AimPath {
  bool ok = false;                  // false: the aim has no way up, or the path never ends
  engine::Vec2 simShootVec;         // unit aim direction, also the shot's flight direction
  std::optional<GridCell> hitCell;  // first occupied cell reached; none at the top line
  // An empty board cell, with its column within its row, beside the hit cell (in row 1
  // when nothing was hit): the landing never overwrites a bubble.
  GridCell landingCell;
  int brokenLineCount = 0;   // wall bounces of the path
  engine::Vec2 brokenPoint;  // the last bounce point
  std::vector<AimDot> dots;
};

// A touch in screen coordinates moved into the 720-wide game rectangle.
engine::Vec2 touchToGameRect(engine::Vec2 touch, float visibleWidth);

// Unit vector from `from` towards `to`; nullopt unless it points upwards, since a path
// without an upward part never reaches the board's top.
std::optional<engine::Vec2> aimDirection(engine::Vec2 from, engine::Vec2 to);

// Runs the simulation over the board as it stands. The landing cell is the cell one step
// back from the point that entered a bubble (or crossed the top line). The points a wall
// bounce places are looked up as well; and when the cell behind cannot take the shot
// (taken, off the board, or a clamped edge column that is taken), the shot takes the empty
// cell beside the hit cell nearest to the path's last stretch.
AimPath simGuideLine(const BoardView& grid, const AimSetup& setup);

// The aim of one touch, as the level runs it at touch-down and on each move: refused
// (`ok` false) when the gate refuses it, the gate's touch being the setup's target; else
// the simulation.
AimPath aimAtTouch(AimGate gate, const BoardView& grid, const AimSetup& setup);

}  // namespace board
