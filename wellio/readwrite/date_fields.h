#pragma once
// The eight subfields of a DLIS date and time (DTIME) as the reader and the
// writer hold them to their ranges: year since 1900, time zone, month, day,
// hour, minute, second, millisecond. On file the zone and the month share
// one byte (zone in the high four bits).

#include <cstdint>
#include <string_view>

namespace wellio {

inline constexpr int32_t kDateTimeCode = 21;
inline constexpr int32_t kDateSubfields = 8;
inline constexpr int32_t kYearSubfield = 1;
inline constexpr int32_t kZoneSubfield = 2;
inline constexpr int32_t kMonthSubfield = 3;
inline constexpr int32_t kDaySubfield = 4;
inline constexpr int32_t kMillisecondSubfield = 8;

// The valid range of a subfield and what replaces a value outside it. The
// time zone's replacement is the library's default zone (GETDTZ), taken
// when it is needed; the millisecond is not checked.
struct DateFieldRange {
  int32_t low;
  int32_t high;
  int32_t replacement;
};
inline constexpr DateFieldRange kDateFieldRanges[kDateSubfields] = {
    {0, 255, 0}, {0, 2, 0}, {1, 12, 1}, {0, 31, 1}, {0, 23, 0}, {0, 59, 0}, {0, 59, 0}, {0, 0, 0}};

// The value of subfield 1 to 8 held to its range: a value outside is
// signalled, "%C1 VALUE %I2 INVALID; %I3 USED" (TLS 76) under the routine
// with the field's name, and replaced. `status` takes the signal's answer
// and is left alone otherwise.
int32_t checked_date_field(int32_t subfield, int32_t value, std::string_view routine,
                           int32_t& status);

// Stores the date and time now (the library's clock, GETDT) in the
// library's time zone as element 1 of the DTIME attribute of the label of
// the object at the context. The status is the most severe warning or
// failure of the steps.
void store_date_now(int32_t context, std::string_view label, int32_t& status);

}  // namespace wellio
