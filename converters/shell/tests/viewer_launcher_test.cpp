/*
 * Covers both halves of starting the viewer: which program is chosen, and what that program
 * receives. A shell script stands in for the viewer and writes its arguments to a record file,
 * which the test then reads back. The launcher does not wait for the viewer, so recorded() has to
 * poll for that file.
 */
#include "converters/shell/viewer_launcher.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/files/file_system.h"
#include "platform/files/temp_files.h"
#include "platform/files/tests/scoped_environment.h"
#include "platform/files/xdg_folders.h"
#include "platform/shell/tests/fake_opener.h"

namespace {

using platform::test_support::ScopedEnvironment;
using platform::test_support::write_text_file;

// A dlispeek of our own: writes its arguments, one a line, to $VIEWER_RECORD.
constexpr char kFakeViewer[] = R"sh(#!/bin/sh
for argument in "$@"; do echo "$argument"; done > "$VIEWER_RECORD.part"
mv "$VIEWER_RECORD.part" "$VIEWER_RECORD"
)sh";

class ViewerLauncherTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder_.create("viewer").ok());
    ASSERT_TRUE(platform::make_folders(folder_.path() + "/bin", 0700).ok());
    record_ = folder_.path() + "/record";
  }

  // The recorded arguments, once the fake has written them (30 s at most).
  std::vector<std::string> recorded() const {
    // The script writes a .part file and renames it, so once record_ exists it is complete. After
    // 600 waits of 50 ms the loop gives up; the list is then empty and the caller's comparison
    // fails.
    for (int i = 0; i < 600 && !platform::file_exists(record_); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    std::vector<std::string> lines;
    std::ifstream in(record_);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

  platform::PrivateTempDir folder_;
  std::string record_;
};

TEST_F(ViewerLauncherTest, TheViewerGetsTheFilesAbsolutePathAsItsOneArgument) {
  write_text_file(folder_.path() + "/bin/dlispeek", kFakeViewer, 0755);
  ScopedEnvironment viewer(converters::kViewerOverrideVariable, folder_.path() + "/bin/dlispeek");
  // The script inherits this variable from the test's environment, and it must be set before the
  // launch.
  ScopedEnvironment record("VIEWER_RECORD", record_);
  char here[4096];
  ASSERT_NE(getcwd(here, sizeof here), nullptr);
  // A relative name is resolved against the working directory, so the test moves to a folder whose
  // path it knows.
  ASSERT_EQ(chdir(folder_.path().c_str()), 0);
  std::ostringstream console;
  // The name begins with a dash and holds a blank. Passed on as it is, it could read as a switch;
  // split at the blank, it would give two recorded lines instead of one.
  const bool started = converters::LaunchViewer("-out put.lis", console);
  // The working directory belongs to the whole process, so it is put back before the results are
  // checked; later tests would otherwise run in the temporary folder.
  ASSERT_EQ(chdir(here), 0);
  EXPECT_TRUE(started);
  EXPECT_EQ(console.str(), "");
  EXPECT_EQ(recorded(), std::vector<std::string>{folder_.path() + "/-out put.lis"});
}

TEST_F(ViewerLauncherTest, AViewerThatCannotStartIsReportedWithTheSystemsErrorNumber) {
  // No script is written to this path, so the start fails with ENOENT, which is the 2 in the
  // expected line.
  ScopedEnvironment viewer(converters::kViewerOverrideVariable, folder_.path() + "/bin/dlispeek");
  std::ostringstream console;
  EXPECT_FALSE(converters::LaunchViewer("/data/out.lis", console));
  EXPECT_EQ(console.str(), "CreateProcess failed: GetLastError returned 2\n");
}

// A user's run starts the dlispeek installed beside the program before one
// on PATH; the override (the tests' recording viewer) comes before both.
TEST_F(ViewerLauncherTest, TheViewerBesideTheProgramComesBeforeThePath) {
  const std::string beside = folder_.path() + "/bin";
  const std::string empty = folder_.path() + "/empty";
  const std::string not_runnable = folder_.path() + "/plain";
  ASSERT_TRUE(platform::make_folders(empty, 0700).ok());
  ASSERT_TRUE(platform::make_folders(not_runnable, 0700).ok());
  write_text_file(beside + "/dlispeek", kFakeViewer, 0755);
  // Mode 0644 has no execute bit, so this file exists but does not pass the check for a program
  // that may be run.
  write_text_file(not_runnable + "/dlispeek", kFakeViewer, 0644);
  struct Case {
    const char* what;
    std::optional<std::string> override_value;
    std::string own_folder;
    std::string started;
  };
  // A bare "dlispeek" as the result means the search is left to PATH. The override under /opt need
  // not exist, since ViewerProgram returns it without looking.
  const Case cases[] = {
      {"beside the program", std::nullopt, beside, beside + "/dlispeek"},
      {"none beside: PATH", std::nullopt, empty, "dlispeek"},
      {"one beside that may not run: PATH", std::nullopt, not_runnable, "dlispeek"},
      {"the program's folder unknown: PATH", std::nullopt, "", "dlispeek"},
      {"the override first", "/opt/viewer/dlispeek", beside, "/opt/viewer/dlispeek"},
      {"an empty override counts for nothing", "", beside, beside + "/dlispeek"},
  };
  for (const Case& c : cases) {
    // Set anew for each case, so that one case's override does not reach the next.
    ScopedEnvironment viewer(converters::kViewerOverrideVariable, c.override_value);
    EXPECT_EQ(converters::ViewerProgram(c.own_folder), c.started) << c.what;
  }
}

}  // namespace
