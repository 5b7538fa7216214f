// What the converter windows put into a row's cells: size texts, the
// output folder's and name's fix-ups, where a new row goes.

#include "converters/view/row_cells.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace converters {
namespace {

// Below 1000 the bytes are shown as they are; from there on they are divided by 1024 and rounded
// up, with commas between thousands. 2,000,000 / 1024 is 1953.1, hence "1,954 KB", while 2048
// divides evenly and stays at 2.
TEST(FileSizeText, SmallSizesAreBytesLargerOnesTheKilobytesBegun) {
  const struct {
    uint64_t bytes;
    const char* text;
  } cases[] = {
      {0, "0"},
      {999, "999"},
      {1000, "1 KB"},
      {1024, "1 KB"},
      {1025, "2 KB"},
      {2048, "2 KB"},  // not "3 KB"
      {2'000'000, "1,954 KB"},
      {1'048'576'000, "1,024,000 KB"},
      {uint64_t{5} << 40, "5,368,709,120 KB"},  // beyond 32 bits
  };
  for (const auto& c : cases) EXPECT_EQ(FileSizeText(c.bytes), c.text) << c.bytes;
}

// Both spellings of a tape drive are left without a separator, and an empty folder stays empty
// instead of turning into "/".
TEST(OutputCells, AFolderEndsWithASeparatorUnlessItIsADrive) {
  EXPECT_EQ(FixedOutputFolder("/data/out"), "/data/out/");
  EXPECT_EQ(FixedOutputFolder("/data/out/"), "/data/out/");
  EXPECT_EQ(FixedOutputFolder("\\\\.\\Tape0"), "\\\\.\\Tape0");
  EXPECT_EQ(FixedOutputFolder("/dev/nst0"), "/dev/nst0");
  EXPECT_EQ(FixedOutputFolder(""), "");
}

// The input's extension is replaced and reported only when written all in lower or all in upper
// case; "run.Dlis" counts as a name with an extension of its own. A tape as the folder empties the
// name.
TEST(OutputCells, ANameTakesTheOutputsExtensionAndNeverTheInputs) {
  const struct {
    const char* name;
    const char* folder;
    const char* extension;
    const char* fixed;
    bool refused;
  } cases[] = {
      {"run", "/out/", "lis", "run.lis", false},
      {"run", "/out/", "tap", "run.tap", false},
      {"run.lis", "/out/", "lis", "run.lis", false},
      {"run.dlis", "/out/", "lis", "run.lis", true},
      {"run.DLIS", "/out/", "tap", "run.tap", true},
      {"run.Dlis", "/out/", "lis", "run.Dlis", false},
      {"a.b.dlis", "/out/", "lis", "a.b.lis", true},
      {"", "/out/", "lis", "", false},
      {"run.lis", "\\\\.\\Tape1", "lis", "", false},
  };
  for (const auto& c : cases) {
    const OutputNameFix fix = FixedOutputName(c.name, c.folder, c.extension, "dlis");
    EXPECT_EQ(fix.name, c.fixed) << c.name;
    EXPECT_EQ(fix.extension_refused, c.refused) << c.name;
  }
  // todlis: a DLIS output, a LIS input.
  EXPECT_EQ(FixedOutputName("run.LIS", "/out/", "dlis", "lis").name, "run.dlis");
  EXPECT_EQ(FixedOutputName("run", "/out/", "dlis", "lis").name, "run.dlis");
}

// First means first in the list of ranges, not topmost: with row 5 listed before row 2 the answer
// is 6. A range that starts at row 0 gives row 1.
TEST(OutputCells, ANewRowFollowsTheFirstSelectedRowElseTheLast) {
  using platform::ui::CellRange;
  EXPECT_EQ(InsertionRow({CellRange{3, 0, 3, 8}}, 5), 4);
  EXPECT_EQ(InsertionRow({CellRange{5, 0, 6, 8}, CellRange{2, 0, 2, 8}}, 6), 6);
  EXPECT_EQ(InsertionRow({}, 5), 6);
  EXPECT_EQ(InsertionRow({}, 0), 1);
  EXPECT_EQ(InsertionRow({CellRange{0, 0, 5, 8}}, 5), 1);
}

// Only the case of the extension changes the answer's spelling, and a name without a dot gives an
// empty text.
TEST(OutputCells, TheExtensionIsTheTextAfterTheLastDotInLowerCase) {
  EXPECT_EQ(LowerExtension("/data/A.DLIS"), "dlis");
  EXPECT_EQ(LowerExtension("/data/a.fdlis"), "fdlis");
  EXPECT_EQ(LowerExtension("/data/run"), "");
}

}  // namespace
}  // namespace converters
