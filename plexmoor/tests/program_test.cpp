// The program run as a process on fixture DLIS and LIS sets: the exit code
// of every outcome of its command line, a row each, the demo's two
// command lines on the bundled sample, and its window opened offscreen.

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "converters/shell/window_placement.h"
#include "platform/registry/profile.h"
#include "platform/shell/process_spawn.h"
#include "plexmoor/plexmoor_texts.h"
#include "plexmoor/tests/lis_fixtures.h"

extern char** environ;

namespace plexmoor {
namespace {

using test::LisTest;

// The program's exit code and what it wrote.
struct ProgramRun {
  int code = -1;
  std::string out;
  std::string err;
};

std::string contents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// `{F}` in a word stands for the test's folder (without its last "/").
struct ProgramCase {
  const char* name;
  std::vector<std::string> words;
  int code;
  std::string out;                      // all of standard output, or
  std::string outEnding;                // its last text
  std::vector<std::string> existing{};  // files made before the run
};

void PrintTo(const ProgramCase& c, std::ostream* out) { *out << c.name; }

// How the program is started besides its words.
struct Start {
  // Environment variables it does not get.
  std::vector<std::string> unset;
  // It is sent SIGTERM at once; it starts with the signal blocked, so
  // the signal waits until the program takes it.
  bool terminated = false;
};


class ProgramTest : public LisTest {
 protected:
  ProgramTest() {
    std::filesystem::create_directory(folder_.path() / "single");
    std::filesystem::create_directory(folder_.path() / "lis");
    write_unit("set.dlis",
               test::storage_unit({test::depth_log(1, "A.1"), test::depth_log(2, "B.2", 400000)}));
    write_unit("single/a.dlis", test::storage_unit({test::depth_log(1, "A.1")}));
    write_unit("single/b.dlis", test::storage_unit({test::depth_log(1, "B.1", 400000)}));
    write_lis("set.lis", test::lis_unit({test::lis_depth_log("MAIN  .001"),
                                         test::lis_depth_log("REPEAT.002", 2000)}));
    write_lis("lis/a.lis", test::lis_unit({test::lis_depth_log("MAIN  .001")}));
    write_lis("lis/b.lis", test::lis_unit({test::lis_depth_log("MAIN  .002", 3000)}));
    folder_.write("empty.flt", {});
    folder_.write("regular", {'x'});
  }

  std::string expand(std::string word) const {
    const std::string at = "{F}";
    const std::string root = folder_.path().string();
    for (std::size_t k; (k = word.find(at)) != std::string::npos;) word.replace(k, at.size(), root);
    return word;
  }

  ProgramRun run(const std::vector<std::string>& words, const Start& start = {}) {
    std::vector<std::string> arguments = {PLEXMOOR_PROGRAM};
    for (const std::string& word : words) arguments.push_back(expand(word));
    std::vector<char*> argv;
    for (std::string& a : arguments) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (char** variable = environ; *variable != nullptr; ++variable) {
      const std::string entry = *variable;
      const bool dropped = std::any_of(start.unset.begin(), start.unset.end(), [&](const auto& name) {
        return entry.compare(0, name.size() + 1, name + "=") == 0;
      });
      if (!dropped) envp.push_back(*variable);
    }
    envp.push_back(nullptr);
    const std::string out = path_of("stdout.txt");
    const std::string err = path_of("stderr.txt");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    if (start.terminated) {
      sigset_t blocked;
      sigemptyset(&blocked);
      sigaddset(&blocked, SIGTERM);
      posix_spawnattr_setsigmask(&attributes, &blocked);
      posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK);
    }
    pid_t child = 0;
    const int spawned =
        posix_spawn(&child, argv[0], &actions, &attributes, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    ProgramRun result;
    if (spawned != 0) return result;
    if (start.terminated) ::kill(child, SIGTERM);
    // A limit against a hang, not a measure of speed.
    const platform::ChildState state = platform::wait_for_child(child, std::chrono::minutes(2));
    if (state.end == platform::ChildEnd::exited) result.code = state.code;
    if (state.end == platform::ChildEnd::running) ::kill(child, SIGKILL);
    result.out = contents(out);
    result.err = contents(err);
    return result;
  }
};

class ProgramExitCodes : public ProgramTest, public ::testing::WithParamInterface<ProgramCase> {};

TEST_P(ProgramExitCodes, EndTheRun) {
  const ProgramCase& c = GetParam();
  for (const std::string& file : c.existing) folder_.write(file, {'x'});
  const ProgramRun r = run(c.words);
  EXPECT_EQ(r.code, c.code) << r.out << r.err;
  if (!c.out.empty()) {
    EXPECT_EQ(r.out, expand(c.out));
  }
  if (!c.outEnding.empty()) {
    EXPECT_TRUE(r.out.ends_with(expand(c.outEnding))) << r.out;
  }
}

std::string help_text() {
  std::string text;
  for (const char* line : texts::kHelpLines) text += line;
  for (const char* line : texts::kHelpExamples) text += line;
  return text;
}

INSTANTIATE_TEST_SUITE_P(
    Plexmoor, ProgramExitCodes,
    ::testing::Values(
        ProgramCase{"Help", {"/h"}, 43, help_text(), ""},
        ProgramCase{"NoInput", {"/o", "{F}/out/"}, 55, "The input file was not specified.\n", ""},
        ProgramCase{"FileListWithoutFilterFile",
                    {"/i", "{F}/set.dlis", "/f", "l"},
                    44,
                    "The filter file  does not exist or is protected.\n",
                    ""},
        ProgramCase{"EmptyFilterFile",
                    {"/i", "{F}/set.dlis", "/b", "{F}/empty.flt"},
                    45,
                    " 0 channels in filter file.\n"
                    "The filter file {F}/empty.flt could not be processed!\n",
                    ""},
        ProgramCase{"MissingExtractInput",
                    {"/i", "{F}/missing.dlis", "/o", "{F}/out/"},
                    46,
                    "The input file {F}/missing.dlis does not exist or is protected.\n",
                    ""},
        ProgramCase{"OutputIsInput",
                    {"/i", "{F}/set.dlis", "/o", "{F}/set.dlis"},
                    47,
                    "Input name can't be same as Output!\n",
                    ""},
        ProgramCase{"CombineOutputExists",
                    {"/c", "/i", "{F}/single/*.dlis", "/o", "{F}/set.dlis"},
                    48,
                    "The output file {F}/set.dlis already exists. Can't overwrite",
                    ""},
        ProgramCase{"DefaultDlisCombineOutputExists",
                    {"/c", "/i", "{F}/single/*.dlis"},
                    48,
                    "The output file {F}/single/CombinedFile.dlis already exists. Can't overwrite",
                    "",
                    {"single/CombinedFile.dlis"}},
        ProgramCase{"DefaultLisCombineOutputExists",
                    {"/c", "/l", "/i", "{F}/lis/*.lis"},
                    48,
                    "The output file {F}/lis/CombinedFile.lis already exists. Can't overwrite",
                    "",
                    {"lis/CombinedFile.lis"}},
        ProgramCase{"ExtractUnderAMissingParent",
                    {"/i", "{F}/set.dlis", "/o", "{F}/missing/out"},
                    49,
                    "Failed to create specified directory.\n",
                    ""},
        ProgramCase{"RegularFileAsOutputFolder",
                    {"/i", "{F}/set.dlis", "/o", "{F}/regular"},
                    50,
                    "Not a directory \nPlease select a writeable output destination.\n",
                    ""},
        ProgramCase{"TapeInputWithoutOutput",
                    {"/i", "\\\\.\\Tape0"},
                    51,
                    "Can't make any valid assumptions about output device,\n"
                    " must enter output spec on commandline!\n",
                    ""},
        ProgramCase{"CombineFromTape",
                    {"/c", "/i", "\\\\.\\Tape0", "/o", "{F}/out.dlis"},
                    52,
                    "Combining files from Tape not supported in Batch mode."
                    "Error writing Input files from \\\\.\\Tape0 into {F}/out.dlis/",
                    ""},
        ProgramCase{"FailedDlisCombine",
                    {"/c", "/i", "{F}/set.dlis", "/o", "{F}/out.dlis"},
                    53,
                    "Must have at least 2 input files to create a output storage set!\n"
                    "Error writing Input files from {F}/set.dlis into {F}/out.dlis",
                    ""},
        ProgramCase{"FailedLisCombine",
                    {"/c", "/l", "/i", "{F}/set.lis", "/o", "{F}/out.lis"},
                    53,
                    "Must have at least 2 input files to create a output storage set!\n"
                    "Error writing Input files from {F}/set.lis into {F}/out.lis",
                    ""},
        ProgramCase{"SeveralFilesToATape",
                    {"/i", "{F}/set.dlis", "/o", "\\\\.\\Tape0"},
                    54,
                    "Multiple File Extractions to Tape not supported in Batch Mode!\n"
                    "Error Extracting Input files from {F}/set.dlis into \\\\.\\Tape0",
                    ""},
        ProgramCase{"FailedLisExtract",
                    {"/l", "/i", "{F}/set.dlis", "/o", "{F}/"},
                    54,
                    "DLIS - not LIS, file found!\nCould not open Input Storage Set!\n"
                    "Error Extracting Input files from {F}/set.dlis into {F}/",
                    ""},
        ProgramCase{"DlisExtract",
                    {"/i", "{F}/set.dlis", "/o", "{F}/out"},
                    0,
                    "",
                    "Successfully created specified directory.\n"
                    "Have enough disk space to write output file.\n"
                    "The input file {F}/set.dlis extracted to {F}/out/A_1.dlis.\n"
                    "Have enough disk space to write output file.\n"
                    "The input file {F}/set.dlis extracted to {F}/out/B_2.dlis.\n"
                    "Input file(s) in {F}/set.dlis successfully Extracted to {F}/out/"},
        ProgramCase{"LisExtract",
                    {"/l", "/i", "{F}/set.lis", "/o", "{F}/out/"},
                    0,
                    "",
                    "Input file(s) in {F}/set.lis successfully Extracted to {F}/out/"},
        ProgramCase{"DlisCombine",
                    {"/c", "/i", "{F}/single/*.dlis", "/o", "{F}/c.dlis"},
                    0,
                    "Have enough disk space to write output file.\n"
                    "Have enough disk space to write output file.\n"
                    "Input files in {F}/single/*.dlis successfully combined into {F}/c.dlis",
                    ""},
        ProgramCase{"LisCombine",
                    {"/c", "/l", "/i", "{F}/lis/*.lis"},
                    0,
                    "",
                    "Successfully wrote {F}/lis/b.lis to {F}/lis/CombinedFile.lis.\n"
                    "Input files in {F}/lis/*.lis successfully combined into "
                    "{F}/lis/CombinedFile.lis"}),
    [](const ::testing::TestParamInfo<ProgramCase>& info) { return std::string(info.param.name); });

TEST_F(ProgramTest, WithoutADisplayTheWindowIsRefused) {
  const Start noDisplay{{"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}};
  for (const std::vector<std::string>& words :
       {std::vector<std::string>{}, std::vector<std::string>{"/h", "/w"}}) {
    const ProgramRun r = run(words, noDisplay);
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, texts::kNoDisplay);
  }
}

TEST_F(ProgramTest, TheWindowShowsOffscreenAndClosesOnATerminationSignal) {
  // Neither the start-up dialog nor Options waits for the user.
  const platform::registry::Profile profile(texts::kProgramTitle);
  profile.write_int(texts::kSettingsSection, texts::kShowStartupDlgEntry, 0);
  profile.write_int(texts::kSettingsSection, texts::kDisplayOptionsEntry, 0);
  Start terminated;
  terminated.terminated = true;
  const ProgramRun r = run({}, terminated);
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.out, "");
  // The window closed as its Close command closes it: its placement kept.
  converters::WindowPlacement placement;
  EXPECT_TRUE(converters::LoadWindowPlacement(profile, placement));
  EXPECT_GT(placement.normal.right, placement.normal.left);
  EXPECT_EQ(profile.get_int(texts::kSettingsSection, texts::kDepthUnitsEntry, -1), 1);
}

TEST_F(ProgramTest, TheDemoSplitsTheSampleAndCombinesItAgain) {
  const ProgramRun split = run({"/i", PLEXMOOR_SAMPLES "/demo.dlis", "/o", "{F}/split/"});
  EXPECT_EQ(split.code, 0) << split.out;
  const ProgramRun combined = run({"/c", "/i", "{F}/split/*.dlis", "/o", "{F}/combined.dlis"});
  EXPECT_EQ(combined.code, 0) << combined.out;
  const std::vector<test::FileContents> sample = test::read_back(PLEXMOOR_SAMPLES "/demo.dlis");
  ASSERT_EQ(sample.size(), 2u);
  EXPECT_EQ(test::read_back(path_of("combined.dlis")), sample);
}

}  // namespace
}  // namespace plexmoor
