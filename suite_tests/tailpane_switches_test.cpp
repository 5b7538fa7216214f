// tailpane's command line is file lists and a few switches: a switch it does
// not know is refused where a window could be shown, before any window or
// file is opened.

#include <gtest/gtest.h>

#include <string>

#include "suite_tests/program_run.h"
#include "testsupport/fixtures.h"

namespace suite_test {
namespace {

TEST(TailpaneSwitches, AnUnknownSwitchIsRefusedWhereTheWindowCouldBeShown) {
  for (const std::string& program : {std::string(TAILPANE_PROGRAM), std::string(TAILPANE98_PROGRAM)}) {
    testsupport::TempFolder folder;
    const std::string home = folder.path().string();
    const ProgramRun run = run_program({program, "a.log", "--bogus"},
                                       {"QT_QPA_PLATFORM=offscreen", "HOME=" + home, "XDG_RUNTIME_DIR=" + home},
                                       folder.path());
    ASSERT_TRUE(run.exited) << program;
    EXPECT_EQ(run.code, 2) << program;
    const std::string name = program.substr(program.rfind('/') + 1);
    EXPECT_NE(run.err.find(name + ": \"--bogus\" is not a switch of this program; \"--help\" shows the command line.\n"),
              std::string::npos)
        << run.err;
  }
}

}  // namespace
}  // namespace suite_test
