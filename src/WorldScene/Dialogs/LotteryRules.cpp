/*
 * Holds the wheel's sums and text work without keeping any state: gift shares become running
 * bounds, a draw is looked up in them, and the sector found becomes an angle.
 */
#include "WorldScene/Dialogs/LotteryRules.h"

#include <cstdio>

#include "Conf/Config.h"
#include "WorldScene/Timers/LotteryCount.h"

std::string lotteryDateText(const engine::CalendarDate& date) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", date.year, date.month, date.day);
  return buf;
}

std::string lotteryRecordAfterSpin(const std::string& record, const std::string& today) {
  // Read as the wheel button reads it: a stale or damaged record is today's with no spin.
  const std::string day = lotterySpinsLeft(record, today, 0).record;
  const size_t comma = day.find(',');
  // Cutting at comma + 1 keeps the comma, so a count of 2 after today's date becomes 3 after the
  // same date.
  std::string next = day.substr(0, comma + 1);
  next += std::to_string(std::stoi(day.substr(comma + 1)) + 1);
  return next;
}

std::array<int, 9> lotteryBounds(const std::vector<LotteryGiftRecord>& gifts) {
  std::array<int, 9> bounds{};
  for (size_t i = 1; i < bounds.size(); ++i) {
    const int share = i <= gifts.size() ? gifts[i - 1].Probability : 0;
    bounds[i] = bounds[i - 1] + share;
  }
  return bounds;
}

int lotterySectorOf(const std::array<int, 9>& bounds, int r) {
  for (int i = 1; i <= 8; ++i) {
    // Shares of 10 and 20 give bounds 0, 10 and 30, so a draw of 11 lands on sector 2. A share of
    // 0 leaves two equal bounds that no draw fits between.
    if (bounds[static_cast<size_t>(i - 1)] < r && r <= bounds[static_cast<size_t>(i)]) return i;
  }
  return 1;
}

double lotteryStopAngle(int sector) {
  return 337.5 - 45.0 * (sector - 1);
}

double lotterySpinAngle(int sector) {
  return 1080.0 + lotteryStopAngle(sector);
}

int64_t lotteryCoolDownLeft(int64_t now, int64_t lastVideoEnd, int coolDown) {
  return coolDown - (now - lastVideoEnd);
}
