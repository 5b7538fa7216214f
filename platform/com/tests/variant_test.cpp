/*
 * Checks the tagged values of Variant through their accessors and the day numbers of ole_date
 * against a table of calendar dates. The first two tests cover what each type answers, how a float
 * is widened and what clearing leaves. The third runs valid and out-of-range dates through one
 * loop, where an empty expected date stands for a refusal.
 */
#include "platform/com/variant.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using platform::Variant;

// Every case asks all the accessors, so a number must read as 0 through the accessor of the other
// kind. The text keeps its trailing space and is not read as the integer 12.
TEST(Variant, HoldsOneValueTaggedWithItsType) {
  struct Case {
    Variant value;
    platform::VarType type;
    int32_t integer;
    double real;
    std::string text;
  };
  const Case cases[] = {
      {Variant(), platform::VT_EMPTY, 0, 0.0, ""},
      {Variant::i2(-7), platform::VT_I2, -7, 0.0, ""},
      {Variant::i4(-70000), platform::VT_I4, -70000, 0.0, ""},
      {Variant::ui1(200), platform::VT_UI1, 200, 0.0, ""},
      {Variant::r4(1.5f), platform::VT_R4, 0, 1.5, ""},
      {Variant::r8(-2.7), platform::VT_R8, 0, -2.7, ""},
      {Variant::text("12 "), platform::VT_BSTR, 0, 0.0, "12 "},
      {Variant::date(36526.5), platform::VT_DATE, 0, 36526.5, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    EXPECT_EQ(c.value.type(), c.type);
    EXPECT_EQ(c.value.integer(), c.integer);
    EXPECT_EQ(c.value.real(), c.real);
    EXPECT_EQ(c.value.text(), c.text);
  }
}

TEST(Variant, AnR4KeepsTheFloatsValueAndClearingEmptiesIt) {
  Variant value = Variant::r4(0.1f);
  // Widening keeps the float's rounding: 0.1f becomes about 0.100000001490116, not the double
  // nearest to 0.1.
  EXPECT_EQ(value.real(), static_cast<double>(0.1f));
  EXPECT_NE(value, Variant::r8(0.1));
  value.clear();
  // Equality compares every field, so this fails if clearing resets the type but leaves the old
  // number behind.
  EXPECT_EQ(value, Variant());
  EXPECT_EQ(value.type(), platform::VT_EMPTY);
}

TEST(OleDate, CountsDaysFrom1899December30WithTheTimeAsFraction) {
  struct Case {
    int32_t year, month, day, hour, minute, second;
    std::optional<double> date;
  };
  // 2000-02-29 18:00 lies 59 days after day 36526, and 18 hours are 0.75, giving 36585.75. On
  // 1899-12-29, day -1, the 0.25 for 06:00 is subtracted, giving -1.25.
  const Case cases[] = {
      {1899, 12, 30, 0, 0, 0, 0.0},         {1900, 1, 1, 0, 0, 0, 2.0},
      {2000, 1, 1, 0, 0, 0, 36526.0},       {2000, 2, 29, 18, 0, 0, 36585.75},
      {1899, 12, 29, 6, 0, 0, -1.25},       {2000, 2, 30, 0, 0, 0, std::nullopt},
      {1999, 2, 29, 0, 0, 0, std::nullopt}, {2000, 13, 1, 0, 0, 0, std::nullopt},
      {2000, 0, 1, 0, 0, 0, std::nullopt},  {2000, 1, 0, 0, 0, 0, std::nullopt},
      {2000, 1, 1, 24, 0, 0, std::nullopt}, {2000, 1, 1, 0, 60, 0, std::nullopt},
      {2000, 1, 1, 0, 0, 60, std::nullopt}, {99, 1, 1, 0, 0, 0, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.year << "-" << c.month << "-" << c.day << " " << c.hour
                                    << ":" << c.minute << ":" << c.second);
    const std::optional<double> date =
        platform::ole_date(c.year, c.month, c.day, c.hour, c.minute, c.second);
    ASSERT_EQ(date.has_value(), c.date.has_value());
    if (date) {
      // Allows for rounding in the last places, where the fraction is added to the day.
      EXPECT_DOUBLE_EQ(*date, *c.date);
    }
  }
}

}  // namespace
