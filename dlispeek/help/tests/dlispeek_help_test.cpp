// dlispeek's help, offscreen: every context number the window asks for
// (the help commands' own and the frame's, before and after the program's
// remapping) opens the viewer at a section of the page. The help commands
// themselves are run through the window in dlispeek/window/tests.

#include <QtCore/QCoreApplication>

#include <gtest/gtest.h>

#include "dlispeek/help/dlispeek_help_book.h"
#include "platform/ui/qt_text.h"
#include "platform/ui/tests/help_checks.h"

namespace {

using platform::ui::test_support::page_is_sound;
using platform::ui::test_support::viewer_shows;

TEST(DlispeekHelpTest, EveryContextOpensItsSection) {
  platform::ui::QtHelpService help(DlispeekHelpBook(), "DLIS Glimmet");
  EXPECT_TRUE(
      page_is_sound(help, platform::ui::path_from_qt(QCoreApplication::applicationDirPath())));
  struct Case {
    unsigned long context;
    const char* anchor;
  };
  const Case cases[] = {
      {0x18004, "technical-support"}, {0x1800A, "getting-started"}, {0x1800B, "tutorial"},
      {0x40008, "main-window"},       {126722, "main-window"},      {0x40009, "main-window"},
      {126723, "main-window"},        {0x40014, "main-window"},     {126726, "main-window"},
      {0x4000B, "main-window"},       {131200, "main-window"},      {0x20064, "about"},
      {0x20084, "options-dialog"},    {0x20086, "open-dialog"},
  };
  for (const Case& c : cases) {
    help.show_context(c.context);
    EXPECT_TRUE(viewer_shows(help, c.anchor)) << std::hex << "context 0x" << c.context;
  }
}

}  // namespace
