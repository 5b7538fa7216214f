/*
 * Exercises the one shared value cell and the conversions RPCNV and RPCNVD, which work on it in
 * place. A test gives the cell a representation code and a value, converts to another code, and
 * then reads value, code, text or length back from the same cell. The cell outlives each test and
 * the fixture does not blank it, so a test sets up what it relies on. Statuses are checked too,
 * since some results differ from 0 without being failures.
 */
#include "wellio/foundation/value_cell.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "wellio/foundation/number_codecs.h"
#include "wellio/foundation/representation_codes.h"
#include "wellio/foundation/tests/library_setup.h"
#include "wellio/foundation/tests/signal_recorder.h"

namespace wellio {
namespace {

using test::Signalled;
using test::signalled;

class ValueCellTest : public ::testing::Test {
 protected:
  // The list is emptied last, so it holds only what the test itself signals.
  void SetUp() override {
    test::start_library_signalling();
    test::record_signals();
    test::signalled.clear();
  }

  // Changes the label only; the stored value is not converted. The reference is to the shared
  // cell, so a value can be set in the same statement.
  static ValueCell& cell_with_code(int32_t code) {
    ValueCell& cell = value_cell();
    cell.code = code;
    return cell;
  }
  // Blanks the cell first, so the text does not depend on what an earlier test left behind.
  static void set_text(std::string_view text) {
    value_cell().clear_text();
    value_cell().text_arg().assign(text);
  }
  static std::string_view cell_text(std::size_t n) { return value_cell().text_view().substr(0, n); }
};

TEST_F(ValueCellTest, StartsBlank) {
  EXPECT_EQ(value_cell().text_view(), std::string(ValueCell::kTextLength, ' '));
  EXPECT_EQ(value_cell().integer(), 0);
}

// The clearing blanks only what may have been written since the last one;
// whatever wrote, and in whatever order, the text reads blank after it.
TEST_F(ValueCellTest, ClearingBlanksWhateverWasWrittenSinceTheLastClearing) {
  // Fills the full requested width, which may be larger than the text itself.
  const auto write_width = [](int32_t width) { value_cell().text_arg(width).fill('w'); };
  // Asks for a wide argument but writes only three characters, and tells the cell so. This is the
  // risky path: the cell must not forget a longer text written earlier.
  const auto write_short_within = [](int32_t width) {
    value_cell().text_arg(width).assign("abc");
    value_cell().text_written(width, 3);
  };
  // Here the conversion writes the text, not the test, so its writing has to be noted for the
  // clearing as well.
  const auto number_as_text = [](int32_t code, double value) {
    cell_with_code(7).set_double(value);
    int32_t status = -1;
    RPCNVD(code, status);
  };
  struct Case {
    std::string_view name;
    std::vector<std::function<void()>> writes;
  };
  // The sequences put a long write before a short one. If the cell remembered only the latest
  // write, the w characters beyond 255 would survive the clearing. In the last case the tail is
  // blanked explicitly before the short text is written.
  const Case cases[] = {
      {"the whole text", {[&] { write_width(ValueCell::kTextLength); }}},
      {"a width past the text", {[&] { write_width(ValueCell::kTextLength + 9); }}},
      {"a width of 300", {[&] { write_width(300); }}},
      {"a short text within 255", {[&] { write_short_within(255); }}},
      {"the whole text, then a short one within 255",
       {[&] { write_width(ValueCell::kTextLength); }, [&] { write_short_within(255); }}},
      {"300, then a short one within 255",
       {[&] { write_width(300); }, [&] { write_short_within(255); }}},
      {"a double made text", {[&] { number_as_text(20, -1.2345678901234567e-300); }}},
      {"an integer made text", {[&] {
         cell_with_code(14).set_integer(-2147483647);
         int32_t status = -1;
         RPCNVD(20, status);
       }}},
      {"the whole text, then blanked from 255 and a short one within it",
       {[&] { write_width(ValueCell::kTextLength); }, [] { value_cell().blank_text_from(255); },
        [&] { write_short_within(255); }}},
  };
  const std::string blank(ValueCell::kTextLength, ' ');
  for (const Case& c : cases) {
    for (const auto& write : c.writes) write();
    // Makes sure that something was written; otherwise the check after the clearing would pass
    // without proving anything.
    ASSERT_NE(value_cell().text_view(), blank) << c.name;
    value_cell().clear_text();
    EXPECT_EQ(value_cell().text_view(), blank) << c.name;
  }
  write_width(ValueCell::kTextLength);
  // The position counts from 0, so the first 300 characters stay and blanking starts with the next
  // one.
  value_cell().blank_text_from(300);
  EXPECT_EQ(value_cell().text_view(),
            std::string(300, 'w') + std::string(ValueCell::kTextLength - 300, ' '));
  value_cell().clear_text();
}

TEST_F(ValueCellTest, IntegerToRealRoundsToTheNearestSingle) {
  // A single has 24 significant bits, so near this value its neighbours are 2147483520 and
  // 2147483648; the second is only 1 away.
  cell_with_code(14).set_integer(2147483647);
  int32_t status = -1;
  RPCNV(23, 2, status);
  EXPECT_EQ(value_cell().real(), 2147483648.0f);
  EXPECT_EQ(value_cell().code, 2);
  EXPECT_EQ(status, 0);
}

TEST_F(ValueCellTest, RealToIntegerRoundsHalvesAwayFromZero) {
  const float reals[] = {2.5f, -2.5f, 0.5f, -0.5f, 1.49f, -1.51f, 0.0f};
  // 2.5 becomes 3 and not 2, as rounding to even would give, and the negative values mirror the
  // positive ones.
  const int32_t integers[] = {3, -3, 1, -1, 1, -2, 0};
  for (std::size_t i = 0; i < std::size(reals); ++i) {
    cell_with_code(2).set_real(reals[i]);
    int32_t status = -1;
    RPCNV(23, 14, status);
    EXPECT_EQ(value_cell().integer(), integers[i]) << reals[i];
    EXPECT_EQ(status, 0);
  }
}

TEST_F(ValueCellTest, TextToDouble) {
  cell_with_code(20);
  // The leading blanks are skipped when the number is read.
  set_text("  12.5");
  int32_t status = -1;
  RPCNV(52, 7, status);
  EXPECT_EQ(value_cell().double_value(), 12.5);
  EXPECT_EQ(value_cell().code, 7);
  EXPECT_EQ(status, 0);
}

TEST_F(ValueCellTest, TextToIntegerAndReal) {
  cell_with_code(19);
  set_text("42");
  int32_t status = -1;
  RPCNV(0, 14, status);
  EXPECT_EQ(value_cell().integer(), 42);
  EXPECT_EQ(status, 0);

  // Codes 19 and 27 are read as text just as 20 is, and 68 receives a real just as 2 does.
  cell_with_code(27);
  set_text(" -1.25E2");
  RPCNV(0, 68, status);
  EXPECT_EQ(value_cell().real(), -125.0f);
  EXPECT_EQ(status, 0);
}

TEST_F(ValueCellTest, BlankTextReadsAsZeroWithTheReadersStatus) {
  // The 99 is there so that a conversion which left the old number standing would be noticed.
  cell_with_code(20).set_integer(99);
  set_text("");
  int32_t status = 0;
  RPCNV(0, 14, status);
  EXPECT_EQ(value_cell().integer(), 0);
  EXPECT_EQ(status, 132323);
}

// Codes 14 and 73 both hold integers, so only the label changes. The status is kStatusNoConversion
// instead of 0, and a caller must not take it for a failure, because the new code is in force.
TEST_F(ValueCellTest, SameClassNeedsNoConversion) {
  cell_with_code(14).set_integer(12345);
  int32_t status = 0;
  RPCNV(31, 73, status);
  EXPECT_EQ(status, kStatusNoConversion);
  EXPECT_EQ(value_cell().integer(), 12345);
  EXPECT_EQ(value_cell().code, 73);
}

TEST_F(ValueCellTest, NumbersToDoubleAreExact) {
  // Written as a difference because the literal 2147483648 does not fit a 32-bit int.
  cell_with_code(17).set_integer(-2147483647 - 1);
  int32_t status = -1;
  RPCNV(52, 7, status);
  EXPECT_EQ(value_cell().double_value(), -2147483648.0);
  cell_with_code(2).set_real(0.1f);
  RPCNV(52, 43, status);
  // The double takes over the exact value of the single, which is not the double nearest to 0.1.
  EXPECT_EQ(value_cell().double_value(), static_cast<double>(0.1f));
  EXPECT_EQ(status, 0);
}

TEST_F(ValueCellTest, IntegerToText) {
  cell_with_code(14).set_integer(-12345);
  int32_t status = -1;
  RPCNV(31, 20, status);
  EXPECT_EQ(cell_text(14), "-12345        ");
  // The length covers the sign and five digits, and the rest of the text is blank.
  EXPECT_EQ(value_cell().length, 6);
  EXPECT_EQ(value_cell().text_view().find_last_not_of(' '), 5u);
  EXPECT_EQ(status, 0);
}

TEST_F(ValueCellTest, RealToTextWithTheGivenPrecision) {
  cell_with_code(2).set_real(1.5f);
  int32_t status = -1;
  // RPCNVD is given no precision; it derives it from the code the cell holds.
  RPCNVD(19, status);  // FSINGL keeps 23 bits
  EXPECT_EQ(cell_text(5), "1.5  ");
  EXPECT_EQ(value_cell().length, 3);
  EXPECT_EQ(value_cell().code, 19);
  EXPECT_EQ(status, 0);
}

TEST_F(ValueCellTest, TextLengthCountsEveryCharacterWritten) {
  // Fifteen significant digits make 17 characters: the length counts them all.
  cell_with_code(7).set_double(1.0 / 3.0);
  int32_t status = -1;
  RPCNV(52, 20, status);
  // The zero and the point add two characters to the fifteen digits.
  EXPECT_EQ(cell_text(18), "0.333333333333333 ");
  EXPECT_EQ(value_cell().length, 17);
  EXPECT_EQ(status, 0);
}

TEST_F(ValueCellTest, DoubleToRealRoundsAndSaturates) {
  cell_with_code(7).set_double(0.1);
  int32_t status = -1;
  RPCNV(23, 2, status);
  EXPECT_EQ(value_cell().real(), 0.1f);
  EXPECT_EQ(status, 0);

  // A finite value beyond the range of a single becomes the largest one of the same sign, with a
  // status that says so. Infinity, in contrast, has a counterpart and passes unchanged with status
  // 0.
  cell_with_code(7).set_double(-1.0e300);
  RPCNV(23, 2, status);
  EXPECT_EQ(value_cell().real(), -FLT_MAX);
  EXPECT_EQ(status, kStatusOutputOutOfRange);

  cell_with_code(7).set_double(std::numeric_limits<double>::infinity());
  RPCNV(23, 2, status);
  EXPECT_EQ(value_cell().real(), std::numeric_limits<float>::infinity());
  EXPECT_EQ(status, 0);
}

TEST_F(ValueCellTest, DoubleBeyondThirtyTwoBitsBecomesTheNearestBound) {
  // The range is judged after rounding: 2147483647.4 rounds to the upper bound and is no overflow,
  // while 3.0e9 is cut to the same bound and reported.
  const double doubles[] = {3.0e9, -3.0e9, 2147483647.4, -2147483648.4};
  const int32_t integers[] = {2147483647, -2147483647 - 1, 2147483647, -2147483647 - 1};
  const int32_t statuses[] = {kStatusIntegerOverflow, kStatusIntegerOverflow, 0, 0};
  for (std::size_t i = 0; i < std::size(doubles); ++i) {
    cell_with_code(7).set_double(doubles[i]);
    int32_t status = -1;
    RPCNV(52, 14, status);
    EXPECT_EQ(value_cell().integer(), integers[i]) << doubles[i];
    EXPECT_EQ(status, statuses[i]) << doubles[i];
  }
  // A value that is not a number has no nearest bound, so it becomes 0 with a status of its own.
  cell_with_code(7).set_double(std::nan(""));
  int32_t status = -1;
  RPCNV(52, 14, status);
  EXPECT_EQ(value_cell().integer(), 0);
  EXPECT_EQ(status, kStatusNotANumber);
}

TEST_F(ValueCellTest, OneByteCodesHoldIntegers) {
  // 255 stays positive, so the byte code is read through the integer and not as a signed byte.
  cell_with_code(200).set_integer(255);
  int32_t status = -1;
  RPCNV(23, 2, status);
  EXPECT_EQ(value_cell().real(), 255.0f);

  cell_with_code(2).set_real(7.6f);
  RPCNV(8, 200, status);
  EXPECT_EQ(value_cell().integer(), 8);
  EXPECT_EQ(value_cell().code, 200);
  EXPECT_EQ(status, 0);
}

TEST_F(ValueCellTest, LogicalsConvertAsIntegers) {
  cell_with_code(26).set_integer(1);
  int32_t status = -1;
  RPCNV(23, 2, status);
  EXPECT_EQ(value_cell().real(), 1.0f);
  EXPECT_EQ(status, 0);
  // Integers and logicals are one class, so this only relabels the cell.
  cell_with_code(14).set_integer(1);
  RPCNV(8, 26, status);
  EXPECT_EQ(status, kStatusNoConversion);
  EXPECT_EQ(value_cell().integer(), 1);
}

TEST_F(ValueCellTest, CompoundValuesDoNotConvert) {
  // Code 23 holds its value in two words. A refused conversion must leave both words and the code
  // as they were, and the signal carries the requested code as its argument. From 23 to 24 the
  // words can stay, so only the code changes.
  ValueCell& cell = cell_with_code(23);
  cell.set_word(0, 11);
  cell.set_word(1, 22);
  int32_t status = 0;
  RPCNV(0, 2, status);
  EXPECT_EQ(status, kStatusUnknownConversion);
  EXPECT_EQ(signalled.back(), (Signalled{kStatusUnknownConversion, "RPCNV", {"2"}}));
  EXPECT_EQ(cell.word(0), 11);
  EXPECT_EQ(cell.word(1), 22);
  EXPECT_EQ(cell.code, 23);
  RPCNV(0, 24, status);
  EXPECT_EQ(status, kStatusNoConversion);
  EXPECT_EQ(cell.code, 24);
}

// The cell takes over code 30 although the call reports it as illegal; the value is untouched. A
// caller that goes on after this status finds the new code in the cell.
TEST_F(ValueCellTest, InvalidNewCodeInsideTheTableIsKept) {
  cell_with_code(14).set_integer(5);
  int32_t status = 0;
  RPCNV(31, 30, status);
  EXPECT_EQ(status, kStatusIllegalRepCode);
  EXPECT_EQ(signalled.back(), (Signalled{kStatusIllegalRepCode, "RPCNV", {"30"}}));
  EXPECT_EQ(value_cell().code, 30);
  EXPECT_EQ(value_cell().integer(), 5);
}

TEST_F(ValueCellTest, InvalidNewCodeBeyondTheTableIsNotTaken) {
  // Code 100 is refused although 200 is valid, so a code's validity cannot be judged by comparing
  // it with the highest valid one.
  for (int32_t code : {100, 256}) {
    cell_with_code(14).set_integer(5);
    int32_t status = 0;
    RPCNV(31, code, status);
    EXPECT_EQ(status, kStatusIllegalRepCode);
    EXPECT_EQ(value_cell().code, 14);
    EXPECT_EQ(value_cell().integer(), 5);
  }
}

TEST_F(ValueCellTest, InvalidCurrentCodeLeavesTheCellAlone) {
  cell_with_code(0).set_integer(5);
  int32_t status = 0;
  RPCNV(31, 2, status);
  EXPECT_EQ(status, kStatusIllegalRepCode);
  // The signal names the cell's current code 0, not the requested 2, because the current code is
  // what prevents the conversion.
  EXPECT_EQ(signalled.back(), (Signalled{kStatusIllegalRepCode, "RPCNV", {"0"}}));
  EXPECT_EQ(value_cell().code, 0);
  EXPECT_EQ(value_cell().integer(), 5);

  RPCNVD(2, status);
  EXPECT_EQ(status, kStatusIllegalRepCode);
  EXPECT_EQ(value_cell().code, 0);
}

}  // namespace
}  // namespace wellio
