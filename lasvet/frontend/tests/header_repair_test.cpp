// Which failing check the header repair takes on, and the fix it chooses.

#include "lasvet/frontend/header_repair.h"

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "lasvet/frontend/tests/frontend_runs.h"
#include "lasvet/frontend/work_files.h"
#include "lasvet/rules/check_catalogue.h"
#include "lasvet/rules/file_checks.h"
#include "lasvet/rules/run_state.h"
#include "lasvet/rules/tests/las_files.h"

namespace {

using namespace lasvet;
using test_support::certifiable;
using test_support::withReplaced;

using HeaderRepair = test_support::FrontendRuns;

// The search runs group by group and, within a group, by check number. A table without findings
// answers -1 for both.
TEST_F(HeaderRepair, TheFirstFailingCheckIsFoundInGroupThenCheckOrder) {
  ResultTable table(7);
  int16_t group = 0;
  int16_t check = 0;
  // Both variables start at 0, so the -1 pair shows that the call writes its answer even when it
  // finds nothing.
  firstFailingCheck(table, group, check);
  EXPECT_EQ(std::make_pair(group, check), std::make_pair(int16_t{-1}, int16_t{-1}));
  // Group 0 and check 0 are never looked at; a not-performed blank counts.
  table.cell(1, 0, 0) = "x";
  table.cell(0, 0, 3) = "title";
  table.cell(7, 0, 6) = "x";
  table.cell(15, 0, 5) = " ";
  table.cell(2, 0, 6) = "x";
  // Group 5 comes before group 6, so 5.15 wins over 6.2 and 6.7 although its check number is the
  // highest of the three.
  firstFailingCheck(table, group, check);
  EXPECT_EQ(std::make_pair(group, check), std::make_pair(int16_t{5}, int16_t{15}));
}

TEST_F(HeaderRepair, RepairIsOfferedForTheChecksItTakesOn) {
  // The pairs are (group, check), while table.cell takes the check first and the group last: {1,
  // 6} is cell(6, 0, 1).
  const std::vector<std::pair<int, int>> offered = {{1, 6}, {2, 2}, {2, 3}, {2, 4}, {2, 5}, {4, 1},
                                                    {4, 2}, {4, 3}, {4, 4}, {4, 7}, {5, 1}, {5, 2},
                                                    {6, 1}, {6, 2}, {6, 3}, {6, 4}, {6, 5}, {6, 7}};
  for (int group = 1; group <= 7; ++group) {
    for (int check = 1; check <= 15; ++check) {
      // A fresh table each round keeps the findings of earlier rounds from being met first.
      ResultTable table(7);
      table.cell(check, 0, group) = "finding";
      // A later failure does not count.
      table.cell(1, 0, 7) = "later";
      const bool expected = std::find(offered.begin(), offered.end(), std::make_pair(group, check)) != offered.end();
      EXPECT_EQ(isRepairOffered(table), expected) << group << "." << check;
    }
  }
  // With no finding there is no failing check to repair, so nothing is offered.
  EXPECT_FALSE(isRepairOffered(ResultTable(7)));
}

// runRepairFix picks its fix from the result table, so each case certifies its damaged file first
// and then repairs the copy. In the last case STRT says 999.0 where the data begin at 1000.0:
// check 6.2 fails, and the mended line takes its value from the data, as 1000.00000.
TEST_F(HeaderRepair, EachFixWorksOnTheWorkingCopy) {
  struct Case {
    const char* what;
    std::string text;
    std::pair<int16_t, int16_t> failing;
    std::string repaired;  // what the working copy holds afterwards
  };
  const std::string passing = certifiable().text();
  const Case cases[] = {
      {"VERS missing", withReplaced(passing, "VERS.               2.0                 : CWLS LOG ASCII STANDARD - VERSION 2.0\r\n", ""),
       {2, 2}, " VERS.         "},
      {"an invalid WRAP value", withReplaced(passing, "NO                  : One line", "MAYBE               : One line"),
       {2, 5}, "WRAP.               NO                  :One Line per Depth Step"},
      {"a blank in a mnemonic", withReplaced(passing, "FLD.", "F LD."), {4, 1}, " F_LD."},
      {"STRT not the first index", withReplaced(passing, "1000.0              : START", "999.0               : START"),
       {6, 2}, "STRT.M              1000.00000          :START DEPTH"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = write("well.las", c.text);
    certifyInBatch(path);
    int16_t group = 0;
    int16_t check = 0;
    firstFailingCheck(runState().resultTable2, group, check);
    // Were another check to fail first, a different fix would run and the case would prove nothing
    // about its own.
    ASSERT_EQ(std::make_pair(group, check), c.failing);
    EXPECT_EQ(runRepairFix(repairCopyPath(), runState().resultTable2), kRepairDone);
    EXPECT_NE(read(repairCopyPath()).find(c.repaired), std::string::npos) << read(repairCopyPath());
    // The fix must reach the copy alone: the user's file keeps its damaged text, and the run state
    // still names that file.
    EXPECT_EQ(read(path), c.text);
    EXPECT_EQ(runState().lasFile, path);
  }
}

TEST_F(HeaderRepair, NothingFailedOrNoFixAnswers0) {
  const std::string path = write("well.las", certifiable());
  certifyInBatch(path);
  // Any copy left by the certification goes first, so that its absence below shows that no new one
  // was made.
  std::filesystem::remove(repairCopyPath());
  EXPECT_EQ(runRepairFix(repairCopyPath(), runState().resultTable2), kRepairFailed);
  EXPECT_FALSE(exists(repairCopyPath()));
  // Check 6.5 is offered but has no fix; the copy is made all the same.
  runState().resultTable2.cell(5, 0, 6) = "Index channel does not carry enough precision for STEP. ";
  // An offer is thus no promise of a fix: callers must still look at the status.
  EXPECT_EQ(runRepairFix(repairCopyPath(), runState().resultTable2), kRepairFailed);
  EXPECT_EQ(read(repairCopyPath()), read(path));
}

// Unlike the fixes above, this one acts on the LAS file itself and not on the working copy.
TEST_F(HeaderRepair, TheExtensionFixRenamesTheLasFileButNeverOverAnother) {
  const std::string text = certifiable().text();
  const std::string txt = write("well.txt", text);
  RunState& state = runState();
  state.lasFile = txt;
  initCheckCatalogue();
  GroupOutcomes outcomes;
  ASSERT_EQ(checkFileGroup(txt, outcomes), 1);
  // The outcomes count from 0 and the checks from 1, so outcomes[5] is check 1.6, the one check of
  // group 1 that repair takes on.
  setGroupOutcomes(state.resultTable2, 1, outcomes);
  EXPECT_EQ(outcomes[5], "File extension is not .LAS ");

  // A file of the new name is there: it stays, and so does the LAS file.
  write("well.las", "another file");
  EXPECT_EQ(runRepairFix(repairCopyPath(), state.resultTable2), kRepairFailed);
  EXPECT_EQ(read(pathOf("well.las")), "another file");
  EXPECT_EQ(read(txt), text);
  EXPECT_EQ(state.lasFile, txt);

  std::filesystem::remove(pathOf("well.las"));
  // The refused attempt changed neither the files nor the run state, so the same table serves for
  // a second try once the name is free.
  EXPECT_EQ(runRepairFix(repairCopyPath(), state.resultTable2), kRepairRenamed);
  // The run state must follow the rename, since the old name no longer leads to a file.
  EXPECT_EQ(state.lasFile, pathOf("well.las"));
  EXPECT_EQ(read(pathOf("well.las")), text);
  EXPECT_FALSE(exists(txt));
}

}  // namespace
