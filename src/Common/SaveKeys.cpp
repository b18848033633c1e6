/*
 * Builds text keys from fixed words, numbers and names. Changing a spelling here would miss values
 * stored under the old key.
 */
#include "Common/SaveKeys.h"

namespace {

std::string indexedKey(const char* prefix, int i, const char* suffix = "") {
  return prefix + std::to_string(i) + suffix;
}

}  // namespace

std::string achievementKey(int type) {
  return indexedKey("Achievement", type);
}

std::string achievementAchievedKey(int type, int level) {
  // Type 3, level 2 gives "Achievement3_2Achieved". The underscore keeps type 1, level 12 apart
  // from type 11, level 2.
  return achievementKey(type) + "_" + std::to_string(level) + "Achieved";
}

std::string achievementRewardedKey(int type, int level) {
  return achievementKey(type) + "_" + std::to_string(level) + "Rewarded";
}

std::string mapLockUnlockedKey(int lock) {
  return indexedKey("MapLock", lock, "Unlocked");
}

std::string showRateKey(int rateLevel) {
  return indexedKey("ShowRate", rateLevel);
}

std::string unlockedKey(const std::string& boosterName) {
  return boosterName + "Unlocked";
}
