/*
 * Builds the achievement catalogue once, on first use, and answers lookups by type and level, both
 * counted from 1. build appends one ladder per type, and a ladder's position is its type number,
 * so reordering the calls would tie the ladders to other counters. levelCount guards the range and
 * record relies on it. Nothing changes the catalogue after it is built, so pointers to its records
 * stay valid while the program runs.
 */
#include "Conf/Achievements.h"

namespace {

using Ladder = std::vector<AchievementRecord>;

// `target` is a total, not a step from the rung before: with rungs at 40 and 70, a counter of 65
// has reached the first and is 5 short of the second.
struct Rung {
  int target;
  const char* reward;
  int amount;
};

// Any name not tested here gets the GuideLine picture, so a new reward needs its own line or it
// shows the wrong icon without a warning.
const char* rewardIcon(const std::string& reward) {
  if (reward == "Life") return "chengjiujiangli_tili";
  if (reward == "Diamond") return "chengjiujiangli_zuanshi";
  if (reward == "ThreeBall") return "chengjiujiangli_3qiutihuan";
  if (reward == "DragonEgg") return "chengjiujiangli_fenghuangdan";
  if (reward == "ColorBall") return "chengjiujiangli_caisezhadan";
  return "chengjiujiangli_chaojimiaozhun";  // GuideLine
}

// A ladder whose description names each target: `descHead` + target + `descTail`.
Ladder ladder(const char* name, const char* descHead, const char* descTail, const char* icon,
              const std::vector<Rung>& rungs) {
  Ladder out;
  for (const Rung& r : rungs) {
    AchievementRecord rec;
    rec.Name = name;
    // The head and tail bring their own spaces: "Collect ", 40 and " stars" give "Collect 40
    // stars".
    rec.Desc = std::string(descHead) + std::to_string(r.target) + descTail;
    rec.ObjectAmount = r.target;
    rec.ObjectIcon = icon;
    rec.Reward = r.reward;
    rec.RewardAmount = r.amount;
    rec.RewardIcon = rewardIcon(r.reward);
    out.push_back(std::move(rec));
  }
  return out;
}

std::vector<Ladder> build() {
  std::vector<Ladder> types;
  // Written out in full because its description is empty, while ladder() would put the target into
  // it. The single rung is reached at a count of 1.
  types.push_back({{"Connect with Facebook", "", 1, "fb1", "Life", 1, "chengjiujiangli_tili"}});
  types.push_back(ladder("Shoot for the stars", "Collect ", " stars",
                         "chengjiutubiao_shoujixingxing",
                         {{40, "ThreeBall", 1},
                          {70, "Diamond", 2},
                          {150, "DragonEgg", 1},
                          {250, "Diamond", 2},
                          {350, "Diamond", 2},
                          {400, "ThreeBall", 1},
                          {450, "ColorBall", 1},
                          {500, "DragonEgg", 1},
                          {540, "GuideLine", 1},
                          {600, "GuideLine", 1}}));
  types.push_back(ladder("On the road", "Pass ", " levels", "chengjiutubiao_guanqia",
                         {{10, "Diamond", 2},
                          {25, "ColorBall", 1},
                          {45, "Diamond", 3},
                          {70, "GuideLine", 2},
                          {100, "Diamond", 5},
                          {130, "DragonEgg", 2},
                          {160, "Diamond", 8},
                          {195, "Diamond", 15}}));
  types.push_back(ladder("Bubble buster", "Clear ", " bubbles", "chengjiutubiao_xiaochu",
                         {{500, "GuideLine", 1},
                          {1500, "Diamond", 2},
                          {3000, "ThreeBall", 2},
                          {6000, "Diamond", 4},
                          {10000, "ColorBall", 2},
                          {15000, "Diamond", 8}}));
  types.push_back(ladder("Skill master", "Use skills ", " times", "chengjiutubiao_jineng",
                         {{5, "Diamond", 1},
                          {20, "ThreeBall", 1},
                          {50, "Diamond", 3},
                          {100, "DragonEgg", 2},
                          {200, "Diamond", 6}}));
  types.push_back(ladder("Kitten hero", "Save ", " kittens", "chengjiutubiao_xiaomao",
                         {{20, "Life", 1},
                          {60, "Diamond", 2},
                          {150, "ColorBall", 2},
                          {300, "Diamond", 5},
                          {500, "DragonEgg", 2},
                          {700, "Diamond", 10}}));
  types.push_back(
      ladder("Daily visitor", "Play ", " days in a row", "chengjiutubiao_denglu",
             {{2, "Life", 1}, {3, "Diamond", 1}, {5, "GuideLine", 1}, {7, "Diamond", 3}}));
  // Reads like the ladder before it but is a type of its own, with its own level; its targets go
  // on from 10 where that one ends at 7.
  types.push_back(ladder(
      "Loyal friend", "Play ", " days in a row", "chengjiutubiao_lianxu",
      {{10, "ColorBall", 1}, {14, "Diamond", 5}, {21, "DragonEgg", 2}, {30, "Diamond", 10}}));
  return types;
}

}  // namespace

const std::vector<std::vector<AchievementRecord>>& Achievements::all() {
  static const std::vector<Ladder> types = build();
  return types;
}

int Achievements::levelCount(int type) {
  // The bound is TYPE_COUNT, not the size of the list, so build must append exactly that many
  // ladders; with fewer, the index below would run past the end.
  if (type < 1 || type > TYPE_COUNT) return 0;
  return static_cast<int>(all()[static_cast<size_t>(type - 1)].size());
}

const AchievementRecord* Achievements::record(int type, int level) {
  // Covers a bad type as well: levelCount then gives 0, and no level is both at least 1 and at
  // most 0.
  if (level < 1 || level > levelCount(type)) return nullptr;
  return &all()[static_cast<size_t>(type - 1)][static_cast<size_t>(level - 1)];
}
