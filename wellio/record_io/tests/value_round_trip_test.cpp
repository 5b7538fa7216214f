// One record holding an element list of every representation code, written
// through the block writers and read back through the block readers and the
// sequential readers.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "wellio/foundation/representation_codes.h"
#include "wellio/foundation/value_cell.h"
#include "wellio/record_io/block_readers.h"
#include "wellio/record_io/block_writers.h"
#include "wellio/record_io/lu_records.h"
#include "wellio/record_io/record_cursor.h"
#include "wellio/record_io/sequential_values.h"
#include "wellio/record_io/tests/test_units.h"
#include "wellio/record_io/value_blocks.h"

namespace wellio {
namespace {

// Checks that values written into one DLIS record for a table of representation codes come back
// unchanged by two reading routes. Each table row names a code and a kind, and the kind picks
// which writer, block reader and sequential reader the three helpers call. Nothing in the record
// is looked up by code, so all passes walk the table in the same order and each must consume
// exactly what the writer put down for a row. Refused rows put nothing in the record, and both
// reading passes step over them.
enum class Kind { kInteger, kReal, kDouble, kText, kCell, kRefused };

// Number kinds fill numbers and text kinds fill texts. The helpers index elements 0 and 1 without
// checking, so such a row needs two entries. Refused and cell rows leave both lists empty.
struct Row {
  int32_t code;
  Kind kind;
  std::vector<double> numbers = {};
  std::vector<std::string> texts = {};
  int32_t length = -1;  // characters of a code-65 element
};

// Width of one slot in the text arrays. The longest text in the table, "Hello world", has 11
// characters; one over 16 would be cut and fail the comparison.
constexpr int32_t kTextLength = 16;
constexpr int32_t kDtimeWords[2] = {0x01020304, 0x05060708};
using test::kDitto;

// clang-format off
const std::vector<Row> kRows = {
    {1, Kind::kReal, {1.5, -2}},
    {2, Kind::kReal, {0.1f, -3.5e20f}},
    {3, Kind::kRefused}, {4, Kind::kRefused},
    {5, Kind::kReal, {0.15625, -100}},
    {6, Kind::kReal, {3.25, -0.5}},
    {7, Kind::kDouble, {0.1, -1e300}},
    {8, Kind::kRefused}, {9, Kind::kRefused}, {10, Kind::kRefused}, {11, Kind::kRefused},
    {12, Kind::kInteger, {-7, 127}},
    {13, Kind::kInteger, {-300, 32767}},
    {14, Kind::kInteger, {-100000, 2147483647}},
    {15, Kind::kInteger, {200, 0}},
    {16, Kind::kInteger, {60000, 1}},
    {17, Kind::kInteger, {-5, 7}},
    {18, Kind::kInteger, {20000, 127}},
    {19, Kind::kText, {}, {"ABC", "IDENT-2"}},
    {20, Kind::kText, {}, {"Hello world", ""}},
    {21, Kind::kCell},
    {22, Kind::kInteger, {3, 1073741823}},
    {23, Kind::kRefused}, {24, Kind::kRefused}, {25, Kind::kRefused},
    {26, Kind::kInteger, {1, 0}},
    {27, Kind::kText, {}, {"m/s", "degC"}},
    {41, Kind::kRefused}, {46, Kind::kRefused},
    {49, Kind::kReal, {0.75, -4}},
    {50, Kind::kReal, {1.5, -1024}},
    {56, Kind::kInteger, {-100, 100}},
    {65, Kind::kText, {}, {"WXYZ", "AB"}, 4},
    {66, Kind::kInteger, {250, 3}},
    {68, Kind::kReal, {2.75, -0.125}},
    {69, Kind::kDouble, {12.5, -0.25}},
    {70, Kind::kDouble, {1.5, -2.25}},
    {73, Kind::kInteger, {123456, -1}},
    {77, Kind::kInteger, {9, 255}},
    {78, Kind::kInteger, {65000, 2}},
    {79, Kind::kInteger, {-2, 30000}},
    {80, Kind::kReal, {1.25, -8}},
    {83, Kind::kText, {}, {"TXT", "B"}},
    {85, Kind::kInteger, {77, 0}},
    {128, Kind::kInteger, {1, 2}},
    {200, Kind::kInteger, {201, 99}},
    {255, Kind::kInteger, {255, 0}},
};
// clang-format on

std::string text_array(const Row& row) {
  std::string all;
  // Pads each text with blanks to its fixed slot, so "ABC" becomes itself plus 13 blanks and the
  // second text starts at offset 16.
  for (const std::string& t : row.texts)
    all += (t + std::string(kTextLength, ' ')).substr(0, kTextLength);
  return all;
}

std::string trimmed(std::string text) {
  // For a text that is all blanks, find_last_not_of gives npos, and npos + 1 wraps to 0, so the
  // whole string is erased. That is how the empty text of code 20 compares equal.
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

void write_row(int32_t ld, int32_t record, const Row& row) {
  SCOPED_TRACE(row.code);
  const int32_t n = 2;
  // Starts at a failure value, so a routine that never sets the status cannot pass the check for
  // 0.
  int32_t status = -1;
  switch (row.kind) {
    case Kind::kInteger:
    case Kind::kRefused: {
      // The 1 and 2 are placeholders for refused codes, whose rows carry no numbers to index.
      std::vector<int32_t> values = {1, 2};
      if (row.kind == Kind::kInteger) values = {int32_t(row.numbers[0]), int32_t(row.numbers[1])};
      RPPIBL(ld, record, row.code, -1, n, values.data(), status);
      // Compound codes and the internal codes have no element a number goes
      // into: the writer fails and writes nothing.
      if (row.kind == Kind::kRefused) {
        EXPECT_TRUE(is_failure(status));
      } else {
        EXPECT_EQ(status, 0);
      }
      // Leaves before the shared check at the end, which would demand status 0 from refused codes
      // too.
      return;
    }
    case Kind::kReal: {
      // The table holds doubles, so values are narrowed here and again when compared. 0.1f widened
      // to double and narrowed back is the same float, which allows exact comparison.
      const std::vector<float> values = {float(row.numbers[0]), float(row.numbers[1])};
      RPPRBL(ld, record, row.code, -1, n, values.data(), status);
      break;
    }
    case Kind::kDouble:
      RPPDBL(ld, record, row.code, -1, n, row.numbers.data(), status);
      break;
    case Kind::kText: {
      std::string all = text_array(row);
      RPPCBL(ld, record, row.code, row.length, n, TextArray(all.data(), kTextLength, n), status);
      break;
    }
    case Kind::kCell:
      // The value travels through the shared cell instead of an argument, so both words and the
      // code must be set before the call. Only one element is written, unlike the two of the other
      // kinds.
      value_cell().set_word(0, kDtimeWords[0]);
      value_cell().set_word(1, kDtimeWords[1]);
      value_cell().code = row.code;
      RPPVL(ld, record, row.code, -1, status);
      break;
  }
  EXPECT_EQ(status, 0);
}

void read_row_as_block(int32_t ld, int32_t record, const Row& row) {
  SCOPED_TRACE(row.code);
  const int32_t n = 2;
  int32_t out = 0;
  int32_t status = -1;
  switch (row.kind) {
    case Kind::kRefused:
      // Nothing was written for this row, so reading here would take the next row's bytes.
      return;
    case Kind::kInteger: {
      int32_t values[2] = {};
      RPGIBL(ld, record, row.code, 0, n, out, values, status);
      EXPECT_EQ(values[0], int32_t(row.numbers[0]));
      EXPECT_EQ(values[1], int32_t(row.numbers[1]));
      break;
    }
    case Kind::kReal: {
      float values[2] = {};
      RPGRBL(ld, record, row.code, 0, n, out, values, status);
      EXPECT_EQ(values[0], float(row.numbers[0]));
      EXPECT_EQ(values[1], float(row.numbers[1]));
      break;
    }
    case Kind::kDouble: {
      double values[2] = {};
      RPGDBL(ld, record, row.code, 0, n, out, values, status);
      EXPECT_EQ(values[0], row.numbers[0]);
      EXPECT_EQ(values[1], row.numbers[1]);
      break;
    }
    case Kind::kText: {
      // Filled with '#' so that slots the reader does not pad with blanks show up: trimming
      // removes blanks only.
      std::string all(n * kTextLength, '#');
      RPGCBL(ld, record, row.code, row.length, n, out, TextArray(all.data(), kTextLength, n),
             status);
      EXPECT_EQ(trimmed(all.substr(0, kTextLength)), row.texts[0]);
      EXPECT_EQ(trimmed(all.substr(kTextLength)), row.texts[1]);
      break;
    }
    case Kind::kCell: {
      int32_t bytes = 0;
      RPGVL(ld, record, row.code, 0, bytes, status);
      EXPECT_EQ(value_cell().word(0), kDtimeWords[0]);
      EXPECT_EQ(value_cell().word(1), kDtimeWords[1]);
      EXPECT_EQ(bytes, 8);
      // This call reports bytes, not an element count, so the count is set by hand to satisfy the
      // shared check below.
      out = n;
      break;
    }
  }
  EXPECT_EQ(status, 0);
  EXPECT_EQ(out, n);
}

void read_row_in_sequence(int32_t lu, const Row& row) {
  SCOPED_TRACE(row.code);
  int32_t status = -1;
  // Reads one element per pass, so the two elements of a row take two calls that each continue
  // where the last one stopped.
  for (int k = 0; k < 2; ++k) {
    switch (row.kind) {
      case Kind::kRefused:
        return;
      case Kind::kInteger: {
        int32_t value = 0;
        IGSDAT(lu, row.code, value, "m", kDitto, status);
        EXPECT_EQ(value, int32_t(row.numbers[k]));
        break;
      }
      case Kind::kReal: {
        float value = 0;
        RGSDAT(lu, row.code, value, "m", kDitto, status);
        EXPECT_EQ(value, float(row.numbers[k]));
        break;
      }
      case Kind::kDouble: {
        double value = 0;
        DGSDAT(lu, row.code, value, "m", kDitto, status);
        EXPECT_EQ(value, row.numbers[k]);
        break;
      }
      case Kind::kText: {
        TextBuffer<kTextLength> text;
        // Only the code 65 row sets a length; the others keep -1 and take the other branch.
        if (row.length > 0) {
          // The sequential readers read code-65 texts of no length; GETSD
          // takes the characters.
          GETSD(lu, 0, row.length, text.text_arg(), status);
        } else {
          CGSDAT(lu, row.code, text.text_arg(), "m", kDitto, status);
        }
        EXPECT_EQ(trimmed(std::string(text.view())), row.texts[static_cast<std::size_t>(k)]);
        break;
      }
      case Kind::kCell:
        SKIPD(lu, row.code, status);
        EXPECT_EQ(status, 0);
        // The cell row holds a single element, so a second pass would skip into the data of the
        // next row.
        return;
    }
    EXPECT_EQ(status, 0);
  }
}

class ValueRoundTripTest : public test::UnitTest {};

TEST_F(ValueRoundTripTest, EveryCodeComesBackThroughBlocksAndSequentialReaders) {
  // The inner scope ends the output unit's lifetime before the same path is opened for input.
  const auto path = file("all-codes.dlis");
  {
    test::TestUnit out = test::TestUnit::output(path, test::Format::kDlis);
    int32_t status = -1;
    LUCREA(out.lu, 0, 0, 0, status);
    ASSERT_EQ(status, 0);
    // All rows go into the one current record, which is written out only after the last of them.
    for (const Row& row : kRows) write_row(out.ld, out.current(), row);
    LUWRIT(out.lu, status);
    ASSERT_EQ(status, 0);
  }
  test::TestUnit in = test::TestUnit::input(path, test::Format::kDlis);
  int32_t type = -1;
  int32_t explicit_flag = -1;
  int32_t encrypted = -1;
  int32_t status = -1;
  LUREAD(in.lu, type, explicit_flag, encrypted, status);
  ASSERT_EQ(status, 0);
  EXPECT_EQ(type, 0);
  EXPECT_EQ(explicit_flag, 0);
  for (const Row& row : kRows) read_row_as_block(in.ld, in.current(), row);
  // Checked straight after the block pass, while the position is still where the last row left it.
  EXPECT_EQ(LRGREM(in.ld, in.current(), status), 0);

  int32_t position = 0;
  // The block pass has moved through the record, so it is put back to position 1 for the
  // sequential pass to meet the first row again.
  LR2POS(in.ld, in.current(), 1, position, status);
  ASSERT_EQ(status, 0);
  for (const Row& row : kRows) read_row_in_sequence(in.lu, row);
}

}  // namespace
}  // namespace wellio
