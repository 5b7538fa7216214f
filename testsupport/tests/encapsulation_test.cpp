/*
 * Wraps the same small records in TIF and VMS framing, or in none, and compares the resulting
 * bytes. The two TIF tests and the plain one share a constant list of two data blocks and a mark.
 */
#include "testsupport/encapsulation.h"

#include <gtest/gtest.h>

namespace testsupport {
namespace {

const std::vector<Block> kTwoRecordsAndAMark{data_block(text_bytes("ABC")),
                                             data_block(text_bytes("DE")), file_mark()};

TEST(Tif, PutsEveryRecordBehindALinkedHeader) {
  EXPECT_EQ(to_hex(tif(kTwoRecordsAndAMark, {.closing_marks = 0})),
            // at 0: data, no previous, next at 15
            "00 00 00 00 00 00 00 00 0F 00 00 00 41 42 43 "
            // at 15: data, previous at 0, next at 29
            "00 00 00 00 00 00 00 00 1D 00 00 00 44 45 "
            // at 29: mark, previous at 15, next at 41
            "01 00 00 00 0F 00 00 00 29 00 00 00");
}

TEST(Tif, EndsATapeImageWithTwoMarks) {
  Bytes image = tif(kTwoRecordsAndAMark);
  ASSERT_EQ(image.size(), 65u);
  // The first closing mark stands at 41 and points back to 29 (0x1D) and on to 53 (0x35); the
  // second ends the image at 65 (0x41).
  EXPECT_EQ(to_hex(Bytes(image.begin() + 41, image.end())),
            "01 00 00 00 1D 00 00 00 35 00 00 00 "
            "01 00 00 00 29 00 00 00 41 00 00 00");
}

// The length is two bytes, low byte first, and leaves out the pad byte: five data bytes give 05 00
// although six follow. A mark writes nothing.
TEST(Vms, PrefixesLengthsAndPadsOddRecords) {
  EXPECT_EQ(to_hex(vms({data_block(text_bytes("ABCDE")), file_mark(), data_block(text_bytes("XY"))})),
            "05 00 41 42 43 44 45 00 02 00 58 59");
  EXPECT_EQ(to_hex(vms({data_block({0x01})}, 0xEE)), "01 00 01 EE");
}

TEST(Unencapsulated, JoinsTheRecordsAndLeavesMarksOut) {
  EXPECT_EQ(unencapsulated(kTwoRecordsAndAMark), text_bytes("ABCDE"));
}

}  // namespace
}  // namespace testsupport
