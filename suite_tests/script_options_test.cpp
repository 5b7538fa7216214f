// The options of the build's scripts (scripts/demo, scripts/test), as a
// user meets them: the help prints the usage, and a word the script does
// not take, or a switch without its value, is refused with status 2 and a
// line on standard error before anything is built.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "suite_tests/program_run.h"
#include "testsupport/fixtures.h"

namespace suite_test {
namespace script_options_test {

struct ScriptCase {
  const char* script;
  std::vector<std::string> words;
  int code;
  std::string out;  // standard output, whole
  std::string err;  // standard error, whole
};

TEST(ScriptOptions, HelpAndRefusalsEndBeforeAnyBuild) {
  const std::string usage_demo = "usage: scripts/demo [--jobs N]\n";
  const std::string usage_test = "usage: scripts/test [--build-dir DIR] [--jobs N] [--no-ccache] [--times FILE]\n";
  const std::vector<ScriptCase> cases = {
      {"demo", {"--help"}, 0, usage_demo, ""},
      {"demo", {"-h"}, 0, usage_demo, ""},
      {"test", {"/?"}, 0, usage_test, ""},
      {"demo", {"--bogus"}, 2, "", "scripts/demo: unknown argument --bogus; scripts/demo --help shows the usage\n"},
      {"demo", {"--jobs"}, 2, "", "scripts/demo: --jobs needs a value; scripts/demo --help shows the usage\n"},
      {"demo", {"--jobs", "--help"}, 2, "", "scripts/demo: --jobs needs a value; scripts/demo --help shows the usage\n"},
      {"demo", {"--jobs", "many"}, 2, "", "scripts/demo: --jobs takes a whole number from 1 on, not \"many\"\n"},
      {"test", {"--jobs", "0"}, 2, "", "scripts/test: --jobs takes a whole number from 1 on, not \"0\"\n"},
      {"test", {"--build-dir"}, 2, "", "scripts/test: --build-dir needs a value; scripts/test --help shows the usage\n"},
      {"test", {"--times"}, 2, "", "scripts/test: --times needs a value; scripts/test --help shows the usage\n"},
  };
  const char* path = std::getenv("PATH");
  for (const ScriptCase& c : cases) {
    SCOPED_TRACE(std::string(c.script) + " " + testing::PrintToString(c.words));
    testsupport::TempFolder folder;
    std::vector<std::string> words{"/bin/bash", std::string(VELTRANE_SCRIPTS) + "/" + c.script};
    words.insert(words.end(), c.words.begin(), c.words.end());
    const ProgramRun run = run_program(words, {"PATH=" + std::string(path != nullptr ? path : "/usr/bin:/bin")},
                                       folder.path());
    ASSERT_TRUE(run.exited);
    EXPECT_EQ(run.code, c.code);
    EXPECT_EQ(run.out, c.out);
    EXPECT_EQ(run.err, c.err);
    EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
  }
}

}  // namespace script_options_test
}  // namespace suite_test
