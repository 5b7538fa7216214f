// plexmoor's help as a user meets it, offscreen: every help command of the
// window and every context number the window and its dialogs ask for opens
// the viewer at a section of the page.

#include <QtCore/QCoreApplication>
#include <QtGui/QAction>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "platform/ui/dialog.h"
#include "platform/ui/qt_text.h"
#include "platform/ui/tests/help_checks.h"
#include "platform/ui/tests/when_shown.h"
#include "converters/tape/local_tape_drives.h"
#include "plexmoor/command_line.h"
#include "plexmoor/base_view.h"
#include "plexmoor/main_frame.h"
#include "plexmoor/options_dialog.h"
#include "plexmoor/tests/plexmoor_fixtures.h"
#include "plexmoor/window/plexmoor_dialogs.h"
#include "plexmoor/window/plexmoor_window.h"

namespace plexmoor {
namespace {

using platform::ui::test_support::page_is_sound;
using platform::ui::test_support::viewer_shows;
using platform::ui::test_support::when_shown;

class PlexmoorHelpTest : public test::PlexmoorTest {
 protected:
  PlexmoorHelpTest() { window_.show(); }

  // F1 pressed in a dialog, from the contents: whether the help went to the
  // anchor.
  bool f1Opens(platform::ui::Dialog& dialog, const char* anchor) {
    platform::ui::QtHelpService& help = window_.HelpRequests();
    help.show_contents();
    QApplication::setActiveWindow(&dialog);
    QTest::keyClick(dialog.control(platform::ui::kIdOk), Qt::Key_F1);
    return viewer_shows(help, anchor);
  }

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

// The start-up and Options dialogs open their topics from their Help
// buttons and from F1 anywhere in them, and stay open.
TEST_F(PlexmoorHelpTest, EachDialogsHelpButtonAndF1OpenItsTopic) {
  struct Case {
    const char* dialog;
    int helpButton;
    const char* anchor;
    std::function<void()> open;
  };
  const Case cases[] = {
      {"start-up", kStartupHelpId, "startup-dialog",
       [this] { window_.Frame().StartWindow(CPlexmoorCommandLineInfo(app_)); }},
      {"options", COptionsDlg::kHelpButton, "options-dialog",
       [this] {
         window_.update_commands();
         window_.action(kOptionsCommand)->trigger();
       }},
  };
  platform::ui::QtHelpService& help = window_.HelpRequests();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dialog);
    bool shown = false;
    bool byButton = false;
    bool byKey = false;
    bool stayedOpen = false;
    when_shown<platform::ui::Dialog>([&](platform::ui::Dialog& dialog) {
      shown = true;
      auto* button = qobject_cast<QPushButton*>(dialog.control(c.helpButton));
      ASSERT_NE(button, nullptr);
      EXPECT_EQ(platform::ui::from_qt(button->text()), "Help");
      QTest::mouseClick(button, Qt::LeftButton);
      byButton = viewer_shows(help, c.anchor);
      byKey = f1Opens(dialog, c.anchor);
      stayedOpen = dialog.isVisible();
      dialog.reject();
    });
    c.open();
    EXPECT_TRUE(shown);
    EXPECT_TRUE(byButton);
    EXPECT_TRUE(byKey);
    EXPECT_TRUE(stayedOpen);
  }
}

// The dialogs without a Help button open their topics from F1 anywhere in
// them, shown by the commands as the user gives them, and stay open.
TEST_F(PlexmoorHelpTest, F1InTheDialogsWithoutAHelpButtonOpensTheirTopic) {
  converters::TapeDriveEntry drive{};
  std::strncpy(drive.device, "\\\\.\\Tape0", sizeof drive.device - 1);
  std::strncpy(drive.description, "DAT drive", sizeof drive.description - 1);
  app_.SetTapeDriveLister(
      [drive](platform::ui::MessageBoxes&) { return std::vector<converters::TapeDriveEntry>{drive}; });
  choosers_.script_open({write_dlis("a.dlis", {test::depth_log(1, "A")})});
  window_.update_commands();
  window_.action(kDiskInputCommand)->trigger();
  window_.Frame().ActiveView().Grid().select_rows(1, 1, false);
  struct Case {
    const char* dialog;
    int command;
    const char* anchor;
  };
  const Case cases[] = {
      {"About Plexmoor", kAboutCommand, "about"},
      {"Select Tape Device", kTapeInputCommand, "tape-input-dialog"},
      {"File Properties", kFilePropertiesCommand, "file-properties-dialog"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dialog);
    bool shown = false;
    bool byKey = false;
    bool stayedOpen = false;
    when_shown<platform::ui::Dialog>([&](platform::ui::Dialog& dialog) {
      shown = true;
      EXPECT_EQ(platform::ui::from_qt(dialog.windowTitle()), c.dialog);
      byKey = f1Opens(dialog, c.anchor);
      stayedOpen = dialog.isVisible();
      dialog.reject();
    });
    window_.update_commands();
    ASSERT_TRUE(window_.action(c.command)->isEnabled());
    window_.action(c.command)->trigger();
    EXPECT_TRUE(shown);
    EXPECT_TRUE(byKey);
    EXPECT_TRUE(stayedOpen);
  }
}

}  // namespace
}  // namespace plexmoor
