// The command-line driver run in the test's process: the outputs it makes
// up, the output folders it tries and makes, tape inputs, the interval and
// the filter file it hands on, and the free-space check every pipeline
// uses.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "plexmoor/command_line.h"
#include "plexmoor/tests/lis_fixtures.h"

namespace plexmoor {
namespace {

using test::LisTest;

// Runs whole command lines through the parser and the application inside the test's process, then
// judges each run by its exit code, the text on the console and the files left in the test's
// folder. The fixture's app_ and console_ live through a whole test: text gathers in the console
// until a test empties it, and state set by one run is still there for the next. The free-space
// tests also replace the application's disk query, so that the answers do not hang on the real
// disk.
class DriverTest : public LisTest {
 protected:
  // Runs the words as a command line: the exit code.
  int run(const std::vector<std::string>& words) {
    CPlexmoorCommandLineInfo commandLine(app_);
    commandLine.ParseCommandLine(words);
    // The return value and the exit code are separate: a failing pipeline still returns 0 here and
    // shows its failure in m_nExitCode alone, as the short-disk test does with 54.
    EXPECT_EQ(app_.RunCommandLine(commandLine), 0);
    return app_.m_nExitCode;
  }
  void write_singles() {
    write_unit("a.dlis", test::storage_unit({test::depth_log(1, "A.1")}));
    write_unit("b.dlis", test::storage_unit({test::depth_log(1, "B.1", 400000)}));
  }
  std::vector<std::string> files_in(const std::string& folder) const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
      names.push_back(entry.path().filename().string());
    }
    // A directory iterator gives its entries in no set order, so the names are sorted before tests
    // compare them with a fixed list.
    std::sort(names.begin(), names.end());
    return names;
  }
};

TEST_F(DriverTest, ACombineWithoutOutputWritesCombinedFileBesideItsInputs) {
  write_singles();
  EXPECT_EQ(run({"/c", "/i", folder() + "*.dlis"}), 0) << printed();
  EXPECT_TRUE(
      printed().ends_with("successfully combined into " + path_of("CombinedFile.dlis") + "\n"));
  // Two logical files, one from each input.
  EXPECT_EQ(test::read_back(path_of("CombinedFile.dlis")).size(), 2u);
}

TEST_F(DriverTest, AnInputWithoutAFolderGivesTheOutputNameAlone) {
  write_singles();
  // Both the bare pattern and the bare output name resolve against the process's working
  // directory, so it must be the test's folder before the run.
  std::filesystem::current_path(folder_.path());
  EXPECT_EQ(run({"/c", "/i", "*.dlis"}), 0) << printed();
  EXPECT_TRUE(
      printed().ends_with("Input files in *.dlis successfully combined into "
                          "CombinedFile.dlis\n"))
      << printed();
  EXPECT_TRUE(has_file("CombinedFile.dlis"));
}

TEST_F(DriverTest, AnExtractWithoutOutputWritesBesideItsInput) {
  write_unit("set.dlis", test::storage_unit({test::depth_log(1, "A.1")}));
  EXPECT_EQ(run({"/i", path_of("set.dlis")}), 0) << printed();
  EXPECT_TRUE(printed().ends_with("Extracted to " + folder() + "\n")) << printed();
  EXPECT_TRUE(has_file("A_1.dlis"));
}

TEST_F(DriverTest, TheOutputFolderIsTriedWithAFileNoOneUses) {
  write_unit("set.dlis", test::storage_unit({test::depth_log(1, "A.1")}));
  std::filesystem::create_directory(folder_.path() / "out");
  // A user's file of the name a fixed probe would take stays as it is.
  folder_.write("out/temp.dlis", {'k', 'e', 'e', 'p'});
  EXPECT_EQ(run({"/i", path_of("set.dlis"), "/o", path_of("out")}), 0) << printed();
  EXPECT_EQ(files_in(path_of("out")), (std::vector<std::string>{"A_1.dlis", "temp.dlis"}));
  // The list of names alone would not show an overwritten temp.dlis, so its bytes are compared
  // too.
  EXPECT_EQ(testsupport::read_file(path_of("out/temp.dlis")),
            (testsupport::Bytes{'k', 'e', 'e', 'p'}));
}

TEST_F(DriverTest, AWholeOutputSpecificationGetsItsFolderMade) {
  write_unit("set.dlis", test::storage_unit({test::depth_log(1, "A.1")}));
  // With /t the value of /o names the output file itself, so the result is whole.dlis and not
  // A_1.dlis inside a folder.
  EXPECT_EQ(run({"/t", "/i", path_of("set.dlis"), "/o", path_of("new/whole.dlis")}), 0)
      << printed();
  // The folder is said to be made once the extraction into it has succeeded.
  const std::size_t made = printed().find("Successfully created specified directory.\n");
  EXPECT_NE(made, std::string::npos) << printed();
  EXPECT_LT(made, printed().rfind("Input file(s) in ")) << printed();
  EXPECT_TRUE(printed().ends_with("Extracted to " + path_of("new/whole.dlis") + "\n")) << printed();
  EXPECT_EQ(files_in(path_of("new")), std::vector<std::string>{"whole.dlis"});
}

TEST_F(DriverTest, ATapeInputsOutputFolderEndsInASlash) {
  // The tape name in /i leads to this file through the variable, which must therefore stay set for
  // both runs.
  platform::test_support::ScopedEnvironment drive(
      "VELTRANE_TAPE0", write_tape("in.tap", test::lis_unit({test::lis_depth_log("MAIN  .001")})));
  std::filesystem::create_directory(folder_.path() / "out");
  for (const std::string& output : {path_of("out"), path_of("out") + "/"}) {
    console_.str("");
    // Takes away the first round's output, so that the check below proves the second run wrote its
    // own. In the first round there is nothing to remove, which is no error.
    std::filesystem::remove(path_of("out/MAIN_001.LIS"));
    EXPECT_EQ(run({"/l", "/i", "\\\\.\\tape0", "/o", output}), 0) << printed();
    EXPECT_TRUE(printed().ends_with("Extracted to " + path_of("out") + "/\n")) << printed();
    EXPECT_EQ(app_.m_bInputOnDisk, 0);
    EXPECT_TRUE(has_file("out/MAIN_001.LIS"));
  }
}

TEST_F(DriverTest, TheIntervalAndTheFilterFileReachTheExtract) {
  write_unit("set.dlis", test::storage_unit({test::depth_log(1, "A.1")}));
  // The temporary stream closes at the end of the statement, so the names are on disk before the
  // run reads them.
  std::ofstream(path_of("chans.flt")) << "include chan id (GR CALI)\n";
  // The log lies between 2500 and 2520 feet.
  EXPECT_EQ(run({"/i", path_of("set.dlis"), "/o", folder(), "/b", path_of("chans.flt"), "/a", "100",
                 "/z", "200"}),
            0)
      << printed();
  // A backward search from position 0 can match only there, so this asks that the output begins
  // with the filter count.
  EXPECT_EQ(printed().rfind(" 2 channels in filter file.\n", 0), 0u) << printed();
  EXPECT_NE(printed().find("No frames found within specified index interval.\n"), std::string::npos)
      << printed();
}

TEST_F(DriverTest, TheFreeSpaceCheckAnswersForTheOutputsDisk) {
  // The size sets the boundary: 5001 free bytes are enough for 5000, while exactly 5000 are not.
  const std::string input = folder_.write("in.lis", testsupport::Bytes(5000, 'x')).string();
  const struct {
    std::string input;
    int error;
    uint64_t free;
    int answer;
    std::string printed;
  } cases[] = {
      {path_of("missing.lis"), 0, 0, -2,
       "Could not open input file " + path_of("missing.lis") + "\n"},
      {input, EACCES, 0, -1,
       "Permission denied\nCould not get the free disk space from the O/S.\n"},
      {input, 0, 5001, 1, "Have enough disk space to write output file.\n"},
      {input, 0, (uint64_t{1} << 32) + 10, 1, "Have enough disk space to write output file.\n"},
      {input, 0, 5000, 0,
       "Input file size: 5000, Free Disk Space: 5000 .\n"
       "Not enough disk space to write output file!\n"},
  };
  for (const auto& c : cases) {
    // The query holds c by reference and is good for this round only; each round installs its own
    // before the check.
    app_.SetFreeSpaceQuery([&](const std::string&, uint64_t& bytes) {
      if (c.error != 0) return platform::FileStatus::from_errno(c.error);
      // The case of 2^32 + 10 guards the width: cut to 32 bits it would be 10, less than 5000, and
      // the answer would turn from 1 to 0.
      bytes = c.free;
      return platform::FileStatus::success();
    });
    console_.str("");
    EXPECT_EQ(app_.CheckOutputDiskSpace(c.input, path_of("out/x.lis")), c.answer) << c.free;
    EXPECT_EQ(printed(), c.printed);
  }
}

TEST_F(DriverTest, AShortDiskFailsThePipelineBeforeItWrites) {
  write_lis("set.lis", test::lis_unit({test::lis_depth_log("MAIN  .001")}));
  app_.SetFreeSpaceQuery([](const std::string&, uint64_t& bytes) {
    bytes = 10;
    return platform::FileStatus::success();
  });
  std::filesystem::create_directory(folder_.path() / "out");
  EXPECT_EQ(run({"/l", "/i", path_of("set.lis"), "/o", path_of("out/")}), 54);
  EXPECT_NE(printed().find("Not enough disk space to write output file!\n"), std::string::npos);
  // An empty folder shows that neither an output nor the file used to try the folder is left
  // behind.
  EXPECT_TRUE(files_in(path_of("out")).empty());
}

}  // namespace
}  // namespace plexmoor
