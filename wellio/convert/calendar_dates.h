#pragma once
// Calendar arithmetic of the converters: seconds after 1 January 1970
// 00:00:00 and the date and time they fall on, in the proleptic Gregorian
// calendar with no time zone and no clock. The two directions are exact
// inverses, so a date that goes from DLIS to LIS and back is unchanged
// whatever zone the process runs in.

#include <cstdint>

namespace wellio {

struct CalendarDate {
  int32_t year = 1970;  // full year, e.g. 2026
  int32_t month = 1;    // 1 to 12
  int32_t day = 1;      // 1 to 31
  int32_t hour = 0;
  int32_t minute = 0;
  int32_t second = 0;
};

// Seconds from 1 January 1970 to a calendar date and time.
int64_t seconds_since_1970(int32_t year, int32_t month, int32_t day, int32_t hour,
                           int32_t minute, int32_t second);

// The calendar date and time that many seconds after 1 January 1970;
// false, with the date untouched, when its year does not fit 32 bits.
bool date_of_seconds(int64_t seconds, CalendarDate& date);

}  // namespace wellio
