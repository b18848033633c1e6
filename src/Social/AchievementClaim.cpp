/*
 * Orders the achievements for display and pays out a reached level. `claimAchievement` takes its
 * record through `achievementRowRecord`, so a level that has no row cannot be claimed either. It
 * queues the reward, the claimed flag and the next level, then writes them with a single flush at
 * the end.
 */
#include "Social/AchievementClaim.h"

#include <algorithm>
#include <string>

#include "Common/progress/GameSaver.h"
#include "Common/progress/User.h"
#include "Lib/Log.h"
#include "Lib/TextUtil.h"

namespace {

// A type without an entry has not been claimed yet, so it stands at level 1.
int currentLevel(const User& user, int type) {
  auto it = user.Achievement.find(type);
  return it == user.Achievement.end() ? 1 : it->second;
}

}  // namespace

std::vector<AchievementRankEntry> achievementRank(const User& user) {
  std::vector<AchievementRankEntry> rank;
  for (int g = 1; g <= Achievements::typeCount(); ++g) {
    auto it = user.Achievements.find({g, currentLevel(user, g)});
    if (it == user.Achievements.end()) continue;
    rank.push_back({g, it->second.progress});
  }
  // The sort is stable, so types with equal progress keep ascending order: progress 0.5, 1, 0.5
  // for types 1, 2, 3 gives 2, 1, 3.
  std::stable_sort(rank.begin(), rank.end(),
                   [](const auto& a, const auto& b) { return a.progress > b.progress; });
  return rank;
}

const AchievementRecord* achievementRowRecord(const User& user, int type, int level) {
  const AchievementRecord* record = Achievements::record(type, level);
  if (!record) return nullptr;
  auto it = user.Achievements.find({type, level});
  if (it != user.Achievements.end() && it->second.rewarded) return nullptr;
  return record;
}

ClaimResult claimAchievement(User& user, int type, int level,
                             const std::function<void()>& addLife) {
  const AchievementRecord* record = achievementRowRecord(user, type, level);
  auto state = user.Achievements.find({type, level});
  if (!record || state == user.Achievements.end() || state->second.progress < 1) {
    return ClaimResult::NotReached;
  }
  const SaveFlags wait{.upload = true, .noFlush = true};
  if (record->Reward == "Life") {
    // This return comes before any save, so the level stays claimable once a life has been spent.
    if (user.Life >= user.LifeTotal) return ClaimResult::LivesFull;
    if (addLife) addLife();
    // The count is read after `addLife` has run, so the new value is the one saved.
    user.saveInt("Life", user.Life, wait);
  } else if (record->Reward == "Diamond") {
    user.saveInt("Gold", int64_t{user.Gold} + record->RewardAmount, wait);
  } else if (user.fieldKind(record->Reward) == User::FieldKind::Int) {
    // A field whose text is no whole number counts as 0.
    const int64_t have = parseWholeNumber(user.fieldText(record->Reward)).value_or(0);
    user.saveInt(record->Reward, have + record->RewardAmount, wait);
  } else {
    Log::w("achievement %d level %d: no reward called %s", type, level, record->Reward.c_str());
  }
  const std::string prefix = "Achievement" + std::to_string(type);
  user.saveBool(prefix + "_" + std::to_string(level) + "Rewarded", true, wait);
  user.saveInt(prefix, level + 1, wait);
  // The in-memory mark makes a second claim in the same run return `NotReached`.
  state->second.rewarded = true;
  user.saver().flush();
  return ClaimResult::Claimed;
}
