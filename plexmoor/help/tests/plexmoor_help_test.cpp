// plexmoor's help as a user meets it, offscreen: every help command of the
// window and every context number the window and its dialogs ask for opens
// the viewer at a section of the page.

#include <QtCore/QCoreApplication>
#include <QtGui/QAction>
#include <QtWidgets/QApplication>

#include <gtest/gtest.h>

#include "platform/ui/qt_text.h"
#include "platform/ui/tests/help_checks.h"
#include "plexmoor/tests/plexmoor_fixtures.h"
#include "plexmoor/window/plexmoor_window.h"

namespace plexmoor {
namespace {

using platform::ui::test_support::page_is_sound;
using platform::ui::test_support::viewer_shows;

class PlexmoorHelpTest : public test::PlexmoorTest {
 protected:
  PlexmoorHelpTest() { window_.show(); }

  platform::ui::ScriptedMessageBoxes boxes_;
  platform::ui::ScriptedFileChoosers choosers_;
  PlexmoorWindow window_{app_, &boxes_, &choosers_};
};

TEST_F(PlexmoorHelpTest, HelpCommandsAndContextsOpenTheirSections) {
  const platform::ui::QtHelpService& help = window_.HelpRequests();
  EXPECT_TRUE(
      page_is_sound(help, platform::ui::path_from_qt(QCoreApplication::applicationDirPath())));
  struct Case {
    uint32_t asked;
    const char* anchor;
  };
  const Case commands[] = {
      {kHelpTopicsCommand, ""},
      {kHelpCommand, "main-window"},         // F1
      {kContextHelpCommand, "main-window"},  // Shift+F1
      {kGettingStartedCommand, "getting-started"},
      {kTutorialCommand, "tutorial"},
      {kSupportCommand, "technical-support"},
  };
  for (const Case& c : commands) {
    window_.update_commands();
    QAction* item = window_.action(static_cast<int>(c.asked));
    ASSERT_NE(item, nullptr) << c.asked;
    item->trigger();
    EXPECT_TRUE(viewer_shows(help, c.anchor)) << "command " << c.asked;
  }
  // What the window, its dialogs and their Help buttons ask for, through
  // the program's remapping.
  const Case contexts[] = {
      {131172, "about"},                   // the About dialog
      {131208, "options-dialog"},          // the Options dialog
      {66550, "options-dialog"},           // its Help button
      {131209, "tape-input-dialog"},       // the Select Tape Device dialog
      {131207, "file-properties-dialog"},  // the File Properties dialog
      {131211, "startup-dialog"},          // the Startup dialog
      {66569, "startup-dialog"},           // its Help button
      {262152, "main-window"},             // minimise
      {262153, "main-window"},             // maximise
      {262164, "main-window"},             // close
      {387099, "toolbar"},                 // the top dock bar
      {123170, "editing"},                 // Copy
      {123173, "editing"},                 // Paste
      {123203, "main-window"},             // Help Topics asked as a context
      {131200, "main-window"},
      {98325, "getting-started"},
      {98326, "tutorial"},
      {98327, "technical-support"},
  };
  for (const Case& c : contexts) {
    window_.Frame().WinHelp(c.asked);
    EXPECT_TRUE(viewer_shows(help, c.anchor)) << "context " << c.asked;
  }
}

}  // namespace
}  // namespace plexmoor
