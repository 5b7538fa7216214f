#include "wellio/foundation/unit_conversion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "wellio/foundation/dispatch_table.h"
#include "wellio/foundation/tests/library_setup.h"
#include "wellio/foundation/unit_codes.h"
#include "wellio/foundation/unit_names.h"
#include "wellio/foundation/unit_tables.h"

namespace wellio {
namespace {

class UnitConversion : public ::testing::Test {
 protected:
  void SetUp() override { test::start_foundation(); }
  test::ConsoleCapture console;
};

struct Conversion {
  std::string_view target;
  std::string_view source;
  double factor;
  double offset;
};

TEST_F(UnitConversion, FactorsAndOffsetsBetweenTexts) {
  const Conversion cases[] = {
      {"ft", "m", 3.28083989501312, 0},
      {"m", "ft", 0.3048, 0},
      {"degF", "degC", 1.8, 32},
      {"K", "degF", 0.555555555555556, 459.67 * 5 / 9},
      {"degC", "K", 1, -273.15},
      {"in", "\"", 1, 0},
      {"\"", "psi", 1, 0},
      {"\"", "no such unit", 1, 0},
      {"DEGF", "degC", 1.8, 32},  // found as LIS after failing as DLIS
      {"FT", "IN", 1.0 / 12, 0},
      {"kPa", "KPAG", 1, 101.32499694824219},
      {"%", "0.5 %", 0.5, 0},  // NODIM is a group like any other
      {"bbl/(d.ft)", "B/DF", 1, 0},
      {"1E-6 m2/m2", "ppm", 1, 0},
  };
  for (const Conversion& c : cases) {
    double factor = 0;
    double offset = 0;
    int32_t status = -1;
    UNUCVT(c.target, c.source, factor, offset, status);
    EXPECT_EQ(status, 0) << c.target << " <- " << c.source;
    EXPECT_NEAR(factor, c.factor, 1e-14 * std::abs(c.factor)) << c.target << " <- " << c.source;
    EXPECT_NEAR(offset, c.offset, 1e-9) << c.target << " <- " << c.source;
  }
}

TEST_F(UnitConversion, ReciprocalUnits) {
  double factor = 0;
  double offset = -1;
  int32_t status = -1;
  UNUCVT("Hz", "s", factor, offset, status);
  EXPECT_EQ(status, unit_codes::kReciprocal);
  EXPECT_EQ(factor, 1);
  EXPECT_EQ(offset, 0);
  EXPECT_EQ(1 / (2 * factor), 0.5);  // 2 seconds are 0.5 Hz
  UNUCVT("kHz", "ms", factor, offset, status);
  EXPECT_EQ(status, unit_codes::kReciprocal);
  EXPECT_DOUBLE_EQ(factor, 1000 * 0.001);
  EXPECT_EQ(console.text(), "");  // stored, not signalled
}

TEST_F(UnitConversion, DifferentGroupsAreSignalledAndConvertNothing) {
  double factor = 0;
  double offset = 0;
  int32_t status = -1;
  UNUCVT("m", "s", factor, offset, status);
  EXPECT_EQ(status, unit_codes::kDifferentGroups);
  EXPECT_EQ(factor, 1);
  EXPECT_EQ(offset, 0);
  UNUCVT("FT", "1E-6 m2/m2", factor, offset, status);
  EXPECT_EQ(console.text(),
            " %UN-E-UNICVT, DLIS UNIT m AND DLIS UNIT s ARE IN DIFFERENT DIMENSION GROUPS\n"
            " %UN-E-UNICVT, LIS UNIT FT AND DLIS UNIT 1E-6 m2/m2 ARE IN DIFFERENT DIMENSION\n"
            " -UN-E-UNICVT, GROUPS\n");
}

TEST_F(UnitConversion, AnUnknownTextIsSignalledUnderUnucvt) {
  double factor = 0;
  double offset = 0;
  int32_t status = -1;
  UNUCVT("m", "furlong", factor, offset, status);
  EXPECT_EQ(status, unit_codes::kUnknownExpression);
  EXPECT_EQ(factor, 1);
  // Refused as a LIS unit (more than four characters), then by UNUCVT.
  EXPECT_EQ(console.text(),
            " %UN-E-UNCTOI, UNIT EXPRESSION furlong IS UNKNOWN AND CANNOT BE INTERPRETED\n"
            " %UN-E-UNUCVT, UNIT EXPRESSION furlong IS UNKNOWN AND CANNOT BE INTERPRETED\n");
}

TEST_F(UnitConversion, IndexesThatNameNoUnit) {
  double factor = 0;
  double offset = 0;
  int32_t status = -1;
  for (int32_t bad : {0, kUnitCount + 1, -(kUnitCount + 3), 2147483647, -2147483647 - 1}) {
    UNICVT(1, bad, factor, offset, status);
    EXPECT_EQ(status, unit_codes::kInvalidIndex) << bad;
    EXPECT_EQ(factor, 1);
    EXPECT_EQ(offset, 0);
    UNICVT(bad, 1, factor, offset, status);
    EXPECT_EQ(status, unit_codes::kInvalidIndex) << bad;
  }
  EXPECT_EQ(console.text(), "");
}

int32_t row_of_symbol(std::string_view symbol) {
  for (int32_t r = 1; r <= kUnitCount; ++r) {
    if (unit_row(r).symbol == symbol) return r;
  }
  return 0;
}

TEST_F(UnitConversion, TextsToIndexes) {
  struct Lookup {
    std::string_view text;
    int32_t kind;
    int32_t index;
  };
  const Lookup cases[] = {
      {"", 2, 1},        {"   ", 1, -1},    {"FT", 1, -136},
      {"  FT", 1, -136}, {"FT  ", 0, -136}, {"ft", 2, row_of_symbol("ft")},
      {"0.01", 2, 369},  {"KPAG", 1, -566}, {"PSIG", 1, -567},
      {"PSIG", 0, -567}, {"us", 0, 565},
  };
  for (const Lookup& l : cases) {
    int32_t status = -1;
    EXPECT_EQ(UNCTOI(l.text, l.kind, status), l.index) << l.text << " " << l.kind;
    EXPECT_EQ(status, 0) << l.text;
  }
  int32_t status = -1;
  EXPECT_EQ(UNCTOI("FT", 2, status), 0);  // LIS mnemonics are no DLIS symbols
  EXPECT_EQ(status, unit_codes::kUnknownExpression);
  EXPECT_EQ(UNCTOI("ft", 3, status), 0);
  EXPECT_EQ(status, unit_codes::kUnknownExpression);
  EXPECT_EQ(console.text(), "");
}

TEST_F(UnitConversion, AnEvaluableTextIsAddedOnce) {
  int32_t status = -1;
  EXPECT_EQ(UNCTOI("0.5 in", 2, status), 566);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(UNCTOI("0.5 in", 2, status), 566);
  EXPECT_EQ(UNCTOI("0.02", 2, status), 567);
  EXPECT_EQ(console.text(),
            " %UN-I-UNCTOI, DLIS UNIT 0.5 in IN DIMENSION GROUP m ADDED\n"
            " %UN-I-UNCTOI, DLIS UNIT 0.02 IN DIMENSION GROUP NODIM ADDED\n");
  double factor = 0;
  double offset = 0;
  UNICVT(-136, 566, factor, offset, status);
  EXPECT_EQ(status, 0);
  EXPECT_DOUBLE_EQ(factor, 0.0127 / 0.3048);
}

// Expressions without dimension, pure numbers and units that cancel, are
// dimensionless: they convert into and from the table's dimensionless
// units and into one another.
TEST_F(UnitConversion, ExpressionsWithoutDimensionAreDimensionless) {
  struct Case {
    const char* target;
    const char* source;
    double factor;
  };
  const Case cases[] = {{"%", "0.02", 2.0},         {"%", "m/m", 100.0},
                        {"ppm", "ft/ft", 1e6},      {"m/m", "ft/ft", 1.0},
                        {"m/m", "%", 0.01},         {"%", "1E-6 bbl/ft3", 5.6145836537079918e-4},
                        {"ppk", "0.001 gal/gal", 1.0}, {"m3/m3", "kg/kg", 1.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.target) + " <- " + c.source);
    double factor = 0;
    double offset = -1;
    int32_t status = -1;
    UNUCVT(c.target, c.source, factor, offset, status);
    EXPECT_EQ(status, 0);
    EXPECT_NEAR(factor, c.factor, 1e-9 * c.factor);
    EXPECT_EQ(offset, 0.0);
  }
  // Still a group apart from every dimension: metres are not "m/m".
  double factor = 0;
  double offset = 0;
  int32_t status = -1;
  UNUCVT("m", "m/m", factor, offset, status);
  EXPECT_EQ(status, unit_codes::kDifferentGroups);
}

TEST_F(UnitConversion, UnknownLisUnits) {
  int32_t status = -1;
  // Too long: asked, then signalled.
  EXPECT_EQ(UNCTOI("FEETX", 1, status), 0);
  EXPECT_EQ(status, unit_codes::kUnknownExpression);
  EXPECT_EQ(console.text(),
            " %UN-E-UNCTOI, UNIT EXPRESSION FEETX IS UNKNOWN AND CANNOT BE INTERPRETED\n");
  // Four characters: asked after the tables, then evaluated; the failure is
  // only stored.
  EXPECT_EQ(UNCTOI("FEET", 1, status), 0);
  EXPECT_EQ(status, unit_codes::kUnknownExpression);
  EXPECT_EQ(UNCTOI("F T", 1, status), 0);
  EXPECT_EQ(status, unit_codes::kUnknownExpression);
  // A LIS text that evaluates is added with its key as name.
  EXPECT_EQ(UNCTOI("m2", 1, status), -568);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(UNCTOI("m2  ", 1, status), -568);
  EXPECT_EQ(console.text(),
            " %UN-E-UNCTOI, UNIT EXPRESSION FEETX IS UNKNOWN AND CANNOT BE INTERPRETED\n"
            " %UN-E-UNCTOI, UNIT EXPRESSION F T IS UNKNOWN AND CANNOT BE INTERPRETED\n"
            " %UN-I-UNCTOI, LIS UNIT m2 IN DIMENSION GROUP m2 ADDED\n");
}

// A handler that defines the asked unit and answers 0.
int32_t defines_feet(const PackedArgs&, int32_t&, std::string_view, std::string_view,
                     const ArgWords&) {
  int32_t status = 0;
  UNADDU("FEET", 1, "ft", 0, status);
  return 0;
}

TEST_F(UnitConversion, AHandlerMayDefineAnAskedLisUnit) {
  int32_t status = -1;
  ADDHDL(GETEDT(), unit_codes::kUnknownLisUnit, defines_feet, 0, status);
  ASSERT_EQ(status, 0);
  EXPECT_EQ(UNCTOI("FEET", 1, status), -568);
  EXPECT_EQ(status, 0);
  double factor = 0;
  double offset = 0;
  UNUCVT("m", "FEET", factor, offset, status);
  EXPECT_EQ(status, 0);
  EXPECT_DOUBLE_EQ(factor, 0.3048);
}

// A unit asked of values held in LIS units is a LIS unit first, by its
// mnemonic or an added LIS unit's name: "F" is feet there, farad elsewhere.
TEST_F(UnitConversion, UnitsAskedOfLisUnitsAreLisUnitsFirst) {
  int32_t status = -1;
  const int32_t lis_feet = UNCTOI("F", 1, status);
  const int32_t metres = UNCTOI("m", 2, status);
  const int32_t psig = UNCTOI("PSIG", 1, status);
  ASSERT_LT(psig, -kUnitCount) << "an added LIS unit";
  struct Case {
    const char* text;
    int32_t held;
    int32_t kind;  // of the look-up that gives the expected index
  };
  const Case cases[] = {
      {"F", lis_feet, 1},   {" F  ", lis_feet, 1}, {"S", lis_feet, 1},   {"MN", lis_feet, 1},
      {"PSIG", lis_feet, 1}, {"F", metres, 2},     {"F", 0, 2},          {"S", metres, 2},
      {"m", lis_feet, 2},   {"ft", lis_feet, 2},   {"us/ft", lis_feet, 2},
      // The definition "psi" of the added gauge unit is no LIS name.
      {"psi", psig, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " held " + std::to_string(c.held));
    int32_t looked = -1;
    const int32_t expected = UNCTOI(c.text, c.kind, looked);
    ASSERT_NE(expected, 0);
    EXPECT_EQ(asked_unit_index(c.text, c.held, 0, status), expected);
    EXPECT_EQ(status, 0);
  }
  // A text neither kind knows is UNCTOI's failure, and nothing is added.
  EXPECT_EQ(asked_unit_index("QQQ", lis_feet, 0, status), 0);
  EXPECT_EQ(status, unit_codes::kUnknownExpression);
  EXPECT_EQ(console.text(), "");
}

// Unit texts converted from LIS units: the source is a LIS unit first, the
// target is looked up as always.
TEST_F(UnitConversion, TextsConvertedFromLisUnitsTakeTheSourceAsLis) {
  struct Case {
    const char* target;
    const char* source;
    double factor;
  };
  const Case cases[] = {
      {"m", "F", 0.3048},  {"ft", "F", 1.0},    {"s", "MS", 0.001},
      {"ms", "S", 1000.0}, {"m", "ft", 0.3048}, {"m", "FT", 0.3048},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.target) + " from " + c.source);
    double factor = 0;
    double offset = -1;
    int32_t status = -1;
    UNLCVT(c.target, c.source, factor, offset, status);
    EXPECT_EQ(status, 0);
    EXPECT_NEAR(factor, c.factor, 1e-12 * c.factor);
    EXPECT_EQ(offset, 0.0);
  }
  // Read as DLIS, "F" is farad: no length.
  double factor = 0;
  double offset = 0;
  int32_t status = 0;
  UNUCVT("m", "F", factor, offset, status);
  EXPECT_NE(status, 0);
}
}  // namespace
}  // namespace wellio
