#include "wellio/record_io/record_checksum.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/random/random_source.h"
#include "testsupport/fixtures.h"
#include "wellio/foundation/pointer_value.h"
#include "wellio/record_io/record_layer_codes.h"
#include "wellio/record_io/tests/record_layer_setup.h"

namespace wellio {
namespace {

int32_t checksum_through_pointer_value(std::vector<uint8_t> bytes, int32_t offset, int32_t length) {
  const int32_t word = register_pointer_value(bytes.data(), bytes.size());
  int32_t sum = -1;
  PRCHK(length, word, offset, sum);
  release_pointer_value(word);
  return sum;
}

class RecordChecksumTest : public test::RecordLayerTest {};

TEST_F(RecordChecksumTest, KnownSums) {
  EXPECT_EQ(checksum_through_pointer_value({0x01, 0x02}, 0, 2), 0x0402);
  EXPECT_EQ(checksum_through_pointer_value({0xFF, 0xFF, 0x00, 0x01}, 0, 4), 0x0200);
  EXPECT_EQ(checksum_through_pointer_value({0x01, 0x02}, 0, 0), 0);
  EXPECT_EQ(checksum_through_pointer_value({0x09, 0x01, 0x02}, 1, 2), 0x0402);
}

TEST_F(RecordChecksumTest, OddLengthIsSignalledAndLeavesTheLastByteOut) {
  EXPECT_EQ(checksum_through_pointer_value({0x01, 0x02, 0x77}, 0, 3), 0x0402);
  EXPECT_EQ(test::signals_with(record_layer_codes::kOddSizedBlock).size(), 1u);
}

TEST_F(RecordChecksumTest, AgreesWithTheFixtureBuilder) {
  platform::SeededRandom random(20261213);
  for (int round = 0; round < 50; ++round) {
    std::vector<uint8_t> bytes(2 * (1 + random.below(300)));
    for (uint8_t& b : bytes) b = static_cast<uint8_t>(random.below(256));
    EXPECT_EQ(checksum_of(bytes), testsupport::segment_checksum(bytes));
  }
}

TEST_F(RecordChecksumTest, BytesOutsideThePointerValueGiveZero) {
  EXPECT_EQ(checksum_through_pointer_value({0x01, 0x02}, 0, 4), 0);
}

}  // namespace
}  // namespace wellio
