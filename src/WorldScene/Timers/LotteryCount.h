#pragma once

#include <string>

// The prize wheel's record of the day: "<year-month-day>,<spins used>". The spins left on
// the wheel button, and the record as it should read in memory from now on.
struct LotteryDay {
  int spinsLeft = 0;
  std::string record;
  bool operator==(const LotteryDay&) const = default;
};

// `today` is "%Y-%m-%d". An empty record, one of an earlier day, or a malformed one (no
// comma, a count that is not a whole number of 0 or more, a date not of that form) counts
// as no spin used today and reads as "<today>,0". A day later than today leaves no spin.
LotteryDay lotterySpinsLeft(const std::string& record, const std::string& today, int perDay);
