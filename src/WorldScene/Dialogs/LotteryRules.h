#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Clock.h"

struct LotteryGiftRecord;

// The prize wheel's plain rules: the day's count after a claim (the spins left are the map
// clockwork's lotterySpinsLeft, which reads the record the same way), the sector a draw
// lands on, and the video cool-down.

// "%Y-%m-%d" of a calendar date: the wheel's day as NumberOfLotteryUsedToday writes it.
std::string lotteryDateText(const engine::CalendarDate& date);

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
