/*
 * Checks conversions between numbers and text against exact texts, values and statuses. The
 * number-to-text calls write into a field of fixed length, pad it with blanks on the right and
 * fill it with asterisks when they fail. The table-driven ones go through convert, which returns
 * the field and the status as one pair. The text-to-number calls return the value itself and give
 * 0 on failure, so only the status tells a failure from a real zero.
 */
#include "wellio/foundation/number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace wellio {
namespace {

// The field starts as '#' and the status as -1, which no case expects, so anything the conversion
// leaves unwritten fails the comparison. The length must not be negative, as it is cast to an
// unsigned size.
template <class Convert, class Value>
std::pair<std::string, int32_t> convert(Convert conversion, Value value, int length) {
  std::string text(static_cast<std::size_t>(length), '#');
  int32_t status = -1;
  conversion(FixedText(text), value, status);
  return {text, status};
}

std::string padded(std::string text, std::size_t length) {
  text.resize(length, ' ');
  return text;
}

TEST(NumberText, IntegersToDecimalOctalAndHex) {
  struct Case {
    void (*conversion)(FixedText, const int32_t&, int32_t&);
    int32_t value;
    int length;
    std::string text;
    int32_t status;
  };
  // Octal and hex show the 32-bit pattern, not a sign: -1 in octal is a 3 for the top two bits and
  // ten 7s, so 10 characters are one too few.
  const Case cases[] = {
      {ITOC, -12345, 5, "*****", 132339},
      {ITOC, -12345, 8, "-12345  ", 0},
      {ITOCS, 0, 3, "0  ", 0},
      {ITOC, std::numeric_limits<int32_t>::min(), 11, "-2147483648", 0},
      {OTOC, 8, 4, "10  ", 0},
      {OTOC, -1, 11, "37777777777", 0},
      {OTOCS, -1, 10, "**********", 132371},
      {HTOC, 858611, 8, "D19F3   ", 0},
      {HTOC, -1, 8, "FFFFFFFF", 0},
      {HTOC, 255, 1, "*", 132355},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(convert(c.conversion, c.value, c.length), std::make_pair(c.text, c.status));
  }
}

TEST(NumberText, RealsWithSevenSignificantDigits) {
  // At seven digits 12345678 must be rounded and takes an exponent, while 12345670 loses nothing
  // and stays plain.
  const std::pair<float, std::string> cases[] = {
      {1.5f, "1.5"},
      {100.0f, "100."},
      {0.0f, "0."},
      {0.05f, "0.05"},
      {0.001f, "0.001"},
      {0.00001f, "1.0E-05"},
      {12345678.0f, "1.234568E+07"},
      {1.5e20f, "1.5E+20"},
      {-2.25f, "-2.25"},
      {1234567.0f, "1234567"},
      {12345670.0f, "12345670"},
      {std::numeric_limits<float>::infinity(), "INF"},
  };
  for (const auto& [value, text] : cases) {
    SCOPED_TRACE(text);
    EXPECT_EQ(convert(RTOC, value, 20), std::make_pair(padded(text, 20), 0));
  }
  // The text 1.5 needs three characters, yet a field of 6 is refused for a real.
  EXPECT_EQ(convert(RTOCS, 1.5f, 6), std::make_pair(std::string("******"), 132307));
  EXPECT_EQ(convert(RTOC, std::nanf(""), 20), std::make_pair(std::string(20, '*'), 132307));
}

TEST(NumberText, DoublesWithFifteenSignificantDigits) {
  EXPECT_EQ(convert(DTOC, 1.0 / 3.0, 20), std::make_pair(padded("0.333333333333333", 20), 0));
  EXPECT_EQ(convert(DTOCS, -1e-120, 25), std::make_pair(padded("-1.0E-120", 25), 0));
  EXPECT_EQ(convert(DTOC, 2.5e300, 25), std::make_pair(padded("2.5E+300", 25), 0));
  // A short text lowers the digits it shows.
  EXPECT_EQ(convert(DTOC, 1.0 / 3.0, 8), std::make_pair(padded("0.333333", 8), 0));
  // The exponent takes four of the 8 characters, which leaves room for 1.23.
  EXPECT_EQ(convert(DTOC, 123456789.0, 8), std::make_pair(padded("1.23E+08", 8), 0));
}

TEST(NumberText, DoublesWithGivenBits) {
  std::string text(20, ' ');
  int32_t status = -1;
  DTOCP(FixedText(text), 1.0 / 3.0, 10, status);  // 4 significant digits
  EXPECT_EQ(text, padded("0.3333", 20));
  // The field still holds 0.3333 here, so the call must overwrite it.
  DTOCPS(FixedText(text), 2.0 / 3.0, 10, status);
  EXPECT_EQ(text, padded("0.6667", 20));
  EXPECT_EQ(status, 0);
}

TEST(NumberText, TextToInteger) {
  // A number too large for 32 bits is not clamped: it gives 0 and the same status as a text
  // without digits.
  const std::tuple<std::string, int32_t, int32_t> cases[] = {
      {"    ", 0, 132323},
      {"", 0, 132323},
      {" 42", 42, 0},
      {"  +17  ", 17, 0},
      {"-8", -8, 0},
      {"12AB", 12, 0},
      {"ABC", 0, 132323},
      {"2147483647", 2147483647, 0},
      {"-2147483648", std::numeric_limits<int32_t>::min(), 0},
      {"2147483648", 0, 132323},
      {"-2147483649", 0, 132323},
      {"99999999999999999999", 0, 132323},
      {std::string(29, ' ') + "5", 0, 132323},  // only 29 characters are read
  };
  for (const auto& [text, value, status] : cases) {
    SCOPED_TRACE(text);
    int32_t got_status = -1;
    EXPECT_EQ(CTOI(text, got_status), value);
    EXPECT_EQ(got_status, status);
  }
}

TEST(NumberText, TextToReals) {
  int32_t status = -1;
  EXPECT_EQ(CTOR(" 1.5", status), 1.5f);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(CTORF("-2.5E3XYZ", status), -2500.0f);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(CTOR("X", status), 0.0f);
  EXPECT_EQ(status, 132323);
  EXPECT_EQ(CTOD("0.1", status), 0.1);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(CTOD("  ", status), 0.0);
  EXPECT_EQ(status, 132323);
}

TEST(NumberText, DecimalMagnitude) {
  // For the positive finite values, k puts x, rounded to n digits, between 10^(k-1) and 10^k:
  // 0.0996 rounds to 0.10 and gives 0, not -1.
  const std::tuple<double, int32_t, int32_t> cases[] = {
      {0.5, 2, 0},     {0.05, 2, -1}, {0.0996, 2, 0},
      {0.001, 3, -2},  {5.0, 2, 1},   {123.0, 2, 3},
      {-1000.0, 1, 3}, {0.0, 2, 0},   {std::numeric_limits<double>::infinity(), 2, 0},
  };
  for (const auto& [x, n, k] : cases) EXPECT_EQ(DMAG(x, n), k) << x;
}

}  // namespace
}  // namespace wellio
