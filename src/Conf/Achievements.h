#pragma once

#include <string>
#include <vector>

// One rung of an achievement ladder.
struct AchievementRecord {
  std::string Name;
  std::string Desc;
  int ObjectAmount = 0;    // reached when the type's counter is at least this
  std::string ObjectIcon;  // sprite frame, without ".png"
  std::string Reward;      // "Life", "Diamond" or a booster name
  int RewardAmount = 0;
  std::string RewardIcon;  // sprite frame, without ".png"
};

// The fixed catalogue: types 1..8, each a ladder of levels from 1. Counters: 1 connected to
// Facebook, 2 stars, 3 levels passed, 4 bubbles cleared, 5 skills used, 6 kittens saved,
// 7 and 8 consecutive days of play.
class Achievements final {
 public:
  static constexpr int TYPE_COUNT = 8;

  static int typeCount() { return TYPE_COUNT; }
  // Levels of a type; 0 for a type outside 1..8.
  static int levelCount(int type);
  // The record of `type` at `level`, or nullptr when the type has no such level (the
  // player has finished that ladder).
  static const AchievementRecord* record(int type, int level);
  // All ladders, type 1 first.
  static const std::vector<std::vector<AchievementRecord>>& all();
};
