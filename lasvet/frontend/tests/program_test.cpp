// The program itself, run as a process: the statuses it ends with, the
// bundled sample, which passes, also converted to version 3.0, and the
// command lines it refuses without touching a file.

#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "lasvet/rules/tests/las_files.h"
#include "platform/files/terminal_text.h"
#include "platform/files/tests/scoped_environment.h"
#include "platform/shell/process_spawn.h"
#include "testsupport/file_size_limit.h"
#include "testsupport/program_run.h"

namespace {

using namespace lasvet;

class Program : public test_support::LasFiles {
 protected:
  // The program's exit status; -1 when it did not exit by itself.
  int runProgram(std::vector<std::string> words) {
    words.insert(words.begin(), LASVET_PROGRAM);
    pid_t child = 0;
    if (!platform::start_program(words, child).ok()) return -1;
    // A limit against a hang, not a measure of speed.
    const platform::ChildState state = platform::wait_for_child(child, std::chrono::minutes(2));
    return state.end == platform::ChildEnd::exited ? state.code : -1;
  }

  platform::test_support::ScopedEnvironment configRoot_{"VELTRANE_CONFIG_ROOT", (folder_.path() / "config").string()};
};

TEST_F(Program, TheSamplePasses) {
  EXPECT_EQ(runProgram({LASVET_SAMPLES "/demo.las", pathOf("demo.log")}), 0);
  const std::string report = read(pathOf("demo.log"));
  EXPECT_EQ(report.rfind("LAS Certification Result for: " LASVET_SAMPLES "/demo.las\r\n", 0), 0u);
  EXPECT_NE(report.find("\r\nResult: LAS file PASSED Ver 2 Certification\r\n"), std::string::npos);
  // With the WRAP checks too.
  EXPECT_EQ(runProgram({LASVET_SAMPLES "/demo.las", pathOf("demo.log"), "/W"}), 0);
  // Converted to version 3.0, it passes again.
  EXPECT_EQ(runProgram({"/3", LASVET_SAMPLES "/demo.las", pathOf("demo_ver3.las"), "/COMMA"}), 0);
  EXPECT_NE(
      read(pathOf("demo_ver3.log")).find("\r\nResult: LAS file PASSED Ver 3 Certification\r\n"),
      std::string::npos);
}

TEST_F(Program, ItEndsWithTheStatusOfItsReport) {
  const std::string failing =
      write("failing.las", test_support::withReplaced(test_support::certifiable().text(), "1002.0              : STOP",
                                                      "1003.0              : STOP"));
  EXPECT_EQ(runProgram({failing, pathOf("failing.log")}), 1);
  EXPECT_NE(read(pathOf("failing.log")).find("Result: LAS file FAILS Ver 2 Certification"), std::string::npos);
  EXPECT_EQ(runProgram({failing}), 2);
  EXPECT_NE(commandLog().find("Error: no report file named (lasvet WELL.las REPORT.log)\n"), std::string::npos);
  EXPECT_EQ(runProgram({"--help"}), 0);
  // Without arguments and without a display there is no window to open.
  platform::test_support::ScopedEnvironment noX11("DISPLAY", std::nullopt);
  platform::test_support::ScopedEnvironment noWayland("WAYLAND_DISPLAY", std::nullopt);
  platform::test_support::ScopedEnvironment noPlatform("QT_QPA_PLATFORM", std::nullopt);
  EXPECT_EQ(runProgram({}), 2);
}

// A report never takes the place of a file that is no report, and a word
// after the report's name is refused: the LAS file and that file stay as
// they were, and no report is left anywhere.
TEST_F(Program, AFileThatIsNoReportAndAStrayWordAreRefused) {
  const std::string las = write("well.las", test_support::certifiable().text());
  const std::string notes = write("notes.txt", "someone's notes\n");
  const struct {
    const char* name;
    std::vector<std::string> words;
    std::string reason;
  } cases[] = {
      {"a file of the user's as the report", {"well.las", "notes.txt"},
       "lasvet: Error: Log file, notes.txt, could not be written: it exists and is no lasvet report, so it is "
       "left as it is\n"},
      {"a word after the report", {"well.las", "well.log", "notes.txt"},
       "lasvet: Error: A certification takes two file names, the LAS file and the report: notes.txt\n"},
      {"an empty word after the report", {"well.las", "well.log", ""},
       "lasvet: Error: A certification takes two file names, the LAS file and the report: an empty "
       "name\n"},
      {"an empty word after a conversion's files", {"/3", "well.las", "well3.las", " \"\" "},
       "lasvet: Error: A conversion takes two file names at most: an empty name\n"},
      {"an empty LAS file name", {"", "well.log"},
       "lasvet: Error:LAS file name, an empty name, is not a valid file name or file is not "
       "accessible.\n"},
      {"an empty version 3.0 file name", {"/3", "well.las", "\"\""},
       "lasvet: Error:Supplied LAS file name, an empty name, must have a .las extension.\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> words = c.words;
    words.insert(words.begin(), LASVET_PROGRAM);
    const testsupport::ProgramRun run = testsupport::run_program(words, folder_.path().string());
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err.rfind(c.reason, 0), 0u) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(read(las), test_support::certifiable().text());
    EXPECT_EQ(read(notes), "someone's notes\n");
    EXPECT_FALSE(std::filesystem::exists(pathOf("well.log")));
  }
}

// A conversion stopped while it writes leaves a file that another program
// put under the version 3.0 file's name meanwhile: the name is the run's to
// clean only once the run has given it its file.
TEST_F(Program, AConversionStoppedLeavesAFileAnotherProgramPutUnderItsName) {
  // Long enough to be stopped while the version 3.0 file is written.
  constexpr int kRecords = 200001;
  testsupport::las::LasFile las = test_support::certifiable();
  for (int i = 5; i < kRecords; ++i) {
    las.record({std::to_string(1000 + i / 2) + (i % 2 != 0 ? ".5" : ".0"), "45.25", "0.20"});
  }
  const std::string text = test_support::withReplaced(las.text(), "1002.0              : STOP",
                                                      "101000.0            : STOP");
  write("well.las", text);
  testsupport::StartedProgram program({LASVET_PROGRAM, "/3", "well.las", "well3.las"},
                                      folder_.path().string(), {});
  ASSERT_TRUE(program.started());
  const auto writing = [&] {
    for (const auto& entry : std::filesystem::directory_iterator(folder_.path())) {
      if (entry.path().filename().string().starts_with(".well3.las.")) return true;
    }
    return false;
  };
  // A limit against a hang, not a measure of speed.
  const auto limit = std::chrono::steady_clock::now() + std::chrono::minutes(2);
  while (!writing() && !program.ended() && std::chrono::steady_clock::now() < limit) {
    std::this_thread::yield();
  }
  write("well3.las", "another program's file\n");
  ASSERT_TRUE(program.signal(SIGINT)) << "the conversion ended before it could be stopped";
  const testsupport::ProgramRun run = program.wait();
  EXPECT_EQ(run.status, 128 + SIGINT) << run.err;
  ASSERT_TRUE(std::filesystem::exists(pathOf("well3.las"))) << "the other program's file was removed";
  EXPECT_EQ(read(pathOf("well3.las")), "another program's file\n");
  EXPECT_FALSE(writing());
  EXPECT_FALSE(std::filesystem::exists(pathOf("well3.log")));
  EXPECT_TRUE(read(pathOf("well.las")) == text) << "the input changed";
}

// A run that fails while command.log cannot be written either: its reason
// is on standard error, and the last line says why the log does not hold
// it instead of sending the user there.
TEST_F(Program, AFailedRunWhoseCommandLogCannotBeWrittenSaysWhyNotThere) {
  const std::string las = write("well.las", test_support::certifiable().text());
  // The state folder is a file: nothing can be made under it.
  const std::string stateFile = write("state-file", "");
  const platform::test_support::ScopedEnvironment stateHome("XDG_STATE_HOME", stateFile);
  const std::string unrecorded = " did not complete; the reason above could not be recorded in " +
                                 platform::quoted_name(stateFile + "/veltrane/lasvet/command.log") +
                                 ", because Not a directory\n";
  const struct {
    const char* run;
    std::vector<std::string> words;
    std::string reason;
  } cases[] = {
      {"certification",
       {"well.las"},
       "lasvet: Error: no report file named (lasvet WELL.las REPORT.log)\n"},
      {"conversion",
       {"/3", "well.las", "well.las"},
       "lasvet: Error: LAS file name and version 3.0 file are the same. The version 3.0 file must "
       "be different. "
       "No processing is possible\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.run);
    std::vector<std::string> words = c.words;
    words.insert(words.begin(), LASVET_PROGRAM);
    const testsupport::ProgramRun run = testsupport::run_program(words, folder_.path().string());
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err.rfind(c.reason, 0), 0u) << run.err;
    EXPECT_TRUE(run.err.ends_with("lasvet: the " + std::string(c.run) + unrecorded)) << run.err;
    EXPECT_EQ(read(las), test_support::certifiable().text());
    EXPECT_EQ(read(stateFile), "");
    EXPECT_FALSE(std::filesystem::exists(pathOf("well.log")));
  }
}

// A run that certified its file but could not write command.log (its
// state folder is a file) keeps its verdict's status and says that the
// log holds nothing of it, naming the log and the reason.
TEST_F(Program, ARunWhoseCommandLogCannotBeWrittenSaysSo) {
  const std::string las = write("well.las", test_support::certifiable().text());
  const std::string stateFile = write("state-file", "");
  const platform::test_support::ScopedEnvironment stateHome("XDG_STATE_HOME", stateFile);
  const std::string unrecorded = "lasvet: this run could not be recorded in " +
                                 platform::quoted_name(stateFile + "/veltrane/lasvet/command.log") +
                                 ", because Not a directory\n";
  const struct {
    const char* name;
    std::vector<std::string> words;
    std::string report;
    std::string out;
    std::string err;
  } cases[] = {
      {"certification",
       {"well.las", "well.log"},
       "well.log",
       "lasvet: well.las PASSED; its report: well.log\n",
       unrecorded},
      {"report moved beside the LAS file",
       {"well.las", "missing/well.log"},
       "well.log",
       "lasvet: well.las PASSED; its report: well.log\n",
       "lasvet: the report was written beside the LAS file: well.log, because the folder missing "
       "does not exist\n" +
           unrecorded},
      {"report with an empty name",
       {"well.las", ""},
       "well.log",
       "lasvet: well.las PASSED; its report: well.log\n",
       "lasvet: the report was written beside the LAS file: well.log, because the report's name is "
       "empty\n" +
           unrecorded},
      {"conversion",
       {"/3", "well.las", "well3.las"},
       "well3.log",
       "lasvet: the version 3.0 file is well3.las; its report: well3.log\n"
       "lasvet: well3.las PASSED; its report: well3.log\n",
       unrecorded},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> words = c.words;
    words.insert(words.begin(), LASVET_PROGRAM);
    const testsupport::ProgramRun run = testsupport::run_program(words, folder_.path().string());
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, c.out);
    EXPECT_EQ(run.err, c.err);
    EXPECT_NE(read(pathOf(c.report)).find("PASSED"), std::string::npos);
    EXPECT_EQ(read(las), test_support::certifiable().text());
    EXPECT_EQ(read(stateFile), "");
    std::filesystem::remove(pathOf(c.report));
  }
}

// Files at the edges of what the checks read, each run as a user meets it.
// A wrapped file cut inside its last record FAILS on that record's count of
// fields (it ended as a processing error with no report); a data line longer
// than the wrap scan's 16-bit line length fails check 4.7; more curves than
// its 16-bit channel count holds stops the run with no report. A name
// holding a line feed stands escaped in the report's first line and in
// command.log. The LAS file stays as it was.
TEST_F(Program, FilesAtTheEdgesOfTheChecksEndAsTheirRulesSay) {
  const std::string wrapped = test_support::certifiable("2.0", true).text();
  // Without its last line: the last record lacks its values. STOP is the
  // last whole record's, as the index checks read it, so the run reaches
  // the records' checks.
  const std::string cut =
      test_support::withReplaced(wrapped.substr(0, wrapped.rfind("\r\n", wrapped.size() - 3) + 2),
                                 "1002.0              : STOP", "1001.5              : STOP");
  const std::string plain = test_support::certifiable().text();
  const std::string longLine = test_support::withReplaced(plain, "45.25", std::string(40000, ' ') + "45.25");
  std::string curves;
  for (int c = 0; c < 40000; ++c) curves += "C" + std::to_string(c) + ".M  : curve\r\n";
  const std::string manyCurves = test_support::withReplaced(plain, "~PARAMETER", curves + "~PARAMETER");
  const struct {
    const char* name;
    std::string lasName;
    std::string text;
    int status;
    std::string inReport;  // empty: no report
    std::string err;
  } cases[] = {
      {"a wrapped file cut inside its last record", "cut.las", cut, 1,
       "Errors: Space delimited column count differs from ~Curve channel count. Expected: 3. Found: 1\r\n"
       "Errors: 1002.0\r\n",
       ""},
      {"a data line of 40,000 bytes", "long.las", longLine, 1,
       "Failed: g. ASCII section structure matches WRAP value\r\n"
       "Errors: Error determining Wrap structure. Likely bad file.\r\n",
       ""},
      {"40,000 curves, named with a line feed", "many\ncurves.las", manyCurves, 2, "",
       "lasvet: Error: Error in aaCertify2:\nlasvet: A processing error occured within the program.\n"},
      {"a name holding a line feed", "we\nll.las", plain, 0, "LAS Certification Result for: we\\x0All.las\r\n", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string las = write(c.lasName, c.text);
    const testsupport::ProgramRun run =
        testsupport::run_program({LASVET_PROGRAM, c.lasName, "edge.log"}, folder_.path().string());
    EXPECT_EQ(run.status, c.status) << run.err;
    EXPECT_EQ(run.err.rfind(c.err, 0), 0u) << run.err;
    if (c.inReport.empty()) {
      EXPECT_FALSE(std::filesystem::exists(pathOf("edge.log")));
    } else {
      EXPECT_NE(read(pathOf("edge.log")).find(c.inReport), std::string::npos) << read(pathOf("edge.log"));
    }
    EXPECT_TRUE(read(las) == c.text) << "the input changed";
    std::filesystem::remove(pathOf("edge.log"));
  }
  EXPECT_NE(commandLog().find("\tmany\\x0Acurves.las\tedge.log\t\nError: Error in aaCertify2:\n"), std::string::npos)
      << commandLog();
}

// Outputs that cannot be written whole (a full disk, here a limit on the
// size of a file): nothing is left under the output's name, no temporary
// file, and the run ends with 2 saying why. A conversion whose report
// cannot be written leaves no version 3.0 file, which a retry would refuse.
TEST_F(Program, OutputsThatCannotBeWrittenWholeLeaveNothing) {
  const std::string las = write("well.las", test_support::certifiable().text());
  // Runs with room enough give the sizes of the files they write.
  ASSERT_EQ(runProgram({las, pathOf("well.log")}), 0);
  const uintmax_t reportSize = std::filesystem::file_size(pathOf("well.log"));
  ASSERT_EQ(runProgram({"/3", las, pathOf("well3.las")}), 0);
  const uintmax_t version3Size = std::filesystem::file_size(pathOf("well3.las"));
  const uintmax_t version3ReportSize = std::filesystem::file_size(pathOf("well3.log"));
  ASSERT_LT(version3Size, version3ReportSize);
  for (const char* name : {"well.log", "well3.las", "well3.log"}) std::filesystem::remove(pathOf(name));
  const struct {
    const char* name;
    std::vector<std::string> words;
    uintmax_t room;
    std::string err;
  } cases[] = {
      // Room for what goes to standard error.
      {"a report", {"well.las", "well.log"}, reportSize / 2,
       "lasvet: Error: Log file, well.log, could not be written: File too large\n"},
      // Room for the version 3.0 file, not for its report.
      {"a conversion's report", {"/3", "well.las", "well3.las"}, (version3Size + version3ReportSize) / 2,
       "lasvet: Error: Log file, well3.log, could not be written: File too large\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> words = c.words;
    words.insert(words.begin(), LASVET_PROGRAM);
    testsupport::ProgramRun run;
    {
      const testsupport::FileSizeLimit limit(static_cast<rlim_t>(c.room));
      run = testsupport::run_program(words, folder_.path().string());
    }
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find(c.err), std::string::npos) << run.err;
    EXPECT_EQ(read(las), test_support::certifiable().text());
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(folder_.path())) {
      if (entry.is_regular_file()) left.push_back(entry.path().filename().string());
    }
    EXPECT_EQ(left, std::vector<std::string>{"well.las"});
  }
  // With room again the conversion is not refused.
  EXPECT_EQ(runProgram({"/3", las, pathOf("well3.las")}), 0);
}

}  // namespace
