// tolis's and todlis's help as a user meets it, offscreen: every help
// command of the window and every context number the windows ask for opens
// the viewer at a section of the program's page.

#include <QtCore/QCoreApplication>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "converters/tape/local_tape_drives.h"
#include "converters/todlis/command_ids.h"
#include "converters/todlis/todlis_program.h"
#include "converters/tolis/command_ids.h"
#include "converters/tolis/tolis_program.h"
#include "converters/view/menu_item.h"
#include "converters/view/select_tape_dialog.h"
#include "converters/window/converter_window.h"
#include "platform/files/tests/scoped_environment.h"
#include "platform/ui/dialog.h"
#include "platform/ui/qt_text.h"
#include "platform/ui/tests/help_checks.h"
#include "platform/ui/tests/when_shown.h"
#include "testsupport/fixtures.h"

namespace {

using platform::ui::test_support::page_is_sound;
using platform::ui::test_support::viewer_shows;

struct HelpCase {
  unsigned long asked;  // a command id, or a context number
  const char* anchor;
};

class ConverterHelpTest : public ::testing::Test {
 protected:
  ConverterHelpTest()
      : home_("HOME", folder_.path().string()),
        config_("VELTRANE_CONFIG_ROOT", (folder_.path() / "config").string()) {}

  converters::ConverterWindow& tolis_window() {
    tolis::CTolisCommandLineInfo commandLine;
    commandLine.ParseCommandLine({"/i"});
    window_ = std::make_unique<converters::ConverterWindow>(commands_, tolis::TolisWindowTraits());
    program_ = std::make_unique<tolis::TolisWindow>(*window_, console_, tolis_wellio_, commandLine);
    return shown();
  }
  converters::ConverterWindow& todlis_window() {
    todlis::CTodlisCommandLineInfo commandLine;
    commandLine.ParseCommandLine({"/i"});
    window_ =
        std::make_unique<converters::ConverterWindow>(commands_, todlis::TodlisWindowTraits());
    program_ =
        std::make_unique<todlis::TodlisWindow>(*window_, console_, todlis_wellio_, commandLine);
    return shown();
  }

  // Every help command through the window's command table, every context
  // through the window's help (the program's remapping first).
  void check(converters::ConverterWindow& window, const std::vector<HelpCase>& commands,
             const std::vector<HelpCase>& contexts) {
    EXPECT_TRUE(page_is_sound(window.HelpWindow(),
                              platform::ui::path_from_qt(QCoreApplication::applicationDirPath())));
    for (const HelpCase& c : commands) {
      EXPECT_TRUE(commands_.run(static_cast<int>(c.asked))) << c.asked;
      EXPECT_TRUE(viewer_shows(window.HelpWindow(), c.anchor)) << "command " << c.asked;
    }
    const platform::ui::HelpViewer* viewer = window.HelpWindow().viewer();
    for (const HelpCase& c : contexts) {
      window.Help().show_context(c.asked);
      EXPECT_TRUE(viewer_shows(window.HelpWindow(), c.anchor))
          << std::hex << "context 0x" << c.asked;
    }
    EXPECT_EQ(window.HelpWindow().viewer(), viewer) << "one viewer, reused";
  }

  testsupport::TempFolder folder_;
  platform::test_support::ScopedEnvironment home_;
  platform::test_support::ScopedEnvironment config_;
  platform::ui::ScriptedMessageBoxes boxes_;
  platform::ui::ScriptedFileChoosers choosers_;
  std::ostringstream console_;
  tolis::WellioRoutines tolis_wellio_;
  todlis::WellioRoutines todlis_wellio_;
  platform::ui::CommandTable commands_;
  std::unique_ptr<converters::ConverterProgram> program_;
  std::unique_ptr<converters::ConverterWindow> window_;

 private:
  converters::ConverterWindow& shown() {
    window_->SetDialogServices(boxes_, choosers_);
    window_->Attach(*program_);
    window_->show();
    program_->Start();
    return *window_;
  }
};

// The frame's buttons and dock bar, the same in both programs.
const std::vector<HelpCase> kFrameContexts = {
    {0x40008, "main-window"}, {0x40009, "main-window"}, {0x40014, "main-window"},
    {0x5E81B, "toolbar"},     {0x20064, "about"},
};

std::vector<HelpCase> with_frame(std::vector<HelpCase> cases) {
  cases.insert(cases.end(), kFrameContexts.begin(), kFrameContexts.end());
  return cases;
}

TEST_F(ConverterHelpTest, TolisHelpCommandsAndContextsOpenTheirSections) {
  check(tolis_window(),
        {{converters::kHelpTopicsCommand, ""},
         {converters::kHelpCommand, ""},
         {converters::kContextHelpCommand, ""},
         {tolis::ids::kGettingStarted, "getting-started"},
         {tolis::ids::kTutorial, "tutorial"},
         {tolis::ids::kTechnicalSupport, "technical-support"}},
        with_frame(
            {{0x18024, "technical-support"},
             {0x18031, "getting-started"},
             {0x18030, "tutorial"},
             {0x18025, "options-dialog"},     // the Options dialog's Help button
             {0x20082, "options-dialog"},     // the Options dialog
             {0x18017, "alias-info-dialog"},  // the Alias File information dialog's Help button
             {0x20087, "tape-input-dialog"},  // the Select Input Tape dialog
             {0x20089, "startup-dialog"},     // the Startup dialog
             {0x1042F, "startup-dialog"}}));  // its Help button
}

TEST_F(ConverterHelpTest, TodlisHelpCommandsAndContextsOpenTheirSections) {
  check(todlis_window(),
        {{converters::kHelpTopicsCommand, ""},
         {converters::kHelpCommand, ""},
         {converters::kContextHelpCommand, ""},
         {todlis::ids::kGettingStarted, "getting-started"},
         {todlis::ids::kTutorial, "tutorial"},
         {todlis::ids::kTechnicalSupport, "technical-support"}},
        with_frame({{0x18003, "technical-support"},
                    {0x18019, "getting-started"},
                    {0x18018, "tutorial"},
                    {0x18005, "options-dialog"},     // the Options dialog's Help button
                    {0x20083, "options-dialog"},     // the Options dialog
                    {0x20086, "tape-input-dialog"},  // the Select Input Tape dialog
                    {0x20087, "startup-dialog"},     // the start-up dialog
                    {0x10408, "startup-dialog"}}));  // its Help button
}

// F1 in the dialogs without a Help button (About, Select Input Tape
// Device) opens their section, as it does in the dialogs with one.
void expect_f1_in_plain_dialogs(converters::ConverterWindow& window, platform::ui::CommandTable& commands,
                                platform::ui::MessageBoxes& boxes, platform::ui::FileChoosers& choosers) {
  const auto press_f1 = [&window](const char* anchor) {
    platform::ui::test_support::when_shown<platform::ui::Dialog>([&window, anchor](platform::ui::Dialog& shown) {
      QApplication::setActiveWindow(&shown);
      QTest::keyClick(&shown, Qt::Key_F1);
      EXPECT_TRUE(viewer_shows(window.HelpWindow(), anchor)) << anchor;
      EXPECT_TRUE(shown.isVisible());
      shown.reject();
    });
  };
  press_f1("about");
  EXPECT_TRUE(commands.run(converters::kAboutCommand));
  platform::ui::SilentHelp unused;
  converters::CSelectTapeDlg tape({boxes, choosers, unused, [](platform::ui::MessageBoxes&) {
                                     converters::TapeDriveEntry entry{};
                                     std::strcpy(entry.device, "\\\\.\\Tape0");
                                     return std::vector{entry};
                                   }});
  press_f1("tape-input-dialog");
  EXPECT_FALSE(window.RunSelectTapeDialog(tape));
}

TEST_F(ConverterHelpTest, TolisF1InTheDialogsWithoutAHelpButtonOpensTheirSections) {
  expect_f1_in_plain_dialogs(tolis_window(), commands_, boxes_, choosers_);
}

TEST_F(ConverterHelpTest, TodlisF1InTheDialogsWithoutAHelpButtonOpensTheirSections) {
  expect_f1_in_plain_dialogs(todlis_window(), commands_, boxes_, choosers_);
}

}  // namespace
