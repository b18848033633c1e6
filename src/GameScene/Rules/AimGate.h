#pragma once

// Whether a touch may aim: the level state that holds the aiming line back.
namespace board {

// The fields of the level state the aim gate reads, filled by the caller from its own
// fields at each touch and never kept.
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

// True when none of the conditions that refuse an aim holds. The goal counts as reached
// only while goal items are flying to the counter and they, with those collected, make the
// goal total: a level whose goal is met with nothing in flight still aims (its score may
// yet have to reach the first star), and a level without a goal count never stops here.
bool canAim(const AimGate& gate);

}  // namespace board
