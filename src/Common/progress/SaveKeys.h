#pragma once

#include <optional>
#include <string>

// Store keys with computed names: plain concatenation with the numbers in decimal.
// The per-level keys are in Common/progress/LevelRecord.h.

// True once a first run has written its defaults.
inline constexpr const char* kSaveDataExistKey = "SAVE_DATA_EXIST";

std::string achievementKey(int type);                     // "Achievement<g>"
std::string achievementAchievedKey(int type, int level);  // "Achievement<g>_<s>Achieved"
std::string achievementRewardedKey(int type, int level);  // "Achievement<g>_<s>Rewarded"
std::string mapLockUnlockedKey(int lock);                 // "MapLock<i>Unlocked"
std::string showRateKey(int rateLevel);                   // "ShowRate<i>"
std::string unlockedKey(const std::string& boosterName);  // "<name>Unlocked"

// What an "Achievement<g>_<s>Achieved" or "Achievement<g>_<s>Rewarded" key names; nothing
// for any other key (and for numbers written other than as the key makers write them).
struct AchievementFlagKey {
  int type = 0;
  int level = 0;
  bool achieved = false;  // false: the Rewarded flag
};
std::optional<AchievementFlagKey> achievementFlagOfKey(const std::string& key);
