#pragma once

#include <functional>
#include <vector>

#include "Conf/Achievements.h"

class User;

// The achievements tab's order: every type whose current level has a state entry, by
// progress, highest first.
struct AchievementRankEntry {
  int tag = 0;  // the achievement type
  double progress = 0;
};
std::vector<AchievementRankEntry> achievementRank(const User& user);

// The level a type's row shows, when it gets one: its catalogue level exists and has not
// been claimed.
const AchievementRecord* achievementRowRecord(const User& user, int type, int level);

enum class ClaimResult {
  Claimed,
  LivesFull,   // a life reward with full lives: nothing given, nothing saved
  NotReached,  // progress below 1, or the level is claimed already
};

// Gives level `level` of `type`'s reward and marks the level claimed with the type moved
// on to the next level. The reward, the claimed flag and the next level go to the store
// in one flush, so a run that ends at any moment has either all of them or none.
// `addLife` is the map's addUserLife(1).
ClaimResult claimAchievement(User& user, int type, int level, const std::function<void()>& addLife);
