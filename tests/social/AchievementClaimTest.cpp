/*
 * Checks what claiming an achievement gives, when it is refused, how the rows are ordered and what
 * has reached storage afterwards. The store keeps waiting and flushed writes apart beneath a
 * GameSaver and a User. Tests set an achievement's state with reach, claim it, and mostly drop the
 * waiting writes before reading back, so those values count only if a flush carried them.
 */
#include <gtest/gtest.h>

#include <map>

#include "Common/progress/GameSaver.h"
#include "Common/progress/LevelRecord.h"
#include "Common/progress/User.h"
#include "Conf/Config.h"
#include "Social/AchievementClaim.h"
#include "engine/base/Clock.h"
#include "engine/storage/KeyValueStore.h"

namespace {

// A phone's storage: writes wait in memory until a flush; an exit loses what waits.
class ExitableStore final : public engine::KeyValueStore {
 public:
  void set(const std::string& key, const std::string& value) override { pending_[key] = value; }
  // A waiting write hides the flushed value, so the game reads back its own latest save. An absent
  // key gives an empty text; has() tells it from a stored empty one.
  std::string get(const std::string& key) const override {
    if (auto it = pending_.find(key); it != pending_.end()) return it->second;
    auto it = durable_.find(key);
    return it == durable_.end() ? std::string() : it->second;
  }
  bool has(const std::string& key) const override {
    return pending_.count(key) || durable_.count(key);
  }
  // The hook runs after the waiting writes have moved, so what it reads is exactly what an exit at
  // that moment would leave.
  void flush() override {
    for (auto& [k, v] : pending_) durable_[k] = v;
    pending_.clear();
    if (onFlush) onFlush();
  }
  // The game ends now: whatever was not flushed is gone.
  void exitNow() { pending_.clear(); }
  std::function<void()> onFlush;

 private:
  std::map<std::string, std::string> pending_, durable_;
};

class AchievementClaim : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int i = 0; i < Config.LEVEL_TOTAL; ++i) levels.push_back({});
    // Lives start full at 5 of 5, a state in which a life reward is refused; a test that wants the
    // life lowers them first.
    user.Life = 5;
    user.LifeTotal = 5;
  }
  // Type `type` at level `level` with this progress.
  void reach(int type, int level, double progress) {
    // Two places are set: the level the type now stands at, and that level's own entry.
    user.Achievement[type] = level;
    auto& e = user.Achievements[{type, level}];
    e.progress = progress;
    // Derived from the record's target so that count and progress agree: 0.5 of a target of 10 is
    // 5. Progress of 1 or more counts as achieved, 0.99 does not.
    e.collected = progress * Achievements::record(type, level)->ObjectAmount;
    e.achieved = progress >= 1;
  }

  // Each member is handed to a later one, so this order of declaration must stay.
  engine::Clock clock = engine::Clock::makeVirtual(1'767'225'600);
  ExitableStore store;
  GameSaver saver{store, Config.TEA_KEY};
  LevelList levels;
  User user{saver, levels, clock};
};

TEST_F(AchievementClaim, RowsStandByProgressHighestFirst) {
  reach(2, 1, 0.5);
  reach(3, 1, 1.2);
  reach(4, 1, 0.1);
  const auto rank = achievementRank(user);
  // Types not set up here may have rows too, so the size is a lower bound and the loop checks the
  // order of the whole list.
  ASSERT_GE(rank.size(), 3u);
  EXPECT_EQ(rank[0].tag, 3);
  EXPECT_DOUBLE_EQ(rank[0].progress, 1.2);
  EXPECT_EQ(rank[1].tag, 2);
  for (size_t i = 1; i < rank.size(); ++i) EXPECT_GE(rank[i - 1].progress, rank[i].progress);
}

// Level 2 of type 2 gives two diamonds. Each flush must carry the reward and the claimed
// flag together: an exit between them would let the player claim the diamonds again.
TEST_F(AchievementClaim, TheRewardAndTheClaimedFlagReachTheStoreInOneFlush) {
  reach(2, 2, 1.0);
  ASSERT_EQ(Achievements::record(2, 2)->Reward, "Diamond");
  user.Gold = 10;
  saver.saveInt("Gold", 10);
  std::vector<std::pair<std::string, std::string>> atEachFlush;
  // Set only after the starting gold is saved, so a flush by that save would not be counted.
  store.onFlush = [this, &atEachFlush] {
    atEachFlush.push_back({saver.readString("Gold").value_or(""),
                           saver.readString("Achievement2_2Rewarded").value_or("")});
  };
  EXPECT_EQ(claimAchievement(user, 2, 2, {}), ClaimResult::Claimed);
  store.exitNow();
  // One flush in all: 10 gold plus two diamonds is 12, and the flag is "true" in the same
  // snapshot. The next level, 3, must have been in that flush too, since the exit dropped the
  // rest.
  ASSERT_EQ(atEachFlush.size(), 1u);
  EXPECT_EQ(atEachFlush[0], (std::pair<std::string, std::string>{"12", "true"}));
  EXPECT_EQ(saver.readInt("Achievement2"), 3);
  // Claimed once: the same level gives nothing again.
  EXPECT_EQ(claimAchievement(user, 2, 2, {}), ClaimResult::NotReached);
  EXPECT_EQ(user.Gold, 12);
}

TEST_F(AchievementClaim, EachRewardKindGoesWhereItBelongs) {
  struct Case {
    int type, level;
    const char* key;
    int64_t before, after;
  };
  // Type 2: level 1 a three-ball booster, level 2 two diamonds; type 1: one life.
  for (const Case& c :
       std::vector<Case>{{2, 1, "ThreeBall", 3, 4}, {2, 2, "Gold", 10, 12}, {1, 1, "Life", 3, 4}}) {
    SCOPED_TRACE(c.key);
    user.saveInt(c.key, c.before);
    reach(c.type, c.level, 1.0);
    int livesAdded = 0;
    // The life is added by the callback, which saves nothing itself. The stored 4 therefore shows
    // that the claim saves Life after calling it; for the other rewards it must not be called.
    EXPECT_EQ(claimAchievement(user, c.type, c.level,
                               [&] {
                                 ++livesAdded;
                                 ++user.Life;
                               }),
              ClaimResult::Claimed);
    store.exitNow();
    EXPECT_EQ(saver.readInt(c.key), c.after);
    EXPECT_EQ(livesAdded, std::string(c.key) == "Life" ? 1 : 0);
  }
}

TEST_F(AchievementClaim, ALifeWithFullLivesOrALevelNotReachedClaimsNothing) {
  reach(1, 1, 1.0);
  user.Life = user.LifeTotal;
  EXPECT_EQ(claimAchievement(user, 1, 1, [] { FAIL() << "no life at full lives"; }),
            ClaimResult::LivesFull);
  // A refused claim leaves no flag behind, so the reward can still be claimed once a life is
  // missing.
  EXPECT_FALSE(saver.isStored("Achievement1_1Rewarded"));
  reach(3, 1, 0.99);
  EXPECT_EQ(claimAchievement(user, 3, 1, {}), ClaimResult::NotReached);
  EXPECT_FALSE(saver.isStored("Achievement3_1Rewarded"));
}

// The last level keeps its row while its reward is open. The row goes once that is claimed, or
// when the type stands one past its last level.
TEST_F(AchievementClaim, TheLastLevelOfATypeLeavesNoRow) {
  const int last = Achievements::levelCount(2);
  EXPECT_NE(achievementRowRecord(user, 2, last), nullptr);
  EXPECT_EQ(achievementRowRecord(user, 2, last + 1), nullptr);
  reach(2, last, 1.0);
  user.Achievements[{2, last}].rewarded = true;
  EXPECT_EQ(achievementRowRecord(user, 2, last), nullptr);
}

}  // namespace
