/*
 * Calls the units class through its COM interface, on an object the fixture makes anew for each
 * test. Units are given as LAS names in exact case, not as DLIS symbols, so F is known and ft is
 * not. An unknown or unrelated unit is no error: the call still returns S_OK, and only a null
 * result pointer gives E_POINTER.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "asciicore/asciicore.h"
#include "platform/com/class_table.h"
#include "platform/com/com_ptr.h"

namespace {

using asciicore::IasciioutUnits;
using platform::ComPtr;

class UnitsClass : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure in SetUp makes gtest skip the test body, so no test runs with a null units_.
    ASSERT_EQ(platform::create_instance(asciicore::DllGetClassObject,
                                        asciicore::CLSID_asciioutUnits, units_),
              platform::S_OK);
  }
  double convert(double value, const std::string& from, const std::string& to) {
    double result = 0;
    EXPECT_EQ(units_->UnitConvert(value, from, to, &result), platform::S_OK);
    return result;
  }
  ComPtr<IasciioutUnits> units_;
};

TEST_F(UnitsClass, ConvertsWithinAFamilyAndPassesEverythingElse) {
  struct Case {
    double value;
    const char* from;
    const char* to;
    double result;
    double within;
  };
  // PSI- to PSI shows the offset at work: (0 + 14.6959) * 6894.757 / 6894.757 = 14.6959. A
  // tolerance of 0 marks values that must come back unchanged.
  const Case cases[] = {
      // 212 as far as the scale 0.5555556 carries it.
      {100, "DEGC", "DEGF", 212, 1e-4},
      {212, "DEGF", "DEGC", 100, 1e-4},
      {1, "F", "M", 0.3048, 1e-15},
      {1, "M", "F", 1 / 0.3048, 1e-12},
      {0, "PSI-", "PSI", 14.6959, 1e-10},  // gauge zero is one atmosphere
      {1, "F", "MS", 1, 0},                // length and time
      {1, "F", "f", 1, 0},                 // LAS names keep their case
      {1, "NOSUCH", "M", 1, 0},
      {-999.25, "F", "M", -999.25, 0},
      {5, "", "", 5, 0},
      {5, "F", "", 5, 0},
      {5, "", "F", 5, 0},
      {5, "F", "F", 5, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.from) + " to " + c.to);
    EXPECT_NEAR(convert(c.value, c.from, c.to), c.result, c.within);
  }
}

TEST_F(UnitsClass, ChecksLasNamesInTheirExactCase) {
  struct Case {
    const char* unit;
    bool known;
  };
  const Case cases[] = {{"F", true},    {"ft", false},   {"", false},    {"----", true},
                        {"OHMM", true}, {"ohmm", false}, {".1IN", true}, {"M ", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.unit);
    // Starts as the wrong answer, so a call that writes nothing fails.
    bool result = !c.known;
    EXPECT_EQ(units_->CheckUnits(c.unit, &result), platform::S_OK);
    EXPECT_EQ(result, c.known);
  }
}

TEST_F(UnitsClass, ListsAFamilysLasNamesEachOnce) {
  int16_t count = -1;
  std::vector<std::string> names;
  ASSERT_EQ(units_->UnitFamily(&count, "F", &names), platform::S_OK);
  // The names come in table order from the family's first row, whichever member was asked for. M
  // is at position 435 and F at 456, the 22nd row, yet F is the 12th name, because rows sharing a
  // name are listed once.
  const std::vector<std::string> length = {"M",    "KM",   "MEGM", "DM",   "CM",   "MM",   "UM",
                                           "NM",   "PM",   "FM",   "IN",   "F",    "MILE", ".1IN",
                                           "I/32", "GAUG", ".5MM", "M3M2", "MF3A", "GHF2", "BB/A"};
  EXPECT_EQ(count, 21);
  EXPECT_EQ(names, length);

  // The same array is passed again: the new list must replace the old one, not be appended to it.
  ASSERT_EQ(units_->UnitFamily(&count, "----", &names), platform::S_OK);
  const std::vector<std::string> dimensionless = {"%",    "PPK",  "PPDK", "PPM", "PU",   "----",
                                                  "USTR", "UBCF", "MFAF", "V/V", "BSTB", "GKGL",
                                                  "L/M3", "B/F3", "F3/B", "CFCF"};
  EXPECT_EQ(count, 16);
  EXPECT_EQ(names, dimensionless);

  ASSERT_EQ(units_->UnitFamily(&count, "OHMM", &names), platform::S_OK);
  EXPECT_EQ(count, 1);
  EXPECT_EQ(names, std::vector<std::string>{"OHMM"});
}

TEST_F(UnitsClass, AnEmptyOrUnknownUnitHasNoFamilyAndLeavesTheArray) {
  for (const char* unit : {"", "ft", "NOSUCH"}) {
    SCOPED_TRACE(unit);
    // Both start with recognisable contents: the count must be overwritten with 0, the array must
    // not be touched.
    int16_t count = 9;
    std::vector<std::string> names = {"kept"};
    ASSERT_EQ(units_->UnitFamily(&count, unit, &names), platform::S_OK);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(names, std::vector<std::string>{"kept"});
  }
}

TEST_F(UnitsClass, NullPointersAreRefused) {
  int16_t count = 0;
  std::vector<std::string> names;
  EXPECT_EQ(units_->CheckUnits("F", nullptr), platform::E_POINTER);
  EXPECT_EQ(units_->UnitFamily(nullptr, "F", &names), platform::E_POINTER);
  EXPECT_EQ(units_->UnitFamily(&count, "F", nullptr), platform::E_POINTER);
  EXPECT_EQ(units_->UnitConvert(1, "F", "M", nullptr), platform::E_POINTER);
  // The call with the null count did get this array and must have refused before filling it.
  EXPECT_TRUE(names.empty());
}

}  // namespace
