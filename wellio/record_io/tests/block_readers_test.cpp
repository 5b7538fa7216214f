/*
 * Runs the block readers on small records built from hex bytes and compares values, element count,
 * status and signalled messages. The fixture helpers load the bytes as the current record of a
 * test unit, pass its descriptor and record to a reader, and hand back the array. They share
 * out_count and status with the tests, so a test must look at these before it reads again.
 * Messages gather in `signalled`, apart from the status. The last test drives the readers with
 * random and damaged files instead of fixed bytes.
 */
#include "wellio/record_io/block_readers.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <string>
#include <vector>

#include "platform/random/random_source.h"
#include "wellio/foundation/memory_codes.h"
#include "wellio/foundation/number_codecs.h"
#include "wellio/foundation/number_text.h"
#include "wellio/foundation/pointer_value.h"
#include "wellio/foundation/representation_codes.h"
#include "wellio/foundation/value_cell.h"
#include "wellio/record_io/record_layer_codes.h"
#include "wellio/record_io/tests/test_units.h"

namespace wellio {
namespace {

using test::signalled;
using testsupport::Bytes;
using testsupport::from_hex;

constexpr int32_t kEndOfRecord = record_layer_codes::kEndOfRecord;

class BlockReadersTest : public test::RecordTest {
 protected:
  // The LU descriptor and current record of a record holding `bytes`.
  std::pair<int32_t, int32_t> unit(const Bytes& bytes) {
    test::TestUnit& u = reading(bytes);
    return {u.ld, u.current()};
  }
  // Cuts the array to out_count, so a failed read returns just the elements the reader counted:
  // asking for 20 where 18 are present gives 18 values. A -7 in the result marks an element that
  // was counted but not stored.
  std::vector<int32_t> integers(const Bytes& bytes, int32_t code, int32_t count) {
    auto [ld, record] = unit(bytes);
    std::vector<int32_t> values(static_cast<std::size_t>(count), -7);
    RPGIBL(ld, record, code, 0, count, out_count, values.data(), status);
    values.resize(static_cast<std::size_t>(std::max(out_count, 0)));
    return values;
  }
  // Returns all `count` elements whatever out_count says, unlike integers(). The '#' fill shows
  // which elements the reader left alone, while blanks are its own padding.
  std::vector<std::string> texts(const Bytes& bytes, int32_t code, int32_t count, int32_t L) {
    auto [ld, record] = unit(bytes);
    std::string all(static_cast<std::size_t>(count * L), '#');
    RPGCBL(ld, record, code, 0, count, out_count, TextArray(all.data(), L, count), status);
    std::vector<std::string> result;
    for (int32_t k = 0; k < count; ++k) result.push_back(all.substr(k * L, L));
    return result;
  }
  int32_t out_count = -1;
  int32_t status = -1;
};

Bytes repeated(const std::string& hex, int times) {
  Bytes one = from_hex(hex);
  Bytes all;
  for (int k = 0; k < times; ++k) all.insert(all.end(), one.begin(), one.end());
  return all;
}

TEST_F(BlockReadersTest, ACountBelowOneMovesNothingAndKeepsTheOutCount) {
  auto [ld, record] = unit(from_hex("01"));
  int32_t value = 0;
  out_count = 5;
  RPGIBL(ld, record, 15, 0, 0, out_count, &value, status);
  EXPECT_EQ(status, kStatusNoDataTransferred);
  EXPECT_EQ(out_count, 5);
  EXPECT_TRUE(signalled.empty());
}

TEST_F(BlockReadersTest, AFailureInTheSecondChunkCountsTheWholeElementsRead) {
  // 16 elements fill the first chunk; the second chunk meets the end after 8 bytes.
  const std::vector<int32_t> values = integers(repeated("00 00 00 05", 18), 14, 20);
  // The record has 18 * 4 = 72 bytes: 16 elements from the first chunk and 2 of the 4 still wanted
  // from the second.
  EXPECT_EQ(out_count, 18);
  EXPECT_EQ(status, kEndOfRecord);
  EXPECT_EQ(values, std::vector<int32_t>(18, 5));
  ASSERT_FALSE(signalled.empty());
  EXPECT_EQ(signalled.back().code, kStatusShortRead);
  EXPECT_EQ(signalled.back().routine, "RPGIBL");
  EXPECT_EQ(signalled.back().args[1], "20");
  EXPECT_EQ(signalled.back().args[2], "18");
}

TEST_F(BlockReadersTest, ByteCodesAreOneReadThatReportsOnlyTheRecordLayer) {
  // Two bytes answer a request for three; FF comes out as 255, not -1. Unlike the four-byte
  // elements above, the cut read signals no short-read message.
  EXPECT_EQ(integers(from_hex("07 FF"), 15, 3), (std::vector<int32_t>{7, 255}));
  EXPECT_EQ(status, kEndOfRecord);
  EXPECT_TRUE(signalled.empty());
}

TEST_F(BlockReadersTest, StatusBytesAreReportedButAShortReadIsNoSuccess) {
  EXPECT_EQ(integers(from_hex("00 01 02"), 26, 3), (std::vector<int32_t>{0, 1, 2}));
  // The byte 02 is delivered and signalled as a message, yet the status stays 0, so a caller
  // cannot learn of it from the status.
  EXPECT_EQ(status, 0);
  ASSERT_EQ(signalled.size(), 1u);
  EXPECT_EQ(signalled[0].code, kStatusInvalidStatusValue);
  signalled.clear();
  EXPECT_EQ(integers(from_hex("01 00"), 26, 3), (std::vector<int32_t>{1, 0}));
  EXPECT_EQ(status, kEndOfRecord);
}

TEST_F(BlockReadersTest, RealsBecomeIntegersHalvesAwayFromZero) {
  // The bytes are 2.5, -2.5 and 0.5 as IEEE singles. Rounding halves to even would give 2, -2 and
  // 0.
  EXPECT_EQ(integers(from_hex("40 20 00 00 C0 20 00 00 3F 00 00 00"), 2, 3),
            (std::vector<int32_t>{3, -3, 1}));
  EXPECT_EQ(status, 0);
}

TEST_F(BlockReadersTest, TextsAreReadAsNumbers) {
  EXPECT_EQ(integers(from_hex("04 20 34 32 20"), 20, 1), std::vector<int32_t>{42});
  EXPECT_EQ(status, 0);
  // A text that is no number yields 0 and still counts as an element, since integers() returns one
  // value; only status and message tell it from a real 0.
  EXPECT_EQ(integers(from_hex("03 41 42 43"), 20, 1), std::vector<int32_t>{0});
  EXPECT_EQ(status, kStatusTextNotNumber);
  ASSERT_FALSE(signalled.empty());
  EXPECT_EQ(signalled.back().args, std::vector<std::string>{"ABC"});
}

TEST_F(BlockReadersTest, ADoubleInfinityReadAsARealIsTheLargestSingle) {
  // A double infinity followed by 0.1. The good second value must not clear the status the first
  // one set.
  auto [ld, record] = unit(from_hex("7F F0 00 00 00 00 00 00 3F B9 99 99 99 99 99 9A"));
  float values[2] = {};
  RPGRBL(ld, record, 7, 0, 2, out_count, values, status);
  EXPECT_EQ(values[0], FLT_MAX);
  EXPECT_EQ(values[1], 0.1f);
  EXPECT_EQ(status, kStatusPlusInfinity);
  ASSERT_EQ(signalled.size(), 1u);
  EXPECT_EQ(signalled[0].routine, "RPGRBL");
}

TEST_F(BlockReadersTest, ByteCodesAreRefusedIntoDoubles) {
  auto [ld, record] = unit(from_hex("01 02"));
  double value = 0;
  RPGDBL(ld, record, 200, 0, 1, out_count, &value, status);
  EXPECT_EQ(status, kStatusUnknownConversion);
  EXPECT_EQ(out_count, 0);
  ASSERT_EQ(signalled.size(), 1u);
  EXPECT_EQ(signalled[0].args[0], "200");
}

TEST_F(BlockReadersTest, LogicalsComeFromEveryChunk) {
  // 64 zero bytes put the values 0 to 5 at elements 64 to 69, past the 64 bytes that fill the
  // first chunk in the four-byte test above.
  Bytes bytes(64, 0);
  for (int k = 0; k < 6; ++k) bytes.push_back(static_cast<uint8_t>(k));
  auto [ld, record] = unit(bytes);
  std::vector<int32_t> values(70, -1);
  RPGLBL(ld, record, 15, 0, 70, out_count, values.data(), status);
  EXPECT_EQ(out_count, 70);
  EXPECT_EQ(std::vector<int32_t>(values.begin() + 64, values.end()),
            (std::vector<int32_t>{0, 1, 1, 1, 1, 1}));
  EXPECT_EQ(values[0], 0);
}

TEST_F(BlockReadersTest, RealLogicalsAreRoundedFirst) {
  // These are 0.4 and 0.6: rounding gives 0 and 1, where a plain test for non-zero would make both
  // true.
  auto [ld, record] = unit(from_hex("3E CC CC CD 3F 19 99 9A"));
  int32_t values[2] = {-1, -1};
  RPGLBL(ld, record, 2, 0, 2, out_count, values, status);
  EXPECT_EQ(values[0], 0);
  EXPECT_EQ(values[1], 1);
  EXPECT_EQ(out_count, 2);
}

TEST_F(BlockReadersTest, NumbersAsTextAreCutSilentlyAndTextsWithMessage198) {
  // The integer is -123456; its first five characters are stored and nothing is signalled, so the
  // stored text alone looks like the number -1234.
  EXPECT_EQ(texts(from_hex("FF FE 1D C0"), 14, 1, 5), std::vector<std::string>{"-1234"});
  EXPECT_TRUE(signalled.empty());
  EXPECT_EQ(texts(from_hex("08 41 42 43 44 45 46 47 48"), 19, 1, 5),
            std::vector<std::string>{"ABCDE"});
  ASSERT_FALSE(signalled.empty());
  EXPECT_EQ(signalled[0].code, kStatusCharacterTruncated);
  EXPECT_EQ(texts(from_hex("07"), 15, 1, 3), std::vector<std::string>{"7  "});
}

TEST_F(BlockReadersTest, DtimeThroughTheGeneralPathFailsWithAStatus) {
  // Reachable from any file: reported for each element, never the end of the process.
  const std::vector<std::string> got = texts(repeated("00 01 02 03 04 05 06 07", 2), 21, 2, 8);
  EXPECT_EQ(status, kInternalErrorReport);
  EXPECT_TRUE(is_failure(status));
  // Both elements keep their fill, so a failed conversion stores nothing in the caller's text.
  EXPECT_EQ(got, (std::vector<std::string>{"########", "########"}));
  auto [ld, record] = unit(repeated("00 01 02 03 04 05 06 07", 1));
  int32_t value = -1;
  RPGIBL(ld, record, 21, 0, 1, out_count, &value, status);
  EXPECT_TRUE(is_failure(status));
  EXPECT_EQ(out_count, 0);
}

TEST_F(BlockReadersTest, AnAddressThatDoesNotCoverTheValuesReadsNothing) {
  auto [ld, record] = unit(from_hex("00 00 00 01 00 00 00 02"));
  int32_t values[1] = {-1};
  // The address covers one word, but two elements need 8 bytes.
  const int32_t address = PVLOC(values);
  RPGIBP(ld, record, 14, 0, 2, out_count, address, status);
  EXPECT_EQ(status, memory_codes::kReportSevere);
  EXPECT_EQ(values[0], -1);
  int32_t both[2] = {};
  // Finding 2 in the second element shows that the refused call did not move the record's cursor.
  RPGIBP(ld, record, 14, 0, 2, out_count, PVLOC(both), status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(both[1], 2);
}

// Random and cut records through every reader and every code: each call ends
// in a status, inside its buffers.
TEST_F(BlockReadersTest, RandomAndCutRecordsAlwaysEndInAStatus) {
  platform::SeededRandom random(20261213);
  const std::vector<int32_t> codes = {1,  2,  5,  6,  7,  12, 13, 14, 15,  16, 17, 18, 19,
                                      20, 21, 22, 23, 26, 27, 49, 50, 56,  65, 66, 68, 69,
                                      70, 73, 77, 78, 79, 80, 83, 85, 200, 0,  44, 100};
  for (int round = 0; round < 60; ++round) {
    release_units();
    Bytes body(random.below(300));
    for (uint8_t& b : body) b = static_cast<uint8_t>(random.below(256));
    Bytes file = test::dlis_with_record(body);
    // Every other file is damaged too: a byte changed and the end cut off.
    if (round % 2 == 1) {
      file[random.below(file.size())] = static_cast<uint8_t>(random.below(256));
      file.resize(8 + random.below(file.size() - 7));
    }
    int32_t read = 0;
    const int32_t record = reading_file(file, read);
    if (record == 0) {
      EXPECT_NE(read, 0);
      continue;
    }
    const int32_t ld = last_unit().ld;
    for (int call = 0; call < 12; ++call) {
      const int32_t code = codes[random.below(codes.size())];
      // Counts run from -2 to 87 and lengths from -5 to 14, so values below one occur, yet no
      // count exceeds the 100 elements of the arrays.
      const int32_t count = static_cast<int32_t>(random.below(90)) - 2;
      const int32_t length = static_cast<int32_t>(random.below(20)) - 5;
      std::vector<int32_t> integers(100);
      std::vector<float> reals(100);
      std::vector<double> doubles(100);
      std::string text(100 * 7, ' ');
      status = -1;
      switch (random.below(5)) {
        case 0:
          RPGIBL(ld, record, code, length, count, out_count, integers.data(), status);
          break;
        case 1:
          RPGRBL(ld, record, code, length, count, out_count, reals.data(), status);
          break;
        case 2:
          RPGDBL(ld, record, code, length, count, out_count, doubles.data(), status);
          break;
        case 3:
          RPGLBL(ld, record, code, length, count, out_count, integers.data(), status);
          break;
        default:
          RPGCBL(ld, record, code, length, count, out_count, TextArray(text.data(), 7, 100),
                 status);
      }
      EXPECT_NE(status, -1);
      // A count below one leaves out_count as an earlier call set it, so the bound is checked only
      // where elements were asked for and the read succeeded.
      if (count >= 1 && status == 0) {
        EXPECT_LE(out_count, count);
      }
    }
  }
}

}  // namespace
}  // namespace wellio
