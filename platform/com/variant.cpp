/*
 * Builds tagged values and converts calendar parts to OLE dates. The factories go through make,
 * which leaves the fields a type does not use at zero or empty; the member-wise equality of
 * Variant relies on that. ole_date refuses parts out of range, then takes the difference of two
 * day counts and joins the time to it as a fraction.
 */
#include "platform/com/variant.h"

#include <utility>

namespace platform {
namespace {

// Days from 1970-01-01 to a proleptic Gregorian date (H. Hinnant's
// days_from_civil).
int64_t days_from_civil(int64_t year, int64_t month, int64_t day) {
  // Lets the year begin in March, so that a leap day falls at its end. 1970-01-01 becomes year
  // 1969, era 4, year of era 369 and day 306 of the year; the sum is 719468, and the result 0.
  year -= month <= 2 ? 1 : 0;
  // Division truncates toward zero; subtracting 399 first rounds negative years down, which keeps
  // year_of_era within 0 to 399.
  const int64_t era = (year >= 0 ? year : year - 399) / 400;
  const int64_t year_of_era = year - era * 400;
  const int64_t day_of_year = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const int64_t day_of_era = year_of_era * 365 + year_of_era / 4 - year_of_era / 100 + day_of_year;
  return era * 146097 + day_of_era - 719468;
}

bool is_leap(int32_t year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// The month must be 1 to 12, as it indexes the table unchecked.
int32_t days_in_month(int32_t year, int32_t month) {
  static constexpr int32_t kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && is_leap(year) ? 29 : kDays[month - 1];
}

}  // namespace

Variant Variant::make(VarType type, int32_t integer, double real) {
  Variant v;
  v.type_ = type;
  v.integer_ = integer;
  v.real_ = real;
  return v;
}

Variant Variant::i2(int16_t value) { return make(VT_I2, value, 0.0); }

Variant Variant::i4(int32_t value) { return make(VT_I4, value, 0.0); }

Variant Variant::ui1(uint8_t value) { return make(VT_UI1, value, 0.0); }

Variant Variant::r4(float value) { return make(VT_R4, 0, value); }

Variant Variant::r8(double value) { return make(VT_R8, 0, value); }

Variant Variant::date(double oleDate) { return make(VT_DATE, 0, oleDate); }

Variant Variant::text(std::string value) {
  Variant v = make(VT_BSTR, 0, 0.0);
  v.text_ = std::move(value);
  return v;
}

std::optional<double> ole_date(int32_t year, int32_t month, int32_t day, int32_t hour,
                               int32_t minute, int32_t second) {
  // The month is tested before days_in_month is called, and the short circuit keeps a bad month
  // from indexing past its table.
  if (year < 100 || year > 9999 || month < 1 || month > 12 || day < 1 ||
      day > days_in_month(year, month) || hour < 0 || hour > 23 || minute < 0 || minute > 59 ||
      second < 0 || second > 59) {
    return std::nullopt;
  }
  const int64_t days = days_from_civil(year, month, day) - days_from_civil(1899, 12, 30);
  const double fraction = (hour * 3600.0 + minute * 60.0 + second) / 86400.0;
  // Before day 0 the fraction is subtracted, so that its size still tells the time since midnight:
  // day -1 at 06:00 is -1 - 0.25 = -1.25.
  return days >= 0 ? static_cast<double>(days) + fraction : static_cast<double>(days) - fraction;
}

}  // namespace platform
