#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Clock.h"

struct LotteryGiftRecord;

// The prize wheel's plain rules: the daily count kept in NumberOfLotteryUsedToday
// ("%Y-%m-%d,N"), the sector a draw lands on, and the video cool-down text.

// A well-formed daily record: a date of four, two and two digits and a count of spins.
struct LotteryRecord {
  std::string date;
  int used = 0;
};

// nullopt for anything but "YYYY-MM-DD,N" with N a whole number from 0.
std::optional<LotteryRecord> parseLotteryRecord(const std::string& text);
// "%Y-%m-%d" of a calendar date.
std::string lotteryDateText(const engine::CalendarDate& date);

// The day's spins as the map's wheel button shows them.
struct WheelDay {
  int left = 0;        // spins left today, 0..perDay
  std::string record;  // the record to keep in memory (reset to "today,0" when stale)
};

// An empty, malformed or earlier record counts as no spin used today; a record of today
// leaves perDay minus its count (never below 0); a record dated after today leaves none.
WheelDay lotteryDayOf(const std::string& record, const std::string& today, int perDay);

// The record after one more spin has been claimed today. A record that is not today's
// (an earlier date after midnight passed with the map open, or a damaged one) starts
// today's count at 1; a record dated after today keeps its date.
std::string lotteryRecordAfterSpin(const std::string& record, const std::string& today);

// bound[0] = 0, bound[i] = the shares of sectors 1..i added up (eight sectors).
std::array<int, 9> lotteryBounds(const std::vector<LotteryGiftRecord>& gifts);

// The sector (1..8) of a draw r in 1..100: bound[i - 1] < r <= bound[i]. A draw past the
// last bound (shares that add up to less than 100) gives sector 1.
int lotterySectorOf(const std::array<int, 9>& bounds, int r);

// The clockwise turn from rest that brings sector i under the pointer: 337.5 - 45 (i - 1).
double lotteryStopAngle(int sector);
// A spin's whole turn: three full turns plus the stop angle.
double lotterySpinAngle(int sector);

// Odd sectors grant minutes of unlimited lives, even sectors diamonds.
inline bool lotteryGivesLives(int sector) {
  return sector % 2 == 1;
}

// Seconds of the video cool-down still to run (may be 0 or below when it is over).
int64_t lotteryCoolDownLeft(int64_t now, int64_t lastVideoEnd, int coolDown);
// Minutes and seconds, two digits each: 599 gives "09:59".
std::string minutesSecondsText(int64_t seconds);
