#pragma once

#include <cstdint>

// Days from 1970-01-01 to the given date of the proleptic Gregorian calendar (negative
// before it). The login streak compares calendar days with it.
int64_t days_from_civil(int64_t year, unsigned month, unsigned day);
