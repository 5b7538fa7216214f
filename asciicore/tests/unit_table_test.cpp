/*
 * Checks the unit table and the functions that search it and convert by it. The rows are tested
 * for structure, then a sample of scales and offsets against literal numbers, then every row's
 * conversion against wellio's UNUCVT. The remaining tests cover naming, family matching and
 * conversion by position. Several cases give bare positions (435 for M, 456 for F, 125 for DEGC,
 * 128 for DEGF), so a row inserted before them breaks these tests even if the row itself is right.
 */
#include "asciicore/unit_table.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>

#include "wellio/foundation/tests/library_setup.h"
#include "wellio/foundation/unit_conversion.h"

namespace {

using asciicore::ConvertByTablePosition;
using asciicore::kUnitRowCount;
using asciicore::unit_rows;
using asciicore::UnitRow;

TEST(UnitTable, HoldsItsRowsInContiguousFamilies) {
  ASSERT_EQ(unit_rows().size(), static_cast<size_t>(kUnitRowCount));
  std::set<std::string> symbols;
  std::map<std::string, const UnitRow*> first_of_name;
  int families = 0;
  int empty_symbols = 0;
  for (int32_t position = 0; position < kUnitRowCount; ++position) {
    const UnitRow& row = unit_rows()[position];
    SCOPED_TRACE(position);
    // A family's first row holds its own position, so counting such rows counts the families.
    if (row.family == position) {
      ++families;
    } else {
      // A family continues the row before.
      ASSERT_GT(position, 0);
      // Matching the row before is enough to prove contiguity: a family taken up again after
      // another one would differ from its neighbour here.
      EXPECT_EQ(row.family, unit_rows()[position - 1].family);
    }
    EXPECT_TRUE(symbols.insert(std::string(row.symbol)).second) << row.symbol;
    if (row.symbol.empty()) ++empty_symbols;
    EXPECT_FALSE(row.las_name.empty());
    for (char c : row.las_name) EXPECT_FALSE(c >= 'a' && c <= 'z') << row.las_name;
    // The target row's scale is a divisor in ConvertByTablePosition, so zero would give
    // infinities.
    EXPECT_GT(row.scale, 0);
    // Rows that share a LAS name lie in one family and convert alike.
    auto [first, added] = first_of_name.emplace(row.las_name, &row);
    // When the name is already there, emplace keeps the earlier row. Lookups by LAS name reach
    // only that first row, so later rows of the name must convert just as it does.
    if (!added) {
      EXPECT_EQ(row.family, first->second->family) << row.las_name;
      EXPECT_EQ(row.scale, first->second->scale) << row.las_name;
      EXPECT_EQ(row.offset, first->second->offset) << row.las_name;
    }
  }
  EXPECT_EQ(families, asciicore::kUnitFamilyCount);
  EXPECT_EQ(empty_symbols, 1);
}

TEST(UnitTable, GivesScalesInTheBaseUnitToSevenDigits) {
  struct Case {
    const char* symbol;
    double scale;
    double offset;
  };
  const Case cases[] = {
      {"m", 1.0, 0},
      {"ft", 0.3048, 0},
      {"in", 0.0254, 0},
      {"0.1 in", 0.00254, 0},
      {"ms", 0.001, 0},
      {"min", 60.0, 0},
      {"degF", 0.5555556, -459.67},
      {"%", 0.01, 0},
      {"psi", 6894.757, 0},
      {"g/cm3", 1000.0, 0},
      {"", 1.0, 0},
      {"degC", 1.0, -273.15},
      {"K -273.15", 1.0, -273.15},
      {"Cel", 1.0, -273.15},
      {"5/9 degC +32", 0.5555556, -459.67},
      {"psig", 6894.757, -14.6959},
      {"kPag", 1000.0, -101.325},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.symbol);
    const UnitRow* found = nullptr;
    for (const UnitRow& row : unit_rows()) {
      if (row.symbol == c.symbol) found = &row;
    }
    ASSERT_NE(found, nullptr);
    // Compared exactly: the table must hold the very literals above, not fuller values such as
    // 5/9.
    EXPECT_EQ(found->scale, c.scale);
    EXPECT_EQ(found->offset, c.offset);
  }
  int with_offset = 0;
  // The comparison adds 1 for each row with an offset, so an eighth such row must be added to the
  // cases too.
  for (const UnitRow& row : unit_rows()) with_offset += row.offset != 0;
  EXPECT_EQ(with_offset, 7);  // the seven rows above
}

// What the access library is asked for a row whose symbol it files
// elsewhere: the same unit written so that it reads it into the row's
// family. The empty symbol is its LIS mnemonic; the angles are written by
// their definitions.
std::string text_for_access_library(std::string_view symbol) {
  // The transparent comparison lets find take the string_view without building a string.
  static const std::map<std::string, std::string, std::less<>> kSameUnit = {
      {"", "----"},
      {"secarc", "1/3600 deg"},
      {"minarc", "1/60 deg"},
  };
  const auto found = kSameUnit.find(symbol);
  return found == kSameUnit.end() ? std::string(symbol) : found->second;
}

// Every row converts into its family's first row as wellio's UNUCVT
// converts the two symbols, to the seven digits of the scales.
TEST(UnitTable, ConvertsEveryRowAsTheAccessLibraryDoes) {
  wellio::test::start_foundation();
  wellio::test::ConsoleCapture console;  // the library notes each unit it adds
  for (int32_t position = 0; position < kUnitRowCount; ++position) {
    const UnitRow& row = unit_rows()[position];
    const UnitRow& first = unit_rows()[row.family];
    SCOPED_TRACE(std::to_string(position) + " " + std::string(row.symbol));
    double factor = 0;
    double offset = 0;
    int32_t status = -1;
    // The wanted unit goes first and the given one second: factor and offset turn a reading in
    // this row's unit into one in the first row's.
    wellio::UNUCVT(text_for_access_library(first.symbol), text_for_access_library(row.symbol),
                   factor, offset, status);
    ASSERT_EQ(status, 0);
    // With a single reading, a wrong factor and a wrong offset could cancel out; two readings tell
    // them apart.
    for (double value : {1.0, 250.0}) {
      const double expected = value * factor + offset;
      // The tolerance follows the size of the two terms, not of their sum, which may come close to
      // zero when they have opposite signs. The 1e-12 covers very small factors.
      EXPECT_NEAR(ConvertByTablePosition(position, row.family, value), expected,
                  1e-6 * (std::abs(value * factor) + std::abs(offset)) + 1e-12)
          << "factor " << factor << " offset " << offset;
    }
  }
}

TEST(LasUnitName, NamesSymbolsAndUpperCasesTheRest) {
  struct Case {
    const char* symbol;
    const char* las_name;
  };
  // Symbols and LAS names are separate sets: the symbol "F" is named FARA, while the LAS name F
  // belongs to "ft". Any difference in case or a trailing blank makes a symbol unknown, so it is
  // only upper-cased, and the non-ASCII bytes stay.
  const Case cases[] = {
      {"ohm.m", "OHMM"},          {"ft", "F"},      {"F", "FARA"},        {"0.1 in", ".1IN"},
      {"ms/ft", "MSF"},           {"degC", "DEGC"}, {"1/60 deg", "MARC"}, {"GS", "GS"},
      {"Ohm.m", "OHM.M"},         {"FT", "FT"},     {"ft ", "FT "},       {"", ""},
      {"\xe9t\xe9", "\xe9T\xe9"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.symbol);
    EXPECT_EQ(asciicore::LasUnitName(c.symbol), c.las_name);
  }
}

TEST(SameUnitFamily, FindsTheFirstRowsOfTwoLasNamesInOneFamily) {
  struct Case {
    const char* a;
    const char* b;
    bool same;
    int32_t position_a, position_b;
  };
  const Case cases[] = {
      {"", "", true, 0, 0},       {"F", "M", true, 456, 435},   {"DEGC", "DEGF", true, 125, 128},
      {"F", "F", true, 456, 456}, {"F", "", false, 0, 0},       {"", "M", false, 0, 0},
      {"F", "MS", false, 0, 0},   {"F", "NOSUCH", false, 0, 0}, {"f", "M", false, 0, 0},
      {"FARA", "F", false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.a) + "/" + c.b);
    // Both start at -1, so the cases that expect 0 prove that a false answer writes the positions.
    int32_t a = -1;
    int32_t b = -1;
    EXPECT_EQ(asciicore::SameUnitFamily(c.a, c.b, a, b), c.same);
    EXPECT_EQ(a, c.position_a);
    EXPECT_EQ(b, c.position_b);
  }
}

// The first check works out as 373.15 / 0.5555556 - 459.67, about 211.99995 and not 212. Since it
// compares exactly, regrouping the arithmetic in the function could fail it in the last bits.
TEST(ConvertByTablePosition, ConvertsThroughTheBaseUnitInItsOrderOfOperations) {
  // degC (125) to degF (128).
  EXPECT_EQ(ConvertByTablePosition(125, 128, 100.0), (100.0 + 273.15) * 1.0 / 0.5555556 - 459.67);
  EXPECT_EQ(ConvertByTablePosition(456, 435, 2.0), 2.0 * 0.3048);
  struct Case {
    int32_t from, to;
  };
  // Equal positions, one below the table, and kUnitRowCount, the first position past its end, on
  // either side.
  const Case unchanged[] = {{456, 456}, {-1, 435}, {456, kUnitRowCount}, {kUnitRowCount, 0}};
  for (const Case& c : unchanged) EXPECT_EQ(ConvertByTablePosition(c.from, c.to, 7.5), 7.5);
  EXPECT_EQ(ConvertByTablePosition(456, 435, -999.25), -999.25);
  // Only the exact absent value passes through; a reading close to it is converted like any other.
  EXPECT_EQ(ConvertByTablePosition(125, 128, -999.225), (-999.225 + 273.15) / 0.5555556 - 459.67);
}

}  // namespace
