/*
 * Drives the stock of lives through a start, a win, a gift and the timer on a virtual clock. Each
 * test sets the fields of the user record, calls LevelLives and compares the record, the store and
 * the notifications asked of the host. LevelLives remembers whether the last start took a life,
 * and giveBackLife depends on that, so takeLifeAtStart has to run first.
 */
#include <gtest/gtest.h>

#include "PlayFixture.h"

namespace play_test {
namespace {

class LivesTest : public ::testing::Test {
 protected:
  int64_t now() const { return world.clock.epochSeconds(); }
  PlayWorld world;
  User& user = world.user;
  LevelLives& lives = world.lives;
};

TEST_F(LivesTest, AStartTakesOneLifeAndStartsTheRegenerationFromAFullStock) {
  struct Case {
    const char* name;
    int life;
    bool unlimited;
    int lifeAfter;
    bool consumeSetNow;
    bool taken;
  };
  // The regeneration time is set only when the stock was full, even if unlimited lives mean
  // nothing is taken. From 1 to 0 the period already running goes on.
  const Case cases[] = {
      {"full", 5, false, 4, true, true},
      {"one left", 1, false, 0, false, true},
      {"unlimited and full", 5, true, 5, true, false},
      {"none left", 0, false, 0, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    user.Life = c.life;
    user.UnlimitedLife = c.unlimited;
    // A marker far from the clock's time, so an untouched value can be told from one set now.
    user.LifeConsumeTime = 42;
    lives.takeLifeAtStart();
    EXPECT_EQ(user.Life, c.lifeAfter);
    EXPECT_EQ(user.LifeConsumeTime, c.consumeSetNow ? now() : 42);
    EXPECT_EQ(lives.lifeTaken(), c.taken);
    // The unlimited row takes no life, so the stored count is not checked there.
    if (!c.unlimited) {
      EXPECT_EQ(world.stored("Life"), std::to_string(c.lifeAfter));
    }
  }
}

TEST_F(LivesTest, StartingWithOneLifeSetsBothLifeNotifications) {
  user.Life = 1;
  world.native.calls.clear();
  lives.takeLifeAtStart();
  EXPECT_TRUE(world.native.called("AppActivity.createNotification [0"));
  EXPECT_TRUE(world.native.called("AppActivity.createNotification [1"));
}

TEST_F(LivesTest, ALifeComesBackAtTheEndOnlyWhenTheStartTookOne) {
  struct Case {
    const char* name;
    int life;
    bool unlimited;
    bool givenBack;
    int lifeAtEnd;
  };
  const Case cases[] = {
      {"ordinary start", 3, false, true, 3},
      {"unlimited lives", 5, true, false, 5},
      // A start with no life left took nothing, so the win gives nothing.
      {"no life at start", 0, false, false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    user.Life = c.life;
    user.UnlimitedLife = c.unlimited;
    lives.takeLifeAtStart();
    // Giving back uses up the memory of the start: 3 goes to 2 and back to 3, and a second call
    // returns false.
    EXPECT_EQ(lives.giveBackLife(SaveFlags::localOnly()), c.givenBack);
    EXPECT_EQ(user.Life, c.lifeAtEnd);
    // Once only.
    EXPECT_FALSE(lives.giveBackLife(SaveFlags::localOnly()));
    EXPECT_EQ(user.Life, c.lifeAtEnd);
  }
}

TEST_F(LivesTest, AddingAtFullKeepsTheCapAndCancelsBothNotifications) {
  user.Life = 5;
  world.native.calls.clear();
  lives.addUserLife(1);
  EXPECT_EQ(user.Life, 5);
  EXPECT_TRUE(world.native.called("AppActivity.cancelNotification [0"));
  EXPECT_TRUE(world.native.called("AppActivity.cancelNotification [1"));
}

TEST_F(LivesTest, TheTimerGivesOneLifePerPeriodFromTheTickItCameOn) {
  user.Life = 2;
  user.LifeConsumeTime = now();
  world.clock.advance(1799);
  lives.updateLife();
  EXPECT_EQ(user.Life, 2);
  world.clock.advance(5);
  // 1799 seconds were one short of the period of 1800; at 1804 the life comes. The new period
  // counts from this tick, so the 4 extra seconds are not carried over.
  lives.updateLife();
  EXPECT_EQ(user.Life, 3);
  EXPECT_EQ(user.LifeConsumeTime, now());
  EXPECT_EQ(world.stored("LifeConsumeTime"), std::to_string(now()));
  // Long overdue: still one life per tick.
  world.clock.advance(3 * 1800);
  lives.updateLife();
  EXPECT_EQ(user.Life, 4);
}

TEST_F(LivesTest, AnUnlimitedPeriodThatRunsOutFillsTheLives) {
  user.Life = 2;
  user.UnlimitedLife = true;
  user.UnlimitedLifeStartTM = now();
  user.UnlimitedLifeTM = 600;
  // Exactly 600 seconds after the start already counts as run out. The stock jumps from 2 to 5,
  // and being full it has no regeneration time, hence -1.
  world.clock.advance(600);
  lives.updateLife();
  EXPECT_FALSE(user.UnlimitedLife);
  EXPECT_EQ(user.UnlimitedLifeTM, -1);
  EXPECT_EQ(user.UnlimitedLifeStartTM, -1);
  EXPECT_EQ(user.Life, 5);
  EXPECT_EQ(user.LifeConsumeTime, -1);
  EXPECT_EQ(world.stored("UnlimitedLife"), "false");
  EXPECT_EQ(world.stored("Life"), "5");
}

}  // namespace
}  // namespace play_test
