// Group 6: the ~Well STRT, STOP, STEP and NULL values against the data.

#include "lasvet/rules/index_checks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lasvet/rules/run_state.h"
#include "lasvet/rules/section_tables.h"
#include "lasvet/rules/tests/las_files.h"
#include "lasvet/rules/tests/recording_host.h"

namespace {

using namespace lasvet;
using testsupport::las::LasFile;

// One parameter line of ~Well. Values are text, so that a case can fix the number of decimals or
// give something that is no number.
struct WellLine {
  std::string mnemonic;
  std::string unit;
  std::string value;
};

// STRT, STOP, STEP and NULL as the ~Well lines of most cases.
std::vector<WellLine> indexLines(const std::string& strt, const std::string& stop, const std::string& step,
                                 const std::string& null = "-999.25") {
  // STRT, STOP and STEP share the unit M. Cases about units or repeated lines write out their own
  // list instead.
  return {{"STRT", "M", strt}, {"STOP", "M", stop}, {"STEP", "M", step}, {"NULL", "", null}};
}

// ~Version, ~Well (titled `wellTitle`) with the lines, ~Curve (DEPT in `indexUnit`, GR), ~A with
// one record "index 1" for each index text.
LasFile stepFile(const std::vector<WellLine>& well, const std::vector<std::string>& indices,
                 const std::string& indexUnit = "M", const std::string& wellTitle = "Well") {
  LasFile las;
  las.section("Version").parameter("VERS", "", "2.0", "x").parameter("WRAP", "", "NO", "x");
  las.section(wellTitle);
  for (const WellLine& line : well) las.parameter(line.mnemonic, line.unit, line.value, "x");
  las.section("Curve").parameter("DEPT", indexUnit, "", "x").parameter("GR", "GAPI", "", "x");
  las.section("A");
  // The index text is written exactly as given, because the precision check counts its decimals.
  for (const std::string& index : indices) las.line(index + " 1");
  return las;
}

// Five indices with a constant step of 0.5, running from 1000.0 to 1002.0.
const std::vector<std::string> kHalfSteps = {"1000.0", "1000.5", "1001.0", "1001.5", "1002.0"};

class IndexChecks : public test_support::LasFiles {
 protected:
  // The result of one run. The slots hold, in order: missing values, STRT, STOP, STEP, the
  // precision of the index, a possible rounding error, and the units. A status of -1 means no
  // finding, 1 a finding and 0 that the group could not be carried through.
  struct Run {
    int16_t status;
    GroupOutcomes slots;
  };

  // Writes the file anew before checking, which undoes a STOP repaired by an earlier run. Batch
  // mode is the default, and in it the file is not changed.
  Run check(const LasFile& las, bool batch = true) {
    path_ = write("index.las", las);
    return checkAgain(batch);
  }

  // The file as it stands now.
  Run checkAgain(bool batch) {
    prepare(path_);
    runState().batchMode = batch;
    const TextTable& well = runState().wellTable;
    // The values come from the ~Well table in the run state, so prepare() has to run first.
    const IndexParameters given = {tableValueOf(well, "STRT"), tableValueOf(well, "STOP"),
                                   tableValueOf(well, "STEP"), tableValueOf(well, "NULL")};
    // A blank marks a check that was not performed. A check that passes replaces it with an empty
    // text, so the tests can tell the two apart.
    Run run{0, {" ", " ", " ", " ", " ", " ", " "}};
    run.status = checkStrtStopStep(path_, given, "NO", run.slots);
    return run;
  }

  std::string path_;
};

// The slots start as blanks, so equality with empty outcomes shows that the checks were performed
// and found nothing.
TEST_F(IndexChecks, ValuesThatAgreeWithTheDataPass) {
  const Run run = check(test_support::certifiable());
  EXPECT_EQ(run.status, -1);
  EXPECT_EQ(run.slots, GroupOutcomes{});
  EXPECT_FALSE(runState().stopRepaired);
}

TEST_F(IndexChecks, MissingValuesLeaveTheOtherChecksUnperformed) {
  // STRT has a line without a value, while STOP, STEP and NULL have no line at all. Both count as
  // missing.
  LasFile las = stepFile({{"STRT", "M", ""}, {"COMP", "", "x"}}, kHalfSteps);
  const Run run = check(las);
  EXPECT_EQ(run.status, 1);
  // The missing values share the first slot, one line for each name, with a line end after the
  // last one too.
  EXPECT_EQ(run.slots[0], "STRT value missing\r\nSTOP value missing\r\nSTEP value missing\r\nNULL value missing\r\n");
  for (size_t slot = 1; slot < 7; ++slot) EXPECT_EQ(run.slots[slot], " ") << slot;
}

// A case names the one slot that may hold a finding; the loop requires the other six to be empty.
TEST_F(IndexChecks, Findings) {
  struct Case {
    const char* what;
    LasFile las;
    size_t slot;
    std::string finding;
  };
  // Indices are compared at five decimals: 1000.000004 becomes 1000.00000 and agrees with STRT,
  // while 1000.00001 does not. With STEP 0.5, a last increment of 0.55 is reported as possible
  // rounding, but 0.75 as a changed step. The decimals of the index are taken from the first
  // record: "100.5" gives 1 although "100.75" follows, and "100.50" gives 2.
  const Case cases[] = {
      {"STRT a little below the first index", stepFile(indexLines("1000.0", "1000.5", "0.5"), {"1000.000004", "1000.5"}),
       1, ""},
      {"STRT further below it", stepFile(indexLines("1000.0", "1000.50001", "0.5"), {"1000.00001", "1000.50001"}), 1,
       "STRT = 1000, First ~ASCII index = 1000.00001"},
      {"STOP past the last index", stepFile(indexLines("1000.0", "1002.25", "0.5"), kHalfSteps), 2,
       "STOP = 1002.25, Last ~ASCII index = 1002"},
      {"a later STOP line counts", stepFile({{"STRT", "M", "1000.0"}, {"STOP", "M", "1002.0"}, {"STEP", "M", "0.5"},
                                              {"NULL", "", "-999.25"}, {"STOP", "M", "1003"}}, kHalfSteps),
       2, "STOP = 1003, Last ~ASCII index = 1002"},
      {"STEP 0 with a constant step", stepFile(indexLines("1000.0", "1002.0", "0"), kHalfSteps), 3,
       "~Well STEP value is 0.0 (implies non-constant step) but the STEP as read from ~A section was constant @ "
       "0.50000"},
      {"STEP other than the constant step", stepFile(indexLines("1000.0", "1002.0", "1.0"), kHalfSteps), 3,
       "~Well STEP value = 1.00000, last read increment @ 1002.0 was 0.50000"},
      {"the step changing to 0.55", stepFile(indexLines("1000.0", "1001.55", "0.5"), {"1000.0", "1000.5", "1001.0", "1001.55"}),
       5, "Possible rounding error? STEP value = 0.5, last read increment @ 1001.55000 was 0.55000"},
      {"the step changing to 0.75", stepFile(indexLines("1000.0", "1001.75", "0.5"), {"1000.0", "1000.5", "1001.0", "1001.75"}),
       3, "STEP no longer constant at : 1001.75000 (0.75000)"},
      {"a changing step declared by STEP 0", stepFile(indexLines("1000.0", "1001.75", "0"), {"1000.0", "1000.5", "1001.75"}),
       3, ""},
      {"an index of fewer decimals than STEP", stepFile(indexLines("100.5", "101.0", "0.25"), {"100.5", "100.75", "101.0"}),
       4, "Index channel does not carry enough precision for STEP.  Index has 1 decimals while STEP has 2 decimals"},
      {"trailing zeros of STEP do not count", stepFile(indexLines("100.5", "101.0", "0.250"), {"100.5", "100.75", "101.0"}),
       4, "Index channel does not carry enough precision for STEP.  Index has 1 decimals while STEP has 2 decimals"},
      {"those of the index do", stepFile(indexLines("100.5", "101.0", "0.25"), {"100.50", "100.75", "101.0"}), 4, ""},
      {"units that differ only in case",
       stepFile({{"STRT", "M", "1000.0"}, {"STOP", "m", "1002.0"}, {"STEP", "M", "0.5"}, {"NULL", "", "-999.25"}},
                kHalfSteps),
       6, ""},
      {"an empty STEP unit",
       stepFile({{"STRT", "M", "1000.0"}, {"STOP", "m", "1002.0"}, {"STEP", "", "0.5"}, {"NULL", "", "-999.25"}},
                kHalfSteps),
       6, " Units don't match: STRT=M, STOP=m, STEP=<absent>, DEPT=M"},
      {"another index unit", stepFile(indexLines("1000.0", "1002.0", "0.5"), kHalfSteps, "FT"), 6,
       " Units don't match: STRT=M, STOP=M, STEP=M, DEPT=FT"},
  };
  for (const Case& c : cases) {
    const Run run = check(c.las);
    // An empty finding stands for a case that has to pass, so the expected status follows from it.
    EXPECT_EQ(run.status, c.finding.empty() ? -1 : 1) << c.what;
    for (size_t slot = 0; slot < 7; ++slot)
      EXPECT_EQ(run.slots[slot], slot == c.slot ? c.finding : "") << c.what << " slot " << slot;
  }
}

// STOP equals the NULL value -999.25 here. The last index, 1002, takes its place, so the STOP
// check passes and stopRepaired is set in both modes.
TEST_F(IndexChecks, AStopAtNullIsTakenAsTheLastIndex) {
  const LasFile las = stepFile(indexLines("1000.0", "-999.25", "0.5"), kHalfSteps);
  // Batch mode: the file is left as it is.
  Run run = check(las);
  EXPECT_EQ(run.status, -1);
  EXPECT_EQ(run.slots[2], "");
  EXPECT_TRUE(runState().stopRepaired);
  // In batch mode the replacement counts for the check alone; the bytes on disk stay the same.
  EXPECT_EQ(read(path_), las.text());

  // In a window the STOP line is written anew.
  runState().stopRepaired = false;
  test_support::RecordingHost host;
  test_support::ScopedHost scoped(host);
  // This run is outside batch mode, so the STOP line on disk is changed as well.
  run = check(las, false);
  EXPECT_EQ(run.status, -1);
  EXPECT_EQ(run.slots[2], "");
  EXPECT_TRUE(runState().stopRepaired);
  // The last index is written with five decimals, although the data holds it as 1002.0.
  EXPECT_NE(read(path_).find("STOP.M              1002.00000"), std::string::npos) << read(path_);
  EXPECT_TRUE(host.boxes.empty());
  // The STOP now agrees with the data.
  runState().stopRepaired = false;
  // checkAgain() reads the repaired file, where check() would write the old STOP over it. The flag
  // stays false because STOP is no longer NULL.
  run = checkAgain(false);
  EXPECT_EQ(run.status, -1);
  EXPECT_FALSE(runState().stopRepaired);
}

TEST_F(IndexChecks, AStopAtNullIsWrittenUnderAShortWellTitleToo) {
  test_support::RecordingHost host;
  test_support::ScopedHost scoped(host);
  // The section is titled just "W", and the repair still has to find the STOP line in it.
  const Run run = check(stepFile(indexLines("1000.0", "-999.25", "0.5"), kHalfSteps, "M", "W"), false);
  EXPECT_EQ(run.status, -1);
  EXPECT_TRUE(host.boxes.empty());
  EXPECT_NE(read(path_).find("STOP.M              1002.00000"), std::string::npos) << read(path_);
}

TEST_F(IndexChecks, AStopAtNullThatCannotBeWrittenEndsTheGroup) {
  // The STOP line is too short to lay out again.
  LasFile las;
  las.section("Version").parameter("VERS", "", "2.0", "x").parameter("WRAP", "", "NO", "x");
  // The STOP line has 17 characters, fewer than the 20 the header line editor asks for, so the
  // repair is refused.
  las.section("Well").parameter("STRT", "M", "1000.0", "x").line("STOP.M -999.25 :x");
  las.parameter("STEP", "M", "0.5", "x").parameter("NULL", "", "-999.25", "x");
  las.section("Curve").parameter("DEPT", "M", "", "x").parameter("GR", "GAPI", "", "x");
  las.section("A").line("1000.0 1").line("1000.5 1");
  test_support::RecordingHost host;
  test_support::ScopedHost scoped(host);
  const Run run = check(las, false);
  EXPECT_EQ(run.status, 0);
  // The first box is the editor's own refusal of the short line. The second, checked below,
  // reports the failed repair.
  ASSERT_EQ(host.boxes.size(), 2u);
  EXPECT_EQ(host.boxes[1].title, "Error Repairing Null STOP Value");
  EXPECT_EQ(host.boxes[1].icon, BoxIcon::critical);
  EXPECT_EQ(host.boxes[1].text,
            "STOP was NULL (real time file?), but there was an error attempting to update the STOP value in ~Well "
            "section with last index value of ~A. Manually change the STOP parameter value to the correct number and "
            "try Lasvet again.");
  EXPECT_EQ(read(path_), las.text());
  EXPECT_FALSE(runState().stopRepaired);
  // The group ends at the failed repair, so these later checks keep their blank.
  for (size_t slot = 3; slot < 6; ++slot) EXPECT_EQ(run.slots[slot], " ") << slot;
}

// A status of 0 is neither a pass nor a finding: a number could not be read, or there is no data
// to compare with.
TEST_F(IndexChecks, FailuresLeaveTheChecksNotReached) {
  struct Case {
    const char* what;
    LasFile las;
  };
  const Case cases[] = {
      {"a STEP that is no number", stepFile(indexLines("1000.0", "1002.0", "abc"), kHalfSteps)},
      {"a NULL that is no number", stepFile(indexLines("1000.0", "1002.0", "0.5", "none"), kHalfSteps)},
      {"a data title as the last line", stepFile(indexLines("1000.0", "1002.0", "0.5"), {})},
  };
  for (const Case& c : cases) EXPECT_EQ(check(c.las).status, 0) << c.what;

  // With no data lines the first and last index are 0 and the increments
  // cannot be read.
  const Run run = check(stepFile(indexLines("0", "0", "0.5"), {}));
  // STRT and STOP are both 0 in this file and so agree with the indices 0 and 0 of the empty data.
  EXPECT_EQ(run.slots[1], "");
  EXPECT_EQ(run.slots[2], "");
  EXPECT_EQ(run.slots[3], "");
}

}  // namespace
