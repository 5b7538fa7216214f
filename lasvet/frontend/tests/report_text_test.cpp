// The report built from a result table, and the log file that holds it.

#include "lasvet/frontend/report_text.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "lasvet/frontend/tests/frontend_runs.h"
#include "lasvet/rules/check_catalogue.h"
#include "lasvet/rules/run_state.h"

namespace {

using namespace lasvet;

// Sets up a 2.0 run with empty outcomes, which the report reads as passed. Tests write findings
// straight into the result table, so the report is checked without certifying a real file.
class ReportText : public test_support::FrontendRuns {
 protected:
  void SetUp() override {
    FrontendRuns::SetUp();
    runState().lasFile = "/data/well.las";
    runState().lasVersion = 2.0f;
    initCheckCatalogue();
  }
  // Takes the group first, in the order checks are numbered, while cell takes the check first:
  // outcome(3, 2) is cell(2, 0, 3). It returns a reference, so a test can assign or clear the
  // outcome in place.
  static std::string& outcome(int group, int check) { return runState().resultTable2.cell(check, 0, group); }
};

TEST_F(ReportText, APassingTableListsEveryGroupAndCheck) {
  const std::string report = buildReportText(runState().resultTable2);
  // Compared as an exact prefix, date line included, so the report's time has to come from the
  // test's fixed clock and not from the machine.
  const std::string head =
      "LAS Certification Result for: /data/well.las\r\n"
      "Lasvet Ver: 2.1.0 Date: 23-May-1957 10:30:15\r\n"
      "\r\n"
      "Result: LAS file PASSED Ver 2 Certification\r\n"
      "\r\n"
      "01: File Naming, Availability, Termination and Size\r\n"
      "        a. File exists\r\n"
      "        b. File has more than 0 bytes\r\n";
  EXPECT_EQ(report.substr(0, head.size()), head);
  // The leading CR LF pins the group title to the start of a line, and the a. line must follow it
  // directly.
  EXPECT_NE(report.find("\r\n07: ~ASCII Section Checks\r\n"
                        "        a. ~ASCII channel count matches ~Curve section channel count\r\n"),
            std::string::npos);
  // Check 7.4 has no title while the WRAP checks are off: it is left out.
  EXPECT_TRUE(report.ends_with("        c. ASCII section is final ~ section\r\n")) << report;
  // Every line ends in CR LF, and no LF stands alone.
  for (size_t at = report.find('\n'); at != std::string::npos; at = report.find('\n', at + 1))
    ASSERT_EQ(report[at - 1], '\r') << at;
}

TEST_F(ReportText, TheReportEndsAfterTheFirstGroupThatShowsAFailure) {
  // Failures go into groups 3 and 6 together, to show that the report finishes group 3 and never
  // reaches group 6.
  outcome(3, 2) = "Duplicate section titles : ~W";
  // Not performed counts as a failure here; a finding of two lines gives
  // two lines after "Errors: ".
  outcome(3, 3) = " ";
  // The closing CR LF matters: splitting at line ends gives two findings and an empty third piece,
  // which is printed as a bare "Errors: " line.
  outcome(6, 1) = "STRT value missing\r\nSTOP value missing\r\n";
  const std::string report = buildReportText(runState().resultTable2);
  // The last line has two spaces after the colon, one from the prefix and one that is the outcome
  // " " itself.
  const std::string group3 =
      "03: Section Title Checks\r\n"
      "        a. Minimum required ~ (tilde) sections present\r\n"
      "Failed: b. No duplicate section titles\r\n"
      "Errors: Duplicate section titles : ~W\r\n"
      "Failed: c. Correct tilde (~) section title line formatting\r\n"
      "Errors:  \r\n";
  EXPECT_TRUE(report.ends_with(group3)) << report;
  EXPECT_NE(report.find("\r\nResult: LAS file FAILS Ver 2 Certification\r\n"), std::string::npos);

  // With group 3 passing again, group 6 becomes the first failing group. Its checks b to g are
  // still listed after the failed one.
  outcome(3, 2).clear();
  outcome(3, 3).clear();
  EXPECT_TRUE(buildReportText(runState().resultTable2)
                  .ends_with("Failed: a. STRT/STOP/STEP/NULL have Value(s) present\r\n"
                             "Errors: STRT value missing\r\n"
                             "Errors: STOP value missing\r\n"
                             "Errors: \r\n"
                             "        b. STRT Value matches ~ASCII section first index\r\n"
                             "        c. STOP Value matches ~ASCII section last index\r\n"
                             "        d. STEP Value matches ~ASCII section index increment\r\n"
                             "        e. Index channel format has sufficient decimal places to carry STEP precision\r\n"
                             "        f. Possible STEP Rounding error\r\n"
                             "        g. Units on STRT/STOP/STEP and ~C index channel match\r\n"));
}

TEST_F(ReportText, TheVerdictNamesTheVersionsItCertifies) {
  struct Case {
    float version;
    bool failed;
    const char* verdict;
  };
  // A pass prints whatever version the file has, while a failure names it only for 1.2, 2 and 3:
  // 2.1 gives "PASSED Ver 2.1" but plain "FAILS". As a double 1.2f is about 1.20000005, so the
  // number has to be shortened for printing.
  const Case cases[] = {
      {2.0f, false, "LAS file PASSED Ver 2 Certification"},
      {1.2f, false, "LAS file PASSED Ver 1.2 Certification"},
      {2.0f, true, "LAS file FAILS Ver 2 Certification"},
      {1.2f, true, "LAS file FAILS Ver 1.2 Certification"},
      {3.0f, true, "LAS file FAILS Ver 3 Certification"},
      {3.0f, false, "LAS file PASSED Ver 3 Certification"},
      {2.1f, true, "LAS file FAILS Certification"},
      {-999.25f, true, "LAS file FAILS Certification"},
      {2.1f, false, "LAS file PASSED Ver 2.1 Certification"},
  };
  for (const Case& c : cases) {
    RunState& state = runState();
    // The version is set before the catalogue is filled, as in SetUp, and the tables are cleared
    // so that no finding carries over from the case before.
    state.lasVersion = c.version;
    state.resultTable2.clear();
    state.resultTable3.clear();
    initCheckCatalogue();
    ResultTable& table = c.version == 3.0f ? state.resultTable3 : state.resultTable2;
    // Compares addresses: runTable() must hand out the table itself, since the finding below is
    // written through this reference and read through runTable().
    EXPECT_EQ(&runTable(), &table) << c.version;
    if (c.failed) table.cell(1, 0, 2) = "Version section not found";
    const std::string report = buildReportText(runTable());
    // The line is matched with its CR LF on both sides, so "LAS file FAILS Certification" cannot
    // be satisfied by a longer verdict.
    EXPECT_NE(report.find("\r\nResult: " + std::string(c.verdict) + "\r\n"), std::string::npos)
        << c.version << "\n" << report;
  }
}

TEST_F(ReportText, TheLogFileIsReplacedWholeAndOutsideBatchModeCopied) {
  // The old file begins as a report does, since a file that is no report is refused. Its 5000
  // extra characters would show as a tail if the new text were written over it without cutting it
  // short. The temporary stream is closed at the end of the statement, so the content is on disk
  // before the log is written.
  std::ofstream(pathOf("out.log")) << "LAS Certification Result for: an older and longer report than the one that "
                                       "replaces it, "
                                    << std::string(5000, 'x');
  // 0640 differs from the 0644 a new file gets under the common umask, so losing the old mode
  // would be noticed.
  ASSERT_EQ(chmod(pathOf("out.log").c_str(), 0640), 0);
  outcome(2, 4) = "Invalid VERS value, 2.1";
  const std::string report = buildReportText(runState().resultTable2);

  runState().batchMode = true;
  EXPECT_TRUE(writeLogFile(pathOf("out.log")));
  // The file gets one CR LF more than the report. The clipboard text further down does not.
  EXPECT_EQ(read(pathOf("out.log")), report + "\r\n");
  EXPECT_TRUE(host_.clipboard.empty());
  struct stat info;
  ASSERT_EQ(stat(pathOf("out.log").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0640u);

  runState().batchMode = false;
  EXPECT_TRUE(writeLogFile(pathOf("new.log")));
  EXPECT_EQ(host_.clipboard, std::vector<std::string>{report});
  EXPECT_EQ(commandLog(), "");
}

TEST_F(ReportText, ALogFileThatCannotBeWrittenIsRecordedAndLeftAlone) {
  std::filesystem::create_directory(pathOf("folder.log"));
  // A file of the user's that is no report is never replaced by one.
  const std::string page = "someone's notes\n";
  std::ofstream(pathOf("notes.txt")) << page;
  const std::string paths[] = {pathOf("missing/out.log"), pathOf("folder.log"), pathOf("notes.txt")};
  for (const std::string& path : paths) {
    // Dropping the state folder in each pass leaves a single record to count, the one for the
    // current path.
    std::filesystem::remove_all(pathOf("state"));
    EXPECT_FALSE(writeLogFile(path)) << path;
    ASSERT_EQ(records().size(), 1u) << path;
    // rfind with position 0 tests for a prefix. The reason after the colon differs from path to
    // path and is left open here.
    EXPECT_EQ(records()[0].rfind("Error: Log file, " + path + ", could not be written: ", 0), 0u) << records()[0];
  }
  // After the loop the record left is that of the last path, so notes.txt has to stay last in the
  // list.
  EXPECT_EQ(records()[0], "Error: Log file, " + pathOf("notes.txt") +
                              ", could not be written: it exists and is no lasvet report, so it is left as it is");
  EXPECT_EQ(read(pathOf("notes.txt")), page);
  // Nothing was put inside the folder that bears the log's name.
  EXPECT_TRUE(std::filesystem::is_empty(pathOf("folder.log")));
  EXPECT_TRUE(host_.clipboard.empty());
}

TEST_F(ReportText, AReadOnlyLogFileKeepsItsContent) {
  // Permission bits do not stop root, so the write below could succeed and the test would say
  // nothing.
  if (geteuid() == 0) GTEST_SKIP() << "root writes into any file";
  std::ofstream(pathOf("kept.log")) << "kept";
  ASSERT_EQ(chmod(pathOf("kept.log").c_str(), 0444), 0);
  EXPECT_FALSE(writeLogFile(pathOf("kept.log")));
  EXPECT_EQ(read(pathOf("kept.log")), "kept");
  EXPECT_EQ(records().size(), 1u);
}

}  // namespace
