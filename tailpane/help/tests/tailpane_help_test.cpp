// tailpane's and tailpane98's help as a user meets it, offscreen: every
// help command of the window and every context number the windows ask for
// opens the viewer at a section of the page.

#include <QtCore/QCoreApplication>
#include <QtGui/QAction>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QTabWidget>

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>

#include "platform/ui/dialog.h"
#include "platform/ui/qt_text.h"
#include "platform/ui/tests/help_checks.h"
#include "platform/ui/tests/when_shown.h"
#include "tailpane/viewer_commands.h"
#include "tailpane/window/tests/window_fixture.h"

namespace tailpane::test {
namespace {

using platform::ui::test_support::page_is_sound;
using platform::ui::test_support::viewer_shows;
using platform::ui::test_support::when_shown;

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

// F1 anywhere in a dialog opens the dialog's section, and the dialog stays
// open: the About box and the options sheet (either page), modal, and the
// Find dialog, which stays open beside the views.
TEST_P(TailpaneHelpTest, F1InEachDialogOpensItsSection) {
  ViewerWindow& window = make_window(GetParam());
  platform::ui::QtHelpService& help = window.help_service();
  // F1 goes to the widget with the focus; none of these has a key of its own.
  auto press_f1 = [&](platform::ui::Dialog& dialog, const char* anchor) {
    help.show_contents();
    QApplication::setActiveWindow(&dialog);
    QWidget* focus = dialog.focusWidget() ? dialog.focusWidget() : &dialog;
    QTest::keyClick(focus, Qt::Key_F1);
    EXPECT_TRUE(viewer_shows(help, anchor)) << anchor;
    EXPECT_TRUE(dialog.isVisible());
  };
  bool about_shown = false;
  when_shown<platform::ui::Dialog>([&](platform::ui::Dialog& dialog) {
    about_shown = true;
    press_f1(dialog, "about");
    dialog.reject();
  });
  window.command_table().run(ids::kAbout);
  EXPECT_TRUE(about_shown);

  bool options_shown = false;
  when_shown<platform::ui::Dialog>([&](platform::ui::Dialog& dialog) {
    options_shown = true;
    auto* pages = dialog.findChild<QTabWidget*>();
    ASSERT_NE(pages, nullptr);
    for (int page = 0; page < pages->count(); ++page) {
      SCOPED_TRACE(page);
      pages->setCurrentIndex(page);
      press_f1(dialog, "options-dialog");
    }
    dialog.reject();
  });
  window.command_table().run(ids::kOptions);
  EXPECT_TRUE(options_shown);

  window.application().OpenDocumentFile(write("f.log", "find me\n"));
  settle();
  window.command_table().run(ids::kFind);
  auto* find = window.findChild<platform::ui::Dialog*>();
  ASSERT_NE(find, nullptr);
  ASSERT_TRUE(find->isVisible());
  EXPECT_EQ(platform::ui::from_qt(find->windowTitle()), "Find");
  press_f1(*find, "find-dialog");
}

INSTANTIATE_TEST_SUITE_P(BothBuilds, TailpaneHelpTest,
                         ::testing::Values(Build::tailpane, Build::tailpane98));

}  // namespace
}  // namespace tailpane::test
