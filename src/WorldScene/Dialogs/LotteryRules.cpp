#include "WorldScene/Dialogs/LotteryRules.h"

#include <cctype>
#include <cstdio>

#include "Conf/Config.h"

namespace {

bool allDigits(const std::string& s, size_t from, size_t count) {
  if (from + count > s.size()) return false;
  for (size_t i = from; i < from + count; ++i) {
    if (!std::isdigit(static_cast<unsigned char>(s[i]))) return false;
  }
  return true;
}

bool isDateText(const std::string& s) {
  return s.size() == 10 && allDigits(s, 0, 4) && s[4] == '-' && allDigits(s, 5, 2) && s[7] == '-' &&
         allDigits(s, 8, 2);
}

}  // namespace

std::optional<LotteryRecord> parseLotteryRecord(const std::string& text) {
  const auto comma = text.find(',');
  if (comma == std::string::npos) return std::nullopt;
  const std::string date = text.substr(0, comma);
  const std::string count = text.substr(comma + 1);
  if (!isDateText(date) || count.empty() || count.size() > 6 || !allDigits(count, 0, count.size()))
    return std::nullopt;
  return LotteryRecord{date, std::stoi(count)};
}

std::string lotteryDateText(const engine::CalendarDate& date) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", date.year, date.month, date.day);
  return buf;
}

WheelDay lotteryDayOf(const std::string& record, const std::string& today, int perDay) {
  const auto parsed = parseLotteryRecord(record);
  if (!parsed || parsed->date < today) return {perDay > 0 ? perDay : 0, today + ",0"};
  if (parsed->date > today) return {0, record};
  const int left = perDay - parsed->used;
  return {left > 0 ? left : 0, record};
}

std::string lotteryRecordAfterSpin(const std::string& record, const std::string& today) {
  const auto parsed = parseLotteryRecord(record);
  if (!parsed || parsed->date < today) return today + ",1";
  return parsed->date + "," + std::to_string(parsed->used + 1);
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

std::string minutesSecondsText(int64_t seconds) {
  if (seconds < 0) seconds = 0;
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02d:%02d", static_cast<int>((seconds / 60) % 60),
                static_cast<int>(seconds % 60));
  return buf;
}
