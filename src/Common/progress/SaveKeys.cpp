/*
 * Builds the store keys that carry a number or a booster name, and reads an achievement flag key
 * back into its numbers. The reader accepts just the spelling the builders give to numbers from 1
 * to 9999, so a key that parses can be built again unchanged.
 */
#include "Common/progress/SaveKeys.h"

namespace {

// A decimal number as the key makers write it: digits, no leading zero, not too long.
std::optional<int> keyNumber(const std::string& text) {
  // Four digits at most, so std::stoi below cannot overflow; a lone zero is refused along with
  // leading zeros.
  if (text.empty() || text.size() > 4 || text[0] == '0') return std::nullopt;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
  }
  return std::stoi(text);
}

std::string indexedKey(const char* prefix, int i, const char* suffix = "") {
  return prefix + std::to_string(i) + suffix;
}

}  // namespace

std::string achievementKey(int type) {
  return indexedKey("Achievement", type);
}

std::string achievementAchievedKey(int type, int level) {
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

std::optional<AchievementFlagKey> achievementFlagOfKey(const std::string& key) {
  static const std::string head = "Achievement";
  if (key.compare(0, head.size(), head) != 0) return std::nullopt;
  const size_t bar = key.find('_', head.size());
  if (bar == std::string::npos) return std::nullopt;
  // For "Achievement3_12Achieved" bar is 12 and end stops at 15, which leaves type 3, level 12 and
  // the tail "Achieved". With no digits after the bar the level text is empty and keyNumber
  // refuses it.
  size_t end = bar + 1;
  while (end < key.size() && key[end] >= '0' && key[end] <= '9') ++end;
  const std::string tail = key.substr(end);
  if (tail != "Achieved" && tail != "Rewarded") return std::nullopt;
  const auto type = keyNumber(key.substr(head.size(), bar - head.size()));
  const auto level = keyNumber(key.substr(bar + 1, end - bar - 1));
  if (!type || !level) return std::nullopt;
  return AchievementFlagKey{*type, *level, tail == "Achieved"};
}
