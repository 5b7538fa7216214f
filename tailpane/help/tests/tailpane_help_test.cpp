// tailpane's and tailpane98's help as a user meets it, offscreen: every
// help command of the window and every context number the windows ask for
// opens the viewer at a section of the page.

#include <QtCore/QCoreApplication>
#include <QtGui/QAction>
#include <QtWidgets/QApplication>

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>

#include "platform/ui/qt_text.h"
#include "platform/ui/tests/help_checks.h"
#include "tailpane/viewer_commands.h"
#include "tailpane/window/tests/window_fixture.h"

namespace tailpane::test {
namespace {

using platform::ui::test_support::page_is_sound;
using platform::ui::test_support::viewer_shows;

class TailpaneHelpTest : public WindowTest, public ::testing::WithParamInterface<Build> {};

TEST_P(TailpaneHelpTest, HelpCommandsAndContextsOpenTheirSections) {
  ViewerWindow& window = make_window(GetParam());
  const platform::ui::QtHelpService& help = window.help_service();
  EXPECT_TRUE(
      page_is_sound(help, platform::ui::path_from_qt(QCoreApplication::applicationDirPath())));
  struct Case {
    int command;
    const char* anchor;
  };
  const Case commands[] = {
      {ids::kHelpTopics, ""},
      {ids::kContextHelp, ""},
      {ids::kHelp, "main-window"},  // no file window open
      {ids::kGettingStarted, "getting-started"},
      {ids::kTutorial, "tutorial"},
      {ids::kTechnicalSupport, "technical-support"},
  };
  for (const Case& c : commands) {
    window.update_commands();
    QAction* item = window.action(c.command);
    ASSERT_NE(item, nullptr) << c.command;
    item->trigger();
    EXPECT_TRUE(viewer_shows(help, c.anchor)) << "command " << c.command;
  }
  struct Context {
    unsigned long asked;
    const char* anchor;
  };
  const Context contexts[] = {
      {kTechnicalSupportContext, "technical-support"},
      {kGettingStartedContext, "getting-started"},
      {kTutorialContext, "tutorial"},
      {kMainWindowContext, "main-window"},
      {kFileWindowContext, "file-windows"},
      {0x20064, "about"},  // the About dialog
      {0x40008, "main-window"},
      {0x40009, "main-window"},
      {0x40014, "main-window"},
      {0x5E81B, "toolbar"},
  };
  for (const Context& c : contexts) {
    window.help_service().show_context(help_context_for(c.asked));
    EXPECT_TRUE(viewer_shows(help, c.anchor)) << std::hex << "context 0x" << c.asked;
  }
}

INSTANTIATE_TEST_SUITE_P(BothBuilds, TailpaneHelpTest,
                         ::testing::Values(Build::tailpane, Build::tailpane98));

}  // namespace
}  // namespace tailpane::test
