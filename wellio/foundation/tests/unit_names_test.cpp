/*
 * Checks how unit names are looked up by index, translated between LIS and DLIS texts, described
 * by factor and offset, and added while the program runs. Kind 1 selects the LIS names and kind 2
 * the DLIS ones. The fixture starts the library and captures the console, so a test can compare
 * both the returned status and the exact messages shown. Added units go into tables that later
 * calls in the same test read, so the order of the definitions matters.
 */
#include "wellio/foundation/unit_names.h"

#include <gtest/gtest.h>

#include <string>

#include "testsupport/heap_in_use.h"
#include "wellio/foundation/added_units.h"
#include "wellio/foundation/dimension_groups.h"
#include "wellio/foundation/memory_pool.h"
#include "wellio/foundation/tests/library_setup.h"
#include "wellio/foundation/unit_codes.h"
#include "wellio/foundation/unit_conversion.h"
#include "wellio/foundation/unit_tables.h"

namespace wellio {
namespace unit_names_test {

namespace codes = unit_codes;

// The capture is a member, so it exists before SetUp starts the library and lasts until the
// fixture is destroyed after the test body.
class UnitNames : public ::testing::Test {
 protected:
  void SetUp() override { test::start_foundation(); }
  test::ConsoleCapture console;
};

TEST_F(UnitNames, NamesOfIndexes) {
  struct Name {
    int32_t index;
    std::string_view name;
    int32_t status;
  };
  // The sign of the index picks the table: positive numbers are rows of the DLIS units, negative
  // ones are LIS mnemonics. Row 5 has a blank symbol, so its definition serves as its name. -566
  // and -567 are units beyond the static mnemonics and report kNonStandard, while 566 and -600 lie
  // past the last entry and give a blank name.
  const Name cases[] = {
      {-2, "\"", 0},
      {1, "", 0},
      {-1, "", 0},
      {5, "1E-6 m2/m2", 0},
      {-136, "FT", 0},
      {369, "%", 0},
      {565, "us", 0},
      {-566, "KPAG", codes::kNonStandard},
      {-567, "PSIG", codes::kNonStandard},
      {0, "", codes::kInvalidIndex},
      {566, "", codes::kInvalidIndex},
      {-600, "", codes::kInvalidIndex},
  };
  for (const Name& c : cases) {
    // The buffer starts with junk and the status with -1, so a call that leaves either of them
    // unwritten fails the comparison, also in the cases where a blank name is expected.
    TextBuffer<20> name("junk");
    int32_t status = -1;
    UNITOC(name.text_arg(), c.index, status);
    EXPECT_EQ(name.trimmed(), c.name) << c.index;
    EXPECT_EQ(status, c.status) << c.index;
  }
  // A name longer than the caller's buffer is cut: ten characters of 1E-6 m2/m2 become the first
  // four.
  TextBuffer<4> cut;
  int32_t status = -1;
  UNITOC(cut.text_arg(), 5, status);
  EXPECT_EQ(cut.view(), "1E-6");
  EXPECT_EQ(console.text(), "");
}

TEST_F(UnitNames, DlisEquivalentsOfLisUnits) {
  struct Equivalent {
    std::string_view lis;
    std::string_view dlis;
    int32_t status;
  };
  // The gauge units translate to psi and kPa, which lack the gauge offset, so kSpecialCase tells
  // the caller that the two units are not interchangeable. F is feet here, not a temperature, and
  // shares its equivalent with FT.
  const Equivalent cases[] = {
      {"PSIG", "psi", codes::kSpecialCase},
      {"KPAG", "kPa", codes::kSpecialCase},
      {"F", "ft", 0},
      {"PU", "pu", 0},
      {"----", "", 0},
      {"FT", "ft", 0},
      {"USTR", "1E-6 m2/m2", 0},
      {"", "", 0},
      {"\"", "in", 0},
  };
  for (const Equivalent& c : cases) {
    TextBuffer<20> result("junk");
    int32_t status = -1;
    UNGDLS(result.text_arg(), c.lis, status);
    EXPECT_EQ(result.trimmed(), c.dlis) << c.lis;
    EXPECT_EQ(status, c.status) << c.lis;
  }
  EXPECT_EQ(console.text(), "");
}

TEST_F(UnitNames, LisEquivalentsOfDlisUnits) {
  struct Equivalent {
    std::string_view dlis;
    std::string_view lis;
  };
  // The way back is not the exact inverse: both F and FT become ft, but ft becomes F, because F is
  // the mnemonic whose row carries the symbol ft.
  const Equivalent cases[] = {
      {"ft", "F"}, {"in", "IN"},           {"degF", "DEGF"}, {"bbl/(d.ft)", "B/DF"},
      {"", ""},    {"1E-6 m2/m2", "USTR"},
  };
  for (const Equivalent& c : cases) {
    TextBuffer<20> result("junk");
    int32_t status = -1;
    UNGLIS(result.text_arg(), c.dlis, status);
    EXPECT_EQ(result.trimmed(), c.lis) << c.dlis;
    EXPECT_EQ(status, 0) << c.dlis;
  }
  EXPECT_EQ(console.text(), "");
}

TEST_F(UnitNames, UnitsWithoutEquivalent) {
  TextBuffer<20> result("junk");
  int32_t status = -1;
  UNGLIS(result.text_arg(), "furlong", status);
  EXPECT_EQ(status, codes::kNotFound);
  EXPECT_EQ(result.trimmed(), "");
  // This text is unknown but can be evaluated, so the look-up adds it to dimension group m before
  // finding that no LIS mnemonic corresponds. The status is therefore kNoEquivalent and not
  // kNotFound.
  UNGLIS(result.text_arg(), "0.5 in", status);
  EXPECT_EQ(status, codes::kNoEquivalent);
  UNGDLS(result.text_arg(), "FEETX", status);
  EXPECT_EQ(status, codes::kNotFound);
  // An unknown DLIS text gives one message, from UNGLIS alone, whereas an unknown LIS text is
  // reported by UNCTOI first and then by UNGDLS.
  EXPECT_EQ(console.text(),
            " %UN-E-UNGLIS, UNIT NOT FOUND: furlong\n"
            " %UN-I-UNCTOI, DLIS UNIT 0.5 in IN DIMENSION GROUP m ADDED\n"
            " %UN-W-UNGLIS, NO LIS EQUIVALENT FOR UNIT 0.5 in\n"
            " %UN-E-UNCTOI, UNIT EXPRESSION FEETX IS UNKNOWN AND CANNOT BE INTERPRETED\n"
            " %UN-E-UNGDLS, UNIT NOT FOUND: FEETX\n");
}

TEST_F(UnitNames, DescriptionsOfUnits) {
  struct Description {
    std::string_view unit;
    int32_t kind;
    std::string_view standard;
    double factor;
    double offset;
    std::string_view group;
    int32_t status;
  };
  // A value x in a unit is (x - offset) * factor in the base unit: 32 DEGF is (32 + 459.67) * 5/9
  // = 273.15 K. The offsets of PSIG and KPAG are the single precision forms of -14.6959 and
  // -101.325, which the tolerance below tells apart from the double held for PSI-.
  const Description cases[] = {
      {"DEGF", 1, "5/9 degC +32", 0.555555555555556, -459.67, "K", 0},
      {"PSIG", 1, "psi", 6894.75729316836, -14.695899963378906, "kg/(m.s2)", codes::kSpecialCase},
      {"KPAG", 1, "kPa", 1000, -101.32499694824219, "kg/(m.s2)", codes::kSpecialCase},
      {"PSI-", 1, "psig", 6894.75729316836, -14.6959, "kg/(m.s2)", 0},
      {"USTR", 1, "1E-6 m2/m2", 1E-6, 0, "", 0},
      {"%", 2, "0.01", 0.01, 0, "", 0},
      {"Hz", 2, "1/s", 1, 0, "1/s", 0},
      {"0.5 in", 2, "0.5 in", 0.0127, 0, "m", codes::kNonStandard},
  };
  for (const Description& c : cases) {
    TextBuffer<20> standard("junk");
    TextBuffer<20> group("junk");
    double factor = 0;
    double offset = 0;
    int32_t status = -1;
    UNGUNI(c.unit, c.kind, standard.text_arg(), factor, offset, group.text_arg(), status);
    EXPECT_EQ(status, c.status) << c.unit;
    EXPECT_EQ(standard.trimmed(), c.standard) << c.unit;
    // The tolerance is relative because the factors run from 1E-6 to several thousand; a fixed one
    // would be too loose for the small factors or too tight for the large ones.
    EXPECT_NEAR(factor, c.factor, 1e-14 * c.factor) << c.unit;
    EXPECT_NEAR(offset, c.offset, 1e-12) << c.unit;
    EXPECT_EQ(group.trimmed(), c.group) << c.unit;
  }
}

TEST_F(UnitNames, AWrongKindIsSignalled) {
  TextBuffer<20> standard;
  TextBuffer<20> group;
  double factor = 0;
  double offset = 0;
  int32_t status = -1;
  // Kinds other than 1 and 2 are refused even when the unit itself is known.
  UNGUNI("ft", 3, standard.text_arg(), factor, offset, group.text_arg(), status);
  EXPECT_EQ(status, codes::kInvalidArgument);
  EXPECT_EQ(console.text(), " %MS-E-UNGUNI, INVALID TYPE ARGUMENT\n");
}

// The definition's own offset and factor both stay; the given offset adds.
TEST_F(UnitNames, ADefinitionWithAnOffsetKeepsItsFactor) {
  int32_t status = -1;
  // degC has factor 1 and offset -273.15 against kelvin. Doubling the unit halves the offset to
  // -136.575, and the given 10 brings it to -126.575.
  UNADLS("X2C", 2, "2 degC", 10, 0, status);
  EXPECT_EQ(status, codes::kUnitAdded);
  TextBuffer<20> standard;
  TextBuffer<20> group;
  double factor = 0;
  double offset = 0;
  UNGUNI("X2C", 2, standard.text_arg(), factor, offset, group.text_arg(), status);
  EXPECT_EQ(standard.trimmed(), "2 degC");
  EXPECT_EQ(factor, 2);
  EXPECT_NEAR(offset, -126.575, 1e-12);
  // 10 X2C is (10 + 126.575) * 2 kelvin.
  UNUCVT("K", "X2C", factor, offset, status);
  // UNUCVT has replaced factor and offset by those of the conversion to K, which apply as x *
  // factor + offset. Both sides come to 273.15.
  EXPECT_NEAR(10 * factor + offset, (10 + 126.575) * 2, 1e-9);
  EXPECT_EQ(console.text(), "");
}

TEST_F(UnitNames, DefiningAndRedefining) {
  int32_t status = -1;
  // A unit that is itself an addition may be redefined. It keeps its index -566, so an index
  // obtained earlier now leads to the new definition, with the factor of kPa and the given offset
  // -5.
  UNADDU("KPAG", 1, "kPa", -5, status);
  EXPECT_EQ(status, codes::kUnitReplaced);
  int32_t lookup = -1;
  EXPECT_EQ(UNCTOI("KPAG", 1, lookup), -566);
  UnitFacts facts;
  ASSERT_TRUE(unit_facts(-566, facts, lookup));
  EXPECT_EQ(facts.offset, -5);
  EXPECT_EQ(facts.factor, 1000);

  // A unit of the static tables cannot be redefined, in contrast to KPAG above.
  UNADDU("FT", 1, "m", 0, status);
  EXPECT_EQ(status, codes::kAlreadyExists);
  UNADLS("ft", 2, "0.3048 m", 0, 0, status);
  EXPECT_EQ(status, codes::kAlreadyExists);
  // The name foot is new, but its definition 12 in already belongs to a table row, so the unit
  // counts as existing and the message names the definition. The next call fails for another
  // reason: inch is not a known symbol.
  UNADLS("foot", 2, "12 in", 0, 0, status);
  EXPECT_EQ(status, codes::kAlreadyExists);
  UNADLS("foot", 2, "12 inch", 0, 0, status);
  EXPECT_EQ(status, codes::kUnknownExpression);
  // A LIS definition that does not evaluate is kept with definition mode 1,
  // its text standing for its dimension.
  UNADDU("FPF", 1, "furlongs/fortnight", 0, status);
  EXPECT_EQ(status, codes::kUnitAdded);
  // UNADDU reports under the name UNADLS as well, and the addition of FPF shows no message at all.
  EXPECT_EQ(console.text(),
            " %UN-I-UNADLS, UNIT KPAG REPLACED BY UNIT EXPRESSION kPa\n"
            " %UN-W-UNADLS, UNIT ALREADY EXISTS: FT\n"
            " %UN-W-UNADLS, UNIT ALREADY EXISTS: ft\n"
            " %UN-W-UNADLS, UNIT ALREADY EXISTS: 12 in\n"
            " %UN-E-UNADLS, UNIT EXPRESSION 12 inch IS UNKNOWN AND CANNOT BE INTERPRETED\n");
  TextBuffer<20> standard;
  TextBuffer<20> group;
  double factor = 0;
  double offset = 0;
  UNGUNI("FPF", 1, standard.text_arg(), factor, offset, group.text_arg(), status);
  EXPECT_EQ(status, codes::kNonStandard);
  EXPECT_EQ(group.trimmed(), "furlongs/fortnight");
}

// Units met in files join the tables for the process's life: each kind
// stops at its limit, and a unit past it stays unknown without a dimension
// group of its own, while the units already there keep working.
TEST_F(UnitNames, AddedUnitsStopAtTheirLimit) {
  int32_t status = -1;
  // The text names only itself and cannot be evaluated. With 1 as the last input argument it is
  // added all the same, whereas 12 inch with 0 there was refused.
  UNADLS("qx7", 2, "qx7", 0, 1, status);
  ASSERT_EQ(status, codes::kUnitAdded);
  // The rest filled straight into the table (a look-up per unit would make
  // filling it quadratic).
  for (int32_t n = added_unit_count(added_dlis_units()); n < kMostAddedUnits; ++n) {
    const std::string name = "qy" + std::to_string(n);
    ADDUNT(added_dlis_units(), name, name, 1.0, 0.0, 0, status);
    ASSERT_EQ(status, 0) << name;
  }
  // Taken once the table is full, so that a refused unit which still left a dimension group behind
  // would show up as a higher count.
  const int32_t groups = added_group_count();
  UNADLS("qxnew", 2, "qxnew", 0, 1, status);
  EXPECT_EQ(status, codes::kUnknownExpression);
  int32_t lookup = -1;
  EXPECT_EQ(UNCTOI("qxnew", 2, lookup), 0);
  EXPECT_EQ(lookup, codes::kUnknownExpression);
  // A new expression is not added either; known units still convert.
  EXPECT_EQ(UNCTOI("7 km/h", 2, lookup), 0);
  EXPECT_EQ(lookup, codes::kUnknownExpression);
  EXPECT_EQ(added_group_count(), groups);
  EXPECT_EQ(added_unit_count(added_dlis_units()), kMostAddedUnits);
  // An index above kUnitCount marks an added unit, so qx7 is still found in its own table and not
  // among the static rows.
  EXPECT_GT(UNCTOI("qx7", 2, lookup), kUnitCount);
  EXPECT_EQ(lookup, 0);
  EXPECT_EQ(UNCTOI("m", 2, lookup), UNCTOI("m", 2, status));
  // Defining an existing unit again needs no free place, so it succeeds in a full table.
  UNADLS("qx7", 2, "qx7", 0, 1, status);
  EXPECT_EQ(status, codes::kUnitReplaced);

  // The LIS kind has a limit of its own.
  for (int32_t n = added_unit_count(added_lis_units()); n < kMostAddedUnits; ++n) {
    ADDUNT(added_lis_units(), "Y" + std::to_string(n), " ", 1.0, 0.0, 0, status);
    ASSERT_EQ(status, 0) << n;
  }
  // The definition m can be evaluated, so here kUnknownExpression comes from the full table and
  // not from the text.
  UNADDU("YNEW", 1, "m", 0, status);
  EXPECT_EQ(status, codes::kUnknownExpression);
}

// A reader registers every unit text it does not know, file after file: a
// UNITS of NUL bytes (stored as the blank text) is found the second time,
// not added again, so a thousand readings leave the table, the pool and the
// heap as the tenth did.
TEST_F(UnitNames, AUnitOfNulBytesIsAddedOnce) {
  // The length is given explicitly because a literal of NUL bytes converted to a string would end
  // at the first one.
  const std::string nul_units(4, '\0');
  struct Measure {
    int32_t units, free_words;
    int64_t heap;
  };
  // Takes the three figures together, so that growth in the unit table, in the pool or in the heap
  // outside the pool can be told apart.
  auto measure = [] {
    int32_t blocks = 0, free_words = 0, largest = 0, status = 0;
    LMMSTS(blocks, free_words, largest, status);
    return Measure{added_unit_count(added_dlis_units()), free_words, testsupport::heap_in_use()};
  };
  // Nothing is shown: the captured console's text is heap too.
  int32_t shown = -1;
  WRTLOG(-1, 6, shown);
  Measure tenth{};
  for (int reading = 1; reading <= 1000; ++reading) {
    int32_t status = -1;
    UNADLS(nul_units, 2, nul_units, 0.0, 1, status);
    // The tenth reading is the baseline, which leaves out whatever the first readings allocate
    // once and keep.
    if (reading == 10) tenth = measure();
  }
  const Measure last = measure();
  EXPECT_EQ(last.units, tenth.units);
  // The unit may take one place at most, which also requires that no other DLIS unit was added
  // before.
  EXPECT_LE(tenth.units, 1);
  EXPECT_EQ(last.free_words, tenth.free_words);
  EXPECT_EQ(last.heap, tenth.heap);
}

}  // namespace unit_names_test
}  // namespace wellio
