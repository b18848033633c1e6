/*
 * Answers time queries from one of two sources, picked by virtual_: the system's clocks, or a
 * start epoch plus the seconds fed to advance(). Real wall time can jump when the system clock is
 * set, so uptime is measured on steady_clock instead.
 */
#include "engine/base/Clock.h"

#include <chrono>
#include <ctime>

namespace engine {
namespace {

double monotonicNow() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

double systemNow() {
  using namespace std::chrono;
  return duration<double>(system_clock::now().time_since_epoch()).count();
}

}  // namespace

Clock::Clock() : realStartMonotonic_(monotonicNow()) {}

Clock Clock::makeVirtual(int64_t startEpochSeconds) {
  Clock c;
  c.virtual_ = true;
  c.virtualStartEpoch_ = static_cast<double>(startEpochSeconds);
  return c;
}

double Clock::epochSecondsPrecise() const {
  return virtual_ ? virtualStartEpoch_ + virtualElapsed_ : systemNow();
}

int64_t Clock::epochSeconds() const {
  return static_cast<int64_t>(epochSecondsPrecise());
}

double Clock::uptime() const {
  return virtual_ ? virtualElapsed_ : monotonicNow() - realStartMonotonic_;
}

CalendarDate Clock::localDate() const {
  return dateOf(epochSeconds());
}

CalendarDate Clock::dateOf(int64_t epochSeconds) const {
  std::time_t t = static_cast<std::time_t>(epochSeconds);
  std::tm parts{};
  bool ok = virtual_ ? gmtime_r(&t, &parts) != nullptr : localtime_r(&t, &parts) != nullptr;
  // A time that cannot be converted gives the default date, 1970-01-01.
  if (!ok) return {};
  // tm counts years from 1900 and months from 0, so 124 and 0 become 2024 and 1.
  return {parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday};
}

void Clock::advance(double seconds) {
  if (virtual_ && seconds > 0) virtualElapsed_ += seconds;
}

}  // namespace engine
