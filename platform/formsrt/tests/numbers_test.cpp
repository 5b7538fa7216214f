#include "platform/formsrt/numbers.h"

#include <cmath>

#include <gtest/gtest.h>

namespace {

using platform::formsrt::round_to_int16;
using platform::formsrt::Val;

TEST(Val, ReadsTheLeadingNumberSkippingBlanksAndTabsInside) {
  struct Case {
    const char* text;
    double value;
  };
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

}  // namespace
