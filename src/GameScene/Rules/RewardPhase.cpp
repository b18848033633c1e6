/*
 * Settles each reward tick by testing launcher movement first, then the shots left, then the ready
 * bubble, and works out the refill and price of a continue.
 */
#include "GameScene/Rules/RewardPhase.h"

#include <algorithm>

#include "Conf/Config.h"

namespace board {

RewardTick rewardTick(bool changingBubble, int bubbleNum, bool hasReadyBubble) {
  if (changingBubble) return RewardTick::Wait;
  if (bubbleNum <= 0) return RewardTick::Stop;
  return hasReadyBubble ? RewardTick::Fire : RewardTick::CountOff;
}

int launcherCapacity(bool threeBallMode) {
  return threeBallMode ? 3 : 2;
}

int continueTopUp(int held, int bubbleNum, bool threeBallMode) {
  // With 10 shots, 1 bubble held and a capacity of 2, wanted is 2 and one bubble is added; holding
  // more than wanted gives 0.
  const int wanted = std::min(std::max(bubbleNum, 0), launcherCapacity(threeBallMode));
  return std::max(wanted - std::max(held, 0), 0);
}

int continuePrice(const ConfigTable& config, bool purchaseTimeout) {
  return purchaseTimeout ? config.PURCHASE_CONTINUE_PRICE : config.PURCHASE_CONTINUE_DISCOUNT_PRICE;
}

}  // namespace board
