/*
 * Sets counters on the player record, lets the manager update, and checks the progress, the
 * achieved flags, the saved keys and the badge count. The manager works directly on the fixture's
 * user, so the tests change that record, call updateAchievement() and then read the entries. Types
 * and levels count from 1, and a key such as "Achievement2" holds the current level of type 2, one
 * past the last when the type is finished.
 */
#include <gtest/gtest.h>

#include "Common/progress/AchievementManager.h"
#include "ProgressFixture.h"

namespace progress_test {
namespace {

AchievementRecord rung(int target) {
  AchievementRecord r;
  r.ObjectAmount = target;
  r.Reward = "Diamond";
  r.RewardAmount = 1;
  return r;
}

// Small ladders: type 1 one level, type 2 targets 40 and 70, the others two levels each.
const AchievementManager::Catalogue kCatalogue = {
    {rung(1)},          {rung(40), rung(70)}, {rung(5), rung(10)}, {rung(100), rung(200)},
    {rung(3), rung(6)}, {rung(10), rung(20)}, {rung(3), rung(7)},  {rung(5), rung(30)},
};

class AchievementTest : public ProgressTest {
 protected:
  // The user is replaced by one whose level counts match kCatalogue, and the manager is made last
  // because it works on *user. Calling restart() in a test would destroy the user the manager was
  // given.
  AchievementTest() {
    user = std::make_unique<User>(saver, levels, clock, config,
                                  std::vector<int>{1, 2, 2, 2, 2, 2, 2, 2});
    firstRun();
    manager = std::make_unique<AchievementManager>(*user, kCatalogue);
  }
  // at() throws for a pair that has no entry instead of adding an empty one.
  AchievementEntry& entry(int g, int s) { return user->Achievements.at({g, s}); }
  std::unique_ptr<AchievementManager> manager;
};

TEST_F(AchievementTest, ProgressIsTheCounterOverTheTargetAndMayPassOne) {
  user->StarNum = 45;
  manager->updateAchievement();
  // 45 stars over the target of 40 give 1.125, without a cap at 1.
  EXPECT_DOUBLE_EQ(entry(2, 1).progress, 1.125);
  EXPECT_EQ(entry(2, 1).collected, 45);
  EXPECT_TRUE(entry(2, 1).achieved);
  EXPECT_EQ(saver.readBool("Achievement2_1Achieved"), true);
  EXPECT_FALSE(entry(2, 2).collected) << "only the current level is examined";
  EXPECT_FALSE(entry(2, 2).achieved);
}

TEST_F(AchievementTest, CountersOfEachType) {
  user->Level = 10;
  EXPECT_EQ(manager->counter(3), 9) << "level 10 not passed yet";
  levels.at(10).passed = true;
  EXPECT_EQ(manager->counter(3), 10);
  // A level without a record counts as not passed, so 500 gives 499.
  user->Level = 500;  // no such record
  EXPECT_EQ(manager->counter(3), 499);

  user->ShootBubbleNum = 4;
  user->UseSkillNum = 5;
  user->SaveBabyNum = 6;
  user->Attendence = 7;
  EXPECT_EQ(manager->counter(4), 4);
  EXPECT_EQ(manager->counter(5), 5);
  EXPECT_EQ(manager->counter(6), 6);
  EXPECT_EQ(manager->counter(7), 7);
  EXPECT_EQ(manager->counter(8), 7);
  EXPECT_EQ(manager->counter(1), 0);
  user->ConnectedFacebook = true;
  EXPECT_EQ(manager->counter(1), 1);
}

TEST_F(AchievementTest, ReachedLevelsAreSavedOnceWithUploadAllowedAndFlushed) {
  user->FacebookID = "8";
  // Three days reach the first target of type 7, which is 3, but not that of type 8, which is 5,
  // so exactly one key may be sent.
  user->Attendence = 3;
  manager->updateAchievement();
  EXPECT_TRUE(entry(7, 1).achieved);
  EXPECT_FALSE(entry(8, 1).achieved);
  ASSERT_EQ(mirror.calls.size(), 1u);
  EXPECT_EQ(mirror.calls[0].key, "Achievement7_1Achieved");
  EXPECT_EQ(store.committed, store.pending());

  const size_t writes = store.writes.size();
  manager->updateAchievement();
  EXPECT_EQ(store.writes.size(), writes) << "a second update saves nothing";
  EXPECT_EQ(manager->getAchievementAchievedNum(), 1);
}

TEST_F(AchievementTest, BadgeCountsReachedUnclaimedCurrentLevels) {
  user->StarNum = 40;
  // Five days reach both 3 for type 7 and 5 for type 8; with 40 stars of 40 for type 2 the badge
  // shows 3.
  user->Attendence = 5;
  manager->updateAchievement();
  EXPECT_EQ(manager->getAchievementAchievedNum(), 3);  // types 2, 7 and 8

  // Claim type 2: rewarded, next level; 40 stars fall short of 70.
  user->saveBool("Achievement2_1Rewarded", true);
  user->saveInt("Achievement2", 2);
  manager->updateAchievement();
  EXPECT_EQ(manager->getAchievementAchievedNum(), 2);
  EXPECT_LT(entry(2, 2).progress, 1);

  // A broken streak stays achieved and counted, while its progress drops.
  user->Attendence = 1;
  manager->updateAchievement();
  EXPECT_EQ(manager->getAchievementAchievedNum(), 2);
  EXPECT_DOUBLE_EQ(entry(7, 1).progress, 1.0 / 3);
  EXPECT_TRUE(entry(7, 1).achieved);
}

TEST_F(AchievementTest, FinishedTypesAreSkippedButTypeOneStaysRefreshed) {
  user->ConnectedFacebook = true;
  manager->updateAchievement();
  EXPECT_TRUE(entry(1, 1).achieved);
  EXPECT_EQ(manager->getAchievementAchievedNum(), 1);

  user->saveBool("Achievement1_1Rewarded", true);
  user->saveInt("Achievement1", 2);
  user->saveInt("Achievement6", 3);  // past its last level
  // Even 1000 must not mark level 2 of type 6, although its target is only 20.
  user->SaveBabyNum = 1000;
  manager->updateAchievement();
  EXPECT_EQ(manager->getAchievementAchievedNum(), 0);
  EXPECT_EQ(entry(1, 1).progress, 1);
  EXPECT_FALSE(entry(6, 2).achieved);

  // Type 1 is finished too, yet its progress follows the connection back to 0.
  user->ConnectedFacebook = false;
  manager->updateAchievement();
  EXPECT_EQ(entry(1, 1).progress, 0);
  EXPECT_TRUE(entry(1, 1).achieved) << "never goes back";
}

TEST_F(AchievementTest, StreakIsZeroBeforeTheMapIsEnteredSoNothingIsReached) {
  user->Attendence = 0;  // what the start-up sets while FirstEnter is true
  manager->updateAchievement();
  EXPECT_EQ(entry(7, 1).progress, 0);
  EXPECT_EQ(entry(8, 1).progress, 0);
  EXPECT_EQ(manager->getAchievementAchievedNum(), 0);
}

}  // namespace
}  // namespace progress_test
