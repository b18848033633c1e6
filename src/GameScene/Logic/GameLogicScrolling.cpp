// Board scrolling: the opening scroll of a tall board, the step up after a stuck shot,
// the move back after cleared rows, and the re-arming of the launcher.
#include <algorithm>
#include <cmath>

#include "Common/progress/User.h"
#include "Common/run/Globals.h"
#include "GameScene/Board/Bubble.h"
#include "GameScene/GameConfig.h"
#include "GameScene/Logic/BoardScreen.h"
#include "GameScene/Logic/GameLogic.h"
#include "GameScene/Rules/Connectivity.h"
#include "engine/core/actions/Actions.h"

namespace {

// One row of scrolling. Row counts times this give distances, and distances over kSpeed give
// seconds.
constexpr int kRowPitch = GameConfig::BubbleRowHeight;
constexpr float kSpeed = GameConfig::BubbleMoveBackSpeed;
// The tag by which bubbleMoveSpeedUp finds and stops the running opening scroll.
constexpr int kInitMoveTag = 3401;

// Without a user the level counts as an early one, so the speed-up control is shown.
bool tipLevel() {
  return !gUser || gUser->Level <= 20;
}

}  // namespace

float GameLogic::getTopBubbleY() const {
  return GameConfig::BubbleTopLinePos + nodeOffset();
}

std::optional<int> GameLogic::getTotalRowNum() const {
  return board::getTotalRowNum(boardView());
}

// Lifts the board by the rows beyond MaxRow - 1. If MaxRow were 10, a board of 14 rows would rise
// 14 - 9 = 5 rows. A shorter board stays put and the target dialog opens at once.
void GameLogic::initMoveBubblesUp() {
  startLifeTimer();
  lvTotalRowNum = getTotalRowNum().value_or(0);
  const int k = lvTotalRowNum - (GameConfig::MaxRow - 1);
  if (k > 0 && bubbleNode) {
    initMoving = true;
    const float d = static_cast<float>(kRowPitch * k);
    const engine::Vec2 end{bubbleNode->getPositionX(), bubbleNode->getPositionY() + d};
    initMoveEnd = end;
    // Kept as a member so that the faster scroll can end with the same steps.
    initMoveDone = [this] {
      initMoving = false;
      initMovingAction.reset();
      screen.showTargetDlg(gameMode);
      if (tipLevel()) screen.hideSpeedUp();
    };
    initMovingAction = engine::Sequence::create(engine::MoveTo::create(d / kSpeed, end),
                                                engine::CallFunc::create(initMoveDone));
    initMovingAction->setTag(kInitMoveTag);
    bubbleNode->runAction(initMovingAction);
    if (tipLevel()) screen.showSpeedUp();
  } else {
    screen.showTargetDlg(gameMode);
  }
}

void GameLogic::bubbleMoveSpeedUp() {
  if (!initMoving || !bubbleNode || !initMoveDone) return;
  // The rest of the scroll again from where the board stands, faster; its end runs once.
  bubbleNode->stopActionByTag(kInitMoveTag);
  // Time is taken from the distance still to go, so speed is even wherever the change comes: at
  // factor 2 the rest takes half as long. MoveTo with the stored end lands on the same spot.
  const float left = std::fabs(initMoveEnd.y - bubbleNode->getPositionY());
  const float seconds = left / (kSpeed * static_cast<float>(bubbleMoveSpeedFactor));
  initMovingAction = engine::Sequence::create(engine::MoveTo::create(seconds, initMoveEnd),
                                              engine::CallFunc::create(initMoveDone));
  initMovingAction->setTag(kInitMoveTag);
  bubbleNode->runAction(initMovingAction);
}

// Moves the board by the change in row count since the last measurement: from 12 rows to 13 is one
// row up. The new count is stored even when the board is too short to move.
void GameLogic::bubblesUp() {
  const int p = lvTotalRowNum;
  lvTotalRowNum = getTotalRowNum().value_or(0);
  if (lvTotalRowNum < GameConfig::MaxRow || !bubbleNode) return;
  const float d = static_cast<float>(kRowPitch * (lvTotalRowNum - p));
  bubblesMovingUp = true;
  bubbleNode->runAction(
      engine::Sequence::create(engine::MoveBy::create(std::fabs(d) / kSpeed, {0, d}),
                               engine::CallFunc::create([this] { bubblesMovingUp = false; })));
}

void GameLogic::moveBubbles() {
  // Returns without arming the launcher; canShootBubble stays as it is while removals are
  // outstanding.
  if (removeCount > 0) return;
  // A scroll asked for while the drop pass runs waits for the pass's end.
  if (dropPassRunning) {
    scrollAskedDuringDrop = true;
    return;
  }
  if (!getTotalRowNum()) {
    canShootBubble = true;
    return;
  }
  const int p = lvTotalRowNum;
  lvTotalRowNum = *getTotalRowNum();
  double m = lvTotalRowNum - p;
  // How many rows the board stands above its starting height, which is as far as it may come back.
  const double room = (getTopBubbleY() - GameConfig::BubbleTopLinePos) / kRowPitch;
  if (room < 1) {
    canShootBubble = true;
    return;
  }
  if (p >= GameConfig::MaxRow && bubbleNode) {
    // The way back is limited to that room: 4 rows cleared with room for 2.5 moves the board down
    // 2.5 rows, not past its start.
    if (m < 0 && -m > room) m = -room;
    if (m != 0) {
      const float d = static_cast<float>(kRowPitch * m);
      bubblesMoving = true;
      bubbleNode->runAction(engine::Sequence::create(
          engine::DelayTime::create(0.2f), engine::MoveBy::create(std::fabs(d) / kSpeed, {0, d}),
          engine::CallFunc::create([this] { bubblesMoving = false; })));
    }
  }
  // The launcher is armed without waiting for the move; bubblesMoving tells that the board is
  // still on its way.
  canShootBubble = true;
}
