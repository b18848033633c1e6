/*
 * Changes the player's life count and remembers in lifeTaken_ whether the current level took one,
 * so that takeLifeAtStart must come before giveBackLife can return anything. Both go through
 * addUserLife and then save the clamped count.
 */
#include "GameScene/Lives/LevelLives.h"

#include <algorithm>

#include "Common/progress/User.h"
#include "Common/services/PushService.h"
#include "engine/base/Clock.h"

LevelLives::LevelLives(User& user, PushService* push, const engine::Clock& clock)
    : user_(user), push_(push), clock_(clock) {}

void LevelLives::saveInt(const char* key, long long value, SaveFlags flags) {
  user_.saveInt(key, static_cast<int64_t>(value), flags);
}

void LevelLives::addUserLife(int n) {
  // The inner max keeps the upper bound from falling below 0, which std::clamp requires.
  user_.Life = std::clamp(user_.Life + n, 0, std::max(user_.LifeTotal, 0));
  if (push_) push_->updateLifeNotifications();
}

void LevelLives::takeLifeAtStart() {
  lifeTaken_ = false;
  // Must run before the life is taken, while a full stock can still be recognised.
  if (user_.Life == user_.LifeTotal) saveInt("LifeConsumeTime", clock_.epochSeconds());
  if (user_.UnlimitedLife) return;
  const int before = user_.Life;
  addUserLife(-1);
  saveInt("Life", user_.Life);
  lifeTaken_ = user_.Life < before;
}

bool LevelLives::giveBackLife(SaveFlags flags) {
  if (!lifeTaken_) return false;
  // Cleared first, so a second call gives nothing.
  lifeTaken_ = false;
  addUserLife(1);
  saveInt("Life", user_.Life, flags);
  return true;
}

void LevelLives::updateLife() {
  const int64_t now = clock_.epochSeconds();
  if (user_.UnlimitedLife && user_.UnlimitedLifeTM - (now - user_.UnlimitedLifeStartTM) <= 0) {
    user_.saveBool("UnlimitedLife", false);
    saveInt("UnlimitedLifeTM", -1);
    saveInt("UnlimitedLifeStartTM", -1);
    // Adding the whole total fills the stock from any count: 2 of 5 becomes 7, clamped to 5.
    addUserLife(user_.LifeTotal);
    saveInt("LifeConsumeTime", -1);
    saveInt("Life", user_.Life);
  }
  if (user_.Life < user_.LifeTotal &&
      user_.config().LIFE_RECOVER_TM - (now - user_.LifeConsumeTime) <= 0) {
    addUserLife(1);
    saveInt("Life", user_.Life);
    saveInt("LifeConsumeTime", now);
  }
}
