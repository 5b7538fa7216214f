/*
 * Checks the conversions between numbers and text in both directions. Val takes whatever number
 * leads a text, while IsNumeric and CDbl want the whole text to be one number. general_text,
 * version_text and Format go the other way. Failures take different forms: Val and round_to_int16
 * return an empty optional, CDbl throws a FormsError, and Format throws either that or
 * std::invalid_argument, depending on whether the value or the pattern is refused.
 */
#include "platform/formsrt/numbers.h"

#include <locale.h>

#include <cmath>
#include <stdexcept>

#include <gtest/gtest.h>

#include "platform/formsrt/forms_error.h"

namespace {

using namespace platform::formsrt;

TEST(Val, ReadsTheLeadingNumberSkippingBlanksAndTabsInside) {
  struct Case {
    const char* text;
    double value;
  };
  // Blanks are skipped even inside a number, so "- 1 2 . 5" is -12.5, but a line feed ends it and
  // "12\n3" is 12. An exponent without digits is dropped, so "2.5E+" is 2.5. A value too small for
  // a double becomes 0.
  const Case cases[] = {
      {"1 000.5xyz", 1000.5},
      {"abc", 0},
      {"", 0},
      {"  -999.25 : null", -999.25},
      {"\t+ 12", 12},
      {"- 1 2 . 5", -12.5},
      {"1.2.3", 1.2},
      {".5", 0.5},
      {"-.5", -0.5},
      {"5.", 5},
      {"1E3", 1000},
      {"1 e - 2", 0.01},
      {"2.5E", 2.5},
      {"2.5E+", 2.5},
      {"7e1x", 70},
      {"-0", 0},
      {"-", 0},
      {".", 0},
      {"1,5", 1},
      {"12\n3", 12},
      {"1E-400", 0},
      {"00000000000000000000000000000000000042", 42},
      {"1e308", 1e308},
  };
  for (const Case& c : cases) {
    std::optional<double> value = Val(c.text);
    ASSERT_TRUE(value.has_value()) << c.text;
    EXPECT_EQ(*value, c.value) << c.text;
    // Negative zero compares equal to 0, so the check above can't see it. The sign bit is tested
    // separately to make sure "-0" gives plain zero.
    EXPECT_FALSE(std::signbit(*value) && *value == 0) << c.text;
  }
}

TEST(Val, ANumberBeyondADoubleIsAnOverflow) {
  EXPECT_FALSE(Val("1E400").has_value());
  EXPECT_FALSE(Val("-1e99999").has_value());
}

TEST(RoundToInt16, HalvesGoToTheEvenNeighbour) {
  struct Case {
    double value;
    std::optional<int16_t> rounded;
  };
  // The range applies to the rounded value. 32767.5 goes to the even 32768, which doesn't fit,
  // while -32768.5 goes to the even -32768, which does.
  const Case cases[] = {
      {2.5, 2},
      {3.5, 4},
      {-2.5, -2},
      {-3.5, -4},
      {2.4999, 2},
      {2.5001, 3},
      {-1, -1},
      {0.5, 0},
      {-0.5, 0},
      {32767.4, 32767},
      {32767.5, std::nullopt},
      {-32768.5, -32768},
      {-32768.6, std::nullopt},
      {99999, std::nullopt},
      {NAN, std::nullopt},
      {INFINITY, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(round_to_int16(c.value), c.rounded) << c.value;
}

TEST(IsNumeric, TheWholeTextMustBeOneNumber) {
  struct Case {
    const char* text;
    bool numeric;
  };
  // Stricter than Val: blanks are allowed around the number but not inside it, a TAB is refused
  // anywhere, and "1E400" fails because its value doesn't fit, though its form is right.
  const Case cases[] = {
      {"12", true},    {"  -1.5  ", true}, {"+.5", true},    {"5.", true},     {"1E3", true},
      {"1e-03", true}, {"  0  ", true},    {"abc", false},   {"", false},      {"   ", false},
      {".", false},    {"-", false},       {"1 000", false}, {"1,5", false},   {"12abc", false},
      {"1E", false},   {"1E+", false},     {"\t1", false},   {"1.2.3", false}, {"1E400", false},
      {"- 1", false},  {"1e5 x", false},   {"0x10", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsNumeric(c.text), c.numeric) << c.text;
}

TEST(CDbl, ConvertsAWholeNumberAndRefusesAnythingElse) {
  EXPECT_EQ(CDbl(" 3.0 "), 3.0);
  EXPECT_EQ(CDbl("-1.25E2"), -125.0);
  for (const char* text : {"abc", "", "1.0x"}) {
    try {
      (void)CDbl(text);
      // Reached only when CDbl returns instead of throwing. The failure is recorded without
      // leaving the loop, so the remaining texts are still tried.
      ADD_FAILURE() << text;
    } catch (const FormsError& error) {
      EXPECT_EQ(error.number(), 13) << text;
      EXPECT_EQ(error.description(), "Type mismatch");
    }
  }
}

TEST(NumberTexts, GeneralTextHasFifteenDigitsAndVersionTextSeven) {
  struct Case {
    double value;
    const char* text;
  };
  // Fifteen digits hide binary noise: 0.1 + 0.2 is stored as about 0.30000000000000004 and shows
  // as "0.3". The exponent form starts below 0.0001 and for numbers with more than fifteen whole
  // digits.
  const Case general[] = {
      {1000, "1000"},     {1000.00001, "1000.00001"},
      {0.00001, "1E-05"}, {-999.25, "-999.25"},
      {0.1 + 0.2, "0.3"}, {1.5, "1.5"},
      {-0.0, "0"},        {123456789012345678.0, "1.23456789012346E+17"},
      {0.0001, "0.0001"},
  };
  for (const Case& c : general) EXPECT_EQ(general_text(c.value), c.text) << c.value;

  // 1.2f widened to a double is about 1.20000005, and seven digits bring back "1.2".
  EXPECT_EQ(version_text(1.2f), "1.2");
  EXPECT_EQ(version_text(2.0f), "2");
  EXPECT_EQ(version_text(3.0f), "3");
  EXPECT_EQ(version_text(-999.25f), "-999.25");
}

TEST(NumberTexts, ADecimalCommaLocaleDoesNotReachTheTexts) {
  locale_t comma = nullptr;
  for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8"}) {
    // newlocale returns null for a locale that isn't installed, and names differ between systems,
    // so the first one that loads is kept.
    if (comma == nullptr) comma = newlocale(LC_ALL_MASK, name, nullptr);
  }
  if (comma == nullptr) GTEST_SKIP() << "no locale with a decimal comma here";
  locale_t previous = uselocale(comma);
  EXPECT_EQ(general_text(1.5), "1.5");
  EXPECT_EQ(Format(1.5, "0.00000"), "1.50000");
  // uselocale affects this thread only. The previous locale must be back in place before the other
  // is freed, because a locale in use may not be freed.
  uselocale(previous);
  freelocale(comma);
}

TEST(Format, PatternsOfZerosRoundHalfAwayFromZero) {
  struct Case {
    double value;
    const char* pattern;
    const char* text;
  };
  // Halves are judged on the decimal digits: 1.005 is stored slightly below that value, yet gives
  // "1.01". A negative number that rounds to zero loses its sign, so -0.000004 shows as "0.00000"
  // but -0.000005 as "-0.00001". Zeros before the point set a least width, so 123 with "00" stays
  // "123".
  const Case cases[] = {
      {-999.25, "0.00000", "-999.25000"},
      {0.015625, "0.00000", "0.01563"},
      {-0.015625, "0.00000", "-0.01563"},
      {1000.000004, "0.00000", "1000.00000"},
      {1000.00001, "0.00000", "1000.00001"},
      {-0.000001, "0.00000", "0.00000"},
      {-0.000004, "0.00000", "0.00000"},
      {-0.000005, "0.00000", "-0.00001"},
      {0, "0.00000", "0.00000"},
      {0.999996, "0.00000", "1.00000"},
      {1.005, "0.00", "1.01"},
      {1e20, "0.00000", "100000000000000000000.00000"},
      {5, "00", "05"},
      {12.5, "00", "13"},
      {-12.5, "00", "-13"},
      {123, "00", "123"},
      {2.5, "0", "3"},
      {0.4, "0", "0"},
      {-0.4, "0", "0"},
      {2.0, "0.0", "2.0"},
      {1.25, "0.0", "1.3"},
      {1.2f, "0.0", "1.2"},
      {0.5, ".00", ".50"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Format(c.value, c.pattern), c.text) << c.value << " " << c.pattern;
}

TEST(Format, HashPlacesShowOnlyDigitsThatCount) {
  struct Case {
    double value;
    const char* pattern;
    const char* text;
  };
  // The point stays even when no digit follows it, so 1 gives "1." and -0.004 gives a bare ".". A
  // 0 place also forces the places between it and the point, as "0#" shows 5 as "05".
  const Case cases[] = {
      {1.5, "0.0#", "1.5"},     {1.25, "0.0#", "1.25"}, {1, "#.##", "1."},  {0.5, "#.##", ".5"},
      {5, "#0", "5"},           {5, "0#", "05"},        {0, "##", ""},      {1234.5, "#", "1235"},
      {-0.004, "#.##", "."},    {1.5, "#.#0", "1.50"},  {-1.5, "0.##", "-1.5"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Format(c.value, c.pattern), c.text) << c.value << " " << c.pattern;
}

TEST(Format, ExponentPatternsShowAMantissaAndAnExponent) {
  struct Case {
    double value;
    const char* pattern;
    const char* text;
  };
  // The places before the point decide how the mantissa is scaled: 12 is "12.0E+00" with two and
  // ".12E+02" with none. Rounding may carry into the exponent, as 9.999 becomes "1.00E+01". "E-"
  // shows a sign for negative exponents only.
  const Case cases[] = {
      {12, "0.00E+00", "1.20E+01"},
      {12, "0.00e+00", "1.20e+01"},
      {12, "#.##E+##", "1.2E+1"},
      {12, "00.0E+00", "12.0E+00"},
      {12, ".00E+00", ".12E+02"},
      {-12, "0.00E+00", "-1.20E+01"},
      {0.5, "0.0e-0", "5.0e-1"},
      {500, "0.0E-0", "5.0E2"},
      {0.00012345, "0.00E+00", "1.23E-04"},
      {9.999, "0.00E+00", "1.00E+01"},
      {0, "0.00E+00", "0.00E+00"},
      {1.5e300, "0.0E+0", "1.5E+300"},
      {1.005, "0.00E+0", "1.01E+0"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Format(c.value, c.pattern), c.text) << c.value << " " << c.pattern;
    EXPECT_TRUE(is_number_pattern(c.pattern)) << c.pattern;
  }
  // The shown number reads back as the number.
  EXPECT_EQ(*Val(Format(12, "0.00E+00")), 12);
}

TEST(Format, OtherPatternsAndInfiniteValuesAreRefused) {
  // is_number_pattern and Format must agree, so each pattern refused by the one has to make the
  // other throw.
  for (const char* pattern : {"", ".", "0.0.0", "0,0", "x", "0.00E", "0.00E+", "0E0", "E+00", "0.0 ", "X0"}) {
    EXPECT_FALSE(is_number_pattern(pattern)) << pattern;
    EXPECT_THROW((void)Format(1, pattern), std::invalid_argument) << pattern;
  }
  // The pattern is valid here, so the refusal concerns the value and comes as runtime error 6, not
  // as std::invalid_argument.
  for (double value : {INFINITY, -INFINITY, NAN}) {
    try {
      (void)Format(value, "0.0");
      ADD_FAILURE();
    } catch (const FormsError& error) {
      EXPECT_EQ(error.number(), 6);
    }
  }
}

}  // namespace
