/*
 * Tests two startup rules, the login streak and the episode lock fix-up, as plain function calls
 * without a scene. Each case calls startAt for a new save, overwrites the fields the rule reads,
 * runs the rule once and compares the user record, and in places the stored value too. startAt has
 * to come first, because it replaces the user and everything the user depends on. The clock is
 * virtual, so days pass by arithmetic.
 */
#include <gtest/gtest.h>

#include <memory>

#include "Common/progress/GameSaver.h"
#include "Common/progress/LevelRecord.h"
#include "Common/progress/User.h"
#include "Conf/Config.h"
#include "LoadingScene/EpisodeLockFixup.h"
#include "LoadingScene/LoginStreak.h"
#include "engine/base/Clock.h"
#include "engine/storage/KeyValueStore.h"

namespace boot_test {
namespace {

constexpr int64_t kDay = 86400;
constexpr int64_t kDayD = 1'767'225'600 + 10 * 3600;  // 2026-01-01 10:00 UTC

// A fresh save on a memory store, with the clock at `now`.
class StartupRules : public ::testing::Test {
 protected:
  void startAt(int64_t now) {
    // The record of the last case goes before the saver and store it points to.
    user.reset();
    saver.reset();
    clock = engine::Clock::makeVirtual(now);
    store = engine::makeMemoryStore();
    saver = std::make_unique<GameSaver>(*store, Config.TEA_KEY);
    levels = std::make_unique<LevelList>();
    user = std::make_unique<User>(*saver, *levels, clock);
    int level = 0;
    user->createNewSave(level);
  }

  // Members are destroyed in reverse order, so user goes first and the store, which the saver
  // refers to, goes after both.
  engine::Clock clock = engine::Clock::makeVirtual(0);
  std::unique_ptr<engine::KeyValueStore> store;
  std::unique_ptr<GameSaver> saver;
  std::unique_ptr<LevelList> levels;
  std::unique_ptr<User> user;
};

TEST_F(StartupRules, LoginStreakCountsConsecutiveDays) {
  struct Case {
    const char* what;
    int64_t lastLogin;  // relative to day D 10:00
    int64_t now;
    int attendence;
    bool streakRestarts;
  };
  // With the streak begun on day D, the count is the days since then plus one: day D+3 gives 4,
  // and a clock set back to D gives 1. A second login on the same day keeps the old count, here 3,
  // and a gap starts a new streak at the current time.
  const Case cases[] = {
      {"the next day in a row", 2 * kDay, 3 * kDay, 4, false},
      {"again on a day already counted", 3 * kDay, 3 * kDay + 3600, 3, false},
      {"a day missed", 2 * kDay, 5 * kDay, 1, true},
      {"the clock set back to the first day", 2 * kDay, 2 * 3600, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    startAt(kDayD + c.now);
    // The next test leaves this flag as the new save has it, and there the count stays at 0.
    user->FirstEnter = false;
    user->LoginStartTM = kDayD;
    user->LastLoginTM = kDayD + c.lastLogin;
    // Every case starts from 3, so 4, 3 and 1 show a count that went up, stayed or was set anew.
    user->Attendence = 3;

    calculateAttendence(*user, clock);

    EXPECT_EQ(user->Attendence, c.attendence);
    EXPECT_EQ(user->LoginStartTM, c.streakRestarts ? kDayD + c.now : kDayD);
    EXPECT_EQ(user->LastLoginTM, kDayD + c.now);
    EXPECT_EQ(saver->readInt("LastLoginTM"), kDayD + c.now);
  }
}

TEST_F(StartupRules, LoginStreakStaysAtZeroUntilTheMapIsEntered) {
  startAt(kDayD + 3 * kDay);
  user->LoginStartTM = kDayD;
  user->LastLoginTM = kDayD;
  calculateAttendence(*user, clock);
  EXPECT_EQ(user->Attendence, 0);
  // Record and store differ on purpose: the rule leaves the stored 1 from the new save alone.
  EXPECT_EQ(saver->readInt("Attendence"), 1) << "the record only; the store keeps its value";
}

TEST_F(StartupRules, EpisodeLockFixupGivesAWaitThatIsAlreadyOver) {
  struct Case {
    const char* what;
    bool atLockLevel;
    bool passed;
    bool lockOpen;
    int64_t unlockStart;
    bool fixed;
  };
  // The fix needs all four conditions at once: at the lock level, level passed, lock closed and no
  // wait running, which -1 stands for. Each later row breaks just one of them.
  const Case cases[] = {
      {"in front of a closed lock", true, true, false, -1, true},
      {"the level before the lock not passed", true, false, false, -1, false},
      {"the lock already open", true, true, true, -1, false},
      {"a wait already running", true, true, false, 1000, false},
      {"not at a lock", false, true, false, -1, false},
  };
  // The table's entry 0 belongs to lock 1 in the user record, hence index 1 in MapLockUnlocked and
  // the expected CurrentLock of 1.
  const int lockLevel = makeDefaultConfig().MapLockInfo.at(0).Level;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    startAt(kDayD);
    const int level = c.atLockLevel ? lockLevel : lockLevel - 1;
    user->Level = level;
    levels->at(level).passed = c.passed;
    user->MapLockUnlocked[1] = c.lockOpen;
    user->UnlockStartTime = c.unlockStart;

    updateNewFeatureUForOldVersionUsers(*user, level, clock);

    // A fixed user gets a start time that lies kFixupWaitAgoSeconds before now; otherwise the old
    // value must survive, such as the running wait's 1000.
    EXPECT_EQ(user->UnlockStartTime, c.fixed ? kDayD - kFixupWaitAgoSeconds : c.unlockStart);
    EXPECT_EQ(user->CurrentLock, c.fixed ? 1 : -1);
    if (c.fixed) {
      EXPECT_EQ(saver->readInt("UnlockStartTime"), kDayD - kFixupWaitAgoSeconds);
      EXPECT_EQ(saver->readInt("CurrentLock"), 1);
    }
  }
}

}  // namespace
}  // namespace boot_test
