// Aiming: the dot pools, the simulation of the path toward the touch (the plain rule of
// Rules/AimPath over this board), the marching of the dots, and hiding the line.
#include "Common/run/SceneGlobals.h"
#include "Conf/DesignSize.h"
#include "GameScene/Board/AimDots.h"
#include "GameScene/Board/Bubble.h"
#include "GameScene/Logic/GameLogic.h"
#include "GameScene/Rules/AimGate.h"
#include "GameScene/Rules/AimPath.h"

namespace {

// The colour whose dots a ready bubble shows: a skill bubble its skill's, the rainbow
// ball colour 1's.
int dotColourOf(const Bubble& ready) {
  if (ready.type == board::BubbleType::SKILL_BUBBLE) return static_cast<int>(ready.skill);
  if (ready.type == board::BubbleType::COLOR_BUBBLE) return 1;
  return ready.color;
}

}  // namespace

// Builds a fresh set of dot pools around the ready position, replacing the set held before. It
// works before a bubble is loaded too: the normal pool is then shown in colour 1.
void GameLogic::createGuideLinePoints() {
  aimDots = std::make_unique<AimDots>(scene, readyBubblePos);
  aimDots->select(AimDots::Pool::Normal, readyBubble ? dotColourOf(*readyBubble) : 1);
}

// A colour passed in wins over the ready bubble. With colour 3 and the guide line booster on, the
// long pool is shown in colour 3 even while the rainbow ball is ready; with no colour, the rainbow
// ball takes its own pool and the booster flag is not looked at.
void GameLogic::updateGuideLinePoints(std::optional<int> colour) {
  if (!aimDots) return;
  int target = colour.value_or(readyBubble ? dotColourOf(*readyBubble) : 1);
  if (readyBubble && !colour && readyBubble->type == board::BubbleType::COLOR_BUBBLE) {
    aimDots->select(AimDots::Pool::Rainbow, 0);
    return;
  }
  aimDots->select(guideLineUsed ? AimDots::Pool::Long : AimDots::Pool::Normal, target);
}

void GameLogic::setSuperGuideLine() {
  if (!aimDots) return;
  aimDots->hide();
  aimDots->select(AimDots::Pool::Long, readyBubble ? dotColourOf(*readyBubble) : 1);
}

// Only the ready bubble changes here, never the waiting ones. The dots are hidden before the pool
// changes, so a line on screen has to be laid again.
void GameLogic::setColorBubble() {
  if (!readyBubble) return;
  readyBubble->setColorBubble();
  if (aimDots) {
    aimDots->hide();
    aimDots->select(AimDots::Pool::Rainbow, 0);
  }
}

// Copies the state of play into a plain value, so the aiming rule judges a touch without reaching
// into this class. The values hold for one moment only, hence a new gate for each simulation.
board::AimGate GameLogic::aimGate(float touchY) const {
  board::AimGate gate;
  gate.touchY = touchY;
  gate.initMoving = initMoving;
  gate.bubblesMoving = bubblesMoving;
  gate.bubblesMovingUp = bubblesMovingUp;
  gate.changingBubble = changingBubble;
  gate.changingColor = changingColor;
  gate.canShootBubble = canShootBubble;
  gate.levelComplete = levelComplete;
  gate.bubbleNum = bubbleNum;
  gate.collectingCount = collectingCount;
  gate.goalNum = goalNum;
  gate.goalNumTotal = goalNumTotal;
  gate.changingSkillBubble = changingSkillBubble;
  gate.hitDeathBubble = hitDeathBubble;
  gate.removeCount = removeCount;
  return gate;
}

// Runs the whole path once per touch and keeps its result in fields that the dot march and the
// landing read later. A refused touch hides the line and returns false, but leaves the path fields
// of the last accepted aim as they were.
bool GameLogic::simGuideLine(engine::Vec2 touch) {
  board::AimSetup setup;
  setup.readyPos = readyBubblePos;
  // The visible offset counts twice because the field is wider by it on both sides: an offset of
  // 10 makes the width kDesignWidth + 20.
  setup.target = board::touchToGameRect(touch, kDesignWidth + 2.0f * gVisibleOffsetX);
  setup.topY = getTopBubbleY();
  setup.simCount = simCount;
  setup.guideLineUsed = guideLineUsed;
  const board::AimPath path =
      readyBubble ? board::aimAtTouch(aimGate(touch.y), boardView(), setup) : board::AimPath{};
  if (!path.ok) {
    hideGuideLine();
    return false;
  }
  simMoveX = setup.target.x - setup.readyPos.x;
  simMoveY = setup.target.y - setup.readyPos.y;
  simShootVec = path.simShootVec;
  brokenLineCount = path.brokenLineCount;
  brokenPoint = path.brokenPoint;
  // Row 0 stands for no bubble hit, since board rows start at 1. The march and the choice of the
  // landing cell both test for it.
  guideLinePointRow = path.hitCell ? path.hitCell->row : 0;
  guideLinePointCol = path.hitCell ? path.hitCell->col : 0;
  prevGuideLinePointRow = path.landingCell.row;
  prevGuideLinePointCol = path.landingCell.col;
  showGuideLine = true;
  if (aimDots) aimDots->lay(path.dots);
  guideLineOk = true;
  return true;
}

// Moves the dots along the path already simulated; nothing is simulated anew. The top edge and the
// booster flag are read afresh on each call, while direction and hit cell stay those of the last
// aim.
void GameLogic::updateGuideLinePointPosition() {
  if (!showGuideLine || !aimDots) return;
  AimDots::MarchRules rules;
  rules.direction = simShootVec;
  rules.topY = getTopBubbleY();
  if (guideLinePointRow != 0) rules.hitCell = board::GridCell{guideLinePointRow, guideLinePointCol};
  rules.guideLineUsed = guideLineUsed;
  rules.brokenLineCount = brokenLineCount;
  rules.readyPos = readyBubblePos;
  aimDots->march(rules, simCount);
}

void GameLogic::hideGuideLine() {
  if (aimDots) aimDots->hide();
  showGuideLine = false;
}
