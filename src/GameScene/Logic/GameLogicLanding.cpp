// Landing: the shot snaps into its cell and the landing runs its checks in a fixed order:
// one-shot boosters, a skill shot, the colour match, the death, cloud, skill and thorn
// bubbles beside it, the peg and the combo, the ripple, the step up and the rule test.
#include <algorithm>
#include <cmath>
#include <limits>

#include "Common/scenes/StageUtil.h"
#include "Common/ui/Res.h"
#include "Conf/Config.h"
#include "GameScene/Board/Bubble.h"
#include "GameScene/GameConfig.h"
#include "GameScene/Logic/BoardScreen.h"
#include "GameScene/Logic/GameLogic.h"
#include "GameScene/Rules/ColorDraw.h"
#include "GameScene/Rules/Connectivity.h"
#include "GameScene/Rules/Scoring.h"
#include "engine/core/actions/Actions.h"
#include "engine/particles/OneShotParticles.h"

using board::BubbleType;
using board::GridCell;

namespace {

constexpr int kRippleTag = 3201;

}  // namespace

// The landing cell of the last aim, made one the grid can take: the column limited to
// its row, and, should that cell be taken, the empty neighbour of the hit cell (or of
// the landing cell) nearest to where the shot stands.
static GridCell usableLandingCell(const GameLogic& logic, engine::Vec2 shotBoardPoint) {
  GridCell cell{logic.prevGuideLinePointRow, logic.prevGuideLinePointCol};
  cell.row = std::max(cell.row, 1);
  cell.col = std::clamp(cell.col, 1, board::getColNum(cell.row));
  if (!logic.getBubble(cell)) return cell;
  const GridCell around = logic.guideLinePointRow != 0
                              ? GridCell{logic.guideLinePointRow, logic.guideLinePointCol}
                              : cell;
  std::optional<GridCell> best;
  double bestDistance = std::numeric_limits<double>::max();
  for (const GridCell n : board::neighbourCells(around)) {
    if (!board::isBoardCell(n) || logic.getBubble(n)) continue;
    const engine::Vec2 at = board::cellPosition(n);
    const double d = std::hypot(at.x - shotBoardPoint.x, at.y - shotBoardPoint.y);
    if (d < bestDistance) {
      bestDistance = d;
      best = n;
    }
  }
  return best.value_or(cell);
}

void GameLogic::attachShootBubble() {
  if (!shootingBubble) return;
  auto shot = shootingBubble;
  const engine::Vec2 shotBoardPoint = board::levelToBoard(shot->getPosition(), nodeOffset());
  const GridCell cell = usableLandingCell(*this, shotBoardPoint);

  // Into the board node, where a layout bubble of that cell stands.
  shot->removeFromParent(false);
  shootLandingPoint = board::cellPosition(cell);
  shot->setPosition(shootLandingPoint);
  shot->setScale(1);
  bubbleNode->addChild(shot, GameConfig::BubbleZOrder);
  setBubble(cell, shot);

  resetBubbleStatus();

  if (dragonEggUsed) {
    dragonEggUsed = false;
    dragonEggRemove(cell);
    dropUnconnectedBubbles();
    addCombo();
    return;
  }
  if (colorBallUsed) {
    colorBallUsed = false;
    PlayEffect(Res::ColorBubbleExplodeEffect);
    engine::playOneShotParticles("Particle/shine_wucai.plist", *bubbleNode, shootLandingPoint,
                                 GameConfig::BubbleZOrder);
    hitDeathBubble = findHitDeathBubble(cell) || hitDeathBubble;
    findHitCloudBubble(cell);
    if (findHitSkillBubble(cell)) explodeSkillBubbles();
    processColorBubble(cell);
    addCombo();
    return;
  }
  if (shot->type == BubbleType::SKILL_BUBBLE) {
    processSkillBubble(cell);
    btnSkillUsed = false;
    addCombo();
    return;
  }

  findMatchedBubbles(cell, shot->color);
  const bool matched = bubbleMatched;
  if (matched) removeMatchedBubbles();
  const bool death = findHitDeathBubble(cell);
  hitDeathBubble = death || hitDeathBubble;
  const bool cloud = findHitCloudBubble(cell);
  const bool skill = findHitSkillBubble(cell);
  if (skill) explodeSkillBubbles();
  const bool thorn = checkThornNearby(cell);
  const bool destroyShot = death || cloud || skill || thorn;

  if (matched || cloud || skill) {
    PlayEffect(Res::HitBubbleEffect1);
    delayCall(
        0.3f, [this] { addOneBounceBubble(); }, *bubbleNode);
  } else {
    PlayEffect(Res::AttachBubbleEffect);
    removeOneBounceBubble();
    combo = 0;
  }
  doBubbleHitMove(cell, GameConfig::MOVE_DISTANCE);
  if (!matched && !destroyShot) bubblesUp();
  if (destroyShot && getBubble(cell) == shot.get() && !shot->removed) directRemove(shot.get());
  if (removeCount == 0) {
    updateVaryBubbleColor();
    checkGameWin();
  }
  // Test switches: a won level at once, with three stars or through the rule's own end.
  if (Config.BOSS_KEY) {
    lvStarNum = 3;
    score = star1Score * 2;
    removeAllBubbles();
    doGameWin();
  } else if (Config.BOSS_KEY1) {
    levelWin();
  }
}

namespace {

// The neighbours of a kind beside the cell, in the scan order of the landing; a bubble
// already on its way out is left to that removal.
std::vector<Bubble*> scanNeighbours(const GameLogic& logic, GridCell cell, BubbleType type) {
  std::vector<Bubble*> found;
  for (const GridCell n : board::neighbourCells(cell, board::kScanOrder)) {
    Bubble* b = logic.getBubble(n);
    if (b && b->type == type && !b->removed) found.push_back(b);
  }
  return found;
}

}  // namespace

bool GameLogic::findHitDeathBubble(GridCell cell) {
  const auto found = scanNeighbours(*this, cell, BubbleType::DEATH_BUBBLE);
  for (Bubble* b : found) {
    ++removeCount;
    doRemoveBubble(b, true, true);
  }
  return !found.empty();
}

bool GameLogic::findHitCloudBubble(GridCell cell) {
  const auto found = scanNeighbours(*this, cell, BubbleType::CLOUD_BUBBLE);
  for (Bubble* b : found) {
    ++removeCount;
    doRemoveBubble(b, true, true);
  }
  return !found.empty();
}

bool GameLogic::findHitSkillBubble(GridCell cell) {
  hitSkillBubbleTable.clear();
  for (Bubble* b : scanNeighbours(*this, cell, BubbleType::SKILL_BUBBLE)) {
    hitSkillBubbleTable.push_back(b->cell());
  }
  return !hitSkillBubbleTable.empty();
}

bool GameLogic::checkThornNearby(GridCell cell) {
  return board::hasThornNearBy(boardView(), cell);
}

void GameLogic::resetBubbleStatus() {
  // Every row there is: a shot can have added rows below the last scroll's count.
  bubbleTable.eachBubble([](Bubble& b) {
    b.searched = false;
    b.passed = false;
    b.removed = false;
    b.tm = 0;
    if (b.type == BubbleType::BUBBLE && b.lockGroup != 0) b.lockGroup = 0;
  });
}

void GameLogic::addCombo() {
  combo = board::nextCombo(combo);
  if (combo >= board::ShowComboFrom) screen.showCombo(combo);
}

void GameLogic::doBubbleHitMove(GridCell cell, double distance) {
  if (distance <= 1.0) return;
  Bubble* b = getBubble(cell);
  if (!b || b->hitMove) return;
  if (!b->removed) {
    ++bubbleHitMoveCount;
    const engine::Vec2 at = b->getPosition();
    const double dx = at.x - shootLandingPoint.x;
    const double dy = at.y - shootLandingPoint.y;
    const double length = std::hypot(dx, dy);
    // The shot itself sits on the centre and has no way out: it stays still.
    const engine::Vec2 move =
        length > 0 ? engine::Vec2{static_cast<float>(dx / length * GameConfig::MOVE_DISTANCE_PLUS),
                                  static_cast<float>(dy / length * GameConfig::MOVE_DISTANCE_PLUS)}
                   : engine::Vec2{};
    const float seconds = static_cast<float>(1.0 / distance);
    b->hitMove = true;
    auto ripple = engine::Sequence::create(engine::MoveBy::create(seconds, move),
                                           engine::MoveBy::create(seconds, {-move.x, -move.y}),
                                           engine::CallFunc::create([this, b] {
                                             if (!b->hitMove) return;
                                             b->hitMove = false;
                                             if (--bubbleHitMoveCount == 0) moveBubbles();
                                           }));
    ripple->setTag(kRippleTag);
    b->runAction(ripple);
  }
  for (const GridCell n : board::neighbourCells(cell, board::kRippleOrder)) {
    doBubbleHitMove(n, distance - GameConfig::MOVE_DISTANCE_PLUS);
  }
}

void GameLogic::stopRipple(Bubble& bubble) {
  if (!bubble.hitMove) return;
  bubble.stopActionByTag(kRippleTag);
  bubble.hitMove = false;
  if (--bubbleHitMoveCount == 0) moveBubbles();
}

std::optional<int> GameLogic::getRandomColor() {
  return board::getRandomColor(bubbleColorSet, bubbleColorNum, random);
}
