/*
 * Checks that the static unit tables agree with themselves and with the expression parser. The
 * symbol, mnemonic and group name columns must ascend because SRCHTB finds entries by halving, and
 * the links between mnemonics, rows and reciprocal groups must lead back to where they started.
 * Numbers count from 1, and 0 stands for no entry. The expected entries are located by plain
 * scans, so a fault in the ordering cannot hide itself in the helpers.
 */
#include "wellio/foundation/unit_tables.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "wellio/foundation/memory_pool.h"
#include "wellio/foundation/padded_text.h"
#include "wellio/foundation/unit_codes.h"
#include "wellio/foundation/unit_expression.h"

namespace wellio {
namespace {

// Compares exactly, without the padding rules of the library's searches, so the blank mnemonic has
// to be given as the single blank stored in the table.
int32_t mnemonic_number(std::string_view mnemonic) {
  for (int32_t m = 1; m <= kUnitCount; ++m) {
    if (mnemonic_row(m).mnemonic == mnemonic) return m;
  }
  return 0;
}

// Returns 0 for an unknown name, which matches no valid group number and so fails the comparisons
// made with it.
int32_t group_number(std::string_view name) {
  for (int32_t g = 1; g <= kStaticGroupCount; ++g) {
    if (static_group(g).name == name) return g;
  }
  return 0;
}

TEST(UnitTables, SymbolsAndMnemonicsAscendSoTheyCanBeHalved) {
  for (int32_t r = 1; r < kUnitCount; ++r) {
    // Symbols may repeat because rows up to 368 have none and compare equal; mnemonics must
    // differ, hence the strict comparison on the next line.
    EXPECT_LE(compare_padded(unit_row(r).symbol, unit_row(r + 1).symbol), 0) << r;
    EXPECT_LT(compare_padded(mnemonic_row(r).mnemonic, mnemonic_row(r + 1).mnemonic), 0) << r;
  }
  // Rows 368 and 369 are the border between the rows without a symbol and those with one.
  EXPECT_TRUE(unit_row(368).symbol.empty());
  EXPECT_EQ(unit_row(369).symbol, "%");
  EXPECT_EQ(unit_row(565).symbol, "us");
  EXPECT_EQ(mnemonic_row(1).mnemonic, " ");
  EXPECT_EQ(mnemonic_row(2).mnemonic, "\"");
  // Starts at the second group, so the first one is not held to the order here. That it can still
  // be found by halving is tested separately.
  for (int32_t g = 2; g < kStaticGroupCount; ++g) {
    EXPECT_LT(compare_padded(static_group(g).name, static_group(g + 1).name), 0) << g;
  }
}

TEST(UnitTables, MnemonicsAndRowsCorrespondOneToOne) {
  std::set<int32_t> rows;
  for (int32_t m = 1; m <= kUnitCount; ++m) {
    const int32_t r = mnemonic_row(m).row;
    // These two stop the test, since r is used as an index right after.
    ASSERT_GE(r, 1);
    ASSERT_LE(r, kUnitCount);
    EXPECT_EQ(unit_row(r).mnemonic, m);
    rows.insert(r);
  }
  // As many distinct rows as mnemonics means that no row is shared and none is left out.
  EXPECT_EQ(rows.size(), static_cast<std::size_t>(kUnitCount));
  // Rows 1 to 368 by group.
  for (int32_t r = 1; r < 368; ++r) EXPECT_LE(unit_row(r).group, unit_row(r + 1).group) << r;
}

// Every row holds what the parser computes from its definition, except the
// gauge pressures and hp/in2; a dimensionless result is NODIM.
TEST(UnitTables, EveryRowIsWhatItsDefinitionEvaluatesTo) {
  for (int32_t r = 1; r <= kUnitCount; ++r) {
    const unit_data::UnitRowData& row = unit_row(r);
    // A row without a definition has nothing to evaluate.
    if (row.definition.empty() || row.definition == "psig" || row.definition == "kPag") continue;
    double factor = 0;
    double offset = 0;
    TextBuffer<255> dimension, top, bottom;
    int32_t status = -1;
    // The parser resolves symbols through the very tables under test: 12 in finds the row of in
    // and gives 12 * 0.0254 = 0.3048, which must be the factor stored for that row.
    const bool valid =
        UNEXPR(row.definition, static_cast<int32_t>(row.definition.size()), kUnitCount,
               kStaticGroupCount, symbol_table(), kUnitTextLength, factor_column(), offset_column(),
               group_name_table(), kGroupTextLength, group_column(), library_pool(), 0, 0, 0,
               factor, offset, dimension.text_arg(), top.text_arg(), bottom.text_arg(), status);
    ASSERT_TRUE(valid) << row.definition;
    const std::string_view dim = dimension.trimmed();
    // The parser may report a dimensionless result as blank or as NODIM; both belong to the same
    // group.
    const int32_t group = dim.empty() || dim == "NODIM" ? kNodimGroup : group_number(dim);
    EXPECT_EQ(row.group, group) << r << " " << row.definition;
    // Only the factor of hp/in2 is exempt; its group and offset are still compared.
    if (row.definition != "hp/in2") {
      EXPECT_DOUBLE_EQ(row.factor, factor) << row.definition;
    }
    EXPECT_DOUBLE_EQ(row.offset, offset) << row.definition;
  }
}

// The group is held by name, so the expected rows do not depend on how the groups are numbered.
struct TellingRow {
  std::string_view mnemonic;
  std::string_view definition;
  std::string_view symbol;
  double factor;
  double offset;
  std::string_view group;
};

TEST(UnitTables, TellingRows) {
  // The offset is expressed in the unit itself. For DEGF, -273.15 divided by 5/9 is -491.67, and
  // adding 32 gives -459.67. FT and F have the same factor but different rows: F is defined as 12
  // in and carries the symbol ft, while FT is defined through ft and has no symbol.
  const TellingRow rows[] = {
      {" ", "", "", 1, 0, "NODIM"},
      {"\"", "in", "", 0.0254, 0, "m"},
      {"%", "0.01", "%", 0.01, 0, "NODIM"},
      {"----", "", "", 1, 0, "NODIM"},
      {"NONE", "", "", 1, 0, "NODIM"},
      {"PH", "", "", 1, 0, "NODIM"},
      {".1IN", "0.1 in", "", 0.00254, 0, "m"},
      {"ACRE", "627264E5/15499969 m2", "acre", 4046.87260987425, 0, "m2"},
      {"GAL", "1/42 bbl", "gal", 0.003785412, 0, "m3"},
      {"FT", "ft", "", 0.3048, 0, "m"},
      {"F", "12 in", "ft", 0.3048, 0, "m"},
      {"DEGF", "5/9 degC +32", "degF", 0.555555555555556, -459.67, "K"},
      {"DEGC", "K -273.15", "degC", 1, -273.15, "K"},
      {"PSI", "lbf/in2", "psi", 6894.75729316836, 0, "kg/(m.s2)"},
      {"PSIA", "psi", "", 6894.75729316836, 0, "kg/(m.s2)"},
      {"PSI-", "psig", "", 6894.75729316836, -14.6959, "kg/(m.s2)"},
      {"KPA-", "kPag", "", 1000, -101.325, "kg/(m.s2)"},
      {"HZ", "1/s", "Hz", 1, 0, "1/s"},
      {"US/F", "us/ft", "", 3.28083989501312E-6, 0, "s/m"},
      {"FDPI", "ft3/(d.ft.psi)", "", 1.55954244790036E-10, 0, "m3.s/kg"},
      {"S/60", "1/60 s", "", 1.0 / 60, 0, "s"},
      {"YR", "3.155815E7 s", "a", 3.155815E7, 0, "s"},
      {"HPSI", "hp/in2", "", 2077631.90526381, 0, "kg/s3"},
      {"USTR", "1E-6 m2/m2", "", 1E-6, 0, "NODIM"},
      {"MHO", "S", "", 1, 0, "A2.s3/(kg.m2)"},
      {"V/DB", "V/dB", "", 1, 0, "kg.m2/(A.dB.s3)"},
  };
  for (const TellingRow& expected : rows) {
    const int32_t m = mnemonic_number(expected.mnemonic);
    ASSERT_NE(m, 0) << expected.mnemonic;
    const unit_data::UnitRowData& row = unit_row(mnemonic_row(m).row);
    EXPECT_EQ(row.definition, expected.definition) << expected.mnemonic;
    EXPECT_EQ(row.symbol, expected.symbol) << expected.mnemonic;
    EXPECT_NEAR(row.factor, expected.factor, 1e-14 * expected.factor) << expected.mnemonic;
    EXPECT_NEAR(row.offset, expected.offset, 1e-9) << expected.mnemonic;
    EXPECT_EQ(static_group(row.group).name, expected.group) << expected.mnemonic;
  }
  // The position is fixed as a number because index -136 means FT to callers of the name look-up;
  // a mnemonic inserted before it would shift that meaning.
  EXPECT_EQ(mnemonic_number("FT"), 136);
  EXPECT_EQ(unit_row(5).definition, "1E-6 m2/m2");
}

TEST(UnitTables, ReciprocalGroupsSwapNumeratorAndDenominator) {
  int32_t with_reciprocal = 0;
  for (int32_t g = 1; g <= kStaticGroupCount; ++g) {
    const int32_t r = static_reciprocal(g);
    if (r == 0) continue;
    // Both members of a pair are counted, since the loop visits each of them.
    ++with_reciprocal;
    EXPECT_EQ(static_reciprocal(r), g);
    EXPECT_EQ(static_group(r).numerator, static_group(g).denominator);
    EXPECT_EQ(static_group(r).denominator, static_group(g).numerator);
  }
  EXPECT_EQ(with_reciprocal, 28);
  EXPECT_EQ(static_reciprocal(group_number("kg/(m.s2)")), group_number("m.s2/kg"));
  // The parts of a group are stored without the brackets that its full name needs.
  EXPECT_EQ(static_group(group_number("1/(kg.s)")).denominator, "kg.s");
}

TEST(UnitTables, HalvingFindsEveryGroupNameNodimIncluded) {
  for (int32_t g = 1; g <= kStaticGroupCount; ++g) {
    int32_t status = -1;
    EXPECT_EQ(SRCHTB(static_group(g).name, group_name_table(), kGroupTextLength, kStaticGroupCount,
                     1, status),
              g);
    EXPECT_EQ(status, 0);
  }
}

TEST(UnitTables, SearchesOfTheSymbolAndMnemonicColumns) {
  int32_t status = -1;
  // A blank key is the blank first entry.
  EXPECT_EQ(SRCHTB("   ", symbol_table(), kUnitTextLength, kUnitCount, 1, status), 1);
  EXPECT_EQ(SRCHTB("", mnemonic_table(), kUnitTextLength, kUnitCount, 1, status), 1);
  // The symbol ft leads to the row of F, not to that of FT, whose symbol is blank.
  EXPECT_EQ(SRCHTB("ft", symbol_table(), kUnitTextLength, kUnitCount, 1, status),
            mnemonic_row(mnemonic_number("F")).row);
  EXPECT_EQ(SRCHTB("us", symbol_table(), kUnitTextLength, kUnitCount, 1, status), 565);
  // Trailing blanks in the key are ignored. The two results of 565 around this line are unrelated:
  // one is the row of us, the other the position of YR among the mnemonics.
  EXPECT_EQ(SRCHTB("FT  ", mnemonic_table(), kUnitTextLength, kUnitCount, 1, status), 136);
  EXPECT_EQ(SRCHTB("YR", mnemonic_table(), kUnitTextLength, kUnitCount, 1, status), 565);
  EXPECT_EQ(status, 0);
  // Case and leading blanks count.
  for (std::string_view key : {"Ft", " ft", "FEET", "zz"}) {
    EXPECT_EQ(SRCHTB(key, symbol_table(), kUnitTextLength, kUnitCount, 1, status), 0) << key;
    EXPECT_EQ(status, unit_codes::kNotFound);
  }
  // A definition, through its own column.
  EXPECT_EQ(SRCHDF("0.01", symbol_table(), kUnitTextLength, kUnitCount, status), 369);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(SRCHDF("0.02", symbol_table(), kUnitTextLength, kUnitCount, status), 0);
  EXPECT_EQ(status, unit_codes::kNotFound);
}

}  // namespace
}  // namespace wellio
