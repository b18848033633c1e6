/*
 * Splits a number of seconds into the parts the map's countdown labels show. The clock texts go
 * through floor-based helpers, while `episodeParts()` uses plain truncating division.
 */
#include "WorldScene/Timers/TimeTexts.h"

#include <cstdio>

namespace {

// Floor division and a non-negative remainder, so a clock a little past zero still reads
// as a clock face.
int64_t floorDiv(int64_t a, int64_t b) {
  int64_t q = a / b;
  // C++ division truncates towards zero, so -1 / 60 gives 0; the correction makes it -1 and
  // `floorMod()` then gives 59. A clock at -1 therefore reads 59:59.
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return q;
}

int64_t floorMod(int64_t a, int64_t b) {
  return a - floorDiv(a, b) * b;
}

int64_t ceilDiv(int64_t a, int64_t b) {
  return -floorDiv(-a, b);
}

}  // namespace

std::string minutesSeconds(int64_t t) {
  char text[48];
  std::snprintf(text, sizeof text, "%02lld:%02lld",
                static_cast<long long>(floorMod(floorDiv(t, 60), 60)),
                static_cast<long long>(floorMod(t, 60)));
  return text;
}

std::string saleClock(int64_t t) {
  char text[72];
  std::snprintf(text, sizeof text, "%.2lld:%.2lld:%.2lld",
                static_cast<long long>(floorDiv(t, 3600)),
                static_cast<long long>(floorMod(floorDiv(t, 60), 60)),
                static_cast<long long>(floorMod(t, 60)));
  return text;
}

std::string unlimitedText(int64_t left, const std::string& daysWord, const std::string& hoursWord) {
  // The limit itself belongs to the smaller unit: 86401 seconds reads as 2 days, 86400 as 24
  // hours.
  if (left > 86400) return std::to_string(ceilDiv(left, 86400)) + " " + daysWord;
  if (left > 3600) return std::to_string(ceilDiv(left, 3600)) + " " + hoursWord;
  return minutesSeconds(left);
}

EpisodeParts episodeParts(int64_t t) {
  return {t / 86400, t / 3600, ((t / 60) % 60) + 1};
}
