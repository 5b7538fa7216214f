/*
 * Turns an OLE date into the text of a date-time cell. The number is split into whole days and a
 * time of day, the days are moved to a 1970 base and converted to a calendar date, and anything
 * missing or out of range gives an empty string.
 */
#include "plexmoor/logical_file_row.h"

#include <cmath>
#include <cstdio>

#include "plexmoor/plexmoor_texts.h"

namespace plexmoor {

namespace {

// The day of 1970-01-01 in OLE dates.
constexpr int64_t kUnixEpochOleDay = 25569;

struct CivilDate {
  int64_t year;
  int month;
  int day;
};

// The Gregorian date of a count of days since 1970-01-01.
CivilDate civil_from_days(int64_t days) {
  // Counts from 0000-03-01, so a leap day falls at the end of its year. Day 0 becomes 719468: era
  // 4, year 369 of it, day 306, which is 1970-01-01.
  days += 719468;
  const int64_t era = (days >= 0 ? days : days - 146096) / 146097;
  const int64_t dayOfEra = days - era * 146097;
  const int64_t yearOfEra =
      (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const int64_t shifted = (5 * dayOfYear + 2) / 153;
  const int day = static_cast<int>(dayOfYear - (153 * shifted + 2) / 5 + 1);
  const int month = static_cast<int>(shifted < 10 ? shifted + 3 : shifted - 9);
  return {yearOfEra + era * 400 + (month <= 2 ? 1 : 0), month, day};
}

}  // namespace

std::string DateTimeCellValue(const std::optional<double>& oleDate) {
  if (!oleDate || !std::isfinite(*oleDate) || std::fabs(*oleDate) > 3.0e6) return {};
  // The whole days count from the epoch, the fraction forward from
  // midnight whatever the sign.
  const double whole = std::trunc(*oleDate);
  int64_t seconds = std::llround(std::fabs(*oleDate - whole) * 86400.0);
  int64_t day = static_cast<int64_t>(whole);
  // Rounding can reach a full day: 0.999999 gives 86400 seconds, which becomes 00:00:00 of the
  // next day.
  if (seconds >= 86400) {
    seconds -= 86400;
    ++day;
  }
  const CivilDate date = civil_from_days(day - kUnixEpochOleDay);
  if (date.year < 100 || date.year > 9999) return {};
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", static_cast<int>(date.year),
                date.month, date.day, static_cast<int>(seconds / 3600),
                static_cast<int>(seconds / 60 % 60), static_cast<int>(seconds % 60));
  return text;
}

}  // namespace plexmoor
