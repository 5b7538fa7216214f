#include "testsupport/checksum.h"

#include <gtest/gtest.h>

namespace testsupport {
namespace {

TEST(SegmentChecksum, MatchesHandComputedSums) {
  struct Case {
    Bytes bytes;
    uint16_t expected;
  };
  const Case cases[] = {
      {{}, 0x0000},
      {{0x01, 0x02}, 0x0402},                // 0x0102 rotated to 0x0204, bytes exchanged
      {{0xFF, 0xFF, 0x00, 0x01}, 0x0200},    // end-around carry: 0x10000 folds to 0x0001
      {{0x00, 0x01, 0x00, 0x01}, 0x0600},    // 0x0002 + 1 = 0x0003, rotated 0x0006
      {{0x01, 0x02, 0x03}, 0x0402},          // an odd last byte is left out
  };
  for (const Case& c : cases) {
    EXPECT_EQ(segment_checksum(c.bytes), c.expected) << to_hex(c.bytes);
  }
}

}  // namespace
}  // namespace testsupport
