/*
 * Walks the ODL message table to check the code, spare text and unique name of each row, then
 * registers the table and sends four messages to compare the finished lines.
 */
#include "dlispeek/op_dlis/odl_messages.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/utilbase/standard_output.h"

namespace {

TEST(OdlMessages, SeventyThreeRowsCodedByClassAndRow) {
  const platform::MessageTableHeader& table = *ODL_MsgTable.header;
  EXPECT_STREQ(table.name, "ODL");
  EXPECT_STREQ(table.short_name, "ODL_");
  std::set<std::string> names;
  uint32_t row = 0;
  for (const platform::MessageEntry* entry = table.entries; entry->name != nullptr;
       ++entry, ++row) {
    // The rows are grouped by class, and the class fills the top three bits of the code. Row 12
    // gives 3 << 29 | 372 << 16 | 412, which is 0x6174019C, the value expected of
    // ODL_FrameReadErrors below.
    const uint32_t expected_class = row <= 22 ? 3 : row <= 44 ? 1 : row <= 53 ? 5 : 7;
    EXPECT_EQ(entry->id, expected_class << 29 | 372u << 16 | (400 + row)) << entry->name;
    EXPECT_STREQ(entry->spare, "") << entry->name;
    names.insert(entry->name);
  }
  EXPECT_EQ(row, 73u);
  // The set drops repeats, so 73 names for 73 rows means that no name occurs twice.
  EXPECT_EQ(names.size(), 73u);
  EXPECT_EQ(ODL_FrameReadErrors, 0x6174019Cu);
  EXPECT_EQ(ODL_FrameScanAbort, 0xA17401BEu);
  EXPECT_EQ(ODL_CombineStaticError, 0xE17401D8u);
  EXPECT_EQ(ODL_AbnormalEOF, 0x61740190u);
}

TEST(OdlMessages, SendFillsTextsAndNumbersInOrder) {
  ASSERT_EQ(platform::msg_RegisterTable_(&ODL_MsgTable), platform::kUtlSuccess);
  platform::StandardOutputCapture output;
  // The arguments fill the text from left to right: three strings, then the unit number.
  platform::nuq_Send(ODL_OpenFileReadErr, "run1.dlis", "MAIN", "SET-7", 4);
  platform::nuq_Send(ODL_SSetClose, "SET-7", 4);
  platform::nuq_Send(ODL_FrameScanAbort);
  platform::nuq_Send(ODL_GETDLUErr);
  EXPECT_EQ(output.text(),
            "%ODL-I-OpenFileReadErr, run1.dlis ID: MAIN Set: SET-7 could not be opened for "
            "reading on LU 4\n"
            "%ODL-S-SSetClose, Storage Set SET-7 closed on LU 4\n"
            "%ODL-E-FrameScanAbort, Frame scan aborted due to excessive read errors.\n"
            "%ODL-F-GETDLUErr, Unable to get WELLIO logical unit. Too many DLIS files are "
            "currently open.\n");
}

}  // namespace
