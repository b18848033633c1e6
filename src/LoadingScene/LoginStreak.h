#pragma once

#include <cstdint>

#include "engine/base/Clock.h"

class User;

// The local calendar date of an epoch time, read the way `clock` reads its own dates (a
// virtual clock in UTC, so runs repeat; a real one in local time).
engine::CalendarDate calendarDateOf(int64_t epochSeconds, const engine::Clock& clock);

// `calculateAttendence`: counts the consecutive calendar days on which the game was
// started into `Attendence`, moves `LoginStartTM` when a day was missed and stamps
// `LastLoginTM`. Every save waits for the start-up's flush and is never mirrored.
void calculateAttendence(User& user, const engine::Clock& clock);
