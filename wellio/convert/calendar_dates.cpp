#include "wellio/convert/calendar_dates.h"

#include <limits>

namespace wellio {
namespace {

constexpr int64_t kSecondsPerDay = 86400;
constexpr int64_t kDaysPerEra = 146097;  // 400 Gregorian years
// Days from 1 March of year 0 to 1 January 1970.
constexpr int64_t kEpochDays = 719468;

// Floor division: days and eras before 1970 and before year 0 count back.
constexpr int64_t floor_div(int64_t a, int64_t b) { return a / b - ((a % b != 0 && (a < 0) != (b < 0)) ? 1 : 0); }

}  // namespace

int64_t seconds_since_1970(int32_t year, int32_t month, int32_t day, int32_t hour,
                           int32_t minute, int32_t second) {
  // Days from the civil date; the year counted from March so that the leap
  // day is the year's last.
  const int64_t y = static_cast<int64_t>(year) - (month <= 2 ? 1 : 0);
  const int64_t era = floor_div(y, 400);
  const int64_t year_of_era = y - era * 400;
  const int64_t m = month;
  const int64_t day_of_year = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const int64_t day_of_era = year_of_era * 365 + year_of_era / 4 - year_of_era / 100 + day_of_year;
  const int64_t days = era * kDaysPerEra + day_of_era - kEpochDays;
  return days * kSecondsPerDay + static_cast<int64_t>(hour) * 3600 +
         static_cast<int64_t>(minute) * 60 + second;
}

bool date_of_seconds(int64_t seconds, CalendarDate& date) {
  // The day and the second within it, then the civil date of the day
  // (the inverse of the steps above).
  const int64_t days = floor_div(seconds, kSecondsPerDay);
  const int64_t in_day = seconds - days * kSecondsPerDay;
  const int64_t shifted = days + kEpochDays;
  const int64_t era = floor_div(shifted, kDaysPerEra);
  const int64_t day_of_era = shifted - era * kDaysPerEra;
  const int64_t year_of_era =
      (day_of_era - day_of_era / 1460 + day_of_era / 36524 - day_of_era / 146096) / 365;
  const int64_t day_of_year = day_of_era - (365 * year_of_era + year_of_era / 4 - year_of_era / 100);
  const int64_t mp = (5 * day_of_year + 2) / 153;
  const int64_t day = day_of_year - (153 * mp + 2) / 5 + 1;
  const int64_t month = mp < 10 ? mp + 3 : mp - 9;
  const int64_t year = year_of_era + era * 400 + (month <= 2 ? 1 : 0);
  if (year < std::numeric_limits<int32_t>::min() || year > std::numeric_limits<int32_t>::max()) {
    return false;
  }
  date.year = static_cast<int32_t>(year);
  date.month = static_cast<int32_t>(month);
  date.day = static_cast<int32_t>(day);
  date.hour = static_cast<int32_t>(in_day / 3600);
  date.minute = static_cast<int32_t>(in_day % 3600 / 60);
  date.second = static_cast<int32_t>(in_day % 60);
  return true;
}

}  // namespace wellio
