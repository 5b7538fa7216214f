// The program's start and its unattended certification, run through the
// argv entry: the command line, the records of command.log, the report and
// the exit status.

#include "lasvet/frontend/batch_run.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "lasvet/frontend/tests/frontend_runs.h"
#include "lasvet/rules/command_log.h"
#include "lasvet/rules/run_state.h"
#include "lasvet/rules/tests/las_files.h"
#include "platform/formsrt/settings_store.h"
#include "testsupport/file_size_limit.h"

namespace {

using namespace lasvet;
using test_support::certifiable;

// A passed check's line as the report writes it, eight blanks and then the letter. It appears only
// when the WRAP checks are on, so the tests use it to tell whether they ran.
constexpr const char* kWrapLengthLine = "        d. ~ASCII line length conforms to WRAP line length requirements";

// A write lock on the whole file, held by an open file of its own (which
// check 1.3 sees as a file locked by another program); the descriptor, -1
// when the lock was not taken.
int lockedByAnotherOpenFile(const std::string& path) {
  const int holder = open(path.c_str(), O_RDWR);
  // The braces set the start and length to zero. With SEEK_SET and a length of 0 the lock reaches
  // from the first byte to the end of the file, however long it is.
  struct flock lock {};
  lock.l_type = F_WRLCK;
  lock.l_whence = SEEK_SET;
  // An F_OFD_SETLK lock belongs to the open file, not to the process, so it conflicts with the
  // program's own open of the same file although both run in this test process. A plain F_SETLK
  // lock would not conflict there. A write lock needs the descriptor opened for writing, hence
  // O_RDWR above.
  if (holder >= 0 && fcntl(holder, F_OFD_SETLK, &lock) == 0) return holder;
  // Reached with a valid descriptor only when the lock was refused; it is closed so the caller has
  // nothing to release after -1.
  if (holder >= 0) close(holder);
  return -1;
}

// The fixture for runs through the argv entry. A test writes its files, calls run with the words
// of the command line, then compares the status, the report, the records of command.log and the
// two captured output streams.
class BatchRun : public test_support::FrontendRuns {
 protected:
  std::string passing(const std::string& name = "well.las") { return write(name, certifiable()); }
  // The first record a run is expected to leave: the words joined by single blanks, with none
  // after the colon, so the words a.las and b.log give "Command line :a.las b.log".
  std::string commandLineRecord(const std::vector<std::string>& words) const {
    std::string line = "Command line :";
    for (size_t i = 0; i < words.size(); ++i) line += (i == 0 ? "" : " ") + words[i];
    return line;
  }
};

TEST_F(BatchRun, APassingFileGivesItsReportAndStatus0) {
  const std::string las = passing();
  const std::vector<std::string> words = {las, pathOf("well.txt")};
  // The stored WRAP option does not count on the command line.
  ASSERT_EQ(platform::formsrt::save_setting("Lasvet", "Startup", "doWrap", "-1"), 0);
  // A stored "-1" and no switch: the run must pass without the WRAP line, which the check of
  // kWrapLengthLine below confirms.
  EXPECT_EQ(run(words), kStatusPassed);
  const std::string report = read(pathOf("well.txt"));
  // Cutting the report before the empty line and "Result" leaves its first two lines, so the file
  // name, program version and date are compared exactly.
  EXPECT_EQ(report.substr(0, report.find("\r\n\r\nResult")),
            "LAS Certification Result for: " + las + "\r\nLasvet Ver: 2.1.0 Date: " +
                test_support::kReportMomentText);
  // The version is written in its shortest form, "2" and not "2.0".
  EXPECT_NE(report.find("\r\nResult: LAS file PASSED Ver 2 Certification\r\n"), std::string::npos);
  EXPECT_EQ(report.find(kWrapLengthLine), std::string::npos);
  // Exactly one record: a run that passes adds nothing after its command line.
  EXPECT_EQ(records(), std::vector<std::string>{commandLineRecord(words)});
  // The result on standard output, nothing on standard error.
  EXPECT_EQ(out_.str(), "lasvet: " + las + " PASSED; its report: " + pathOf("well.txt") + "\n");
  EXPECT_EQ(err_.str(), "");
  // Batch mode shows no box and leaves the clipboard alone.
  EXPECT_TRUE(host_.boxes.empty());
  // writeLogFile copies the report to the clipboard outside batch mode only, so an empty clipboard
  // also shows that batch mode was set.
  EXPECT_TRUE(host_.clipboard.empty());
}

TEST_F(BatchRun, ASwitchWhoseFirstLetterIsWTurnsTheWrapChecksOn) {
  const std::string las = passing();
  // The stored option says the opposite of the switch, so the WRAP line in the report can come
  // only from the command line.
  ASSERT_EQ(platform::formsrt::save_setting("Lasvet", "Startup", "doWrap", "0"), 0);
  // One or two dashes or a slash, either case and further letters after the w are accepted alike.
  for (const std::string wrap : {"/W", "/w", "-w", "--wrap", "/Wrap"}) {
    SCOPED_TRACE(wrap);
    // The same report name is used in each pass. From the second pass on it holds an earlier
    // lasvet report, which may be replaced.
    EXPECT_EQ(run({las, pathOf("out.log"), wrap}), kStatusPassed);
    EXPECT_NE(read(pathOf("out.log")).find(kWrapLengthLine), std::string::npos);
    EXPECT_TRUE(runState().doWrap);
  }
  // The run leaves the stored option as it was.
  EXPECT_EQ(platform::formsrt::get_setting("Lasvet", "Startup", "doWrap", ""), "0");
}

TEST_F(BatchRun, RefusedCommandLinesAreRecordedAndEndWith2) {
  // The files on disk matter as much as the words: each refused name below, apart from the missing
  // one, exists, so the refusal comes from the rule under test and not from an absent file.
  const std::string las = passing();
  const std::string upper = passing("UPPER.LAS");
  write("well.las.txt", certifiable());
  write("well.las.las", certifiable());
  std::filesystem::create_directory(pathOf("folder.las"));
  ::link(las.c_str(), pathOf("hard-link.log").c_str());
  const std::string noReport = "Error: no report file named (lasvet WELL.las REPORT.log)";
  struct Case {
    std::vector<std::string> words;
    std::string record;  // the record after the command line's
    bool usage;
  };
  // The cases go from faults in the words, which bring the usage text, to faults in the files
  // named, which do not. The last three name the LAS file itself as the report: by a roundabout
  // path, by a hard link and by a "./" path. Comparing the path texts would miss each of them.
  const std::vector<Case> cases = {
      {{las}, noReport, true},
      // A switch is no field: the log file is missing.
      {{las, "/W"}, noReport, true},
      // A word with a blank is one field.
      {{las + " " + pathOf("out.log")}, noReport, true},
      {{las, pathOf("out.log"), "/x"}, "Error: Unknown switch on the command line: /x", true},
      {{las, pathOf("out.log"), "extra"},
       "Error: A certification takes two file names, the LAS file and the report: extra", true},
      {{las, pathOf("out.log"), "-help"}, "Error: Unknown switch on the command line: -help", true},
      {{pathOf("missing.las"), pathOf("out.log")},
       "Error:LAS file name, " + pathOf("missing.las") + ", is not a valid file name or file is not accessible.",
       false},
      // Linux has no hidden attribute: what is no regular file counts as
      // not found.
      {{pathOf("folder.las"), pathOf("out.log")},
       "Error:LAS file name, " + pathOf("folder.las") + ", is not a valid file name or file is not accessible.",
       false},
      {{pathOf("well.las.txt"), pathOf("out.log")},
       "Error:Supplied LAS file name, " + pathOf("well.las.txt") + ", must have a .las extension.", false},
      {{pathOf("well.las.las"), pathOf("out.log")},
       "Error:Supplied LAS file name, " + pathOf("well.las.las") + ", must have a .las extension.", false},
      {{las, pathOf("sub/../well.las")},
       "Error: LAS file name and Log file are the same. Log file must be different. No processing is possible",
       false},
      {{las, pathOf("hard-link.log")},
       "Error: LAS file name and Log file are the same. Log file must be different. No processing is possible",
       false},
      {{upper, pathOf("./UPPER.LAS")},
       "Error: LAS file name and Log file are the same. Log file must be different. No processing is possible",
       false},
  };
  const std::string original = read(las);
  for (const Case& c : cases) {
    // A case may hold a single word, so the second is added to the trace only when there is one.
    SCOPED_TRACE(c.words[0] + (c.words.size() > 1 ? " " + c.words[1] : ""));
    // Records pile up from run to run in command.log; removing the state folder gives each case a
    // log of its own, so the exact two records can be compared.
    std::filesystem::remove_all(pathOf("state"));
    EXPECT_EQ(run(c.words), kStatusTrouble);
    EXPECT_EQ(records(), (std::vector<std::string>{commandLineRecord(c.words), c.record}));
    // The reason stands on standard error too, first.
    EXPECT_EQ(err_.str().rfind("lasvet: " + c.record + "\n", 0), 0u) << err_.str();
    // Compared with c.usage in both directions: the usage text must be there for a wrong command
    // line and must be absent when only a file is at fault.
    EXPECT_EQ(err_.str().find("Usage: lasvet WELL.las REPORT.log [/W]") != std::string::npos, c.usage) << err_.str();
    EXPECT_NE(err_.str().find(commandLogPath()), std::string::npos) << err_.str();
    EXPECT_FALSE(exists(pathOf("out.log")));
  }
  // The cases that name the LAS file as its own report would overwrite well data if they were let
  // through. Both files were written from the same text, so one copy serves for both comparisons.
  EXPECT_EQ(read(las), original);
  EXPECT_EQ(read(upper), original);
}

TEST_F(BatchRun, QuotesAreRemovedAndBlanksStayInAPath) {
  std::filesystem::create_directory(pathOf("my logs"));
  const std::string las = passing("my logs/well.las");
  // The quote characters are part of the words here, as when a caller passes them on literally.
  // The path in the run state must come out without them and with its blank intact.
  EXPECT_EQ(run({"\"" + las + "\"", "\"" + pathOf("my logs/out.log") + "\""}), kStatusPassed);
  EXPECT_TRUE(exists(pathOf("my logs/out.log")));
  EXPECT_EQ(runState().lasFile, las);
}

TEST_F(BatchRun, TheExtensionTestLooksAtTheFileNameAlone) {
  // The folder's name holds ".las" as well. Counted over the whole path, the extension would
  // appear twice, as it does in the refused "well.las.las"; only the file name may decide. The
  // upper-case extension is accepted too.
  std::filesystem::create_directory(pathOf("run.las.d"));
  const std::string inFolder = passing("run.las.d/well.las");
  const std::string upper = passing("WELL.LAS");
  EXPECT_EQ(run({inFolder, pathOf("one.log")}), kStatusPassed);
  EXPECT_EQ(run({upper, pathOf("two.log")}), kStatusPassed);
}

TEST_F(BatchRun, HelpAndAnEmptyCommandLine) {
  for (const std::string help : {"--help", "-h", "/?"}) {
    // Asking for help is a success: the usage text goes to standard output and the status is 0.
    // The empty command line below sends the same text to standard error and ends with 2.
    EXPECT_EQ(run({help}), kStatusPassed) << help;
    EXPECT_EQ(out_.str().rfind("Usage: lasvet WELL.las REPORT.log [/W]\n", 0), 0u) << help;
    EXPECT_EQ(err_.str(), "") << help;
  }
  // The program opens its window without arguments only where one can be
  // shown; here it tells how to run it.
  EXPECT_EQ(run({}), kStatusTrouble);
  EXPECT_EQ(err_.str().rfind("Usage: ", 0), 0u);
  EXPECT_EQ(out_.str(), "");
  // Checked after all the runs of this test, so neither the help switches nor the empty command
  // line wrote a record.
  EXPECT_EQ(commandLog(), "");
}

TEST_F(BatchRun, ALogPathThatCannotBeMadeGivesWayToTheLasPathWithExtensionLog) {
  const std::string las = passing();
  for (const std::string& log : {pathOf("missing/out.log"), pathOf("")}) {
    SCOPED_TRACE(log);
    std::filesystem::remove_all(pathOf("state"));
    // Removed so that the report read below is the one this pass wrote, not one left by the pass
    // before.
    std::filesystem::remove(pathOf("well.log"));
    // The status speaks of the LAS file alone: a report that had to go elsewhere does not turn a
    // pass into trouble.
    EXPECT_EQ(run({las, log}), kStatusPassed);
    EXPECT_EQ(records(), (std::vector<std::string>{
                             commandLineRecord({las, log}),
                             "Error:Log file name, " + log +
                                 " is not a valid file name or could not be opened where indicated. Log file was "
                                 "written as LAS filename with .log extension to LAS file path."}));
    EXPECT_NE(read(pathOf("well.log")).find("LAS file PASSED"), std::string::npos);
    // The run state must name the place that was really used, since later steps take the report's
    // path from there.
    EXPECT_EQ(runState().logFile, pathOf("well.log"));
  }
}

TEST_F(BatchRun, StandardErrorSaysInOneLineWhereTheReportWentAndWhy) {
  const std::string las = passing();
  std::filesystem::create_directory(pathOf("folder.log"));
  // Three ways a report path can be unusable, each with its own wording: a folder that does not
  // exist, a name that is itself a folder, and a device.
  struct Case {
    std::string log;
    std::string reason;
  };
  const Case cases[] = {
      {pathOf("nodir/r.log"), "the folder " + pathOf("nodir") + " does not exist"},
      {pathOf("folder.log"), "it is a folder"},
      {"/dev/full", "it is no file but a device, a pipe or a socket"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.log);
    std::filesystem::remove(pathOf("well.log"));
    EXPECT_EQ(run({las, c.log}), kStatusPassed);
    // The whole of standard error is compared, so the notice must be a single line and nothing may
    // stand beside it. The reason is given here only; the record in command.log does not carry it.
    EXPECT_EQ(err_.str(), "lasvet: the report was written beside the LAS file: " + pathOf("well.log") +
                              ", because " + c.reason + "\n");
  }
}

TEST_F(BatchRun, NamesThatDifferInTheLettersCaseAreTwoFiles) {
  const std::string las = passing();
  // The report's name differs from the LAS file's in case alone. This relies on a file system that
  // keeps such names apart; the report also shows that its own extension is not restricted, ".LAS"
  // included.
  EXPECT_EQ(run({las, pathOf("WELL.LAS")}), kStatusPassed);
  EXPECT_NE(read(pathOf("WELL.LAS")).find("LAS file PASSED"), std::string::npos);
  // The LAS file must still hold its data, which it would not if the two names had been taken for
  // one file.
  EXPECT_EQ(read(las), certifiable().text());
}

TEST_F(BatchRun, WhenTheLasFolderCannotBeWrittenEitherNothingIsCertified) {
  if (geteuid() == 0) GTEST_SKIP() << "root writes into any folder";
  std::filesystem::create_directory(pathOf("locked"));
  const std::string las = passing("locked/well.las");
  // Mode 0500 lets the folder be entered and read but not written: the LAS file can still be
  // opened while well.log beside it cannot be created.
  ASSERT_EQ(chmod(pathOf("locked").c_str(), 0500), 0);
  EXPECT_EQ(run({las, pathOf("missing/out.log")}), kStatusTrouble);
  // Restored before the first ASSERT, which could leave the test early and keep the folder locked
  // when the files are cleared away.
  chmod(pathOf("locked").c_str(), 0700);
  // The three records are the command line, the refusal of the named path and the refusal of the
  // place beside the LAS file. The size is asserted because index 2 is read next.
  ASSERT_EQ(records().size(), 3u);
  EXPECT_EQ(records()[2], "Error: Log file name, " + pathOf("locked/well.log") +
                              ", beside the LAS file could not be created either. No processing is possible");
  EXPECT_FALSE(exists(pathOf("locked/well.log")));
  // Standard error says why neither place could take the report.
  EXPECT_NE(err_.str().find("lasvet: the report could not be written to " + pathOf("missing/out.log") +
                            ", because the folder " + pathOf("missing") + " does not exist\n"),
            std::string::npos)
      << err_.str();
  EXPECT_NE(err_.str().find("lasvet: the report could not be written to " + pathOf("locked/well.log") +
                            ", because the folder " + pathOf("locked") + " cannot be written\n"),
            std::string::npos)
      << err_.str();
}

// A report's name that cannot be tried (a full disk; here a limit on the
// size of a file) is said with the system's reason, once when the name
// is the one beside the LAS file.
TEST_F(BatchRun, AReportNameThatCannotBeTriedSaysTheSystemsReason) {
  const std::string las = passing();
  int status = 0;
  {
    // The limit holds only inside this block, so it is lifted before the expectations read and
    // compare anything. It bounds what is written; reading the LAS file is not affected.
    const testsupport::FileSizeLimit limit(10);
    status = run({las, pathOf("well.log")});
  }
  EXPECT_EQ(status, kStatusTrouble);
  const std::string line = "lasvet: the report could not be written to " + pathOf("well.log") + ", because " +
                           pathOf("well.log") + " cannot be written: File too large\n";
  const std::string said = err_.str();
  EXPECT_NE(said.find(line), std::string::npos) << said;
  // Equal first and last positions mean the line occurs exactly once. The named report and the one
  // beside the LAS file are the same path here, so trying both would otherwise report it twice.
  EXPECT_EQ(said.find(line), said.rfind(line)) << said;
  // The attempt at the name must leave no empty or partial file behind.
  EXPECT_FALSE(exists(pathOf("well.log")));
}

TEST_F(BatchRun, VersionsTheRunDoesNotCertify) {
  // Only the version number changes, the rest of the file stays certifiable, so the refusal can
  // come from nothing but 2.1.
  const std::string v21 = write("v21.las", test_support::withReplaced(certifiable().text(), "2.0 ", "2.1 "));
  const std::string empty = write("empty.las", "");
  struct Case {
    std::string las;
    int status;
    std::string record;
    bool report;
  };
  // The two cases end differently. An unsupported version is trouble and leaves no report, while a
  // file without a readable version has failed its file checks, and that result is reported. The
  // order matters, because the report read after the loop is the one of the last case.
  const Case cases[] = {
      {v21, kStatusTrouble,
       "The LAS Version was not 1.2, 2.0 or 3.0. It was : 2.1. No further processing will be done.", false},
      // A zero-byte file fails the file checks: their report stands.
      {empty, kStatusFails,
       "LAS Version was not read from the file correctly. (0). It is either absent, not a numerical value or the "
       "file does not have basic LAS properties. No further processing is possible.",
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.las);
    std::filesystem::remove_all(pathOf("state"));
    std::filesystem::remove(pathOf("out.log"));
    EXPECT_EQ(run({c.las, pathOf("out.log")}), c.status);
    // Only the last record is compared; the command line's record stands before it.
    EXPECT_EQ(records().back(), c.record);
    EXPECT_NE(err_.str().find("lasvet: " + c.record + "\n"), std::string::npos) << err_.str();
    EXPECT_EQ(exists(pathOf("out.log")), c.report);
  }
  const std::string report = read(pathOf("out.log"));
  // No version appears in the verdict: a version of 0 is not one that isCertifiedVersion accepts,
  // so the short form is used.
  EXPECT_NE(report.find("Result: LAS file FAILS Certification\r\n"), std::string::npos);
  EXPECT_NE(report.find("Failed: b. File has more than 0 bytes\r\nErrors: File exists but has zero bytes\r\n"),
            std::string::npos);
}

TEST_F(BatchRun, FailedFileChecksOfA20FileAreReportedAgainAfterTheSequence) {
  // A lock that another open file holds fails check 1.3; the version can
  // still be read, so the sequence runs (and stops after group 2, the
  // table holding a failure) and its report replaces the first.
  const std::string las = passing();
  const int holder = lockedByAnotherOpenFile(las);
  // Without the lock the file would simply pass, so the test ends here rather than give a
  // misleading failure further down.
  ASSERT_GE(holder, 0);
  EXPECT_EQ(run({las, pathOf("out.log")}), kStatusFails);
  // The lock has to last for the whole run, so the descriptor is closed only after it.
  close(holder);
  const std::string report = read(pathOf("out.log"));
  EXPECT_NE(report.find("Result: LAS file FAILS Ver 2 Certification\r\n"), std::string::npos) << report;
  EXPECT_NE(report.find("Failed: c. File can be accessed. Locked by any other program??\r\n"
                        "Errors: File Accessibility Error : Permission denied 70\r\n"),
            std::string::npos)
      << report;
  // The report stops after the first group with a failure. The failure is in group 1, so group 2
  // is not listed although the sequence ran.
  EXPECT_EQ(report.find("02: "), std::string::npos);
  EXPECT_EQ(runState().lasVersion, 2.0f);
  // Filled in by the sequence, so it proves that the run went past the file checks. The 3.0 test
  // below expects it empty for the opposite reason.
  EXPECT_EQ(runState().dataSectionName, "A");
  EXPECT_EQ(records().size(), 1u);
}

TEST_F(BatchRun, AFileWithUnixLineEndsHasNoVersionToRead) {
  // Lines end at CR only: the whole file is one line, which holds "~A".
  std::string text = certifiable().text();
  // Takes every CR out, which leaves each line ended by LF alone.
  std::erase(text, '\r');
  const std::string las = write("unix.las", text);
  EXPECT_EQ(run({las, pathOf("out.log")}), kStatusFails);
  EXPECT_NE(read(pathOf("out.log")).find("Failed: d. File is correctly PC Windows (CR LF) terminated\r\n"
                                         "Errors: Unix Line Feed (ASCII 10) terminated \r\n"),
            std::string::npos);
  // Compared by its beginning only; the rest of the record's text is covered by the test of the
  // zero-byte file.
  EXPECT_EQ(records().back().rfind("LAS Version was not read from the file correctly. (0).", 0), 0u);
}

TEST_F(BatchRun, A30FileThatFailsItsFileChecksEndsWithTheirReport) {
  // The same lock as in the 2.0 test, but with another course: the run ends with the report of the
  // file checks, whose verdict carries no version.
  const std::string las = write("three.las", test_support::certifiable3());
  const int holder = lockedByAnotherOpenFile(las);
  ASSERT_GE(holder, 0);
  EXPECT_EQ(run({las, pathOf("out.log")}), kStatusFails);
  close(holder);
  const std::string report = read(pathOf("out.log"));
  EXPECT_NE(report.find("Result: LAS file FAILS Certification\r\n"), std::string::npos) << report;
  EXPECT_NE(report.find("Failed: c. File can be accessed. Locked by any other program??\r\n"), std::string::npos);
  // The version was read; no sequence ran after the report.
  EXPECT_EQ(runState().lasVersion, 3.0f);
  EXPECT_EQ(runState().dataSectionName, "");
  // Check 3, outcome column, group 1: the finding about the locked file. The failure must stand in
  // the version 3.0 table, not in the one for 1.2 and 2.0.
  EXPECT_NE(runState().resultTable3.cell(3, 0, 1), "");
  EXPECT_EQ(records().size(), 1u);
}

TEST_F(BatchRun, AFailing30FileAndAProcessingError) {
  // The start value in the header is changed and the data lines are left alone, so the file reads
  // well and fails in its contents. The search text must match the file's spacing exactly.
  const std::string failing = write(
      "three.las", test_support::withReplaced(test_support::certifiable3().text(), "STRT.M              1000.0",
                                              "STRT.M              999.0"));
  EXPECT_EQ(run({failing, pathOf("three.log")}), kStatusFails);
  EXPECT_NE(read(pathOf("three.log")).find("Result: LAS file FAILS Ver 3 Certification\r\n"), std::string::npos);

  // A NULL value that is no number fails the 1.2/2.0 sequence.
  const std::string broken = write("broken.las", test_support::withReplaced(certifiable().text(), "-999.25", "none"));
  // Trouble and not a failure: the certification could not be completed, so there is no verdict
  // and no report, and the reason stands in command.log.
  EXPECT_EQ(run({broken, pathOf("broken.log")}), kStatusTrouble);
  EXPECT_EQ(records().back(), "A processing error occured within the program.");
  EXPECT_FALSE(exists(pathOf("broken.log")));
}

TEST_F(BatchRun, TwoRunsReplaceTheReportAndAddTheirRecords) {
  const std::string las = passing();
  // The old file begins with the report's lead line, which is all that is needed for it to be
  // replaced. The text after it must be gone once the run is over.
  std::ofstream(pathOf("out.log")) << "LAS Certification Result for: an older run that is much longer than nothing";
  EXPECT_EQ(run({las, pathOf("out.log")}), kStatusPassed);
  const std::string first = read(pathOf("out.log"));
  EXPECT_EQ(run({las, pathOf("out.log")}), kStatusPassed);
  // Equal byte for byte, date included, because the tests run with a fixed report moment.
  // Appending instead of replacing would make the second report longer.
  EXPECT_EQ(read(pathOf("out.log")), first);
  EXPECT_EQ(first.rfind("LAS Certification Result for: ", 0), 0u);
  // One command line record per run: unlike the report, command.log grows.
  EXPECT_EQ(records().size(), 2u);
}

TEST_F(BatchRun, AReportThatCannotBeWrittenEndsTheRunWith2) {
  const std::string las = passing();
  std::filesystem::create_directory(pathOf("report"));
  // The state is set by hand and doBatchMode is called directly. Started through argv, the run
  // would test the log path first and turn to the name beside the LAS file, so a failing write
  // would not be reached.
  RunState& state = runState();
  state.batchMode = true;
  state.lasFile = las;
  state.logFile = pathOf("report");
  EXPECT_EQ(doBatchMode(), kStatusTrouble);
  // Asserted because back() on an empty list is undefined.
  ASSERT_FALSE(records().empty());
  // The prefix ends with the colon; the reason the system or writeLogFile adds after it is left
  // open.
  EXPECT_EQ(records().back().rfind("Error: Log file, " + pathOf("report") + ", could not be written: ", 0), 0u)
      << records().back();
}

TEST_F(BatchRun, TheLogPathTestLeavesEveryPathAsItWas) {
  std::ofstream(pathOf("kept.log")) << "an earlier report";
  std::filesystem::create_directory(pathOf("folder"));
  // A FIFO has no other end here, so a test of the path that opened it and waited would hang
  // instead of failing.
  ASSERT_EQ(mkfifo(pathOf("fifo").c_str(), 0600), 0);
  struct Case {
    std::string path;
    bool writable;
  };
  // kept.log counts as writable although its text is not a lasvet report. testLogPath answers only
  // whether the path can be written; whether an existing file may be replaced is decided later,
  // when the report is written.
  const Case cases[] = {
      {pathOf("kept.log"), true},       {pathOf("new.log"), true},  {pathOf("folder"), false},
      {pathOf("fifo"), false},          {pathOf("missing/x.log"), false}, {"", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(testLogPath(c.path), c.writable) << c.path;
  }
  EXPECT_EQ(read(pathOf("kept.log")), "an earlier report");
  // Trying a new name must not leave a file there.
  EXPECT_FALSE(exists(pathOf("new.log")));
  EXPECT_TRUE(std::filesystem::is_directory(pathOf("folder")));
}

// The report's "Failed: " line and the "Errors: " lines after it, up to the
// next line of another kind; empty for a report without one.
std::string firstFailure(const std::string& report) {
  // The search includes the line end before "Failed: ", so only a line that starts with it is
  // found. The empty line and the "Result: " line come first in a report, so such a line end is
  // there.
  const size_t failed = report.find("\r\nFailed: ");
  if (failed == std::string::npos) return {};
  // end rests on the line end that closes the failing check's line and moves on while the next
  // line begins with "Errors: "; 10 is the length of CR LF plus that lead. This relies on each
  // line being ended by CR LF, since compare throws for a position outside the text.
  size_t end = report.find("\r\n", failed + 2);
  while (report.compare(end, 10, "\r\nErrors: ") == 0) end = report.find("\r\n", end + 2);
  // Skips the two characters of the leading line end and leaves out the closing one, so the
  // expected texts below have no line end at their edges.
  return report.substr(failed + 2, end - failed - 2);
}

TEST_F(BatchRun, SmallFilesEndAsTheStandardAndTheirFaultsSay) {
  const std::string clean = certifiable().text();
  const std::string remarks = "     Note: The logging tools became stuck at 625 metres causing the data\r\n"
                              "     between 625 metres and 615 metres to be invalid.\r\n";
  // A line without any delimiter. The finding it causes starts with a line end, which is why the
  // expected text has an "Errors: " line with nothing after it before the one that holds the
  // message.
  const std::string badParameter = "MUD TYPE WATER BASED";
  // More than the first 4 KB of comments, then the rest of the file.
  std::string padded = clean;
  // Each comment line is 64 bytes long: 2 for "# ", 60 dashes and 2 for the line end. Eighty of
  // them put 5120 bytes in front of ~WELL, past the first 4096.
  for (int i = 0; i < 80; ++i) padded.insert(padded.find("~WELL"), "# " + std::string(60, '-') + "\r\n");
  padded.insert(padded.find("~A "), "# density in g/cm\xb3\r\n");
  // Guards the setup: were the byte within the first 4096, the case would no longer show that the
  // whole file is looked at.
  ASSERT_GT(padded.find('\xb3'), 4096u);
  // A comment ended by a lone LF hides the line after it, which has no
  // delimiters; read as one line the two are a comment.
  const std::string loneLf = test_support::withReplaced(clean, "~CURVE", "# the well's name\nWELL NAME\r\n~CURVE");
  const size_t curves = clean.find("~CURVE");
  const size_t parameters = clean.find("~PARAMETER");
  // The section's title line with its line end; the 2 adds CR LF to the length.
  const std::string curveTitle = clean.substr(curves, clean.find("\r\n", curves) + 2 - curves);
  // Everything between the ~CURVE title and ~PARAMETER is dropped, so the section exists but
  // describes no channel. The next text puts a single comment there, which must count the same.
  const std::string noCurves = clean.substr(0, curves) + curveTitle + clean.substr(parameters);
  const std::string commentCurves = clean.substr(0, curves) + curveTitle + "# none yet\r\n" + clean.substr(parameters);
  // The data lines still hold three channels, so the counts to compare are 0 and 3. The blank at
  // the end belongs to the finding.
  const std::string channelCount =
      "Failed: a. ~ASCII channel count matches ~Curve section channel count\r\n"
      "Errors: ~CURVE has 0 channel descriptions while ~A 1st line has 3 delimited channels. ";
  struct Case {
    const char* what;
    std::string text;
    int status;
    std::string failure;  // the first failed check with its errors
  };
  // Both outcomes are covered: free text in ~OTHER passes wherever the section stands, while the
  // same kind of loose line in ~PARAMETER fails. An empty failure goes with a passing status.
  const Case cases[] = {
      {"remarks in ~OTHER before ~A", test_support::withReplaced(clean, "~A ", "~OTHER\r\n" + remarks + "~A "),
       kStatusPassed, ""},
      {"remarks in ~OTHER before ~CURVE",
       test_support::withReplaced(clean, "~CURVE", "~OTHER\r\n" + remarks + "~CURVE"), kStatusPassed, ""},
      {"a bad line in ~PARAMETER right before ~A",
       test_support::withReplaced(clean, "~A ", badParameter + "\r\n~A "), kStatusFails,
       "Failed: e. Legal line type for section\r\nErrors: \r\nErrors: Unknown or undetermined line type\r\n"
       "Errors: " + badParameter},
      {"a lone LF after a comment", loneLf, kStatusFails,
       "Failed: d. File is correctly PC Windows (CR LF) terminated\r\n"
       "Errors: Unix Line Feed (ASCII 10) terminated "},
      {"a Latin-1 byte after the first 4 KB", padded, kStatusFails,
       "Failed: e. File has pure ASCII structure\r\nErrors: File holds bytes that are not ASCII (NUL or above 127)"},
      {"~CURVE without curve lines", noCurves, kStatusFails, channelCount},
      {"~CURVE with comments only", commentCurves, kStatusFails, channelCount},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case reads a report written by its own run.
    std::filesystem::remove(pathOf("out.log"));
    EXPECT_EQ(run({write("well.las", c.text), pathOf("out.log")}), c.status);
    EXPECT_EQ(firstFailure(read(pathOf("out.log"))), c.failure);
    // Standard error stays empty for the failing files too: a failed certification is a result,
    // and only trouble or a moved report is told there.
    EXPECT_EQ(err_.str(), "");
  }
}

TEST_F(BatchRun, ALongLineIsQuotedByItsStartAndItsLength) {
  // Longer than the most of a line the checks keep, too.
  const std::string longLine = std::string(1100000, 'x');
  const std::string clean = certifiable().text();
  struct Case {
    const char* what;
    std::string text;
    int status;
  };
  // The same line fails in ~PARAMETER, where each line must have a legal form, and passes in
  // ~OTHER, which takes free text.
  const Case cases[] = {
      {"in ~PARAMETER", test_support::withReplaced(clean, "~A ", longLine + "\r\n~A "), kStatusFails},
      {"in ~OTHER", test_support::withReplaced(clean, "~A ", "~OTHER\r\n" + longLine + "\r\n~A "), kStatusPassed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(run({write("long.las", c.text), pathOf("long.log")}), c.status);
    const std::string report = read(pathOf("long.log"));
    // The line has 1100000 characters, so a bound of 8000 bytes for the whole report shows that it
    // was not copied in full.
    EXPECT_LT(report.size(), 8000u);
    if (c.status == kStatusFails) {
      // The quote keeps the first 256 characters and adds the full length, 1100000, so the line
      // can still be told from others.
      EXPECT_EQ(firstFailure(report), "Failed: e. Legal line type for section\r\nErrors: \r\n"
                                      "Errors: Unknown or undetermined line type\r\nErrors: " +
                                          std::string(256, 'x') + " ... (1100000 characters)");
    }
  }
}

TEST_F(BatchRun, TheReportBesideTheLasFileReplacesOnlyAnEarlierReport) {
  const std::string las = passing();
  const std::string beside = pathOf("well.log");
  // The folder of the named report does not exist, so each run in this test turns to well.log
  // beside the LAS file.
  const std::vector<std::string> words = {las, pathOf("missing/out.log")};
  const std::string refused = "Error:Log file name, " + words[1] +
                              " is not a valid file name or could not be opened where indicated. Log file was "
                              "written as LAS filename with .log extension to LAS file path.";

  // The user's own file of that name stays as it is, and the run says so.
  std::ofstream(beside) << "my notes on the well\n";
  // The certification itself would pass, but a result that cannot be put on disk is trouble.
  EXPECT_EQ(run(words), kStatusTrouble);
  EXPECT_EQ(read(beside), "my notes on the well\n");
  const std::string notReport = "Error: Log file, " + beside +
                                ", could not be written: it exists and is no lasvet report, so it is left as it is";
  // The refusal is the last record; the one about the named path was written before it.
  EXPECT_EQ(records().back(), notReport);
  // Standard error is compared in full and in order: first the record, then why the named path
  // could not be used, then where the reason is kept.
  EXPECT_EQ(err_.str(), "lasvet: " + notReport + "\nlasvet: the report could not be written to " + words[1] +
                            ", because the folder " + pathOf("missing") + " does not exist" +
                            "\nlasvet: the certification did not complete; the reason is recorded in " +
                            commandLogPath() + "\n");

  // An earlier report there is replaced, and the run tells where it went.
  std::filesystem::remove(beside);
  EXPECT_EQ(run(words), kStatusPassed);
  const std::string first = read(beside);
  // The appended text leaves the lead line in place, so the file still counts as a lasvet report.
  // After the next run it must be gone, which shows the file was replaced as a whole.
  std::ofstream(beside, std::ios::app) << "an earlier run's tail";
  EXPECT_EQ(run(words), kStatusPassed);
  EXPECT_EQ(read(beside), first);
  // command.log keeps the refusal's record.
  EXPECT_EQ(records().back(), refused);
  EXPECT_EQ(err_.str(), "lasvet: the report was written beside the LAS file: " + beside + ", because the folder " +
                            pathOf("missing") + " does not exist\n");
}

TEST_F(BatchRun, AReadOnlyLogFileIsNoGoodLogPath) {
  if (geteuid() == 0) GTEST_SKIP() << "root writes into any file";
  std::ofstream(pathOf("read-only.log")) << "kept";
  // Mode 0444 takes the write permission from the file only; its folder can still be written, so a
  // replacement by renaming would succeed. The refusal must therefore come from the file's own
  // permission.
  ASSERT_EQ(chmod(pathOf("read-only.log").c_str(), 0444), 0);
  EXPECT_FALSE(testLogPath(pathOf("read-only.log")));
  // The test of the path leaves the content alone.
  EXPECT_EQ(read(pathOf("read-only.log")), "kept");
}

// Runs with /3, which certify the LAS file, write it as version 3.0 and certify the result. The
// report takes the name of the version 3.0 file with the extension log.
class ConversionRun : public BatchRun {
 protected:
  // The report's verdict line.
  std::string verdictOf(const std::string& report) const {
    const std::string text = read(report);
    // The verdict is the text from "Result: " up to its line end; a report without one gives an
    // empty string, which then fails the comparison instead of throwing.
    const size_t start = text.find("Result: ");
    return start == std::string::npos ? std::string()
                                      : text.substr(start, text.find("\r\n", start) - start);
  }
};

TEST_F(ConversionRun, APassingFileIsConvertedAndTheVersion3FileCertified) {
  // The dot in the folder's name must not be taken for the start of an extension when the output
  // name is formed.
  std::filesystem::create_directory(pathOf("run.v1"));
  struct Case {
    std::vector<std::string> words;  // after the LAS file's path
    std::string lasName;
    std::string targetName;
    std::string dlm;
    std::string dataTitle;
  };
  // Without an output name, the last extension of the file name is replaced by "_ver3.las":
  // my.data.LAS becomes my.data_ver3.las. With one, the name is used as given. The switches may
  // stand before or after the names, and /LOG changes the title of the data section.
  const Case cases[] = {
      {{"/3"}, "well.las", "well_ver3.las", "SPACE", "~ASCII"},
      {{"/3"}, "run.v1/my.data.LAS", "run.v1/my.data_ver3.las", "SPACE", "~ASCII"},
      {{"-3", "out.las", "/COMMA", "/LOG"},
       "well.las",
       "out.las",
       "COMMA",
       "~Log_Data | Log_Definition"},
      {{"/TAB", "out.las", "/3"}, "well.las", "out.las", "TAB", "~ASCII"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.targetName + " " + c.dlm);
    std::filesystem::remove_all(pathOf("state"));
    const std::string las = passing(c.lasName);
    const std::string original = read(las);
    // The LAS file is the first word in each case; "out.las" is turned into a path in the test's
    // folder and the switches are passed as they are.
    std::vector<std::string> words = {las};
    for (const std::string& word : c.words)
      words.push_back(word == "out.las" ? pathOf(word) : word);
    const std::string target = pathOf(c.targetName);
    // Drops the three letters "las" and keeps the dot, so well_ver3.las gives well_ver3.log.
    const std::string report = target.substr(0, target.size() - 3) + "log";
    EXPECT_EQ(run(words), kStatusPassed);
    EXPECT_EQ(verdictOf(report), "Result: LAS file PASSED Ver 3 Certification");
    // The report names the version 3.0 file, so it is the result of the second certification and
    // not that of the LAS file.
    EXPECT_EQ(read(report).rfind("LAS Certification Result for: " + target + "\r\n", 0), 0u);
    const std::string converted = read(target);
    EXPECT_NE(converted.find(" DLM .         " + c.dlm + " "), std::string::npos);
    EXPECT_NE(converted.find("\r\n" + c.dataTitle + "\r\n"), std::string::npos);
    // A conversion only reads its source.
    EXPECT_EQ(read(las), original);
    EXPECT_EQ(records(), std::vector<std::string>{commandLineRecord(words)});
    // Two lines are expected: what was written, then the verdict on it.
    EXPECT_EQ(out_.str(), "lasvet: the version 3.0 file is " + target + "; its report: " + report + "\nlasvet: " +
                              target + " PASSED; its report: " + report + "\n");
    EXPECT_EQ(err_.str(), "");
    // The last two cases share out.las. With the file gone the second must write it anew, while
    // the report left beside it is an earlier lasvet report and may be replaced.
    std::filesystem::remove(target);
  }
}

TEST_F(ConversionRun, AFailingLasFileOrAFailing30FileEndsWith1) {
  // A failing LAS file is not converted: its own report stands. A ";" is
  // plain text in a 1.2/2.0 description and illegal in 3.0.
  const std::string failing = write(
      "failing.las", test_support::withReplaced(certifiable().text(), "STRT.M              1000.0",
                                                "STRT.M              999.0"));
  EXPECT_EQ(run({"/3", failing}), kStatusFails);
  // The report sits where that of the version 3.0 file would be, but its verdict speaks of version
  // 2: it is the LAS file's own certification.
  EXPECT_EQ(verdictOf(pathOf("failing_ver3.log")), "Result: LAS file FAILS Ver 2 Certification");
  EXPECT_FALSE(exists(pathOf("failing_ver3.las")));
  // A failing file is a result and not trouble, so only the command line is recorded.
  EXPECT_EQ(records().size(), 1u);

  const std::string semicolon =
      write("semicolon.las",
            test_support::withReplaced(certifiable().text(), "BOTTOM HOLE", "BOTTOM; HOLE"));
  EXPECT_EQ(run({"/3", semicolon}), kStatusFails);
  // The file passed as 2.0 and was converted; the failure belongs to the new file, hence "Ver 3".
  // The status is the same as for a failing source, so only the verdict tells the two apart.
  EXPECT_EQ(verdictOf(pathOf("semicolon_ver3.log")), "Result: LAS file FAILS Ver 3 Certification");
  EXPECT_NE(read(pathOf("semicolon_ver3.log")).find("Failed: d. Legal DESCRIPTION\r\n"),
            std::string::npos);
  // The failing version 3.0 file stays on disk next to its report, so the finding can be looked up
  // in it.
  EXPECT_TRUE(exists(pathOf("semicolon_ver3.las")));
  // The state folder is not cleared in this test, so the two command lines add up to two records.
  EXPECT_EQ(records().size(), 2u);
}

TEST_F(ConversionRun, RefusedConversionsAreRecordedAndEndWith2) {
  const std::string las = passing();
  write("version3.las", test_support::certifiable3());
  write("version21.las", test_support::withReplaced(certifiable().text(), "2.0   ", "2.1   "));
  // "45,25" is harmless until the comma becomes the delimiter; the case with /COMMA below depends
  // on it.
  write("comma.las", test_support::withReplaced(certifiable().text(), "45.25", "45,25"));
  ::link(las.c_str(), pathOf("hard-link.las").c_str());
  std::filesystem::create_directory(pathOf("folder.las"));
  // No notes.las exists. The name is refused because the report beside it would take the place of
  // this file.
  std::ofstream(pathOf("notes.log")) << "the user's notes";
  const std::string mine = write("mine.las", certifiable());
  const std::string needs3 = "Error: This switch belongs to a conversion to version 3.0 (/3): ";
  const std::string noReport =
      ", beside the version 3.0 file cannot be written, or is a file that is no lasvet "
      "report. No processing is possible";
  const std::string same =
      "Error: LAS file name and version 3.0 file are the same. The version 3.0 file must be "
      "different. No processing is possible";
  struct Case {
    std::vector<std::string> words;
    std::string record;  // the last record
    bool usage;
  };
  // The cases follow the run from its words, over the names and places of the files, to the LAS
  // file's version and at last the writing. The first three have no /3 at all and test that the
  // conversion's switches are refused in a plain certification.
  const std::vector<Case> cases = {
      {{las, pathOf("out.log"), "/TAB"}, needs3 + "/TAB", true},
      {{las, pathOf("out.log"), "/c"}, needs3 + "/c", true},
      {{las, pathOf("out.log"), "-log"}, needs3 + "-log", true},
      {{"/3", las, "/T", "/C"}, "Error: Only one of /TAB and /COMMA may be given: /T /C", true},
      {{"/3"}, "Error: no LAS file named (lasvet /3 WELL.las [OUT.las])", true},
      {{"/3", las, pathOf("a.las"), pathOf("b.las")},
       "Error: A conversion takes two file names at most: " + pathOf("b.las"),
       true},
      {{"/3", pathOf("missing.las")},
       "Error:LAS file name, " + pathOf("missing.las") +
           ", is not a valid file name or file is not accessible.",
       false},
      {{"/3", las, pathOf("out.txt")},
       "Error:Supplied LAS file name, " + pathOf("out.txt") + ", must have a .las extension.",
       false},
      {{"/3", las, pathOf("sub/../well.las")}, same, false},
      {{"/3", las, pathOf("hard-link.las")}, same, false},
      {{"/3", las, pathOf("missing/out.las")},
       "Error: The version 3.0 file, " + pathOf("missing/out.las") + ", cannot be written: the folder " +
           pathOf("missing") + " does not exist",
       false},
      {{"/3", las, pathOf("folder.las")},
       "Error: The version 3.0 file, " + pathOf("folder.las") + ", cannot be written: it is a folder", false},
      // A file of the user's own under that name stays.
      {{"/3", las, mine},
       "Error: The version 3.0 file, " + mine +
           ", exists and is no version 3.0 file that lasvet wrote and certified into the report beside it. No "
           "processing is possible",
       false},
      {{"/3", las, pathOf("notes.las")},
       "Error: Log file name, " + pathOf("notes.log") + noReport,
       false},
      {{"/3", pathOf("version3.las")},
       "Error: LAS file, " + pathOf("version3.las") +
           ", is of version 3.0 already; only versions 1.2 and 2.0 are converted.",
       false},
      {{"/3", pathOf("version21.las")},
       "The LAS Version was not 1.2, 2.0 or 3.0. It was : 2.1. No further processing will be done.",
       false},
      // After the LAS file's certification: the conversion fails.
      {{"/3", pathOf("comma.las"), pathOf("out.las"), "/COMMA"},
       "Error: Version 3.0 file, " + pathOf("out.las") +
           ", was not written: the data value 45,25 holds the delimiter, so it would not read back "
           "as one value; choose another delimiter",
       false},
  };
  const std::string original = read(las);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.record);
    std::filesystem::remove_all(pathOf("state"));
    EXPECT_EQ(run(c.words), kStatusTrouble);
    // At least two records, the command line and the refusal. Only the last is compared, which
    // leaves room for others between them.
    ASSERT_GE(records().size(), 2u);
    EXPECT_EQ(records().back(), c.record);
    EXPECT_NE(err_.str().find("lasvet: " + c.record + "\n"), std::string::npos) << err_.str();
    EXPECT_EQ(err_.str().find("Usage: lasvet WELL.las REPORT.log [/W]") != std::string::npos,
              c.usage)
        << err_.str();
    // The closing line on standard error names the kind of run, and the /3 among the words decides
    // which is expected.
    const bool conversion = std::find(c.words.begin(), c.words.end(), "/3") != c.words.end();
    const std::string tail = std::string(conversion ? "conversion" : "certification") +
                             " did not complete; the reason is recorded in " + commandLogPath() +
                             "\n";
    EXPECT_NE(err_.str().find(tail), std::string::npos) << err_.str();
    // Neither the named output nor the default one may appear, not even for the last case, which
    // fails while the file is being made.
    EXPECT_FALSE(exists(pathOf("out.las")));
    EXPECT_FALSE(exists(pathOf("well_ver3.las")));
  }
  // After all the refusals the source, the user's notes, the user's own LAS file and the folder
  // must be as they were set up.
  EXPECT_EQ(read(las), original);
  EXPECT_EQ(read(pathOf("notes.log")), "the user's notes");
  EXPECT_EQ(read(mine), certifiable().text());
  EXPECT_TRUE(std::filesystem::is_empty(pathOf("folder.las")));
}

TEST_F(ConversionRun, FormatsStatedInTheCurveSectionStillPassIn3) {
  // As asciiout writes them: a format in braces wider than the trimmed data.
  std::string text = certifiable().text();
  text = test_support::withReplaced(text, "1  DEPTH", "1  DEPTH {F12.4}");
  text = test_support::withReplaced(text, "2  GAMMA RAY", "2  GAMMA RAY {F15.3}");
  const std::string las = write("stated.las", text);
  // The file is certified as 2.0 first, so a failure after the conversion can be laid to the
  // conversion and not to the added formats.
  EXPECT_EQ(run({las, pathOf("stated.log")}), kStatusPassed);
  // The report is printed when this fails, since the status alone would not tell which check
  // objected.
  EXPECT_EQ(run({"/3", las, pathOf("stated3.las")}), kStatusPassed) << read(pathOf("stated3.log"));
  EXPECT_EQ(verdictOf(pathOf("stated3.log")), "Result: LAS file PASSED Ver 3 Certification");
}

TEST_F(ConversionRun, AnEarlierConversionsOutputIsReplacedAndNoOtherFile) {
  const std::string las = passing();
  const std::string out = pathOf("out.las");
  // The rest of the test builds on this output and its report, so it ends here if they were not
  // made.
  ASSERT_EQ(run({"/3", las, out}), kStatusPassed);
  const std::string first = read(out);
  // Run again: the file and its report are our own, so both are replaced.
  EXPECT_EQ(run({"/3", las, out, "/COMMA"}), kStatusPassed);
  // The second run uses another delimiter, so a changed content proves that the file was written
  // again.
  EXPECT_NE(read(out), first);
  // A version 3.0 file whose report beside it is gone is not known as ours.
  std::filesystem::remove(pathOf("out.log"));
  // Taken after the report was removed and before the refused run, so that run can be shown to
  // have left the file alone.
  const std::string second = read(out);
  EXPECT_EQ(run({"/3", las, out}), kStatusTrouble);
  EXPECT_EQ(read(out), second);
}

}  // namespace
