/*
 * Runs to_date over two tables, one of texts and one of typed values, and compares the OLE day
 * number or the refusal. Expected dates are built from one known day plus a fraction of 86400
 * seconds. A case without a date means that the input must be refused, not read as day 0.
 */
#include "platform/com/date_conversion.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>

namespace {

using platform::Variant;

// 2001-03-05 is day 36955; 14:07:30 is 50850 seconds into it.
constexpr double kMarch5 = 36955.0;
// 50400 + 420 = 50820 seconds, about 0.588 of a day; the cases with 30 seconds add them before
// dividing.
constexpr double kAt1407 = 14 * 3600.0 + 7 * 60.0;

TEST(ToDate, ReadsDatesAndTimesWrittenAsText) {
  struct Case {
    const char* text;
    std::optional<double> date;
  };
  // Numeric dates are read year first or month first, so 13/1/2001 fails on its month. Two-digit
  // years up to 29 fall in the 2000s and from 30 in the 1900s. A time may follow a date or stand
  // alone on day 0, but not precede a date. Month names count in short or full form, not as
  // "Marc". The last literal is split because its hex escape would otherwise swallow the digits
  // 03.
  const Case cases[] = {
      {"2001/03/05", kMarch5},
      {"2001-3-5", kMarch5},
      {"2001.03.05 14:07", kMarch5 + kAt1407 / 86400},
      {"  2001/03/05   14:07:30 ", kMarch5 + (kAt1407 + 30) / 86400},
      {"3/5/2001", kMarch5},
      {"03-05-01", kMarch5},
      {"3/5/99", 36224.0},  // 1999-03-05
      {"3/5/29", 47182.0},  // 2029-03-05
      {"3/5/30", 11022.0},  // 1930-03-05
      {"5-Mar-2001", kMarch5},
      {"05 MARCH 2001 2:07 pm", kMarch5 + kAt1407 / 86400},
      {"Mar 5, 2001", kMarch5},
      {"2001-mar-05 12:00 AM", kMarch5},
      {"14:07", kAt1407 / 86400},
      {"12:30 PM", 0.5 + 30 * 60 / 86400.0},
      {"2000/02/30", std::nullopt},
      {"13/1/2001", std::nullopt},
      {"2001/03", std::nullopt},
      {"2001/03/05/07", std::nullopt},
      {"Mar 2001", std::nullopt},
      {"5 Mar 2001 Apr", std::nullopt},
      {"Marc 5 2001", std::nullopt},
      {"14:07 2001/03/05", std::nullopt},
      {"25:00", std::nullopt},
      {"13:00 PM", std::nullopt},
      {"14:", std::nullopt},
      {"14:07:", std::nullopt},
      {"020001/03/05", std::nullopt},
      {"2001/03/05 noon", std::nullopt},
      {"", std::nullopt},
      {" / ", std::nullopt},
      {"2001\x01"
       "03/05",
       std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const std::optional<double> date = platform::to_date(Variant::text(c.text));
    // Stops before the comparison below could dereference an expected date that is not there.
    ASSERT_EQ(date.has_value(), c.date.has_value());
    if (date) {
      // The sums may round differently; the tolerance of 1e-9 days is under a tenth of a
      // millisecond.
      EXPECT_NEAR(*date, *c.date, 1e-9);
    }
  }
}

TEST(ToDate, TakesDatesAndNumbersAsDaysWithinTheYears100To9999) {
  struct Case {
    Variant value;
    std::optional<double> date;
  };
  // An empty value is day 0, whereas the empty text of the other table is refused. At the upper
  // end 2958465.75 still lies in the year 9999, while 2958466.0 is the first moment of the year
  // 10000.
  const Case cases[] = {
      {Variant(), 0.0},
      {Variant::date(36955.25), 36955.25},
      {Variant::i2(-1), -1.0},
      {Variant::i4(36955), kMarch5},
      {Variant::ui1(7), 7.0},
      {Variant::r4(0.5f), 0.5},
      {Variant::r8(-657434.0), -657434.0},    // 0100-01-01
      {Variant::r8(2958465.75), 2958465.75},  // 9999-12-31 18:00
      {Variant::r8(-657434.5), std::nullopt},
      {Variant::r8(2958466.0), std::nullopt},
      {Variant::i4(3000000), std::nullopt},
      {Variant::r8(std::numeric_limits<double>::quiet_NaN()), std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value.type());
    // Exact comparison works because every number here is passed on unchanged and has an exact
    // binary form; two empty optionals are equal as well.
    EXPECT_EQ(platform::to_date(c.value), c.date);
  }
}

}  // namespace
