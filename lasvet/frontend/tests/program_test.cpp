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

}  // namespace
