// A /dlis input that is there and readable but that the reader will not
// open (a storage unit of version 2, a label without a logical file, a
// text file): the program, run as a process, ends with 155, names the file
// and why in its 2203 line, leaves nothing under the output's name and
// the input as it was.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "asciiout/application.h"
#include "asciiout/tests/batch_files.h"
#include "testsupport/dlis_label.h"
#include "testsupport/program_run.h"
#include "testsupport/temp_folder.h"

namespace unopened_dlis_test {
namespace {

namespace fs = std::filesystem;

struct UnopenedInput {
  const char* name;
  testsupport::Bytes bytes;
  // The reader's own lines on the file, before the program's line ("{F}"
  // stands for the input's path).
  std::string reader_lines;
};

void PrintTo(const UnopenedInput& c, std::ostream* out) { *out << c.name; }

std::string with_path(std::string text, const std::string& path) {
  const std::string at = "{F}";
  for (size_t k; (k = text.find(at)) != std::string::npos;) text.replace(k, at.size(), path);
  return text;
}

class UnopenedDlisInput : public testing::TestWithParam<UnopenedInput> {};

TEST_P(UnopenedDlisInput, EndsWith2203NamingTheFileAndLeavesNoOutput) {
  const UnopenedInput& c = GetParam();
  testsupport::TempFolder folder;
  const fs::path input = folder.write("run.dlis", c.bytes);
  const fs::path odf = folder.write("plain.odf", asciiout_test::odf_file({}));
  const fs::path output = folder.path() / "out.las";
  const testsupport::ProgramRun run = testsupport::run_program(
      {ASCIIOUT_PROGRAM, "/dlis", input.string(), "/odf", odf.string(), "/ascii", output.string()},
      folder.path().string());
  EXPECT_EQ(run.status, asciiout::ShellStatus(asciiout::kExitDlisNotOpened));
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, with_path(c.reader_lines, input.string()) +
                         "asciiout: error 2203: Failed to open DLIS file. The /dlis input file " +
                         input.string() +
                         ": it does not open as a DLIS storage set that holds a logical file.\n");
  EXPECT_EQ(testsupport::read_file(input), c.bytes);
  EXPECT_FALSE(fs::exists(fs::symlink_status(output)));
  std::vector<std::string> left;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder.path())) {
    left.push_back(entry.path().filename().string());
  }
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{"plain.odf", "run.dlis"}));
}

INSTANTIATE_TEST_SUITE_P(
    Asciiout, UnopenedDlisInput,
    testing::Values(
        UnopenedInput{"VersionTwoLabelOnly", testsupport::dlis::storage_unit(2, {}), ""},
        UnopenedInput{"VersionOneLabelOnly", testsupport::dlis::storage_unit(1, {}), ""},
        UnopenedInput{"TextFile", testsupport::text_bytes("~VERSION\n"),
                      "Unknown format for storage unit \"{F}\".\n"}),
    [](const testing::TestParamInfo<UnopenedInput>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace unopened_dlis_test
