#include "GameScene/Rules/AimGate.h"

#include "GameScene/GameConfig.h"

namespace board {

bool canAim(const AimGate& gate) {
  if (gate.touchY < GameConfig::TouchBottom) return false;
  if (gate.initMoving || gate.bubblesMoving || gate.bubblesMovingUp) return false;
  if (gate.changingBubble || gate.changingColor || !gate.canShootBubble) return false;
  if (gate.levelComplete || gate.bubbleNum <= 0) return false;
  // A goal of 0 (a star level won by clearing the board) would otherwise count as reached
  // from the start, and a goal met below the one-star score with nothing in flight would
  // lock the level: neither may refuse the aim.
  if (gate.goalNumTotal > 0 && gate.collectingCount > 0 &&
      gate.collectingCount + gate.goalNum >= gate.goalNumTotal) {
    return false;
  }
  if (gate.changingSkillBubble || gate.hitDeathBubble || gate.removeCount > 0) return false;
  return true;
}

}  // namespace board
