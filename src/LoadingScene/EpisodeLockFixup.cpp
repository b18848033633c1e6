/*
 * Gives a player waiting at an episode lock a backdated wait, by saving a start time and the
 * lock's number.
 */
#include "LoadingScene/EpisodeLockFixup.h"

#include "Common/progress/User.h"
#include "engine/base/Clock.h"

void updateNewFeatureUForOldVersionUsers(User& user, int currentLevel, const engine::Clock& clock) {
  const auto& locks = user.config().MapLockInfo;
  int lock = 0;
  for (size_t i = 0; i < locks.size(); ++i) {
    // Lock numbers are 1-based, which leaves 0 to mean no match; the loop runs on, so a later
    // match overwrites an earlier one.
    if (locks[i].Level == user.Level) lock = static_cast<int>(i) + 1;
  }
  if (lock == 0) return;

  const LevelList& levels = user.levels();
  const bool passed = levels.has(currentLevel) && levels.at(currentLevel).passed;
  const auto unlocked = user.MapLockUnlocked.find(lock);
  const bool open = unlocked != user.MapLockUnlocked.end() && unlocked->second;
  // A start time of -1 means no wait is running; any other value is kept.
  if (!passed || open || user.UnlockStartTime != -1) return;

  user.saveInt("UnlockStartTime", clock.epochSeconds() - kFixupWaitAgoSeconds);
  user.saveInt("CurrentLock", lock);
}
