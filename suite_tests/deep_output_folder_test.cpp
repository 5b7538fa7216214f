// An output in a deep folder: its path is longer than a folder entry's
// name may be (255 bytes), its own name short. The converters take the
// whole path to the file system: the output is made under the name asked
// for, and a file named by the path's first 255 bytes (a name of the same
// folder) is neither written nor replaced.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "suite_tests/program_run.h"
#include "testsupport/demo_samples.h"
#include "testsupport/fixtures.h"

namespace suite_test {
namespace deep_output_folder_tests {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kFolderPathLength = 250;
constexpr std::size_t kNameField = 255;

// Every file of `folder` with its bytes.
std::map<std::string, std::string> files_in(const fs::path& folder) {
  std::map<std::string, std::string> files;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
    files[entry.path().filename().string()] = file_text(entry.path());
  }
  return files;
}

struct DeepCase {
  std::string name;
  // The program and its words; "IN" is the input, "OUT" the output's path.
  std::vector<std::string> words;
  std::string input;
  // The output's own name, 10 bytes.
  std::string output_name;
};

void PrintTo(const DeepCase& c, std::ostream* out) { *out << c.name; }

class DeepOutputFolderTest : public testing::TestWithParam<DeepCase> {};

TEST_P(DeepOutputFolderTest, OutputIsMadeUnderItsWholePathAndNoOtherFileIsTouched) {
  const DeepCase& c = GetParam();
  testsupport::TempFolder folder;
  const fs::path home = folder.path() / "home";
  fs::create_directory(home);
  const std::vector<std::string> environment{"HOME=" + home.string(), "XDG_STATE_HOME=" + home.string() + "/state"};
  folder.write("in.dlis", testsupport::demo_dlis(200));
  const ProgramRun made = run_program(
      {TOLIS_PROGRAM, "/dlis", "in.dlis", "/alias", VELTRANE_SAMPLES "/demo.alias", "/lis", "in.lis", "/clog", "in.log"},
      environment, folder.path());
  ASSERT_EQ(made.code, 0) << made.err;

  const std::string top = folder.path().string();
  ASSERT_LT(top.size() + 2, kFolderPathLength);
  const fs::path deep = top + "/" + std::string(kFolderPathLength - top.size() - 1, 'd');
  fs::create_directory(deep);
  const std::string output = (deep / c.output_name).string();
  ASSERT_EQ(output.size(), kFolderPathLength + 1 + 10);
  // The name the path's first 255 bytes give: another file of that folder.
  const std::string cut = output.substr(0, kNameField);
  ASSERT_EQ(fs::path(cut).parent_path(), deep);
  testsupport::write_file(cut, testsupport::text_bytes("another file\n"));
  const std::map<std::string, std::string> deep_before = files_in(deep);
  const std::string input_before = file_text(folder.path() / c.input);

  std::vector<std::string> words;
  for (const std::string& word : c.words) words.push_back(word == "OUT" ? output : word == "IN" ? c.input : word);
  const ProgramRun run = run_program(words, environment, folder.path());

  EXPECT_TRUE(run.exited);
  EXPECT_EQ(run.code, 0) << run.err;
  EXPECT_EQ(run.err, "");
  std::map<std::string, std::string> deep_after = files_in(deep);
  ASSERT_TRUE(deep_after.count(c.output_name)) << run.err;
  EXPECT_GT(deep_after[c.output_name].size(), 0u);
  deep_after.erase(c.output_name);
  EXPECT_EQ(deep_after, deep_before);
  EXPECT_EQ(file_text(folder.path() / c.input), input_before);
}

INSTANTIATE_TEST_SUITE_P(
    BothConverters, DeepOutputFolderTest,
    testing::Values(DeepCase{"Tolis",
                             {TOLIS_PROGRAM, "/dlis", "IN", "/alias", VELTRANE_SAMPLES "/demo.alias", "/lis", "OUT",
                              "/clog", "out.log"},
                             "in.dlis",
                             "lostxx.lis"},
                    DeepCase{"Todlis", {TODLIS_PROGRAM, "/lis", "IN", "/dlis", "OUT", "/clog", "out.log"}, "in.lis",
                             "lostx.dlis"}),
    [](const testing::TestParamInfo<DeepCase>& info) { return info.param.name; });

}  // namespace
}  // namespace deep_output_folder_tests
}  // namespace suite_test
