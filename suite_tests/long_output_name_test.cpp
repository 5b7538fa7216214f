// An output named with all the bytes a folder entry may have (255): the
// program writes it beside its name under a temporary one, which must not
// be longer, so the run succeeds as with any name and leaves the output
// under that name and nothing else.

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "suite_tests/program_run.h"
#include "testsupport/demo_samples.h"
#include "testsupport/fixtures.h"

namespace suite_test {
namespace long_output_name_tests {
namespace {

namespace fs = std::filesystem;

std::set<std::string> names_in(const fs::path& folder) {
  std::set<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
  return names;
}

// A name of `length` bytes ending in `extension`.
std::string name_of(std::size_t length, const std::string& extension) {
  return std::string(length - extension.size(), 'w') + extension;
}

struct NameCase {
  std::string name;
  // The program and its words; "OUT" is the output. The inputs are in.dlis,
  // in.lis (tolis's conversion of it), in.las and list.txt (listing in.dlis
  // to OUT).
  std::vector<std::string> words;
  std::string output;
  // What else the run leaves: the conversion log, the report.
  std::string also;
};

void PrintTo(const NameCase& c, std::ostream* out) { *out << c.name; }

class LongOutputNameTest : public testing::TestWithParam<NameCase> {};

TEST_P(LongOutputNameTest, IsWrittenWholeUnderThatName) {
  const NameCase& c = GetParam();
  testsupport::TempFolder folder;
  const fs::path home = folder.path() / "home";
  fs::create_directory(home);
  const std::vector<std::string> environment{"HOME=" + home.string(), "XDG_STATE_HOME=" + home.string() + "/state"};
  folder.write("in.dlis", testsupport::demo_dlis(200));
  fs::copy_file(VELTRANE_SAMPLES "/demo.las", folder.path() / "in.las");
  folder.write("list.txt", testsupport::text_bytes("in.dlis " + c.output + "\n"));
  const ProgramRun made = run_program(
      {TOLIS_PROGRAM, "/dlis", "in.dlis", "/alias", VELTRANE_SAMPLES "/demo.alias", "/lis", "in.lis", "/clog", "in.log"},
      environment, folder.path());
  ASSERT_EQ(made.code, 0) << made.err;
  std::set<std::string> expected = names_in(folder.path());

  std::vector<std::string> words;
  for (const std::string& word : c.words) words.push_back(word == "OUT" ? c.output : word);
  const ProgramRun run = run_program(words, environment, folder.path());

  EXPECT_TRUE(run.exited);
  EXPECT_EQ(run.code, 0) << run.out << run.err;
  expected.insert(c.output);
  if (!c.also.empty()) expected.insert(c.also);
  EXPECT_EQ(names_in(folder.path()), expected);
  EXPECT_GT(fs::file_size(folder.path() / c.output), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    EveryProgramThatWrites, LongOutputNameTest,
    testing::Values(
        NameCase{"Tolis",
                 {TOLIS_PROGRAM, "/dlis", "in.dlis", "/alias", VELTRANE_SAMPLES "/demo.alias", "/lis", "OUT"},
                 name_of(255, ".lis"), name_of(255, ".log")},
        NameCase{"Todlis", {TODLIS_PROGRAM, "/lis", "in.lis", "/dlis", "OUT"}, name_of(255, ".dlis"),
                 name_of(254, ".log")},
        NameCase{"Asciiout", {ASCIIOUT_PROGRAM, "/dlis", "in.dlis", "/odf", VELTRANE_SAMPLES "/demo.odf", "/ascii", "OUT"},
                 name_of(255, ".las"), ""},
        // With the marker of the file written beside its name ("_smf").
        NameCase{"Plexmoor", {PLEXMOOR_PROGRAM, "/i", "in.dlis", "/e", "MAIN.1", "/o", "OUT", "/t"},
                 name_of(255, ".dlis"), ""},
        NameCase{"LasvetReport", {LASVET_PROGRAM, "in.las", "OUT"}, name_of(255, ".log"), ""},
        NameCase{"LasvetConversion", {LASVET_PROGRAM, "/3", "in.las", "OUT"}, name_of(255, ".las"),
                 name_of(255, ".log")},
        NameCase{"Dlispeek", {DLISPEEK_PROGRAM, "-os", "list.txt", "-h"}, name_of(255, ".html"), ""}),
    [](const testing::TestParamInfo<NameCase>& info) { return info.param.name; });

}  // namespace
}  // namespace long_output_name_tests
}  // namespace suite_test
