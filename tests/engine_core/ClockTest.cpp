#include <gtest/gtest.h>

#include <cstdint>

#include "engine/base/Clock.h"

namespace {

using engine::CalendarDate;
using engine::Clock;

TEST(Clock, VirtualTimeMovesOnlyWhenAdvanced) {
  Clock clock = Clock::makeVirtual(1700000000);
  EXPECT_TRUE(clock.isVirtual());
  EXPECT_EQ(clock.epochSeconds(), 1700000000);
  EXPECT_EQ(clock.uptime(), 0);
  for (int i = 0; i < 90; ++i) clock.advance(1.0 / 60);
  clock.advance(-5);  // time never runs back
  EXPECT_NEAR(clock.uptime(), 1.5, 1e-9);
  EXPECT_NEAR(clock.epochSecondsPrecise(), 1700000001.5, 1e-6);
  EXPECT_EQ(clock.epochSeconds(), 1700000001);  // whole seconds, cut, as saved times are
}

// A virtual clock dates in UTC whatever the machine's zone, so runs repeat everywhere.
TEST(Clock, VirtualDatesAreUtcForNowAndForAnyMoment) {
  struct Case {
    int64_t epoch;
    CalendarDate date;
  };
  const Case cases[] = {
      {0, {1970, 1, 1}},     {86399, {1970, 1, 1}},  // the last second of the first day
      {86400, {1970, 1, 2}}, {951782400, {2000, 2, 29}}, {1700000000, {2023, 11, 14}},
  };
  for (const Case& c : cases) {
    const Clock clock = Clock::makeVirtual(c.epoch);
    EXPECT_EQ(clock.localDate(), c.date) << c.epoch;
    EXPECT_EQ(Clock::makeVirtual(0).dateOf(c.epoch), c.date) << c.epoch;
  }
}

TEST(Clock, ARealClockIgnoresAdvance) {
  Clock clock;
  EXPECT_FALSE(clock.isVirtual());
  const int64_t before = clock.epochSeconds();
  clock.advance(3600);
  EXPECT_LT(clock.epochSeconds() - before, 3600) << "an hour was added to the real time";
}

}  // namespace
