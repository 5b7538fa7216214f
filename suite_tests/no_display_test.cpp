// Every window program started where no window can be shown (an empty
// environment: no DISPLAY, WAYLAND_DISPLAY or QT_QPA_PLATFORM; or a DISPLAY
// whose X server, or a WAYLAND_DISPLAY whose compositor, does not answer):
// it says so and names what to run instead, and never reaches Qt, which
// would abort.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "suite_tests/program_run.h"
#include "testsupport/fixtures.h"

namespace suite_test {
namespace {

struct NoDisplayCase {
  const char* name;
  std::vector<std::string> words;
  int code;
  std::string err;                       // all of standard error
  std::vector<std::string> environment;  // nothing else is set
};

// A DISPLAY whose X server does not answer (a closed session's, an
// unreachable host's) is no display either.
const std::vector<std::string> kUnreachableDisplay = {"DISPLAY=:59000"};
// A Wayland display named where no compositor listens (a session closed,
// its name left behind), and no X server either.
const std::vector<std::string> kClosedWaylandSession = {"WAYLAND_DISPLAY=wayland-0"};

void PrintTo(const NoDisplayCase& c, std::ostream* out) { *out << c.name; }

class NoDisplayTest : public testing::TestWithParam<NoDisplayCase> {};

TEST_P(NoDisplayTest, TheProgramSaysSoAndEnds) {
  const NoDisplayCase& c = GetParam();
  testsupport::TempFolder folder;
  const ProgramRun run = run_program(c.words, c.environment, folder.path());
  ASSERT_TRUE(run.exited) << "ended by a signal";
  EXPECT_EQ(run.code, c.code);
  EXPECT_EQ(run.err, c.err);
}

const std::string kTolis = TOLIS_PROGRAM;
const std::string kTodlis = TODLIS_PROGRAM;
const std::string kTailpane = TAILPANE_PROGRAM;
const std::string kTailpane98 = TAILPANE98_PROGRAM;

INSTANTIATE_TEST_SUITE_P(
    EveryWindowProgram, NoDisplayTest,
    testing::Values(
        NoDisplayCase{"Tolis", {kTolis}, 1,
                      "tolis: no display to show the window on; \"tolis /help\" shows the command line.\n", {}},
        NoDisplayCase{"TolisInteractive", {kTolis, "/interactive"}, 1,
                      "tolis: no display to show the window on; \"tolis /help\" shows the command line.\n", {}},
        NoDisplayCase{"Todlis", {kTodlis}, 1,
                      "todlis: no display to show the window on; \"todlis /help\" shows the command line.\n", {}},
        NoDisplayCase{"Tailpane", {kTailpane}, 1,
                      "tailpane: no display to show the window on; \"--help\" shows the command line.\n", {}},
        NoDisplayCase{"TailpaneAutomation", {kTailpane, "-Automation"}, 1,
                      "tailpane: no display to show the window on; \"--help\" shows the command line.\n", {}},
        NoDisplayCase{"Tailpane98", {kTailpane98}, 1,
                      "tailpane98: no display to show the window on; \"--help\" shows the command line.\n", {}},
        NoDisplayCase{"Asciiout", {ASCIIOUT_PROGRAM}, 1,
                      "asciiout: no display to show the window on; \"asciiout /help\" shows the command line.\n", {}},
        NoDisplayCase{"Plexmoor", {PLEXMOOR_PROGRAM}, 1,
                      "plexmoor: no display to show the window on; \"plexmoor /h\" shows the command line.\n", {}},
        NoDisplayCase{"Dlispeek", {DLISPEEK_PROGRAM}, 1,
                      "dlispeek: there is no display to show the window on; a batch runs with -os LIST.\n", {}},
        NoDisplayCase{"TolisUnreachable", {kTolis}, 1,
                      "tolis: no display to show the window on; \"tolis /help\" shows the command line.\n",
                      kUnreachableDisplay},
        NoDisplayCase{"TodlisUnreachable", {kTodlis}, 1,
                      "todlis: no display to show the window on; \"todlis /help\" shows the command line.\n",
                      kUnreachableDisplay},
        NoDisplayCase{"TailpaneUnreachable", {kTailpane}, 1,
                      "tailpane: no display to show the window on; \"--help\" shows the command line.\n",
                      kUnreachableDisplay},
        NoDisplayCase{"Tailpane98Unreachable", {kTailpane98}, 1,
                      "tailpane98: no display to show the window on; \"--help\" shows the command line.\n",
                      kUnreachableDisplay},
        NoDisplayCase{"AsciioutUnreachable", {ASCIIOUT_PROGRAM}, 1,
                      "asciiout: no display to show the window on; \"asciiout /help\" shows the command line.\n",
                      kUnreachableDisplay},
        NoDisplayCase{"PlexmoorUnreachable", {PLEXMOOR_PROGRAM}, 1,
                      "plexmoor: no display to show the window on; \"plexmoor /h\" shows the command line.\n",
                      kUnreachableDisplay},
        NoDisplayCase{"DlispeekUnreachable", {DLISPEEK_PROGRAM}, 1,
                      "dlispeek: there is no display to show the window on; a batch runs with -os LIST.\n",
                      kUnreachableDisplay},
        NoDisplayCase{"TolisClosedWaylandSession", {kTolis}, 1,
                      "tolis: no display to show the window on; \"tolis /help\" shows the command line.\n",
                      kClosedWaylandSession}),
    [](const testing::TestParamInfo<NoDisplayCase>& info) { return std::string(info.param.name); });

// lasvet without a display says so and gives its usage (how to certify
// without a window), status 2.
TEST(NoDisplayTest, LasvetGivesItsUsage) {
  for (const std::vector<std::string>& environment : {std::vector<std::string>{}, kUnreachableDisplay}) {
    testsupport::TempFolder folder;
    const ProgramRun run = run_program({LASVET_PROGRAM}, environment, folder.path());
    ASSERT_TRUE(run.exited) << "ended by a signal";
    EXPECT_EQ(run.code, 2);
    EXPECT_EQ(run.err.rfind("lasvet: no display to show the window on\nUsage: lasvet", 0), 0u) << run.err;
  }
}

TEST(NoDisplayTest, TailpaneGivesItsHelpWithoutADisplay) {
  const std::vector<std::pair<std::string, std::string>> runs = {
      {kTailpane, "--help"}, {kTailpane98, "-h"}, {kTailpane, "/?"}};
  for (const auto& [program, help] : runs) {
    testsupport::TempFolder folder;
    const ProgramRun run = run_program({program, help}, {}, folder.path());
    ASSERT_TRUE(run.exited) << program << " " << help;
    EXPECT_EQ(run.code, 0) << program << " " << help;
    EXPECT_EQ(run.out.rfind("usage: " + program.substr(program.rfind('/') + 1) + " [FILES", 0), 0u) << run.out;
    EXPECT_EQ(run.err, "");
  }
}

}  // namespace
}  // namespace suite_test
