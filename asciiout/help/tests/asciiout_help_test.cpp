// asciiout's help as a user meets it, offscreen: every help command of the
// window and every context number of the program opens the viewer at a
// section of the page.

#include <QtCore/QCoreApplication>
#include <QtGui/QAction>
#include <QtWidgets/QApplication>

#include <gtest/gtest.h>

#include "asciiout/window/asciiout_window.h"
#include "asciiout/window/tests/opened_window.h"
#include "platform/ui/qt_text.h"
#include "platform/ui/tests/help_checks.h"
#include "testsupport/fixtures.h"

namespace asciiout_test {
namespace {

using platform::ui::test_support::page_is_sound;
using platform::ui::test_support::viewer_shows;

TEST(AsciioutHelpTest, HelpCommandsAndContextsOpenTheirSections) {
  OpenedWindow opened;
  asciiout::AsciioutWindow& window = opened.window;
  platform::ui::QtHelpService& help = window.Help();
  EXPECT_TRUE(
      page_is_sound(help, platform::ui::path_from_qt(QCoreApplication::applicationDirPath())));
  struct Case {
    unsigned long asked;
    const char* anchor;
  };
  const Case cases[] = {
      {asciiout::kHelpTopicsCommand, ""},
      {asciiout::kHelpCommand, ""},         // F1
      {asciiout::kContextHelpCommand, ""},  // Shift+F1
      {asciiout::kSupportCommand, "technical-support"},
  };
  for (const Case& c : cases) {
    window.update_commands();
    QAction* item = window.action(static_cast<int>(c.asked));
    ASSERT_NE(item, nullptr) << c.asked;
    item->trigger();
    EXPECT_TRUE(viewer_shows(help, c.anchor)) << "command " << c.asked;
  }
  const Case contexts[] = {
      {98443, "technical-support"},
      {131256, "startup-dialog"},  // the start-up dialog's Help
      {164001, "options-dialog"},  // the Options dialog's Help
      {131252, "array-dialog"},    // the array rows dialog's Help
  };
  for (const Case& c : contexts) {
    help.show_context(c.asked);
    EXPECT_TRUE(viewer_shows(help, c.anchor)) << "context " << c.asked;
  }
}

}  // namespace
}  // namespace asciiout_test
