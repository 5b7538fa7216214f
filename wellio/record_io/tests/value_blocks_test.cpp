/*
 * Checks how single elements are read from and written to records, by representation code. A read
 * puts given bytes into the current record of a new input unit, calls RPGVL and looks at the
 * shared value cell. A write sets that same cell, calls RPPVL on a new output record and compares
 * the bytes read back from the file. The cell is overwritten by later calls, so each result is
 * checked before the next element is moved.
 */
#include "wellio/record_io/value_blocks.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <string>

#include "wellio/foundation/number_codecs.h"
#include "wellio/foundation/representation_codes.h"
#include "wellio/foundation/value_cell.h"
#include "wellio/record_io/record_layer_codes.h"
#include "wellio/record_io/tests/test_units.h"

namespace wellio {
namespace {

using test::signalled;
using testsupport::Bytes;
using testsupport::from_hex;

class ValueBlocksTest : public test::RecordTest {
 protected:
  // RPGVL of one element at the start of a record holding `hex`.
  int32_t read_one(const std::string& hex, int32_t code, int32_t length = 0) {
    // Each call opens a new unit, so the cursor is at the start of the record and the signals of
    // earlier reads are gone.
    test::TestUnit& unit = reading(from_hex(hex));
    int32_t status = -1;
    RPGVL(unit.ld, unit.current(), code, length, bytes_read, status);
    return status;
  }
  // The bytes RPPVL writes for the cell set by `set` (its code becomes `from`).
  Bytes write_one(int32_t code, int32_t from, const std::function<void(ValueCell&)>& set,
                  int32_t length = -1) {
    // The signals left afterwards are those of the lambda alone: `written` clears them before it
    // and restores them once the file has been read back.
    return written([&](int32_t ld, int32_t record) {
      ValueCell& cell = value_cell();
      set(cell);
      // Assigned after `set`, so that `from` stands whatever code the setter left in the cell.
      cell.code = from;
      RPPVL(ld, record, code, length, write_status);
    });
  }
  // Both start at -1, so a call that never sets its output doesn't pass for one that gave 0.
  int32_t bytes_read = -1;
  int32_t write_status = -1;
};

TEST_F(ValueBlocksTest, ReadsTheLisFloatsAndFixedPoint) {
  EXPECT_EQ(read_one("40 01", 1), 0);
  EXPECT_EQ(value_cell().real(), 1.0f);
  // The fraction 800 is -1 in twelve-bit two's complement and the exponent F is 15, which gives -1
  // * 2^15 = -32768.
  EXPECT_EQ(read_one("80 0F", 49), 0);
  EXPECT_EQ(value_cell().real(), -32768.0f);
  EXPECT_EQ(read_one("00 01 80 00", 70), 0);
  EXPECT_EQ(value_cell().double_value(), 1.5);
  // The 16-bit halves are stored swapped: 3F80 0000 is the single 1.0.
  EXPECT_EQ(read_one("00 00 3F 80", 80), 0);
  EXPECT_EQ(value_cell().real(), 1.0f);
  EXPECT_EQ(bytes_read, 4);
  EXPECT_EQ(value_cell().code, 80);
}

// The two top bits give the size. C0 00 40 00 is a four-byte form holding 4000 hex, 16384; 80 80
// is a two-byte form holding 80 hex, 128.
TEST_F(ValueBlocksTest, ReadsUvarisWithTheirLength) {
  EXPECT_EQ(read_one("C0 00 40 00", 18), 0);
  EXPECT_EQ(value_cell().integer(), 16384);
  EXPECT_EQ(value_cell().length, 4);
  EXPECT_EQ(read_one("80 80", 22), 0);
  EXPECT_EQ(value_cell().integer(), 128);
  EXPECT_EQ(bytes_read, 2);
}

TEST_F(ValueBlocksTest, AStatusByteOtherThanZeroOrOneIsKeptAndReported) {
  EXPECT_EQ(read_one("02", 26), kStatusInvalidStatusValue);
  EXPECT_EQ(value_cell().integer(), 2);
  ASSERT_EQ(codes(), std::vector<int32_t>{kStatusInvalidStatusValue});
}

TEST_F(ValueBlocksTest, IeeeSpecialValuesAreReplacedAndReported) {
  struct Case {
    std::string hex;
    uint32_t bits;
    int32_t status;
  };
  // -infinity keeps its sign: the most negative finite single.
  const Case cases[] = {{"7F 80 00 00", 0x7F7FFFFFu, kStatusPlusInfinity},
                        {"FF 80 00 00", 0xFF7FFFFFu, kStatusMinusInfinity},
                        {"7F C0 00 00", 0x00000000u, kStatusNotANumber}};
  for (const Case& c : cases) {
    signalled.clear();
    EXPECT_EQ(read_one(c.hex, 2), c.status) << c.hex;
    // Compared as bits, so that the sign and the last place count too; a NaN must become plus
    // zero.
    EXPECT_EQ(std::bit_cast<uint32_t>(value_cell().real()), c.bits) << c.hex;
    ASSERT_EQ(signalled.size(), 1u);
    EXPECT_EQ(signalled[0].routine, "RPGVL");
    EXPECT_EQ(signalled[0].args[0], "2");
  }
  EXPECT_EQ(read_one("FF F0 00 00 00 00 00 00", 7), kStatusMinusInfinity);
  EXPECT_EQ(value_cell().double_value(), -DBL_MAX);
}

TEST_F(ValueBlocksTest, AShortReadFailsWithoutTheBytesOfAnEarlierElement) {
  // Fill the cell from a whole element first; a cut ULONG must not give it back.
  EXPECT_EQ(read_one("12 34 56 78", 17), 0);
  const int32_t status = read_one("AB CD", 17);
  EXPECT_TRUE(is_failure(status));
  // The caller gets the record layer's status, while the short read is told by the last signal.
  EXPECT_EQ(status, record_layer_codes::kEndOfRecord);
  ASSERT_FALSE(signalled.empty());
  EXPECT_EQ(signalled.back().code, kStatusShortRead);
  const std::vector<std::string>& args = signalled.back().args;
  EXPECT_EQ(std::vector<std::string>(args.begin(), args.begin() + 3),
            (std::vector<std::string>{"17", "1", "0"}));
  EXPECT_EQ(args[4], "0");
}

TEST_F(ValueBlocksTest, CodesWithoutAnElementFormAreRefused) {
  for (int32_t code : {3, 23, 41, 0, 87, 300}) {
    signalled.clear();
    // Eight bytes are there for every code, so the refusal can't come from a record that is too
    // short.
    EXPECT_EQ(read_one("01 02 03 04 05 06 07 08", code), kStatusIllegalRepCode) << code;
    ASSERT_EQ(codes(), std::vector<int32_t>{kStatusIllegalRepCode});
  }
  // Writing: refused when the cell already holds the code; otherwise the
  // conversion answers first.
  write_one(41, 41, [](ValueCell& c) { c.set_integer(1); });
  EXPECT_EQ(write_status, kStatusIllegalRepCode);
  write_one(23, 14, [](ValueCell& c) { c.set_integer(1); });
  EXPECT_EQ(write_status, kStatusUnknownConversion);
}

TEST_F(ValueBlocksTest, TextElementsReadTheirLengthField) {
  // The count byte 3 stops the text before the D; the blank after ABC shows that the cell is
  // padded.
  EXPECT_EQ(read_one("03 41 42 43 44", 19), 0);
  EXPECT_EQ(value_cell().text_view().substr(0, 4), "ABC ");
  EXPECT_EQ(value_cell().length, 3);
  // Here the length field is a UVARI: 80 03 is 3 in two bytes.
  EXPECT_EQ(read_one("80 03 41 42 43", 20), 0);
  EXPECT_EQ(value_cell().text_view().substr(0, 3), "ABC");
  // Code 65 has no length field, so the caller's length of 2 sets where the text ends.
  EXPECT_EQ(read_one("41 42 43 44", 65, 2), 0);
  EXPECT_EQ(value_cell().text_view().substr(0, 3), "AB ");
}

TEST_F(ValueBlocksTest, ACutTextLengthFieldIsTheEndOfTheRecord) {
  test::TestUnit& unit = reading(from_hex("80"));
  int32_t skip = 0;
  int32_t status = -1;
  // Takes the only byte, so that the next read, on the same record, finds no length field at all.
  RPGVL(unit.ld, unit.current(), 15, 0, skip, status);
  ASSERT_EQ(status, 0);
  RPGVL(unit.ld, unit.current(), 19, 0, skip, status);
  EXPECT_EQ(status, record_layer_codes::kEndOfRecord);
  EXPECT_EQ(signalled.back().code, kStatusShortRead);
}

TEST_F(ValueBlocksTest, WritesUvarisInTheirShortestForm) {
  struct Case {
    int32_t value;
    std::string hex;
    bool reported;
  };
  // One byte holds up to 127, two up to 16383 and four up to 2^30 - 1. Values outside are replaced
  // by the nearest limit: -1 by 0, 2^30 by 2^30 - 1.
  const Case cases[] = {{127, "7F", false},      {128, "80 80", false},
                        {16383, "BF FF", false}, {16384, "C0 00 40 00", false},
                        {-1, "00", true},        {1 << 30, "FF FF FF FF", true}};
  for (const Case& c : cases) {
    signalled.clear();
    EXPECT_EQ(write_one(18, 18, [&](ValueCell& cell) { cell.set_integer(c.value); }),
              from_hex(c.hex))
        << c.value;
    // A replaced value is signalled, but the write still succeeds.
    EXPECT_EQ(write_status, 0);
    EXPECT_EQ(codes(),
              c.reported ? std::vector<int32_t>{kStatusValueReplaced} : std::vector<int32_t>{});
  }
}

TEST_F(ValueBlocksTest, WritesStatusAsZeroOrOne) {
  EXPECT_EQ(write_one(26, 26, [](ValueCell& c) { c.set_integer(7); }), from_hex("01"));
  EXPECT_EQ(write_one(26, 26, [](ValueCell& c) { c.set_integer(0); }), from_hex("00"));
}

// The low 16 bits are written even when the status is an overflow: 70000 - 65536 = 4464, which is
// 11 70. The signal carries the code and the value written.
TEST_F(ValueBlocksTest, UnormReportsEveryValueOutOfRange) {
  struct Case {
    int32_t value;
    std::string hex;
    std::vector<std::string> report;
  };
  // 131072 used to pass silently (only bit 16 was tested).
  const Case cases[] = {{65535, "FF FF", {}},
                        {-1, "FF FF", {"16", "65535"}},
                        {131072, "00 00", {"16", "0"}},
                        {70000, "11 70", {"16", "4464"}}};
  for (const Case& c : cases) {
    signalled.clear();
    EXPECT_EQ(write_one(16, 16, [&](ValueCell& cell) { cell.set_integer(c.value); }),
              from_hex(c.hex));
    if (c.report.empty()) {
      EXPECT_TRUE(signalled.empty()) << c.value;
      EXPECT_EQ(write_status, 0);
    } else {
      ASSERT_EQ(signalled.size(), 1u) << c.value;
      EXPECT_EQ(signalled[0].code, kStatusIntegerOverflow);
      EXPECT_EQ(signalled[0].args, c.report);
      EXPECT_EQ(write_status, kStatusIntegerOverflow);
    }
  }
}

TEST_F(ValueBlocksTest, Code65WithANegativeLengthMoves4096Characters) {
  const Bytes bytes = write_one(65, 65, [](ValueCell& c) {
    c.clear_text();
    c.text_arg().assign("XYZ");
  });
  ASSERT_EQ(bytes.size(), 4096u);
  EXPECT_EQ(bytes[0], 'X');
  EXPECT_EQ(bytes[4095], ' ');
  test::TestUnit& unit = reading(bytes);
  int32_t status = -1;
  // The length of -1 must mean 4096 here too, as it did through the default of `write_one`.
  RPGVL(unit.ld, unit.current(), 65, -1, bytes_read, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(bytes_read, 4096);
}

TEST_F(ValueBlocksTest, ALongIdentIsCutTo255Characters) {
  const Bytes bytes = write_one(19, 19, [](ValueCell& c) {
    c.clear_text();
    c.text_arg().assign(std::string(300, 'A'));
  });
  // One count byte and 255 characters, the most that such a count can express.
  ASSERT_EQ(bytes.size(), 256u);
  EXPECT_EQ(bytes[0], 255);
  EXPECT_EQ(codes(), std::vector<int32_t>{kStatusValueReplaced});
}

TEST_F(ValueBlocksTest, WritesConvertTheCellToTheCodeFirst) {
  // 2.5 becomes 3, so the conversion neither truncates nor rounds halves to even.
  EXPECT_EQ(write_one(14, 2, [](ValueCell& c) { c.set_real(2.5f); }), from_hex("00 00 00 03"));
  // The integer becomes its decimal digits, with their count of 2 in front.
  EXPECT_EQ(write_one(20, 14, [](ValueCell& c) { c.set_integer(42); }), from_hex("02 34 32"));
  EXPECT_EQ(write_one(7, 7, [](ValueCell& c) { c.set_double(1.0); }),
            from_hex("3F F0 00 00 00 00 00 00"));
  // The halves are swapped within each word, while the two words keep their order.
  EXPECT_EQ(write_one(69, 69,
                      [](ValueCell& c) {
                        c.set_word(0, 0x11223344);
                        c.set_word(1, 0x55667788);
                      }),
            from_hex("33 44 11 22 77 88 55 66"));
}

}  // namespace
}  // namespace wellio
