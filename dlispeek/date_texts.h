#pragma once
// Date and time texts of listings, and back. Times are C time_t seconds,
// shown and read as local times (TZ). Each function keeps its text in a
// buffer of the calling thread, valid until the thread calls it again.

#include <cstdint>
#include <ctime>

inline constexpr int32_t kDateTimeWithSeconds = 1;
inline constexpr int32_t kDateTimeTwoDigitYear = 2;

// The local time as " 5-Mar-1999 14:07" (day and hour padded with a blank
// to two places): seconds added with kDateTimeWithSeconds, the year in two
// digits with kDateTimeTwoDigitYear. "" when the C library cannot convert
// the time.
const char* FormatDateTime(time_t time, int32_t flags);

// Hours and minutes of the absolute value of `seconds` as "001:02" (minutes
// rounded: 59 min 30 s gives "000:60"); "999:99" beyond 999 hours.
const char* FormatElapsed(int64_t seconds);

// The local time a text such as "5-Mar-1999 14:07" names: a date word
// (day-month-year, month-year or a month name; two-digit years below 70
// are 2000 and later) and a time word (hours:minutes:seconds, seconds'
// fraction dropped; a lone number is the minutes), each optional, what is
// not given taken from the clock's current local time (seconds 0 once a
// time is given). The current time for an empty text; 0 for a text that
// cannot be read, a year from 100 to 1969, or a time before 1970.
time_t ParseDateTime(const char* text);

// 0 to 11 for a month's name read by its first letters, in any case ("jul"
// 6, "june" 5); 13 when the text names no month.
int32_t MonthFromName(const char* text);
