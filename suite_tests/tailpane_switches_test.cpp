// tailpane's command line is file lists and a few switches: a switch it does
// not know is refused where a window could be shown, before any window or
// file is opened.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "suite_tests/program_run.h"
#include "testsupport/fixtures.h"

namespace suite_test {
namespace {

// A "-" alone names no file the viewer could follow (its standard input is
// none): it is refused as a switch, not opened as a file named "-".
TEST(TailpaneSwitches, AnUnknownSwitchIsRefusedWhereTheWindowCouldBeShown) {
  for (const std::string& program : {std::string(TAILPANE_PROGRAM), std::string(TAILPANE98_PROGRAM)}) {
    for (const std::string word : {"--bogus", "-"}) {
      SCOPED_TRACE(program + " " + word);
      testsupport::TempFolder folder;
      const std::string home = folder.path().string();
      const ProgramRun run = run_program({program, "a.log", word},
                                         {"QT_QPA_PLATFORM=offscreen", "HOME=" + home, "XDG_RUNTIME_DIR=" + home},
                                         folder.path());
      ASSERT_TRUE(run.exited);
      EXPECT_EQ(run.code, 2);
      const std::string name = program.substr(program.rfind('/') + 1);
      EXPECT_NE(run.err.find(name + ": \"" + word +
                             "\" is not a switch of this program; \"--help\" shows the command line.\n"),
                std::string::npos)
          << run.err;
    }
  }
}

// Without any display (no DISPLAY, no QT_QPA_PLATFORM) an unknown switch is
// still refused as such, while Qt's own options are not: without a display
// they end as any start without one does.
TEST(TailpaneSwitches, AnUnknownSwitchIsRefusedWithoutADisplay) {
  struct Case {
    std::vector<std::string> words;
    int code;
    std::string err;
  };
  const std::vector<Case> cases = {
      {{"-x"}, 2, ": \"-x\" is not a switch of this program; \"--help\" shows the command line.\n"},
      {{"-"}, 2, ": \"-\" is not a switch of this program; \"--help\" shows the command line.\n"},
      {{"a.log", "-platform", "xcb", "--bogus"}, 2,
       ": \"--bogus\" is not a switch of this program; \"--help\" shows the command line.\n"},
      {{"-display", ":59000", "-style=fusion", "a.log"}, 1,
       ": no display to show the window on; \"--help\" shows the command line.\n"},
  };
  for (const std::string& program : {std::string(TAILPANE_PROGRAM), std::string(TAILPANE98_PROGRAM)}) {
    const std::string name = program.substr(program.rfind('/') + 1);
    for (const Case& c : cases) {
      SCOPED_TRACE(name + " " + testing::PrintToString(c.words));
      testsupport::TempFolder folder;
      std::vector<std::string> words{program};
      words.insert(words.end(), c.words.begin(), c.words.end());
      const ProgramRun run = run_program(words, {}, folder.path());
      ASSERT_TRUE(run.exited);
      EXPECT_EQ(run.code, c.code);
      EXPECT_EQ(run.err, name + c.err);
    }
  }
}

}  // namespace
}  // namespace suite_test
