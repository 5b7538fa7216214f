/*
 * Checks how unit expressions are parsed and reduced to a factor, an offset and a dimension text
 * in base units. The first tests go through evaluate(), which hands UNEXPR only the static unit
 * and group tables, so their results do not depend on units added elsewhere. They cover accepted
 * and refused syntax, the limits of the scratch areas, and cut or randomly damaged texts. The
 * later tests start the library first, because they add units and groups and then look at the
 * indexes, reciprocals and messages that result.
 */
#include "wellio/foundation/unit_expression.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <string_view>

#include "wellio/foundation/dimension_groups.h"
#include "wellio/foundation/memory_pool.h"
#include "wellio/foundation/tests/library_setup.h"
#include "wellio/foundation/unit_codes.h"
#include "wellio/foundation/unit_conversion.h"
#include "wellio/foundation/unit_names.h"
#include "wellio/foundation/unit_tables.h"

namespace wellio {
namespace {

// The status starts at -1, a value no test expects, so a call that forgot to set it would fail the
// comparison with 0 or with an error code.
struct Evaluation {
  bool valid = false;
  double factor = 0;
  double offset = 0;
  std::string dimension;
  std::string numerator;
  std::string denominator;
  int32_t status = -1;
};

// The expression against the static tables alone.
Evaluation evaluate(std::string_view text) {
  Evaluation e;
  TextBuffer<255> dimension, top, bottom;
  // The length passed is that of the whole text, so trailing blanks count towards the limit on
  // characters.
  e.valid =
      UNEXPR(text, static_cast<int32_t>(text.size()), kUnitCount, kStaticGroupCount, symbol_table(),
             kUnitTextLength, factor_column(), offset_column(), group_name_table(),
             kGroupTextLength, group_column(), library_pool(), 0, 0, 0, e.factor, e.offset,
             dimension.text_arg(), top.text_arg(), bottom.text_arg(), e.status);
  e.dimension = dimension.trimmed();
  e.numerator = top.trimmed();
  e.denominator = bottom.trimmed();
  return e;
}

struct Valid {
  std::string_view text;
  double factor;
  double offset;
  std::string_view dimension;
};

TEST(UnitExpression, ValidExpressions) {
  const double bbl = 0.158987304;
  const double ft = 0.3048;
  const double psi = 4.4482216152605 / (0.0254 * 0.0254);
  // An offset counts in the unit of the whole expression, so the base offset is divided by the
  // leading number before the trailing one is added: "5/9 degC +32" gives -273.15 / (5/9) + 32 =
  // -459.67. A leading fraction such as "1/42" is a number, while "1/bbl" is a reciprocal unit.
  // Units that cancel leave an empty dimension, but "%" keeps NODIM. A missing closing parenthesis
  // is accepted, and text after the closing one is ignored.
  const Valid cases[] = {
      {"0.5 in", 0.0127, 0, "m"},
      {"bbl/(d.ft)", bbl / (86400 * ft), 0, "m2/s"},
      {"kPa", 1000, 0, "kg/(m.s2)"},
      {"1/s", 1, 0, "1/s"},
      {"m/m", 1, 0, ""},
      {"0.02", 0.02, 0, ""},
      {"10 ms", 0.01, 0, "s"},
      {"m +5", 1, 5, "m"},
      {"1/42 bbl", bbl / 42, 0, "m3"},
      {"1/bbl", 1 / bbl, 0, "1/m3"},
      {"1/(kg.s)", 1, 0, "1/(kg.s)"},
      {"m.m", 1, 0, "m2"},
      {"m2", 1, 0, "m2"},
      {"kg.m/s2", 1, 0, "kg.m/s2"},
      {"s2.m/kg", 1, 0, "m.s2/kg"},
      {"ft3/(d.ft.psi)", ft * ft / (86400 * psi), 0, "m3.s/kg"},
      {"0.5 %", 0.005, 0, "NODIM"},
      {"m/(s", 1, 0, "m/s"},
      {"m/(s)x", 1, 0, "m/s"},
      {"  1E3   m  ", 1000, 0, "m"},
      {"-2 m", -2, 0, "m"},
      {".5 m", 0.5, 0, "m"},
      {"cu", 0.1, 0, "1/m"},
      {"us/ft", 1E-6 / ft, 0, "s/m"},
      {"degC +10", 1, -263.15, "K"},
      {"2 degC", 2, -136.575, "K"},
      {"5/9 degC +32", 5.0 / 9, -459.67, "K"},
      {"K -273.15", 1, -273.15, "K"},
  };
  for (const Valid& expected : cases) {
    const Evaluation e = evaluate(expected.text);
    ASSERT_TRUE(e.valid) << expected.text;
    EXPECT_EQ(e.status, 0);
    // The factors range over many magnitudes, so their tolerance is relative; offsets are often 0,
    // where a relative tolerance would allow no error at all, so theirs is absolute.
    EXPECT_NEAR(e.factor, expected.factor, 1e-12 * std::abs(expected.factor)) << expected.text;
    EXPECT_NEAR(e.offset, expected.offset, 1e-9) << expected.text;
    EXPECT_EQ(e.dimension, expected.dimension) << expected.text;
  }
}

// A single term's offset is scaled by the leading number, not by the whole
// factor: "degF" as an expression keeps degF's own offset.
TEST(UnitExpression, ATermKeepsItsOwnOffset) {
  const Evaluation degf = evaluate("degF");
  ASSERT_TRUE(degf.valid);
  EXPECT_DOUBLE_EQ(degf.factor, 5.0 / 9);
  EXPECT_NEAR(degf.offset, -459.67, 1e-9);
  // The factor is 2 x 5/9 = 10/9, but -459.67 is divided by the 2 alone, then 1 is added:
  // -228.835.
  const Evaluation two = evaluate("2 degF +1");
  EXPECT_DOUBLE_EQ(two.factor, 10.0 / 9);
  EXPECT_NEAR(two.offset, -459.67 / 2 + 1, 1e-9);
  // With more than one term no offset is carried.
  EXPECT_EQ(evaluate("degC/s").offset, 0);
}

TEST(UnitExpression, NumeratorAndDenominatorTexts) {
  // psi reduces to kg/(m.s2), so the denominator s.m.kg/(m.s2) shrinks to kg/s and its s moves up
  // to join m3.
  const Evaluation e = evaluate("ft3/(d.ft.psi)");
  EXPECT_EQ(e.numerator, "m3.s");
  EXPECT_EQ(e.denominator, "kg");
  // An empty numerator is written "1" only when a denominator exists; a pure number leaves both
  // texts empty.
  const Evaluation reciprocal = evaluate("1/s");
  EXPECT_EQ(reciprocal.numerator, "1");
  EXPECT_EQ(reciprocal.denominator, "s");
  const Evaluation number = evaluate("0.02");
  EXPECT_EQ(number.numerator, "");
  EXPECT_EQ(number.denominator, "");
}

TEST(UnitExpression, InvalidExpressions) {
  // Among the rules broken here: a blank must separate number and unit ("10ms"), symbols are
  // case-sensitive ("Ft"), only one division is allowed between units ("m/s/kg"), a parenthesis
  // may only follow the slash ("m.(s)"), and the factor must be finite and not zero ("1E999 m", "0
  // m").
  for (std::string_view text :
       {"10ms", "+5 m",  "Ft",      "m.",     "m/s/kg", "1m",      "2 1",  "5/ m", "5/0 m",
        "- m",  "m 5 6", "m +x",    "m +5x",  "/s",     "m/",      "m/()", "m)",   "1x",
        "m-1",  "0 m",   "1E999 m", "m99999", "m.(s)",  "furlong", "m/s.", "1/",   "1/m/s"}) {
    const Evaluation e = evaluate(text);
    EXPECT_FALSE(e.valid) << text;
    EXPECT_EQ(e.status, unit_codes::kUnknownExpression) << text;
    EXPECT_EQ(e.dimension, "") << text;
  }
}

// The scratch areas are bounded: 255 characters of expression, 25 term
// records, 260 characters of names and texts.
TEST(UnitExpression, ExpressionsBeyondTheScratchAreasAreRefused) {
  std::string terms = "m";
  for (int i = 1; i < 12; ++i) terms += ".m";
  // 12 + 12 = 24 records fit in 25; a thirteenth term needs 13 + 13 = 26.
  const Evaluation twelve = evaluate(terms);  // 12 terms and their 12 base terms
  ASSERT_TRUE(twelve.valid);
  EXPECT_EQ(twelve.dimension, "m12");
  EXPECT_FALSE(evaluate(terms + ".m").valid);  // 26 records

  std::string blanks = "m" + std::string(254, ' ');
  EXPECT_TRUE(evaluate(blanks).valid);  // 255 characters
  EXPECT_FALSE(evaluate(blanks + " ").valid);
  EXPECT_EQ(evaluate(std::string(300, 'm')).status, unit_codes::kUnknownExpression);
  EXPECT_FALSE(evaluate(std::string(100000, '.')).valid);

  // Powers beyond 16 bits, directly or when raised.
  EXPECT_FALSE(evaluate("m32768").valid);
  EXPECT_TRUE(evaluate("m32767").valid);
  EXPECT_FALSE(evaluate("N20000").valid);  // s2 raised to s40000
}

// Unit texts come from data files: cut and damaged ones give a status.
TEST(UnitExpression, DamagedTextsGiveAStatus) {
  // Either outcome is fine for a damaged text, but the returned flag and the status must agree.
  auto check = [](const std::string& text) {
    const Evaluation e = evaluate(text);
    EXPECT_TRUE(e.valid ? e.status == 0 : e.status == unit_codes::kUnknownExpression) << text;
  };
  // The fixed seed makes every run produce the same damaged texts, so a failure can be repeated.
  std::mt19937_64 random(20261213);
  for (int32_t r = 5; r <= kUnitCount; ++r) {
    const std::string definition(unit_row(r).definition);
    // The bounds include both the empty text and the uncut definition.
    for (std::size_t cut = 0; cut <= definition.size(); ++cut) check(definition.substr(0, cut));
    for (int round = 0; round < 8; ++round) {
      std::string damaged = definition + std::string(random() % 4, '.');
      // An empty text must skip the flips, since the remainder by its size would divide by zero.
      for (int flips = 0; flips < 3 && !damaged.empty(); ++flips) {
        damaged[random() % damaged.size()] = static_cast<char>(random() % 256);
      }
      check(damaged);
    }
  }
}

TEST(UnitExpression, LongNamesFillTheStringArea) {
  test::start_foundation();
  const std::string name(130, 'q');
  int32_t status = -1;
  UNADLS(name, 2, "2 m", 0, 0, status);
  ASSERT_EQ(status, unit_codes::kUnitAdded);
  // The text is the added unit squared, not its name, so it is evaluated and stored as a second
  // unit after the one UNADLS added.
  EXPECT_EQ(UNCTOI(name + "2", 2, status), kUnitCount + 2);
  EXPECT_EQ(status, 0);
  // Two names of 131 characters with their NULs do not fit in 260.
  EXPECT_EQ(UNCTOI(name + "." + name, 2, status), 0);
  EXPECT_EQ(status, unit_codes::kUnknownExpression);
}

// SUNPRS of a unit named by its expression, with the library started.
class GroupSearch : public ::testing::Test {
 protected:
  void SetUp() override { test::start_foundation(); }

  // Returns the group and leaves the status and dimension text in the fixture, where the next call
  // overwrites them; check them before calling again.
  int32_t group_of(std::string_view expression, std::string_view name, int32_t kind = 2,
                   int32_t mode = 0) {
    double factor = 0;
    double offset = 0;
    int32_t group = -1;
    SUNPRS(expression, name, kind, mode, factor, offset, group, dimension.text_arg(), status);
    return group;
  }
  int32_t group_of(std::string_view expression) { return group_of(expression, expression); }

  TextBuffer<255> dimension;
  int32_t status = -1;
};

TEST_F(GroupSearch, GroupsFoundAndAdded) {
  // NODIM is found among the static groups.
  EXPECT_EQ(group_of("0.5 %"), kNodimGroup);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(dimension.trimmed(), "NODIM");
  EXPECT_EQ(added_groups(), -1);

  // A pure number, or units that cancel, have no dimension: NODIM too.
  for (const std::string_view dimensionless : {"0.02", "m/m", "3 ft2/in2", "kg.s/(s.kg)"}) {
    SCOPED_TRACE(dimensionless);
    EXPECT_EQ(group_of(dimensionless), kNodimGroup);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(dimension.trimmed(), "NODIM");
  }
  EXPECT_EQ(added_groups(), -1);

  // A new group that swaps a static group's numerator and denominator
  // becomes its reciprocal, both ways.
  const int32_t mass_flux =
      SRCHTB("kg/(m2.s)", group_name_table(), kGroupTextLength, kStaticGroupCount, 1, status);
  // 83 is the first index given to an added group after a fresh start. Adding it also changes the
  // static group's reciprocal, so this call must come before the checks below.
  EXPECT_EQ(group_of("m2.s/kg"), 83);
  int32_t reciprocal = 0;
  EXPECT_TRUE(group_reciprocal(83, reciprocal, status));
  EXPECT_EQ(reciprocal, mass_flux);
  EXPECT_EQ(static_reciprocal(mass_flux), 83);
  double f = 0, o = 0;
  UNUCVT("m2.s/kg", "kg/(m2.s)", f, o, status);
  EXPECT_EQ(status, unit_codes::kReciprocal);
}

TEST_F(GroupSearch, DefinitionModeAcceptsWhatDoesNotEvaluate) {
  group_of("furlongs/fortnight", "FPF", 1, 0);
  EXPECT_EQ(status, unit_codes::kUnknownExpression);
  // Mode 1 takes the text itself as the dimension. Getting 83 again shows that the refused call
  // before it added no group.
  EXPECT_EQ(group_of("furlongs/fortnight", "FPF", 1, 1), 83);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(dimension.trimmed(), "furlongs/fortnight");
}

TEST_F(GroupSearch, ALisNameIsAtMostFourCharactersWithoutBlanks) {
  test::ConsoleCapture console;
  // The expression "m" is valid in both calls, so only the name can cause the refusal: five
  // characters here, an inner blank in the next. The messages quote the name, not the expression.
  group_of("m", "METRE", 1);
  EXPECT_EQ(status, unit_codes::kUnknownExpression);
  group_of("m", "M M", 1);
  EXPECT_EQ(status, unit_codes::kUnknownExpression);
  EXPECT_EQ(console.text(),
            " %UN-E-SUNPRS, UNIT EXPRESSION METRE IS UNKNOWN AND CANNOT BE INTERPRETED\n"
            " %UN-E-SUNPRS, UNIT EXPRESSION M M IS UNKNOWN AND CANNOT BE INTERPRETED\n");
}

}  // namespace
}  // namespace wellio
