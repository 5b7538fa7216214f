// The main frame's logic: its panes, the window's start-up (the start-up
// dialog and its settings, the window switch's input), the help contexts,
// dropped files, the close guard and the placement, the commands' states,
// and both tabs combining and extracting DLIS and LIS inputs through the
// frame's commands.

#include <gtest/gtest.h>

#include <array>
#include <filesystem>

#include "converters/shell/window_placement.h"
#include "plexmoor/command_line.h"
#include "plexmoor/main_frame.h"
#include "plexmoor/tests/view_fixtures.h"

namespace plexmoor {
namespace {

using platform::ui::BoxAnswer;
using test::LisTest;
using test::RecordingWindow;

using Panes = std::array<std::string, 4>;

// Drives a real CMainFrame against a window that records what it is asked to show. Message boxes,
// panes, help calls and file choosers are answered or noted there, so the tests need no screen.
class FrameTest : public LisTest {
 protected:
  FrameTest() {
    // Reports 2^40 bytes free whatever the disk has, so the jobs do not depend on the room left on
    // the machine.
    app_.SetFreeSpaceQuery([](const std::string&, uint64_t& bytes) {
      bytes = uint64_t{1} << 40;
      return platform::FileStatus{};
    });
    // The frame is created here and not in the tests, so the first set of panes is already
    // recorded when a test begins.
    frame_.OnCreate();
  }

  // Fetched anew on each call and not kept, because the start-up test moves the settings to
  // another root for each case and reads them through these same helpers.
  platform::registry::Profile profile() const { return app_.GetProfile(); }
  void store(const char* entry, int value) const {
    profile().write_int(texts::kSettingsSection, entry, value);
  }
  // Gives -1 for an entry that is not there, so a test can tell "never stored" from a stored 0.
  int stored(const char* entry) const {
    return profile().get_int(texts::kSettingsSection, entry, -1);
  }
  // The window's start-up after the words of a command line.
  void start(const std::vector<std::string>& words) {
    // The order matters: the words are parsed, the program takes its options from them, and then
    // the window starts with those options in place. The ASSERT ends this helper alone, not the
    // test that called it.
    CPlexmoorCommandLineInfo commandLine(app_);
    commandLine.ParseCommandLine(words);
    ASSERT_NE(app_.RunCommandLine(commandLine), 0);
    frame_.StartWindow(commandLine);
  }
  bool enabled(int command) { return frame_.Commands().state(command).enabled; }
  static void select_all(CBaseView& view) {
    // Rows count from 1, so the range runs up to and including row_count().
    view.Grid().select_rows(1, view.Grid().row_count(), false);
  }

  // Declared before the frame, which takes it in its constructor. Members are built in this order
  // and destroyed in reverse, so the window is there for the frame's whole life.
  RecordingWindow window_;
  CMainFrame frame_{app_, window_};
};

TEST_F(FrameTest, PanesStartWithTheirOwnTextsAndThenShowTheOptions) {
  ASSERT_EQ(window_.panes.size(), 1u);
  // These are the texts of a frame that has just been created. The start below replaces them with
  // texts made from the options, which differ in case and spacing and show the scan as on.
  EXPECT_EQ(window_.panes[0], (Panes{"DLIS", "SCAN: OFF", "FILTER:PRODUCER", "OUTPUT:DISK"}));
  EXPECT_EQ(CMainFrame::PaneSamples().size(), 7u);
  // With the start-up dialog and the Options both off, the start goes through without asking the
  // window anything.
  store(texts::kShowStartupDlgEntry, 0);
  store(texts::kDisplayOptionsEntry, 0);
  start({});
  EXPECT_EQ(window_.panes.back(), (Panes{"DLIS", "Scan: On", "Filter: Producer", "Output: Disk"}));
  EXPECT_EQ(frame_.GetMode(), 0);
}

TEST_F(FrameTest, TheStartupDialogChoosesTheTabAndOptions) {
  struct Case {
    const char* name;
    // With -1 here none of the three settings is stored, so the case also shows the defaults. The
    // number 0 suppresses the dialog, and anything else lets it come up.
    int showDialog;  // -1: not stored
    int displayOptions;
    int startupMode;
    // The dialog's answer: none is Cancel.
    std::optional<StartupValues> answer;
    // The tabs the window was told to show. Extract is the tab the frame starts on, so choosing it
    // leaves the list empty.
    std::vector<int> tabs;
    int optionsOn;  // the tab Options opened on, -1 none
    // The settings afterwards: Show Startup Dlg, Display Options, Startup Mode.
    std::array<int, 3> settings;
  };
  // A cancelled dialog stores nothing, so the settings stay at -1. An accepted one stores its
  // answers, with "do not show" turned round: a 1 there is kept as Show Startup Dlg 0. Without a
  // dialog the stored settings decide, and they are left as they were.
  const Case cases[] = {
      {"dialog cancelled", -1, -1, -1, std::nullopt, {}, -1, {-1, -1, -1}},
      {"dialog for Combine and Options, not again", -1, -1, -1, StartupValues{1, 1, 1}, {1}, 1,
       {0, 1, 1}},
      {"dialog for Extract without Options", 1, 1, 1, StartupValues{0, 0, 0}, {}, -1, {1, 0, 0}},
      {"no dialog, Combine first, Options at once", 0, 1, 1, std::nullopt, {1}, 1, {0, 1, 1}},
      {"no dialog, Extract, no Options", 0, 0, 0, std::nullopt, {}, -1, {0, 0, 0}},
  };
  int round = 0;
  for (const Case& c : cases) {
    // Settings of its own for each case.
    const platform::test_support::ScopedEnvironment root(
        "VELTRANE_CONFIG_ROOT", path_of("config" + std::to_string(++round)));
    // Window, program and frame are built after the new root is in place, so they start from this
    // case's settings and not from those of the round before.
    RecordingWindow window;
    CPlexmoorApp app;
    CMainFrame frame(app, window);
    frame.OnCreate();
    if (c.showDialog >= 0) {
      store(texts::kShowStartupDlgEntry, c.showDialog);
      store(texts::kDisplayOptionsEntry, c.displayOptions);
      store(texts::kStartupModeEntry, c.startupMode);
    }
    // Returning false is Cancel. Otherwise the answer replaces the values the dialog was opened
    // with.
    window.onStartup = [&c](StartupValues& values) {
      if (!c.answer) return false;
      values = *c.answer;
      return true;
    };
    int optionsOn = -1;
    window.onOptions = [&](OptionsValues&) {
      // The mode is read at the moment Options opens, which shows that the tab has been switched
      // by then. Returning false leaves the options unchanged.
      optionsOn = frame.GetMode();
      return false;
    };
    CPlexmoorCommandLineInfo commandLine(app);
    frame.StartWindow(commandLine);
    EXPECT_EQ(window.tabsShown, c.tabs) << c.name;
    EXPECT_EQ(optionsOn, c.optionsOn) << c.name;
    EXPECT_EQ((std::array<int, 3>{stored(texts::kShowStartupDlgEntry),
                                  stored(texts::kDisplayOptionsEntry),
                                  stored(texts::kStartupModeEntry)}),
              c.settings)
        << c.name;
    // This covers both 1 and -1, since the dialog also comes up when nothing is stored. It then
    // offers Extract and opening the Options, and its "do not show" box starts empty even if other
    // settings were stored.
    if (c.showDialog != 0) {
      ASSERT_EQ(window.startupShown.size(), 1u) << c.name;
      const StartupValues& shown = window.startupShown[0];
      EXPECT_EQ(shown.mode, c.startupMode < 0 ? 0 : c.startupMode) << c.name;
      EXPECT_EQ(shown.openOptions, c.displayOptions < 0 ? 1 : c.displayOptions) << c.name;
      EXPECT_EQ(shown.doNotShow, 0) << c.name;
    } else {
      EXPECT_TRUE(window.startupShown.empty()) << c.name;
    }
    // The mode read before the dialog stays the program's.
    EXPECT_EQ(app.m_bCombineMode, c.startupMode == 1 ? 1 : 0) << c.name;
  }
}

TEST_F(FrameTest, TheWindowSwitchHandsATapeInputOnWithoutItsTapeOutput) {
  const std::string tape = write_tape("in.tap", test::storage_unit({test::depth_log(1, "A.1")}));
  // Escapes halve the backslashes: the word passed is \\.\Tape1, the device name of a Windows tape
  // drive. The input is a tape image in the test's folder.
  start({"/i", tape, "/o", "\\\\.\\Tape1", "/w"});
  EXPECT_EQ(app_.m_bInputOnDisk, 0);
  EXPECT_EQ(app_.m_strInputTape, tape);
  EXPECT_EQ(app_.m_bOutputOnDisk, 0);
  EXPECT_EQ(app_.m_strOutputTape, "\\\\.\\Tape1");
  // The window switch stands in for the start-up dialog, which must not come up as well.
  EXPECT_TRUE(window_.startupShown.empty());
  CUnpackView& view = frame_.ExtractView();
  // Checked with ASSERT, since the cells read below need the row to exist. The tape holds one
  // logical file and so gives one row.
  ASSERT_EQ(view.Grid().row_count(), 1);
  EXPECT_EQ(view.Grid().value(1, 1), tape);
  EXPECT_EQ(view.Grid().value(1, 2), "A.1");
  // The row names the output tape itself.
  EXPECT_EQ(view.Grid().value(1, 3), "\\\\.\\Tape1");
  EXPECT_EQ(view.Grid().value(1, 4), "A.1");
}

TEST_F(FrameTest, TheWindowSwitchSaysWhatIsWrongWithItsFilesAndGoesOn) {
  const std::string missing = path_of("missing.dlis");
  start({"/i", missing, "/w"});
  // Two messages about the same missing file: the first from the check of the command line, the
  // second from the tab when it tries to open the file all the same.
  ASSERT_GE(window_.boxes.texts().size(), 2u);
  EXPECT_EQ(window_.boxes.texts()[0], "The input file " + missing + " does not exist");
  // The tab reports its own failure to open it.
  EXPECT_EQ(window_.boxes.texts()[1],
            "Error Opening Input File!\nThe input file " + missing +
                " does not exist or is protected.\nCheck if input file type "
                "set correctly in Options.");

  const std::string input = write_dlis("run1.dlis", {test::depth_log(1, "A")});
  // The recorded boxes are dropped, so the comparison below sees the messages of the second start
  // alone.
  window_.boxes = {};
  // The input is named as its own output. The output is refused with a message, but the input is
  // still listed on the Combine tab, with CombinedFile.dlis as its output name.
  start({"/c", "/i", input, "/o", input, "/w"});
  EXPECT_EQ(window_.boxes.texts(), std::vector<std::string>{"Input name can't be same as Output!\n"});
  EXPECT_EQ(window_.tabsShown, std::vector<int>{kCombineTab});
  ASSERT_EQ(frame_.CombineView().Grid().row_count(), 1);
  EXPECT_EQ(frame_.CombineView().Grid().value(1, 10), "CombinedFile.dlis");
}

// Some context numbers are turned into another topic of the help file, as 131172 into 131202. A
// number with no entry, such as 4242, goes through unchanged.
TEST_F(FrameTest, HelpGoesToTheHelpFilesTopics) {
  for (const auto& [asked, shown] : {std::pair<uint32_t, unsigned long>{131172, 131202},
                                     {66550, 98346},
                                     {262164, 126726},
                                     {123203, 131200},
                                     {4242, 4242}})
    frame_.WinHelp(asked);
  for (const int command : {kGettingStartedCommand, kTutorialCommand, kSupportCommand, kHelpCommand})
    EXPECT_TRUE(frame_.Commands().run(command)) << command;
  // The list holds every context since the start of the test: five from WinHelp, then one for each
  // of the four commands. The first three commands have topics of their own, and Help shares
  // 131200 with the context 123203.
  EXPECT_EQ(window_.help.contexts(), (std::vector<unsigned long>{131202, 98346, 126726, 131200, 4242,
                                                                 98325, 98326, 98327, 131200}));
  EXPECT_TRUE(frame_.Commands().run(kHelpTopicsCommand));
  // The topics command opens the help's contents and is counted separately, so it adds no context
  // to the list above.
  EXPECT_EQ(window_.help.contents_asked(), 1);
}

TEST_F(FrameTest, DroppedDlisAndLisFilesAreListedAndOthersSaidSo) {
  const std::vector<test::LogicalFile> one = {test::depth_log(1, "A")};
  std::filesystem::create_directory(folder_.path() / "run.1");
  // The extension is matched without regard to case, so "DLIS" and "Lis" both pass. In
  // "run.1/plain" the dot belongs to the folder and the file has no extension, which gets another
  // message than an unknown one such as ".txt".
  const std::vector<std::string> dropped = {write_dlis("a.DLIS", one), write_dlis("b.Lis", one),
                                            write_dlis("c.txt", one), write_dlis("run.1/plain", one)};
  // Set to tape beforehand, so the check further down shows that the drop itself switches the
  // input back to disk.
  app_.m_bInputOnDisk = 0;
  frame_.OnDropFiles(dropped);
  EXPECT_EQ(frame_.ExtractView().Grid().row_count(), 2);
  EXPECT_EQ(window_.boxes.texts(), (std::vector<std::string>{"Do not recognize file extension!",
                                                             "Do not recognize file type!"}));
  EXPECT_EQ(app_.m_bInputOnDisk, 1);

  // Nothing is listed while a job runs.
  app_.SetJobRunning(1);
  // The boxes are emptied, so the refusal is the one message found. The file dropped next was
  // accepted a moment ago, which leaves the running job as the reason.
  window_.boxes = {};
  frame_.OnDropFiles({dropped[0]});
  EXPECT_EQ(frame_.ExtractView().Grid().row_count(), 2);
  EXPECT_EQ(window_.boxes.texts(),
            std::vector<std::string>{
                "Conversion in Progress, Stop the conversion or wait for it to complete."});
}

TEST_F(FrameTest, TheWindowStaysWhileWorkRunsAndKeepsItsPlacementWhenItCloses) {
  converters::WindowPlacement placement;
  placement.normal = {40, 80, 640, 480};
  app_.SetScanRunning(1);
  EXPECT_FALSE(frame_.OnClose(placement, false));
  // The scan is still marked as running here, so with both at work the conversion is the one
  // reported.
  app_.SetJobRunning(1);
  EXPECT_FALSE(frame_.OnClose(placement, false));
  EXPECT_EQ(window_.boxes.texts(),
            (std::vector<std::string>{
                "Scan in Progress, Stop the Scan or wait for it to complete.",
                "Conversion in Progress, Stop the conversion or wait for it to complete."}));
  converters::WindowPlacement kept;
  // A refused close must not store a placement either. The window is still open and may yet be
  // moved.
  EXPECT_FALSE(converters::LoadWindowPlacement(profile(), kept));
  EXPECT_FALSE(enabled(kExitCommand));
  // Before a placement is kept, the window opens wide enough for every
  // column the screen has room for, centred.
  EXPECT_EQ(frame_.InitialRect(1920, 1080, 1200), (converters::WindowRect{360, 340, 1560, 740}));
  // The grids ask for 1200 on a screen of 1000, so the width stops at the screen's. The height is
  // 400 in any case, and (800 - 400) / 2 puts the top at 200.
  EXPECT_EQ(frame_.InitialRect(1000, 800, 1200), (converters::WindowRect{0, 200, 1000, 600}));
  // Narrow grids do not shrink the window below 770: (1920 - 770) / 2 = 575 on the left, and 575 +
  // 770 = 1345 on the right.
  EXPECT_EQ(frame_.InitialRect(1920, 1080, 500), (converters::WindowRect{575, 340, 1345, 740}));

  app_.SetJobRunning(0);
  app_.SetScanRunning(0);
  // The second argument says whether the window is maximized. That is kept as a flag beside the
  // normal rectangle, so the window can open maximized and still return to its earlier size.
  EXPECT_TRUE(frame_.OnClose(placement, true));
  ASSERT_TRUE(converters::LoadWindowPlacement(profile(), kept));
  EXPECT_EQ(kept.flags, converters::kRestoreToMaximized);
  EXPECT_EQ(kept.normal, placement.normal);
  // A later close replaces what was kept, so the flag of the maximized close is gone again.
  EXPECT_TRUE(frame_.OnClose(placement, false));
  ASSERT_TRUE(converters::LoadWindowPlacement(profile(), kept));
  EXPECT_EQ(kept.flags, 0u);
  // A kept placement stands, however wide the grids.
  EXPECT_EQ(frame_.InitialRect(1920, 1080, 1200), (converters::WindowRect{40, 80, 640, 480}));

  // Exit was disabled while work ran and can be run now. It asks the window to close once and does
  // not close the frame itself.
  EXPECT_TRUE(frame_.Commands().run(kExitCommand));
  EXPECT_EQ(window_.closeRequests, 1);
}

TEST_F(FrameTest, CommandsFollowTheActiveTab) {
  const std::string input = write_dlis("a.dlis", {test::depth_log(1, "A")});
  frame_.OnTabActivated(kCombineTab);
  EXPECT_EQ(frame_.GetMode(), 1);
  // The Combine command needs a selected row, so a file is added and selected before the states
  // are compared. The Extract tab stays empty throughout.
  ASSERT_EQ(frame_.CombineView().AddInputFile(input, ""), 1);
  select_all(frame_.CombineView());
  EXPECT_TRUE(enabled(kCombineCommand));
  EXPECT_FALSE(enabled(kExtractCommand));
  EXPECT_TRUE(enabled(kRemoveRowsCommand));
  frame_.OnTabActivated(kExtractTab);
  // The row on the Combine tab is still there and selected, but the states follow the tab in
  // front, whose grid has none.
  EXPECT_FALSE(enabled(kCombineCommand));
  EXPECT_FALSE(enabled(kRemoveRowsCommand));

  // The clipboard takes the current cell; Show Startup Dialog and the bars
  // show their state and flip it.
  frame_.OnTabActivated(kCombineTab);
  ASSERT_TRUE(frame_.CombineView().Grid().set_current(1, 2));
  // With no rows selected, Copy falls back on the current cell, whose text goes to the clipboard
  // with a line end after it.
  frame_.CombineView().Grid().clear_selection();
  EXPECT_TRUE(frame_.Commands().run(kCopyCommand));
  EXPECT_EQ(window_.clipboard, "a.dlis\n");
  EXPECT_EQ(frame_.Commands().state(kShowStartupCommand).checked, true);
  EXPECT_TRUE(frame_.Commands().run(kShowStartupCommand));
  EXPECT_EQ(stored(texts::kShowStartupDlgEntry), 1);
  EXPECT_TRUE(frame_.Commands().run(kShowStartupCommand));
  EXPECT_EQ(frame_.Commands().state(kShowStartupCommand).checked, false);
  EXPECT_EQ(frame_.Commands().state(kToolBarCommand).checked, true);
  EXPECT_TRUE(frame_.Commands().run(kToolBarCommand));
  EXPECT_EQ(frame_.Commands().state(kToolBarCommand).checked, false);
  EXPECT_TRUE(frame_.Commands().run(kAboutCommand));
  EXPECT_EQ(window_.aboutShown, 1);
}

// Both tabs, DLIS and LIS: inputs taken with Disk Input, selected, and
// written by the tab's command.
TEST_F(FrameTest, BothTabsCombineAndExtractDlisAndLisInputs) {
  // The jobs write into this folder, which has to exist before the first of them runs.
  std::filesystem::create_directory(folder_.path() / "out");
  const std::string out = folder() + "out/";
  // Two logical files in one set, so extracting it has to give two outputs. The files for
  // combining hold one each.
  const std::string dlisSet = write_dlis("set.dlis", {test::depth_log(1, "A.1"), test::depth_log(2, "B.2")});
  const std::string dlisA = write_dlis("a.dlis", {test::depth_log(1, "A.1")});
  const std::string dlisB = write_dlis("b.dlis", {test::depth_log(1, "B.1", 400000)});
  const std::string lisSet = write_lis(
      "set.lis", test::lis_unit({test::lis_depth_log("MAIN  .001"), test::lis_depth_log("REPEAT.002", 2000)}));
  const std::string lisA = write_lis("a.lis", test::lis_unit({test::lis_depth_log("MAIN  .001")}));
  const std::string lisB = write_lis("b.lis", test::lis_unit({test::lis_depth_log("MAIN  .002", 3000)}));
  struct Case {
    bool dlis;
    bool combine;
    // Combine takes several inputs into one output, Extract one input into several, so the two
    // lists are of different length in each case.
    std::vector<std::string> inputs;
    std::vector<std::string> outputs;
  };
  const Case cases[] = {
      {true, true, {dlisA, dlisB}, {"combined.dlis"}},
      {true, false, {dlisSet}, {"A_1.dlis", "B_2.dlis"}},
      {false, true, {lisA, lisB}, {"combined.lis"}},
      {false, false, {lisSet}, {"MAIN_001.lis", "REPEAT_002.lis"}},
  };
  for (const Case& c : cases) {
    app_.m_bDlisInput = c.dlis ? 1 : 0;
    app_.m_bScan = 0;
    frame_.OnTabActivated(c.combine ? kCombineTab : kExtractTab);
    CBaseView& view = frame_.ActiveView();
    // Each tab is used twice, first for DLIS and then for LIS, so the rows of the earlier round
    // have to go or they would be counted and written again.
    view.ClearAllRows();
    // The chooser's answer must be in place before the command runs, since the command asks for it
    // at once.
    window_.choosers.script_open(c.inputs);
    ASSERT_TRUE(frame_.Commands().run(kDiskInputCommand));
    const int rows = view.Grid().row_count();
    // Combine has a row for each input, Extract a row for each logical file found in the input.
    // Two rows are expected in each of the four cases.
    ASSERT_EQ(rows, static_cast<int>(c.combine ? c.inputs.size() : c.outputs.size()));
    // The ids of the output folder and name are 9 and 10 on the Combine tab, 3 and 4 on the
    // Extract tab. They are looked up because the grid is addressed by position and not by id.
    const int folderColumn = view.FindColumnById(c.combine ? 9 : 3);
    const int nameColumn = view.FindColumnById(c.combine ? 10 : 4);
    for (int row = 1; row <= rows; ++row) ASSERT_TRUE(view.Grid().set_value(row, folderColumn, out));
    // Giving the Combine rows the same name sends them into one set. The Extract rows keep the
    // names proposed for them: "A.1" becomes A_1.dlis and "MAIN  .001" becomes MAIN_001.lis.
    if (c.combine) {
      for (int row = 1; row <= rows; ++row)
        ASSERT_TRUE(view.Grid().set_value(row, nameColumn, c.outputs.front()));
    }
    select_all(view);
    ASSERT_TRUE(frame_.Commands().run(c.combine ? kCombineCommand : kExtractCommand))
        << c.dlis << c.combine;
    for (int row = 1; row <= rows; ++row) {
      // A row may also end as renumbered, which counts as success here: the file was written,
      // under another number.
      const int32_t status = view.GetRowItemPtr(row)->status;
      EXPECT_TRUE(status == kStatusOkRow || status == kRenumberedRow)
          << c.dlis << c.combine << " row " << row << ": " << status << " "
          << testing::PrintToString(window_.boxes.texts());
    }
    for (const std::string& name : c.outputs) EXPECT_TRUE(has_file("out/" + name)) << name;
  }
  // Finding the file on disk does not show that both inputs went in, so the combined set is read
  // back and its logical files are counted.
  EXPECT_EQ(test::read_back(out + "combined.dlis").size(), 2u);
  // The dot is replaced in the name on disk alone. Inside the file the id is still "B.2".
  EXPECT_EQ(test::read_back(out + "B_2.dlis").at(0).id, "B.2");
}

}  // namespace
}  // namespace plexmoor
