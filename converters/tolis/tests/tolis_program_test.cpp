// tolis's window around its view, in a fake window: the start with and
// without parameters, the Startup dialog's settings, dropped files, the
// close guard and the frame's commands.

#include "converters/tolis/tolis_program.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "converters/shell/converter_status.h"
#include "converters/tolis/command_ids.h"
#include "converters/tolis/tolis_texts.h"
#include "converters/view/tests/fake_host.h"
#include "converters/view/tests/menu_keys.h"
#include "platform/files/tests/scoped_environment.h"
#include "platform/registry/profile.h"
#include "testsupport/demo_samples.h"
#include "testsupport/fixtures.h"

namespace tolis {
namespace {

// Home and configuration folders point into a temporary folder, so each test starts without stored
// settings and leaves the user's own alone.
class TolisWindowTest : public ::testing::Test {
 protected:
  TolisWindowTest()
      : home_("HOME", folder_.path().string()),
        config_("VELTRANE_CONFIG_ROOT", (folder_.path() / "config").string()) {}

  // The program as the window starts it.
  std::unique_ptr<TolisWindow> start(const std::vector<std::string>& words = {}) {
    CTolisCommandLineInfo commandLine;
    commandLine.ParseCommandLine(words);
    auto program = std::make_unique<TolisWindow>(host_, console_, wellio_, commandLine);
    // Menus and commands are in place before the view is initialised and Start() runs, since
    // Start() may already open dialogs. Tests that go on to run commands hold on to the returned
    // window.
    converters::AddMenus(commands_, program->Traits());
    program->RegisterCommands(commands_);
    program->View().OnInitialUpdate(8);
    program->Start();
    return program;
  }
  std::string dlis(const std::string& name) {
    return folder_.write(name, testsupport::demo_dlis()).string();
  }

  // Members are built in this order: the two environment settings take their paths from the
  // folder, so it has to come first.
  testsupport::TempFolder folder_;
  platform::test_support::ScopedEnvironment home_;
  platform::test_support::ScopedEnvironment config_;
  converters_test::FakeHost host_;
  std::ostringstream console_;
  WellioRoutines wellio_;
  platform::ui::CommandTable commands_;
  platform::registry::Profile profile_{texts::kTitle};
};

TEST_F(TolisWindowTest, EveryCtrlKeyAMenuShowsRunsItsCommand) {
  auto program = start({"/i"});
  converters_test::expect_shown_keys_bound(commands_);
  const platform::ui::Command* tape = commands_.find(ids::kTapeInput);
  ASSERT_NE(tape, nullptr);
  EXPECT_EQ(tape->keys.front(), "Ctrl+T");
}

TEST_F(TolisWindowTest, AStartWithoutParametersShowsTheStartupDialogAndKeepsItsChoices) {
  int shown = 0;
  host_.startup = [&shown](converters::CStartupDlg& dialog) {
    ++shown;
    EXPECT_EQ(dialog.openOptions, 1);  // "Display Options" unset reads as 1
    // The two answers are stored in different senses: doNotShow = 1 becomes "Show Startup Dlg" =
    // 0, while openOptions is stored as it is.
    dialog.openOptions = 0;
    dialog.doNotShow = 1;
    return true;
  };
  start();
  EXPECT_EQ(shown, 1);
  // The fallback of -1 tells a stored 0 from a setting that was not written at all.
  EXPECT_EQ(profile_.get_int("Settings", "Show Startup Dlg", -1), 0);
  EXPECT_EQ(profile_.get_int("Settings", "Display Options", -1), 0);
  EXPECT_EQ(host_.options_shown, 0);

  // Not shown again; the Options open when asked for.
  profile_.write_int("Settings", "Display Options", 1);
  start();
  // The count still stands at 1, so the dialog stayed away, and the Options were opened from the
  // stored setting alone.
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(host_.options_shown, 1);
}

TEST_F(TolisWindowTest, TheStartupDialogCanOpenTheOptionsOrBeCancelled) {
  // The dialog is accepted untouched: its preset choice opens the Options, and the startup dialog
  // remains switched on.
  host_.startup = [](converters::CStartupDlg&) { return true; };
  start();
  EXPECT_EQ(host_.options_shown, 1);
  EXPECT_EQ(profile_.get_int("Settings", "Show Startup Dlg", -1), 1);

  host_.startup = nullptr;  // cancelled: nothing is written, no Options
  profile_.write_int("Settings", "Display Options", 0);
  start();
  // This is the total over both starts, so the cancelled one added nothing.
  EXPECT_EQ(host_.options_shown, 1);
  EXPECT_EQ(profile_.get_int("Settings", "Display Options", -1), 0);
}

TEST_F(TolisWindowTest, AnInteractiveCommandLineSetsTheViewUp) {
  const std::string input = dlis("run.dlis");
  const std::string alias =
      folder_.write("run.alias", testsupport::text_bytes("# aliases\n")).string();
  // /d, /a and /l each take the word after them. /t, /s and /m stand alone and give TIF, blocks of
  // 1024 and combined output.
  auto program = start({"/d", input, "/a", alias, "/t", "/s", "/m", "/l", "\\\\.\\Tape1", "/i"});
  CTolisView& view = program->View();
  EXPECT_EQ(view.alias_path(), alias);
  EXPECT_TRUE(view.tif_output());
  EXPECT_FALSE(view.large_blocks());
  EXPECT_TRUE(view.combined());
  EXPECT_FALSE(view.disk_output());
  EXPECT_EQ(view.output_tape(), "\\\\.\\Tape1");
  ASSERT_EQ(view.Grid().row_count(), 1);
  // /d comes before /l on the line, yet the row already has the tape as its output, so the order
  // of the words does not matter.
  EXPECT_EQ(view.GetCell(1, converters::kOutputFolderColumn), "\\\\.\\Tape1");
  EXPECT_EQ(host_.panes[1], "1024");
  EXPECT_EQ(host_.panes[3], "Comb");

  // The extension is right but the contents are not DLIS, so the file is refused with a message
  // and not listed.
  const std::string text =
      folder_.write("text.dlis", testsupport::text_bytes("no DLIS\n")).string();
  start({"/d", text, "/i"});
  EXPECT_EQ(host_.boxes.texts().back(), "File " + text + " could not be added.");
}

TEST_F(TolisWindowTest, DroppedDlisFilesAreAddedWithALisOutputOthersAreNot) {
  auto program = start({"/i"});
  // Four files show the rules: capitals in the extension are accepted, a.fdlis and the name
  // without an extension are passed over silently, and gone.dlis has the right extension but
  // cannot be read, which gives the one message.
  const std::string upper = dlis("A.DLIS");
  program->OnDropFiles(
      {upper, dlis("a.fdlis"), dlis("noextension"), folder_.path().string() + "/gone.dlis"});
  const CTolisView& view = program->View();
  ASSERT_EQ(program->View().Grid().row_count(), 1);
  EXPECT_EQ(program->View().GetCell(1, converters::kOutputNameColumn), "A.lis");
  EXPECT_EQ(view.output_name(), "");  // separate outputs
  EXPECT_EQ(host_.boxes.texts(),
            std::vector<std::string>{folder_.path().string() + "/gone.dlis - Invalid DLIS File"});
}

TEST_F(TolisWindowTest, WhileConvertingTheWindowStaysAndExitIsGreyed) {
  auto program = start({"/i"});
  CTolisView& view = program->View();
  // With an alias file set, the conversion does not stop to ask about the default one.
  view.SetCommandLineOptions(folder_.write("a.alias", testsupport::text_bytes("# a\n")).string(),
                             false, true, false);
  bool first_file = true;
  view.AddInputRow(dlis("in.dlis"), "", first_file);
  view.Grid().select_rows(1, 1, false);
  // Both start as true, the opposite of what is expected, so the test fails if the hook is not
  // called during the run.
  bool may_close = true;
  bool exit_enabled = true;
  host_.while_waiting = [&] {
    may_close = program->MayClose();
    exit_enabled = commands_.state(converters::kExitCommand).enabled;
  };
  ASSERT_TRUE(commands_.run(ids::kDoConversion));
  EXPECT_FALSE(may_close);
  EXPECT_FALSE(exit_enabled);
  // The message comes from MayClose() in the hook; a refused close has to tell the user why.
  EXPECT_EQ(host_.boxes.texts(),
            std::vector<std::string>{
                "Conversion in Progress, Stop the conversion or wait for it to complete."});
  EXPECT_TRUE(program->MayClose());
  EXPECT_TRUE(commands_.state(converters::kExitCommand).enabled);
}

TEST_F(TolisWindowTest, TheFrameAsksForItsHelpTopicsAndFlipsTheStartupSwitch) {
  // The startup dialog is cancelled, so nothing is stored and the menu switch below starts from
  // its default, checked.
  host_.startup = [](converters::CStartupDlg&) { return false; };
  auto program = start();
  for (int id : {ids::kTechnicalSupport, ids::kGettingStarted, ids::kTutorial})
    ASSERT_TRUE(commands_.run(id));
  // The topics are compared in the order the commands ran, so two swapped commands would be
  // noticed.
  EXPECT_EQ(host_.help.contexts(), (std::vector<unsigned long>{0x18024, 0x18031, 0x18030}));
  ASSERT_TRUE(commands_.run(converters::kHelpTopicsCommand));
  EXPECT_EQ(host_.help.contents_asked(), 1);

  EXPECT_EQ(commands_.state(ids::kShowStartupDialog).checked, true);
  ASSERT_TRUE(commands_.run(ids::kShowStartupDialog));
  EXPECT_EQ(commands_.state(ids::kShowStartupDialog).checked, false);
  // The switch is stored as soon as it is flipped, without waiting for the window to close.
  EXPECT_EQ(profile_.get_int("Settings", "Show Startup Dlg", -1), 0);
}

}  // namespace
}  // namespace tolis
