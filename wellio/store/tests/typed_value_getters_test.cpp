// What the typed getters give: conversions between codes and units,
// rounding, texts cut to the caller's variable, lengths and pieces of long
// texts.

#include "wellio/store/typed_value_getters.h"

#include <gtest/gtest.h>

#include <string>

#include "wellio/foundation/memory_codes.h"
#include "wellio/foundation/number_text.h"
#include "wellio/store/template_values.h"
#include "wellio/store/tests/value_fixture.h"
#include "wellio/store/value_setters.h"

namespace wellio {
namespace {

using test::kStored;
namespace codes = store_codes;

// A text of `n` characters that shows where each one stands.
std::string numbered_text(int32_t n) {
  // The letters repeat every 26 characters, so a piece cut at a wrong offset differs from the
  // expected one unless it is off by a multiple of 26. Offset 510, for example, holds 'Q', since
  // 510 % 26 is 16.
  std::string text;
  for (int32_t k = 0; k < n; ++k) text += static_cast<char>('A' + k % 26);
  return text;
}

// TWORD has its value only in the template, while the tests give X its own values through the two
// helpers. This lets the same reading be compared for an own and a borrowed text.
class TypedValueGettersTest : public test::ValueTest {
 protected:
  void SetUp() override {
    ValueTest::SetUp();
    set_ = value_set({{"REAL", 2},
                      {"LENGTH", 2, 1, "m"},
                      {"FLAG", 26, 1, "m"},
                      {"WORD", 20},
                      {"TWORD", 20},
                      {"ID", 19},
                      {"LONG", 20},
                      {"DOUBLE", 7},
                      {"INT", 14}});
    int32_t status = -1;
    CRTCVL(set_, "ABCDEFG", "TWORD", 0, 1, kStored, status);
    ASSERT_EQ(status, 0);
    x_ = object_of(set_, "X");
    test::signalled.clear();
  }

  // A failed ASSERT in a helper leaves only the helper. The calling test is marked as failed but
  // runs on.
  void set_real(std::string_view label, float value) const {
    int32_t status = -1;
    SETRVL(x_, value, label, 0, 1, kStored, status);
    ASSERT_EQ(status, 0) << label;
  }
  void set_text(std::string_view label, std::string_view text) const {
    int32_t status = -1;
    SETCVL(x_, text, label, 0, 1, kStored, status);
    ASSERT_EQ(status, 0) << label;
  }

  int32_t set_ = -1;
  int32_t x_ = -1;
};

TEST_F(TypedValueGettersTest, IntegersRoundHalvesAwayFromZero) {
  // The halves tell the rounding rules apart: rounding to even would give 2, -2 and 0 where 3, -3
  // and -1 are expected.
  for (auto [value, expected] : {std::pair{2.5F, 3}, {-2.5F, -3}, {2.4F, 2}, {-0.5F, -1}}) {
    set_real("REAL", value);
    int32_t status = -1;
    // The label is given in lower case and still finds REAL.
    EXPECT_EQ(IGTVL(x_, "real", 0, kStored, 1, status), expected) << value;
    EXPECT_EQ(status, 0);
  }
}

TEST_F(TypedValueGettersTest, UnitsConvertTheStoredValueAndRoundOnce) {
  // The value is chosen so that the order of the steps shows. Rounding 2.4 to 2 m first would give
  // 6.56 ft and so 7, not 8.
  set_real("LENGTH", 2.4F);
  int32_t status = -1;
  // 2.4 m is 7.87 ft: the stored value is converted, then rounded.
  EXPECT_EQ(IGTVL(x_, "LENGTH", 0, "ft", 1, status), 8);
  EXPECT_EQ(status, 0);
  EXPECT_NEAR(RGTVL(x_, "LENGTH", 0, "ft", 1, status), 2.4 / 0.3048, 1e-5);
  EXPECT_NEAR(DGTVL(x_, "LENGTH", 0, "cm", 1, status), 240.0, 1e-4);
  EXPECT_EQ(IGTVL(x_, "LENGTH", 0, kStored, 1, status), 2);
  TextBuffer<20> text;
  CGTVL(text.text_arg(), x_, "LENGTH", 0, "cm", 1, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(text.trimmed(), "240.");
  // Units of another dimension are the unit tables' failure.
  EXPECT_EQ(IGTVL(x_, "LENGTH", 0, "s", 1, status), 0);
  // Only the fact of a failure is checked, not its code. The value given with it is 0.
  EXPECT_TRUE(is_failure(status));
}

// Units asked of an attribute of a LIS file, whose units are LIS units,
// are LIS units first: "F" is feet there, "S" seconds, "MN" minutes.
TEST_F(TypedValueGettersTest, UnitsAskedOfLisUnitsAreLisUnitsFirst) {
  // The fixture's own file lies on the DLIS LU, so this test builds a file, origin, set and object
  // on the LIS LU. The origin must be 2, the one object_of gives its objects.
  const int32_t file = make_file(lis_lu, 1, "L");
  ASSERT_EQ(add_origin(file, 2), 0);
  const int32_t set = new_context(file);
  int32_t status = -1;
  CRTSET(set, 34, "P", "PARAMETERS", 0, status);
  ASSERT_EQ(status, 0);
  CRTATB(set, "DEPTH", "F", 68, 1, 0, status);
  CRTATB(set, "WAIT", "S", 68, 1, 0, status);
  const int32_t object = object_of(set, "P1");
  SETRVL(object, 10.0F, "DEPTH", 0, 1, kStored, status);
  SETRVL(object, 90.0F, "WAIT", 0, 1, kStored, status);
  struct Case {
    const char* label;
    const char* units;
    double value;
  };
  for (const Case& c : {Case{"DEPTH", "F", 10.0}, Case{"DEPTH", "ft", 10.0},
                        Case{"DEPTH", "m", 3.048}, Case{"WAIT", "S", 90.0},
                        Case{"WAIT", "MN", 1.5}, Case{"WAIT", "ms", 90000.0}}) {
    SCOPED_TRACE(std::string(c.label) + " " + c.units);
    // The tolerance scales with the value, so 90000 ms and 1.5 min are held to the same relative
    // precision.
    EXPECT_NEAR(DGTVL(object, c.label, 0, c.units, 1, status), c.value, 1e-6 * c.value);
    EXPECT_EQ(status, 0);
  }
}

TEST_F(TypedValueGettersTest, TextsAreCutToTheCallersVariable) {
  set_text("WORD", "ABCDEFG");
  struct Case {
    std::string_view label;
    std::string_view text;
    int32_t status;
  };
  // Both texts have seven letters and are cut to the five the variable holds. For the object's own
  // text the status reports the cut, but for the template's text kTemplateValue takes its place,
  // so a caller can't learn of the cut from the status there.
  for (const Case& k : {Case{"WORD", "ABCDE", codes::kValueTruncated},
                        Case{"TWORD", "ABCDE", codes::kTemplateValue}}) {
    TextBuffer<5> text;
    int32_t status = -1;
    CGTVL(text.text_arg(), x_, k.label, 0, kStored, 1, status);
    EXPECT_EQ(text.view(), k.text);
    EXPECT_EQ(status, k.status) << k.label;
  }
  TextBuffer<300> whole;
  int32_t status = -1;
  // The variable could hold all 300 characters, so the cut at 255 comes from the getter and has a
  // status different from that of a variable that is too short.
  set_text("LONG", numbered_text(300));
  CGTVL(whole.text_arg(), x_, "LONG", 0, kStored, 1, status);
  EXPECT_EQ(whole.trimmed(), numbered_text(255));
  EXPECT_EQ(status, memory_codes::kStringTruncated);
  set_text("WORD", " ");
  CGTVL(whole.text_arg(), x_, "WORD", 0, kStored, 1, status);
  // A blank text is an ordinary value here with status 0, whereas IGTSL answers kBlankString for
  // one.
  EXPECT_EQ(status, 0);
  EXPECT_EQ(whole.trimmed(), "");
}

TEST_F(TypedValueGettersTest, NumbersAsTextAndTextsAsNumbers) {
  struct Case {
    std::string_view text;
    float real;
    int32_t status;
  };
  // A text that is no number gives 0 and a status, so the value alone can't be told from a real
  // zero.
  for (const Case& k : {Case{"12.5", 12.5F, 0}, Case{"ABC", 0.0F, kStatusTextNotNumber}}) {
    set_text("ID", k.text);
    int32_t status = -1;
    EXPECT_EQ(RGTVL(x_, "ID", 0, kStored, 1, status), k.real) << k.text;
    EXPECT_EQ(status, k.status) << k.text;
  }
  int32_t status = -1;
  SETDVL(x_, 1234.5, "DOUBLE", 0, 1, kStored, status);
  TextBuffer<30> text;
  CGTVL(text.text_arg(), x_, "DOUBLE", 0, kStored, 1, status);
  TextBuffer<30> expected;
  int32_t written = 0;
  // The expected text comes from DTOC rather than a literal, so the test ties the getter to that
  // routine's format and not to one spelling of the number.
  DTOC(expected.text_arg(), 1234.5, written);
  EXPECT_EQ(text.view(), expected.view());
  // 1234.5 is another half: it goes up to 1235, where rounding to even would give 1234.
  EXPECT_EQ(IGTVL(x_, "DOUBLE", 0, kStored, 1, status), 1235);
}

TEST_F(TypedValueGettersTest, LogicalsKeepTheirUnits) {
  int32_t status = -1;
  // The 5 stored here reads back as 1.
  SETLVL(x_, 5, "FLAG", 0, 1, kStored, status);
  ASSERT_EQ(status, 0);
  // FLAG has the units "m". Asking for "F" converts nothing and fails nothing: the value and
  // status 0 stay, and the mismatch is only signalled.
  EXPECT_EQ(LGTVL(x_, "flag", 0, "F", 1, status), 1);
  EXPECT_EQ(status, 0);
  ASSERT_EQ(test::signals(codes::kLogicalUnits).size(), 1U);
  EXPECT_EQ(test::signals(codes::kLogicalUnits)[0].routine, "LGTVL");
  test::signalled.clear();
  // Neither the attribute's own units nor the stored-units mark counts as a mismatch, so both
  // calls must stay silent.
  EXPECT_EQ(LGTVL(x_, "FLAG", 0, "m", 1, status), 1);
  EXPECT_EQ(LGTVL(x_, "FLAG", 0, kStored, 1, status), 1);
  EXPECT_TRUE(test::signals(codes::kLogicalUnits).empty());
}

TEST_F(TypedValueGettersTest, LengthsOfElements) {
  set_text("LONG", numbered_text(1000));
  int32_t status = -1;
  SETDVL(x_, 2.0, "DOUBLE", 0, 1, kStored, status);
  // The length is that of the whole text, not of the 255 characters a typed getter would read.
  EXPECT_EQ(IGTSL(x_, "LONG", 0, 1, status), 1000);
  EXPECT_EQ(status, 0);
  // For a number the length is its size in bytes, 8 for a double, and 0 while no value is set
  // anywhere, as for INT below.
  EXPECT_EQ(IGTSL(x_, "DOUBLE", 0, 1, status), 8);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(IGTSL(x_, "TWORD", 0, 1, status), 7);
  EXPECT_EQ(status, codes::kTemplateValue);
  EXPECT_EQ(IGTSL(x_, "INT", 0, 1, status), 0);
  EXPECT_EQ(status, codes::kDefaultValue);
  set_text("WORD", " ");
  EXPECT_EQ(IGTSL(x_, "WORD", 0, 1, status), 0);
  EXPECT_EQ(status, memory_codes::kBlankString);
  // Elements count from 1, so 0 is refused and signalled. The blank text just before gave only a
  // status.
  EXPECT_EQ(IGTSL(x_, "WORD", 0, 0, status), 0);
  EXPECT_EQ(status, codes::kBadElement);
  ASSERT_EQ(test::signals(codes::kBadElement).size(), 1U);
  EXPECT_EQ(test::signals(codes::kBadElement)[0].routine, "IGTSL");
}

TEST_F(TypedValueGettersTest, LongTextsAreReadInPieces) {
  const std::string text = numbered_text(1000);
  set_text("LONG", text);
  TextBuffer<255> piece;
  int32_t length = 0;
  int32_t status = -1;
  // The start position counts from 1, so 511 is offset 510 in the string. The length returned is
  // that of the whole text, not of the piece.
  GETLSA(x_, "long", 0, 1, 511, 255, piece.text_arg(), length, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(length, 1000);
  EXPECT_EQ(piece.view(), text.substr(510, 255));
  // Only characters 901 to 1000 are left, so 100 of the 255 asked for arrive and the rest of the
  // variable is blank.
  GETLSA(x_, "LONG", 0, 1, 901, 255, piece.text_arg(), length, status);
  EXPECT_EQ(status, memory_codes::kFewerCharacters);
  EXPECT_EQ(piece.trimmed(), text.substr(900));

  struct Refusal {
    std::string_view label;
    int32_t count;
    int32_t status;
    std::string_view argument;
  };
  // The variable still holds the last piece and length still holds 1000 when the first refusal
  // comes, so the checks below show that a refusal clears both outputs.
  for (const Refusal& k : {Refusal{"LONG", -1, codes::kInvalidArgument, "NCHAR"},
                           Refusal{"DOUBLE", 10, codes::kCodeNotValidHere, "FDOUBL"}}) {
    test::signalled.clear();
    // DOUBLE is given a value so that its refusal can come from its code and not from an unset
    // element.
    SETDVL(x_, 2.0, "DOUBLE", 0, 1, kStored, status);
    GETLSA(x_, k.label, 0, 1, 1, k.count, piece.text_arg(), length, status);
    EXPECT_EQ(status, k.status) << k.label;
    EXPECT_EQ(piece.trimmed(), "");
    EXPECT_EQ(length, 0);
    ASSERT_EQ(test::signals(k.status).size(), 1U) << k.label;
    EXPECT_EQ(test::signals(k.status)[0].routine, "GETLSA");
    EXPECT_EQ(test::signals(k.status)[0].args[0], k.argument);
  }
}

}  // namespace
}  // namespace wellio
