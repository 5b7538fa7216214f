// Group 7 of version 3.0: channel counts of the column data sections
// against their definitions and against their own first line, and the
// formats of the first line's items.

#include "lasvet/rules/column_checks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lasvet/rules/run_state.h"
#include "lasvet/rules/section_index.h"
#include "lasvet/rules/tests/las_files.h"

namespace {

using namespace lasvet;
using testsupport::las::LasFile;

// A definition section of these "mnemonic {format}" lines ("" for no
// format) and its data section with these lines.
void addColumnFamily(LasFile& las, const std::string& family, const std::vector<std::string>& formats,
                     const std::vector<std::string>& dataLines) {
  // The definition section gets one line per format, with mnemonics C1, C2 and so on, so the size
  // of formats is the channel count the data lines are held against.
  las.section(family + "_Definition");
  for (size_t i = 0; i < formats.size(); ++i) {
    // An empty format leaves out the braces as well: {"F", ""} gives the descriptions "channel
    // {F}" and "channel".
    const std::string format = formats[i].empty() ? "" : " {" + formats[i] + "}";
    las.parameter("C" + std::to_string(i + 1), "M", "", "channel" + format);
  }
  // The part after the bar ties the data to its definition, as in "Log_Data | Log_Definition".
  las.section(family + "_Data | " + family + "_Definition");
  // Lines go in as they are, so a case can hold notes, empty lines and outer blanks.
  for (const std::string& line : dataLines) las.line(line);
}

class ColumnChecks : public test_support::LasFiles {
 protected:
  std::string load(const LasFile& las, const std::string& delimiter = " ") {
    return load3("columns.las", las, delimiter);
  }

  // Runs the group on a loaded file and returns its slots, where slot 0 is check 7.1 and slot 2 is
  // check 7.3.
  GroupOutcomes run(const std::string& path, int16_t expectedStatus) {
    GroupOutcomes slots;
    // The blank preset tells a check that ran and passed, which leaves an empty text, from one
    // that never wrote its slot.
    for (size_t slot = 0; slot < 3; ++slot) slots[slot] = " ";
    EXPECT_EQ(checkColumnData3(path, slots), expectedStatus);
    return slots;
  }
};

LasFile versionOnlyFile() {
  LasFile las;
  las.section("Version").parameter("VERS", "", "3.0", "x");
  return las;
}

TEST_F(ColumnChecks, CountsAndFormatsOfOneDataSection) {
  const std::vector<std::string> five = {"F", "F", "F", "F", "F"};
  struct Case {
    const char* what;
    std::vector<std::string> formats;
    std::vector<std::string> lines;
    std::string delimiter;
    GroupOutcomes expected;
  };
  // In the width case the second item is four blanks and "1.2345", 10 characters, and fits F10.4;
  // the third has one blank, 7 characters, and fails. "1,2,,4,5," makes 6 pieces, since the empty
  // ones in the middle and at the end count. The value after @ is the first item of the line.
  const Case cases[] = {
      {"a clean section", five, {"1 2 3 4 5", "2 3 4 5 6"}, " ", {}},
      {"5 values under 6 definitions",
       {"F", "F", "F", "F", "F", "F"},
       {"1,2,3,4,5"},
       ",",
       {"~Log_Definition has 6 channel descriptions while ~Log_Data has 5 delimited channels. "}},
      {"4 values after lines of 5",
       five,
       {"1 2 3 4 5", "# note", "2 3 4 5 6", "  3 4 5 6  ", "4 5 6 7 8"},
       " ",
       {"", "Section Log_Data, expected 5 channels, found 4. Line was\r\n3 4 5 6"}},
      {"an empty piece counts", five, {"1,2,3,4,5", "1,2,,4,5,"}, ",",
       {"", "Section Log_Data, expected 5 channels, found 6. Line was\r\n1,2,,4,5,"}},
      {"no data lines",
       {"F"},
       {},
       " ",
       {"~Log_Definition has 1 channel descriptions while ~Log_Data has 0 delimited channels. ",
        "Section Log_Data, expected 1 channels, found 1. Line was\r\n"}},
      {"a text item in a column without format",
       {"F", ""},
       {"1.0 ABC", "2.0 DEF"},
       " ",
       {"", "", "Data column item ( ABC) in ~Log_Data @ 1.0 wrong format {}\r\n"}},
      {"widths count the leading blanks", {"F", "F10.4", "F10.4"}, {"1000.0    1.2345 1.2345"}, " ",
       {"", "", "Data column item ( 1.2345) in ~Log_Data @ 1000.0 wrong format {F10.4}\r\n"}},
      {"items split at the comma", {"F", "I", "S3"}, {"1.5,-7,ABCD"}, ",",
       {"", "",
        "Data column item (-7) in ~Log_Data @ 1.5 wrong format {I}\r\n"
        "Data column item (ABCD) in ~Log_Data @ 1.5 wrong format {S3}\r\n"}},
      {"a date column", {"F", "DD/MM/YYYY"}, {"1.5 13/12/1986"}, " ", {}},
  };
  for (const Case& c : cases) {
    LasFile las = versionOnlyFile();
    addColumnFamily(las, "Log", c.formats, c.lines);
    const std::string path = load(las, c.delimiter);
    // Expected slots that are all empty mean a pass, status -1; any finding goes with status 1.
    const bool passes = c.expected == GroupOutcomes();
    EXPECT_EQ(run(path, passes ? -1 : 1), c.expected) << c.what;
  }
}

// Slots are written anew for each data section, so the last one decides both the texts and the
// status. In the first file Log has 3 definitions for 2 values, yet the clean Core section after
// it leaves empty slots and -1.
TEST_F(ColumnChecks, TheLastDataSectionsFindingsStand) {
  LasFile firstFails = versionOnlyFile();
  addColumnFamily(firstFails, "Log", {"F", "F", "F"}, {"1 2"});
  addColumnFamily(firstFails, "Core", {"F", "F"}, {"1 2", "3 4"});
  EXPECT_EQ(run(load(firstFails), -1), GroupOutcomes());

  LasFile secondFails = versionOnlyFile();
  addColumnFamily(secondFails, "Log", {"F", "F"}, {"1 2"});
  // Only the first data line is held against the formats. Its "x" is no number for {F} and, being
  // the first item, is also the value shown after @.
  addColumnFamily(secondFails, "Core", {"F", "F", "F"}, {"x 2 3", "1 2 3"});
  const GroupOutcomes slots = run(load(secondFails), 1);
  EXPECT_EQ(slots[0], "");
  EXPECT_EQ(slots[2], "Data column item (x) in ~Core_Data @ x wrong format {F}\r\n");
  EXPECT_EQ(slots[1], "");

  // A second section without data lines keeps the first one's line and
  // count.
  LasFile secondEmpty = versionOnlyFile();
  addColumnFamily(secondEmpty, "Log", {"F", "F"}, {"1 2"});
  addColumnFamily(secondEmpty, "Core", {"F", "F"}, {});
  const GroupOutcomes kept = run(load(secondEmpty), 1);
  EXPECT_EQ(kept[0], "");
  EXPECT_EQ(kept[1], "Section Core_Data, expected 2 channels, found 1. Line was\r\n");

  // Without a data section the slots keep what the caller preset.
  GroupOutcomes preset;
  for (size_t slot = 0; slot < 3; ++slot) preset[slot] = " ";
  // The status is 1 here although no finding was written.
  EXPECT_EQ(run(load(versionOnlyFile()), 1), preset);
}

// Calls the line counter directly to see its result and the line it hands back. The first line
// sets the count, here 3, and "4,x" with 2 pieces gives -2.
TEST_F(ColumnChecks, DataLineCountsAndTheSplittersQuoteOption) {
  LasFile las = versionOnlyFile();
  addColumnFamily(las, "Log", {"F", "S", "F"}, {"1,\"a,b\",3", "2,\"c\",4", "3,\"d,e,f\",5", "4,x"});
  const std::string path = load(las, ",");
  std::string line = "before";
  // Quoted commas do not separate.
  EXPECT_EQ(checkDataLineCounts(path, "Log_Data", line), -2);
  EXPECT_EQ(line, "4,x");
  // The splitter is shared through runState(), so a quote option left on would change how later
  // code splits its lines.
  EXPECT_FALSE(runState().awk.quote_option());
  line = "before";
  // A section that is not in the file gives 0 and leaves the caller's line alone.
  EXPECT_EQ(checkDataLineCounts(path, "Tops", line), 0);
  EXPECT_EQ(checkDataLineCounts(path, "Log_Definition", line), 1);
  EXPECT_EQ(line, "before");

  LasFile empty = versionOnlyFile();
  addColumnFamily(empty, "Log", {"F"}, {"# only a note", ""});
  // A note and an empty line are no data lines, so the section counts as having none and gives -1.
  // The quote option has to be off after this outcome too.
  EXPECT_EQ(checkDataLineCounts(load(empty), "Log_Data", line), -1);
  EXPECT_FALSE(runState().awk.quote_option());
}

}  // namespace
