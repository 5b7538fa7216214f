/*
 * Runs the block writers and compares the exact bytes they leave in a record. Most tests hand
 * `written` a function that receives a descriptor and a record, and get the record's bytes back;
 * status lives in the fixture and messages collect in `signalled`. Tests that expect no output
 * first write one marker byte, then strip it. The last test takes up the pool's free memory to
 * make a record's growth fail.
 */
#include "wellio/record_io/block_writers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "wellio/foundation/memory_pool.h"
#include "wellio/foundation/number_codecs.h"
#include "wellio/foundation/number_text.h"
#include "wellio/foundation/object_handles.h"
#include "wellio/foundation/representation_codes.h"
#include "wellio/foundation/value_cell.h"
#include "wellio/record_io/lu_table.h"
#include "wellio/record_io/record_cursor.h"
#include "wellio/record_io/tests/test_units.h"

namespace wellio {
namespace {

using test::signalled;
using testsupport::Bytes;
using testsupport::from_hex;

class BlockWritersTest : public test::RecordTest {
 protected:
  Bytes integers(int32_t code, std::vector<int32_t> values, bool logicals = false) {
    return written([&](int32_t ld, int32_t record) {
      const int32_t count = static_cast<int32_t>(values.size());
      if (logicals) {
        RPPLBL(ld, record, code, -1, count, values.data(), status);
      } else {
        RPPIBL(ld, record, code, -1, count, values.data(), status);
      }
    });
  }
  Bytes reals(int32_t code, std::vector<float> values) {
    return written([&](int32_t ld, int32_t record) {
      RPPRBL(ld, record, code, -1, static_cast<int32_t>(values.size()), values.data(), status);
    });
  }
  // Lays the elements out as fixed fields of L characters: blanks fill short ones and longer ones
  // are cut. A length of -1 leaves the written length to the text itself.
  Bytes texts(int32_t code, int32_t length, const std::vector<std::string>& elements, int32_t L) {
    std::string all;
    for (const std::string& e : elements) all += (e + std::string(L, ' ')).substr(0, L);
    return written([&](int32_t ld, int32_t record) {
      RPPCBL(ld, record, code, length, static_cast<int32_t>(elements.size()),
             TextArray(all.data(), L, static_cast<int32_t>(elements.size())), status);
    });
  }
  // Looks at the first message with this code; later ones with the same code stay unseen, and no
  // match gives an empty list.
  std::vector<std::string> args_of(int32_t code) const {
    for (const test::Signalled& s : signalled) {
      if (s.code == code) return s.args;
    }
    return {};
  }
  int32_t status = -1;
};

// A record that holds only what a writer put after one marker byte (a record
// must not be empty to be read back).
Bytes after_marker(const Bytes& record) {
  EXPECT_FALSE(record.empty());
  return record.empty() ? record : Bytes(record.begin() + 1, record.end());
}

TEST_F(BlockWritersTest, ACountBelowOneWritesNothing) {
  EXPECT_EQ(after_marker(written([&](int32_t ld, int32_t record) {
              const int32_t marker = 0xAA;
              RPPIV1(ld, record, 15, -1, marker, status);
              RPPIBL(ld, record, 14, -1, 0, &marker, status);
            })),
            Bytes{});
  EXPECT_EQ(status, kStatusNoDataTransferred);
}

TEST_F(BlockWritersTest, ByteCodesKeepTheLowByteAndReportIt) {
  // 300 is 12C in hex; the low byte 2C is 44, the value the message names.
  EXPECT_EQ(integers(15, {300}), from_hex("2C"));
  EXPECT_EQ(status, kStatusIntegerOverflow);
  EXPECT_EQ(args_of(kStatusIntegerOverflow), (std::vector<std::string>{"15", "44"}));
}

TEST_F(BlockWritersTest, SnormSaturates) {
  // Clamped to 32767 and -32768, with one message for each clamped value and none for the 5.
  EXPECT_EQ(integers(13, {40000, -40000, 5}), from_hex("7F FF 80 00 00 05"));
  ASSERT_EQ(codes(), (std::vector<int32_t>{kStatusIntegerOverflow, kStatusIntegerOverflow}));
  EXPECT_EQ(signalled[0].args[1], "32767");
  EXPECT_EQ(signalled[1].args[1], "-32768");
}

TEST_F(BlockWritersTest, UlongTakesTheWordAsItIs) {
  EXPECT_EQ(integers(17, {-1}), from_hex("FF FF FF FF"));
  EXPECT_TRUE(signalled.empty());
  EXPECT_EQ(status, 0);
}

TEST_F(BlockWritersTest, IntegersAsTextGetTheLengthFieldOfTheirCode) {
  // Codes 20 and 19 put the length 2 before the digits, while code 65 writes the digits alone.
  EXPECT_EQ(integers(20, {42}), from_hex("02 34 32"));
  EXPECT_EQ(integers(19, {42}), from_hex("02 34 32"));
  EXPECT_EQ(integers(65, {42}), from_hex("34 32"));
}

TEST_F(BlockWritersTest, RealsBecomeIntegersHalvesAwayFromZero) {
  EXPECT_EQ(reals(14, {2.5f, -2.5f}), from_hex("00 00 00 03 FF FF FF FD"));
}

TEST_F(BlockWritersTest, TextLengthsComeFromTheTextOrTheArgument) {
  // The trailing blanks of the six-character field do not count towards the length 3; an explicit
  // 5 below brings two of them back.
  EXPECT_EQ(texts(19, -1, {"ABC"}, 6), from_hex("03 41 42 43"));
  EXPECT_EQ(texts(19, 5, {"ABC"}, 6), from_hex("05 41 42 43 20 20"));
  EXPECT_EQ(texts(20, -1, {"AB", "C"}, 4), from_hex("02 41 42 01 43"));
}

TEST_F(BlockWritersTest, TextsReadAsBytesReportWhatTheyCannotHold) {
  // 256 leaves the low byte 0 and AB is no number, so both become 00. The status stays with the
  // overflow although AB comes later.
  EXPECT_EQ(texts(15, -1, {"7", "256", "AB"}, 4), from_hex("07 00 00"));
  EXPECT_EQ(args_of(kStatusIntegerOverflow), (std::vector<std::string>{"15", "0"}));
  EXPECT_EQ(args_of(kStatusTextNotNumber), std::vector<std::string>{"AB"});
  EXPECT_EQ(status, kStatusIntegerOverflow);
}

TEST_F(BlockWritersTest, LogicalsAsStatusAreZeroOrOne) {
  EXPECT_EQ(integers(26, {1, 0, 9}, true), from_hex("01 00 01"));
}

TEST_F(BlockWritersTest, ByteCodesAreRefusedFromReals) {
  EXPECT_EQ(after_marker(written([&](int32_t ld, int32_t record) {
              RPPIV1(ld, record, 15, -1, 0xAA, status);
              const double value = 1;
              RPPDBL(ld, record, 200, -1, 1, &value, status);
            })),
            Bytes{});
  EXPECT_EQ(status, kStatusUnknownConversion);
}

TEST_F(BlockWritersTest, DtimeFromANumberIsRefusedAndWritesNothing) {
  EXPECT_EQ(after_marker(written([&](int32_t ld, int32_t record) {
              RPPIV1(ld, record, 15, -1, 0xAA, status);
              const int32_t values[2] = {5, 6};
              RPPIBL(ld, record, 21, -1, 2, values, status);
            })),
            Bytes{});
  EXPECT_TRUE(is_failure(status));
  EXPECT_EQ(args_of(kStatusShortWrite)[2], "0");
}

TEST_F(BlockWritersTest, WrittenValuesCarryTheMostSevereWarning) {
  // A value in range after one out of range: the warning stays.
  EXPECT_EQ(integers(13, {40000, 1}), from_hex("7F FF 00 01"));
  EXPECT_EQ(status, kStatusIntegerOverflow);
}

// Takes every free word of the library's pool, so that a record can grow no
// further.
void fill_pool() {
  // Asks for one size until it fails, then for half of it, down to single words; starting with
  // small pieces would need far more calls. Nothing here gives the words back.
  for (int32_t n = 1 << 20; n >= 1; n /= 2) {
    for (;;) {
      int32_t handle = 0;
      int32_t status = 0;
      MMALOH(library_pool(), n, 0, handle, status);
      if (is_failure(status)) break;
    }
  }
}

TEST_F(BlockWritersTest, AFailedPackedWriteEndsTheBlock) {
  // It used to go on writing the later values after the gap.
  test::TestUnit out = test::TestUnit::output(file("full.dlis"), test::Format::kDlis);
  device_control_of(out.ld)[device_words::kBlockSize] = 256;
  const int32_t record = test::create_dlis_record(out, 0);
  // Filled after the record exists, so that the failure falls on its growth, not on its creation.
  fill_pool();
  // args_of takes the first match, so older messages must go.
  signalled.clear();
  // Even at one byte a value, 2000 values are more than the 256-byte block size set above.
  const std::vector<float> values(2000, 1.5f);
  RPPRBL(out.ld, record, 1, -1, 2000, values.data(), status);
  EXPECT_TRUE(is_failure(status));
  const std::vector<std::string> args = args_of(kStatusShortWrite);
  ASSERT_EQ(args.size(), 5u);
  EXPECT_EQ(args[1], "2000");
  EXPECT_EQ(args[2], "0");
  // Nothing of the block after the failure reached the record.
  int32_t remaining_status = 0;
  EXPECT_LE(LRGSLR(out.ld, record, remaining_status), 256);
}

}  // namespace
}  // namespace wellio
