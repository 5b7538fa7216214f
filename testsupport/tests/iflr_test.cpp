/*
 * Checks the bodies of frame data and end-of-data records byte by byte: the frame's name comes
 * first, then the numbers, then the values as given.
 */
#include "testsupport/iflr.h"

#include <gtest/gtest.h>

namespace testsupport::dlis {
namespace {

TEST(Iflr, FrameDataStartsWithTheFrameNameAndNumber) {
  const rp66::ObName frame{2, 0, "F1"};
  const Bytes value{0x3F, 0x80, 0x00, 0x00};
  EXPECT_EQ(to_hex(frame_data_body(frame, 1, value)), "02 00 02 46 31 01 3F 80 00 00");
  // 200 does not fit the one-byte form, which ends at 127, so it becomes 80 C8. A width of 4
  // forces the long form even for 1.
  EXPECT_EQ(to_hex(frame_data_body(frame, 200, value)), "02 00 02 46 31 80 C8 3F 80 00 00");
  EXPECT_EQ(to_hex(frame_data_body(frame, 1, value, 4)), "02 00 02 46 31 C0 00 00 01 3F 80 00 00");
}

TEST(Iflr, EndOfDataNamesTheFrameAndTheRecordType) {
  EXPECT_EQ(to_hex(end_of_data_body({2, 0, "F1"})), "02 00 02 46 31 00");
  EXPECT_EQ(to_hex(end_of_data_body({2, 0, "F1"}, 1)), "02 00 02 46 31 01");
}

TEST(Iflr, V2FrameDataHoldsTheModifierTheFrameCountAndEveryFrameNumber) {
  // The count and each frame number take four bytes; an empty list still writes its count of zero.
  EXPECT_EQ(to_hex(frame_data_body_v2({2, 300, "F1"}, {7, 8}, {0xAA})),
            "02 81 2C 02 46 31 00 00 00 00 02 00 00 00 07 00 00 00 08 AA");
  EXPECT_EQ(to_hex(frame_data_body_v2({2, 0, "F1"}, {}, {})), "02 00 02 46 31 00 00 00 00 00");
}

}  // namespace
}  // namespace testsupport::dlis
