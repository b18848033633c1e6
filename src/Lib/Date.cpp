/*
 * Turns a calendar date into a day number with integer arithmetic alone.
 */
#include "Lib/Date.h"

int64_t days_from_civil(int64_t year, unsigned month, unsigned day) {
  // March-based years in 400-year eras of 146097 days.
  year -= month <= 2 ? 1 : 0;
  // Division truncates toward zero, so negative years shift by 399 first: -1 gives era -1.
  const int64_t era = (year >= 0 ? year : year - 399) / 400;
  const auto yearOfEra = static_cast<unsigned>(year - era * 400);
  const unsigned dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
  const unsigned dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * 146097 + static_cast<int64_t>(dayOfEra) - 719468;
}
