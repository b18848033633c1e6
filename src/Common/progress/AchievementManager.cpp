/*
 * Measures the player's counters against the catalogue's targets and keeps the results in the
 * player's Achievements map, which is keyed by type and level. updateAchievement does the
 * measuring and saves newly reached levels; getAchievementAchievedNum only reads the flags, so it
 * is as fresh as the last update. Neither moves the player on to a next level or marks a reward as
 * taken.
 */
#include "Common/progress/AchievementManager.h"

#include "Common/progress/SaveKeys.h"
#include "Common/progress/User.h"

AchievementManager::AchievementManager(User& user, const Catalogue& catalogue)
    : user_(user), catalogue_(catalogue) {}

// Types and levels count from 1 and the vectors from 0: type 2, level 3 is catalogue_[1][2].
// Anything outside the catalogue gives null, which callers must check.
const AchievementRecord* AchievementManager::record(int type, int level) const {
  if (type < 1 || type > static_cast<int>(catalogue_.size())) return nullptr;
  const auto& ladder = catalogue_[static_cast<size_t>(type - 1)];
  if (level < 1 || level > static_cast<int>(ladder.size())) return nullptr;
  return &ladder[static_cast<size_t>(level - 1)];
}

int AchievementManager::currentLevelOf(int type) const {
  auto it = user_.Achievement.find(type);
  // A type with no entry yet stands at its first level.
  return it == user_.Achievement.end() ? 1 : it->second;
}

double AchievementManager::counter(int type) const {
  switch (type) {
    case 1:
      return user_.ConnectedFacebook ? 1 : 0;
    case 2:
      return user_.StarNum;
    case 3: {
      const LevelList& levels = user_.levels();
      // Counts passed levels: a player on level 12 has 11 until that level is passed, then 12. The
      // has test comes first because at throws for a level without a record.
      const bool passed = levels.has(user_.Level) && levels.at(user_.Level).passed;
      return passed ? user_.Level : user_.Level - 1;
    }
    case 4:
      return user_.ShootBubbleNum;
    case 5:
      return user_.UseSkillNum;
    case 6:
      return user_.SaveBabyNum;
    case 7:
    // Both types measure the same attendance number and differ only in their levels and targets.
    case 8:
      return user_.Attendence;
    default:
      return 0;
  }
}

void AchievementManager::updateAchievement() {
  for (int type = 1; type <= Achievements::TYPE_COUNT; ++type) {
    const int level = type == 1 ? 1 : currentLevelOf(type);
    auto entry = user_.Achievements.find({type, level});
    const AchievementRecord* rec = record(type, level);
    if (entry == user_.Achievements.end() || rec == nullptr) continue;  // finished
    const double count = counter(type);
    entry->second.collected = count;
    // For example, a count of 30 against a target of 50 is not reached and gives progress 0.6; a
    // count of 75 is reached and gives 1.5.
    bool reached = count >= rec->ObjectAmount;
    if (type == 1) {
      // Connecting once is the whole of it, whatever the target says.
      entry->second.progress = count;
      reached = user_.ConnectedFacebook;
    } else {
      // A target of 0 counts as met rather than dividing by it.
      entry->second.progress = rec->ObjectAmount > 0 ? count / rec->ObjectAmount : 1.0;
    }
    // The flag is only ever raised here: a reached level is not saved again on later updates, and
    // a counter that falls back does not undo it.
    if (!entry->second.achieved && reached) {
      // Saving the key sets the entry's flag as well.
      user_.saveBool(achievementAchievedKey(type, level), true);
    }
  }
}

int AchievementManager::getAchievementAchievedNum() const {
  int count = 0;
  for (int type = 1; type <= Achievements::TYPE_COUNT; ++type) {
    auto entry = user_.Achievements.find({type, currentLevelOf(type)});
    // Each type adds at most one, so the result lies between 0 and TYPE_COUNT.
    if (entry != user_.Achievements.end() && entry->second.achieved && !entry->second.rewarded) {
      ++count;
    }
  }
  return count;
}
