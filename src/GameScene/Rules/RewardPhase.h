#pragma once

struct ConfigTable;

// The rules around the end of a won level's shots and the continue a failed level offers.
namespace board {

enum class RewardTick {
  Wait,      // the launcher is moving its bubbles
  Stop,      // no shot left: the timer ends
  Fire,      // the ready bubble leaves as a reward ball
  CountOff,  // a shot is left but no bubble is ready: the shot is counted off unfired
};

// One 0.01 s tick of the reward phase. A shot with no ready bubble is still counted off,
// so the phase always comes to its end.
RewardTick rewardTick(bool changingBubble, int bubbleNum, bool hasReadyBubble);

// Bubbles the launcher holds at most: the ready one and one waiting, or two waiting in
// three-ball mode.
int launcherCapacity(bool threeBallMode);
// New bubbles a launcher holding `held` needs after a continue so that it holds one per
// shot left, up to its capacity.
int continueTopUp(int held, int bubbleNum, bool threeBallMode);

// Diamonds the ten more shots cost: the discount price until the fail dialog's countdown
// has run out.
int continuePrice(const ConfigTable& config, bool purchaseTimeout);
inline constexpr int kContinueShots = 10;

}  // namespace board
