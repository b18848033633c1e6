/*
 * Checks that a virtual clock counts from its given start: 365 days after the 1970 epoch is 1
 * January 1971.
 */
#include <gtest/gtest.h>

#include "engine/base/Clock.h"

TEST(Clock, VirtualClockMovesOnlyWhenAdvanced) {
  auto clock = engine::Clock::makeVirtual(86400 * 365);
  EXPECT_EQ(clock.epochSeconds(), 86400 * 365);
  clock.advance(1.5);
  EXPECT_DOUBLE_EQ(clock.uptime(), 1.5);
  EXPECT_EQ(clock.localDate(), (engine::CalendarDate{1971, 1, 1}));
}
