/*
 * Writes records to numbered units and checks the exact bytes that arrive, in a capture and in
 * files opened by unit number. A write that fails is not reported at once: the unit keeps the
 * failure until its close returns it.
 */
#include "wellio/foundation/output_units.h"

#include <gtest/gtest.h>

#include "wellio/foundation/tests/library_setup.h"

namespace wellio {
namespace {

TEST(OutputUnits, RecordsAreABlankTheTrimmedLineAndALineFeed) {
  test::UnitCapture unit({40});
  write_record(40, "ABC   ");
  write_record(40, "    ");
  write_record(40, "");
  // Unit 40 is the one captured, so this record must leave its text unchanged.
  write_record(41, "nobody listens");
  EXPECT_EQ(unit.text(), " ABC\n  \n  \n");
}

TEST(OutputUnits, ConsoleUnitsStartOnStandardOutput) {
  EXPECT_EQ(unit_stream(0), stdout);
  EXPECT_EQ(unit_stream(6), stdout);
  EXPECT_EQ(unit_stream(7), nullptr);
}

TEST(OutputUnits, LibraryFilesOpenAndClose) {
  test::WorkingFolder folder;
  ASSERT_TRUE(open_unit_file(55, "out.txt"));
  write_record(55, "LINE");
  EXPECT_TRUE(close_unit_file(55));
  EXPECT_EQ(unit_stream(55), nullptr);
  std::FILE* file = std::fopen("out.txt", "r");
  ASSERT_NE(file, nullptr);
  char text[16] = {};
  // Blank, four letters and line feed make 6 bytes; the zeroed rest of the buffer ends the string.
  EXPECT_EQ(std::fread(text, 1, sizeof text, file), 6u);
  std::fclose(file);
  EXPECT_STREQ(text, " LINE\n");
  EXPECT_FALSE(open_unit_file(56, "no/such/folder/out.txt"));
}

TEST(OutputUnits, AFileThatLostALineFailsItsClose) {
  // /dev/full takes the open and refuses every write: no space left.
  ASSERT_TRUE(open_unit_file(57, "/dev/full"));
  write_record(57, "LOST");
  write_record(57, "LOST TOO");
  EXPECT_FALSE(close_unit_file(57));
  EXPECT_EQ(unit_stream(57), nullptr);
}

}  // namespace
}  // namespace wellio
