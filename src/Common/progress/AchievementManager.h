#pragma once

#include <vector>

#include "Conf/Achievements.h"

class User;

// Keeps the player's achievement progress up to date: compares one counter per type with
// the target of the player's current level of that type, saves a level as reached the
// moment its counter meets the target, and counts reached levels whose reward waits.
class AchievementManager final {
 public:
  using Catalogue = std::vector<std::vector<AchievementRecord>>;

  explicit AchievementManager(User& user, const Catalogue& catalogue = Achievements::all());

  // Refreshes collected and progress of the current entries and saves newly reached ones.
  void updateAchievement();
  // The types whose current level is reached and not yet claimed (the side panel's badge).
  int getAchievementAchievedNum() const;

  // The counter that type `type` measures.
  double counter(int type) const;

 private:
  // Type 1 always works on its first level, whatever its current level says.
  int currentLevelOf(int type) const;
  const AchievementRecord* record(int type, int level) const;

  User& user_;
  const Catalogue& catalogue_;
};
