#pragma once

// Whether a touch may aim: the level state that holds the aiming line back.
namespace board {

struct AimGate {
  float touchY = 0;  // level-layer y of the touch
  bool initMoving = false;
  bool bubblesMoving = false;
  bool bubblesMovingUp = false;
  bool changingBubble = false;
  bool changingColor = false;
  bool canShootBubble = true;
  bool levelComplete = false;
  int bubbleNum = 0;
  int collectingCount = 0;
  int goalNum = 0;
  int goalNumTotal = 0;
  bool changingSkillBubble = false;
  bool hitDeathBubble = false;
  int removeCount = 0;
};

// True when none of the conditions that refuse an aim holds. Goal items still flying to
// the counter count as collected; a level without a goal count never has its goal
// reached here.
bool canAim(const AimGate& gate);

}  // namespace board
