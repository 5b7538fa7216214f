// The column formats of a conversion: specs turned into print formats,
// values printed exactly as printf prints them, and the rounding of index
// values to the step.

#include "asciicore/print_format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

#include "asciicore/conversion.h"
#include "platform/random/random_source.h"

namespace asciicore {
namespace {

TEST(PrintFormat, SpecsBecomePrintFormatsOfOneShapeOnly) {
  struct Case {
    const char* spec;
    const char* format;
  };
  const Case cases[] = {
      {"F10.3", "%10.3f"},
      {"F12.0", "%12.0f"},
      {"F10", "%10f"},
      {"F.3", "%.3f"},
      {"I8.2", "%8i"},
      {"I10", "%10i"},
      {"I.5", "%.5i"},
      {"", "%14.3f"},
      {"F1", "%14.3f"},
      {"f10.3", "%14.3f"},
      {"i8", "%14.3f"},
      {"E10.3", "%14.3f"},
      // Nothing else reaches a print format: not a conversion of its own,
      // nor a width of more than three digits.
      {"F10.3x", "%14.3f"},
      {"F%s%s", "%14.3f"},
      {"F10.3%n", "%14.3f"},
      {"F1000.3", "%14.3f"},
      {"I8x.2", "%14.3f"},
      {"F-10.3", "%14.3f"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.spec);
    EXPECT_EQ(FormatSpecToPrintf(c.spec), c.format);
  }
}

// print_value against the C library's printf over a table and a sweep of
// values and formats.
TEST(PrintFormat, PrintsAsPrintfDoes) {
  // Every count of decimals from 0 to 10.
  const char* formats[] = {"%10.3f", "%14.3f", "%9.1f", "%10.0f", "%.3f", "%f",    "%3.5f",
                           "%20.9f", "%.2f",   "%12.4f", "%.7f",  "%15.8f", "%.10f", "%8i",
                           "%10i",   "%.5i",   "%i",     "%.0i"};
  const double values[] = {
      0.0, -0.0, 42.0, 12.34, 1000.5, -1000.0005, 0.0005, 0.0015, 2.675, -999.25, -999.225,
      123456789.5, -123456789.5, 1e300, -1e-300, std::numeric_limits<double>::infinity(),
      -std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN(), 7.0, -7.9,
      2147483647.0, -2147483648.0,
      // Ties on the exact value go to the even digit.
      0.125, 0.375, -0.625, 0.5, 1.5, 2.5, 1e15 + 0.5, 4503599627370497.0, 9.2e18, 1.8e19, 1e-5,
      5e-4, 0.0005000000000000001,
      // Short mantissas with large exponents.
      1125899906842624.0, 9223372036854775808.0, 0x1p-60, 3.0 * 0x1p-62};
  platform::SeededRandom random(65);
  auto check = [](const char* format, double value) {
    const PrintFormat parsed = *parse_print_format(format);
    std::string ours;
    print_value(parsed, value, ours);
    char theirs[512];
    if (parsed.integer) {
      // The value as an int, saturated (a cast of a value out of range
      // would be undefined).
      const int integer = std::isnan(value)        ? 0
                          : value >= 2147483647.0  ? 2147483647
                          : value <= -2147483648.0 ? -2147483647 - 1
                                                   : static_cast<int>(value);
      std::snprintf(theirs, sizeof theirs, format, integer);
    } else {
      std::snprintf(theirs, sizeof theirs, format, value);
    }
    EXPECT_EQ(ours, theirs) << format << " " << value;
  };
  for (const char* format : formats) {
    for (double value : values) check(format, value);
    for (int n = 0; n < 2000; ++n) {
      const double magnitude = std::pow(10.0, static_cast<int>(random.below(26)) - 8);
      const double value =
          (static_cast<double>(random.below(2000001)) - 1000000.0) / 1000000.0 * magnitude;
      check(format, value);
      // The same as a single float, as most channels hold it.
      check(format, static_cast<float>(value));
    }
  }
}

TEST(PrintFormat, IntegersOutsideTheirRangeSaturate) {
  const PrintFormat format = *parse_print_format("%12i");
  std::string text;
  print_value(format, 1e20, text);
  print_value(format, -1e20, text);
  print_value(format, std::numeric_limits<double>::quiet_NaN(), text);
  EXPECT_EQ(text, "  2147483647 -2147483648           0");
}

TEST(PrintFormat, ParsesOnlyTheFormatsSpecsMake) {
  EXPECT_TRUE(parse_print_format("%10.3f"));
  EXPECT_TRUE(parse_print_format("%10.f"));
  EXPECT_TRUE(parse_print_format("%i"));
  for (const char* other :
       {"", "%", "%d", "10.3f", "%-10.3f", "%10.3lf", "%1000f", "%.1000f", "%10.3fx", "%*.3f"}) {
    SCOPED_TRACE(other);
    EXPECT_FALSE(parse_print_format(other));
  }
}

TEST(RoundToStep, RoundsHalfStepsUpAlsoBelowZero) {
  struct Case {
    double value;
    double step;
    double rounded;
  };
  const Case cases[] = {
      {1000.26, 0.5, 1000.5}, {1000.24, 0.5, 1000.0}, {-1.3, 1, -1},
      {-1.7, 1, -2},          {-1.5, 1, -1},          {1.5, 1, 2},
      {7.0, 0, 7.0},          {1e308, 1e-300, 1e308},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_DOUBLE_EQ(RoundToStep(c.value, c.step), c.rounded);
  }
}

}  // namespace
}  // namespace asciicore
