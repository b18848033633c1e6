#pragma once

#include <cstdint>

namespace engine {

struct CalendarDate {
  int year = 1970;
  int month = 1;  // 1..12
  int day = 1;    // 1..31
  bool operator==(const CalendarDate&) const = default;
};

// The one source of time for engine and game. In a window it follows the system clock;
// in headless mode it is virtual: it starts at a chosen epoch and moves only when the
// frame loop advances it, exactly 1/60 second a frame. Nothing else reads the system clock.
class Clock final {
 public:
  // Real time.
  Clock();
  // Virtual time starting at `startEpochSeconds`.
  static Clock makeVirtual(int64_t startEpochSeconds);

  bool isVirtual() const { return virtual_; }

  // Wall-clock seconds since the epoch (whole seconds, as saved times are).
  int64_t epochSeconds() const;
  // Fractional wall-clock seconds since the epoch.
  double epochSecondsPrecise() const;
  // Seconds since the clock was made (monotonic).
  double uptime() const;
  // The local calendar date of epochSeconds(); a virtual clock uses UTC so runs repeat.
  CalendarDate localDate() const;
  // The calendar date of any moment (a saved time, say) by the same rule as localDate().
  CalendarDate dateOf(int64_t epochSeconds) const;

  // Moves a virtual clock on; a real clock ignores it.
  void advance(double seconds);

 private:
  bool virtual_ = false;
  double virtualStartEpoch_ = 0;
  double virtualElapsed_ = 0;
  double realStartMonotonic_ = 0;
};

}  // namespace engine
