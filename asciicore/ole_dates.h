#pragma once
// An OLE date (days from 1899-12-30 00:00, the fraction the time of day) as
// the calendar shows it: how the analysis notes a DLIS file's creation time
// and the delimited header writes it.

#include <cstdint>

namespace asciicore {

struct CalendarMoment {
  int32_t year = 0;
  int32_t month = 0;  // 1..12
  int32_t day = 0;    // 1..31
  int32_t hour = 0;
  int32_t minute = 0;
};

// The date and time of an OLE date of the years 100 to 9999, to the
// rounded second.
CalendarMoment calendar_of_ole_date(double ole_date);

}  // namespace asciicore
