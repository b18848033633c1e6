#pragma once

#include <cstdint>
#include <string>

// The map's countdown texts, made from a number of seconds left.

// The minutes and seconds of a clock that reads `t` seconds after midnight: "30:00" for
// 1800, "00:59" for 59, "00:00" for 3600 (whole hours fall away).
std::string minutesSeconds(int64_t t);

// "hh:mm:ss" of the sale window; the hours are not reduced by days: 21599 gives "05:59:59".
std::string saleClock(int64_t t);

// The unlimited-lives period left: "<days> <daysWord>" above a day, "<hours> <hoursWord>"
// above an hour (both rounded up), else minutes and seconds.
std::string unlimitedText(int64_t left, const std::string& daysWord, const std::string& hoursWord);

// The three numbers of an episode countdown: whole days, whole hours (not reduced by the
// days) and the minute of the hour counted from 1: 86399 gives (0, 23, 60), 120 gives (0, 0, 3).
struct EpisodeParts {
  int64_t day = 0;
  int64_t hour = 0;
  int64_t minute = 0;
  bool operator==(const EpisodeParts&) const = default;
};
EpisodeParts episodeParts(int64_t t);
