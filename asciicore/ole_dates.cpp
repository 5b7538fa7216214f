/*
 * Splits an OLE date into whole days and a time of day, and lets chrono turn the days into a
 * calendar date.
 */
#include "asciicore/ole_dates.h"

#include <chrono>
#include <cmath>

namespace asciicore {

CalendarMoment calendar_of_ole_date(double ole_date) {
  double day = std::trunc(ole_date);
  // The fraction counts forward even in negative dates: -1.25 is day -1 at 06:00.
  int64_t seconds = std::llround(std::fabs(ole_date - day) * 86400.0);
  // 0.999999 of a day rounds to 86400 seconds: midnight of the next day.
  if (seconds >= 86400) {
    day += 1;
    seconds -= 86400;
  }
  // The OLE epoch 1899-12-30 is day -25569 of the system clock's.
  const std::chrono::sys_days date{std::chrono::days{static_cast<int64_t>(day) - 25569}};
  const std::chrono::year_month_day calendar{date};
  return {static_cast<int32_t>(calendar.year()), static_cast<int32_t>(unsigned(calendar.month())),
          static_cast<int32_t>(unsigned(calendar.day())), static_cast<int32_t>(seconds / 3600),
          static_cast<int32_t>(seconds / 60 % 60)};
}

}  // namespace asciicore
