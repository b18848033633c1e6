// Firing and flight: the release fires the ready bubble along the last simulated path;
// the flight replays that path frame by frame until the landing cell; and the level's
// frame update.
#include "Common/progress/User.h"
#include "Common/run/Globals.h"
#include "Common/scenes/StageUtil.h"
#include "Common/ui/Res.h"
#include "GameScene/Board/Bubble.h"
#include "GameScene/GameConfig.h"
#include "GameScene/Logic/BoardScreen.h"
#include "GameScene/Logic/GameLogic.h"
#include "GameScene/Rules/AimPath.h"

using board::BubbleType;

// The refusals all come before the first change of state, so a false return leaves the launcher
// and the counters as they were.
bool GameLogic::shootBubble(engine::Vec2 touch) {
  if (changingBubble || bubblesMoving || initMoving || !canShootBubble || !guideLineOk ||
      changingColor || levelComplete || hitDeathBubble || bubbleNum <= 0 || removeCount > 0) {
    return false;
  }
  // A skill flying into the ready bubble would land on a bubble already fired.
  if (changingSkillBubble) return false;
  if (touch.y < GameConfig::TouchBottom || !readyBubble) return false;

  if (readyBubble->type == BubbleType::COLOR_BUBBLE ||
      readyBubble->type == BubbleType::DRAGON_BUBBLE) {
    teachBoosterUsed = true;
    readyBubble->clearColorBubbleEffect();
  }
  readyBubble->alive = true;
  screen.playGirlShot();
  if (gUser) gUser->MoveMade = true;

  bubbleShot = true;
  canShootBubble = false;
  // The bubble leaves the ready slot before the launcher calls below, so they find the slot empty.
  // The flight owns it from here through shootingBubble.
  shootingBubble = std::move(readyBubble);
  readyBubble.reset();
  shootBubbleBrokenCount = 0;
  skillUsed = false;
  bubbleHitMoveCount = 0;
  PlayEffect(Res::ShootBubbleEffect);
  // The count falls before the launcher moves on, so launchBubble and threeBubbleLaunch see the
  // shots left after this one.
  decreaseBubble();
  if (threeBallUsed) {
    threeBubbleLaunch();
  } else {
    launchBubble();
  }
  resetHighLightBubbles();
  guideLineOk = false;
  return true;
}

void GameLogic::decreaseBubble() {
  --bubbleNum;
  // Two latches keep the warnings from repeating. Falling from 11 to 10 warns, 9 to 6 stay silent,
  // and 5 warns once more. After the level is complete a latch still sets, but the screen shows
  // nothing.
  if (bubbleNum > 5 && bubbleNum <= 10 && !moveLeft10Displayed) {
    moveLeft10Displayed = true;
    if (!levelComplete) screen.warnMoveLeft(bubbleNum);
  } else if (bubbleNum <= 5 && !moveLeft5Displayed) {
    moveLeft5Displayed = true;
    if (!levelComplete) screen.warnMoveLeft(bubbleNum);
  }
  screen.setShootBubbleNum(bubbleNum);
}

void GameLogic::updateShootBubblePosition() {
  if (!bubbleShot || !shootingBubble) return;
  const float topY = getTopBubbleY();
  const engine::Vec2 p = shootingBubble->getPosition();
  const board::GridCell cell = board::cellAtPoint(p, topY);
  // The smaller row also counts as arrival, so a step that jumps over the landing cell still ends
  // the flight.
  const bool arrived = (cell.row == prevGuideLinePointRow && cell.col == prevGuideLinePointCol) ||
                       cell.row < prevGuideLinePointRow;
  // The step is a distance per call, not per second: updateGameLogic ignores its time argument.
  const float step = GameConfig::BUBBLE_SHOOT_SPEED;
  // Parity of the wall passes gives the side direction: with simShootVec.x at 0.6, the bubble
  // moves +0.6 steps before the first wall and -0.6 after it.
  const float sx = shootBubbleBrokenCount % 2 == 0 ? 1.0f : -1.0f;
  const engine::Vec2 next{p.x + sx * step * simShootVec.x, p.y + step * simShootVec.y};
  if (!arrived && next.y < topY + GameConfig::BubbleRadius) {
    shootingBubble->setPosition(next);
    // Drawn past the wall for one frame; it comes back mirrored on the next.
    if (next.x <= board::kLeftWall || next.x > board::kRightWall) ++shootBubbleBrokenCount;
    return;
  }
  // Cleared before attaching, so the guard above stops the next frame from attaching again.
  bubbleShot = false;
  attachShootBubble();
}

void GameLogic::updateGameLogic(float) {
  updateScore();
  updateShootBubblePosition();
  updateGuideLinePointPosition();
  updateSkill();
  updateFallingBalls();
}

void GameLogic::purchaseContinueCreateWaitBubble() {
  auto make = [this](int slot, double scale) {
    // When the launcher's next code yields no bubble, a random one takes its place, so the code
    // below has a bubble to position.
    auto bubble = makeBubble(nextLauncherCode(), -1, -1);
    if (!bubble) bubble = makeBubble(GameConfig::RandomBubbleFlag, -1, -1);
    bubble->setPosition(screen.launcherSlotPosition(slot));
    bubble->setScale(static_cast<float>(scale));
    scene.addChild(bubble, GameConfig::BubbleZOrder + 2);
    return bubble;
  };
  if (threeBallUsed) {
    shootBubbleList[0] = make(4, GameConfig::WaitBubble1Scale);
    shootBubbleList[1] = make(3, GameConfig::WaitBubble2Scale);
  } else {
    shootBubbleList[0] = make(2, GameConfig::WaitBubble1Scale);
  }
}
