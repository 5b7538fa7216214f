// tolis's view commands in a fake window: when each is enabled, the
// Options and what they do to the rows, Verify on a tape output, Tape
// Input's verdicts, View Alias Info, View Conversion LogFile and the
// settings.

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "converters/shell/converter_status.h"
#include "converters/todlis/tests/lis_inputs.h"
#include "converters/tolis/command_ids.h"
#include "converters/tolis/tests/view_fixture.h"
#include "converters/view/tests/fake_viewer.h"
#include "platform/registry/profile.h"
#include "platform/shell/tests/fake_opener.h"
#include "platform/utilbase/search_path.h"
#include "testsupport/dlis_label.h"

namespace tolis {
namespace {

using converters::kConverterOk;
using converters::kInputFolderColumn;
using converters::kOutputFolderColumn;
using converters::kOutputNameColumn;
using test::TolisViewTest;

converters::TapeDriveEntry tape_drive(const char* device) {
  converters::TapeDriveEntry entry{};
  // strncpy does not end a text that fills the room it is given. The entry starts zeroed and one
  // byte less than the field is copied, so the last byte stays 0 and an overlong name is cut, not
  // left open.
  std::strncpy(entry.device, device, sizeof entry.device - 1);
  std::strncpy(entry.description, "test drive", sizeof entry.description - 1);
  return entry;
}

class TolisCommandsTest : public TolisViewTest {
 protected:
  // Rows are numbered from 1, so r1, r2 and r3 stand in rows 1 to 3. Later tests rely on this: a
  // row count of 3 means nothing was added, and the next input lands in row 4.
  TolisCommandsTest() {
    for (const char* name : {"r1.dlis", "r2.dlis", "r3.dlis"}) add(dlis(name));
  }

  // No selection, no current cell, zoom 100 %, no row done.
  void reset() {
    // An alias path set through use_alias() is not undone here. Cases that need a view without one
    // must therefore stand before those that set it, as they do in the table below.
    grid().cancel_edit();
    grid().clear_current();
    grid().clear_selection();
    grid().set_zoom(100);
    for (int row = 1; row <= grid().row_count(); ++row)
      view_.SetRowStatus(row, converters::kNotDoneRow);
  }
  void current(int row, int id, bool editing = false) {
    grid().set_current(row, view_.FindColumn(id));
    // The editor opens on the current cell, so the cell has to be set first.
    if (editing) grid().begin_edit();
  }
  void use_alias() {
    view_.SetCommandLineOptions(alias("my.alias", "# mine\n%CHANNEL\nGAMMA_RAY GR\n"), false, true,
                                false);
  }
  void put_input_folder(int row, const std::string& folder) {
    // The input folder column is read-only in the grid, so the lock is lifted while the value is
    // put in. This turns a disk row into one that seems to read from a tape drive.
    platform::ui::LockLifted unlocked(grid());
    grid().set_value(row, view_.FindColumn(kInputFolderColumn), folder);
  }
};

TEST_F(TolisCommandsTest, EachCommandIsEnabledByItsRule) {
  // `state` brings the view into the case's condition and runs inside the loop, after reset().
  // `rule` is printed when the answer is wrong.
  struct Case {
    const char* rule;
    int command;
    std::function<void()> state;
    bool enabled;
  };
  const auto none = [] {};
  const auto rows = [this] { select(1, 2); };
  const auto one = [this] { select(1, 1); };
  const auto one_done = [this] {
    select(1, 1);
    view_.SetRowStatus(1, kConverterOk);
  };
  // Two rows are selected and one of them is done: Verify must stay disabled, so a done row within
  // a larger selection is not enough.
  const auto two_one_done = [this] {
    select(1, 2);
    view_.SetRowStatus(1, kConverterOk);
  };
  // zoom(296) changes nothing when the table is built: it returns a function holding the
  // percentage, which the loop calls after reset() has put the zoom back to 100.
  const auto zoom = [this](int percent) { return [this, percent] { grid().set_zoom(percent); }; };
  // Order matters at the end of the table, where the alias path stays set once a case has called
  // use_alias(). The zoom cases stand on either side of the limits; 300 % and 40 % themselves are
  // not tried.
  const Case cases[] = {
      {"DLIS Disk Input: always", ids::kDiskInput, none, true},
      {"Tape Input: no conversion runs", ids::kTapeInput, none, true},
      {"Remove Rows: rows selected", ids::kRemoveRows, rows, true},
      {"Remove Rows: none selected", ids::kRemoveRows, none, false},
      {"Do Conversion: rows selected", ids::kDoConversion, rows, true},
      {"Do Conversion: none selected", ids::kDoConversion, none, false},
      {"Options: no conversion runs", ids::kOptions, none, true},
      {"View Conversion LogFile: no output folder yet", ids::kViewLogFile, none, false},
      {"Verify: one row, done", ids::kVerify, one_done, true},
      {"Verify: one row, not done", ids::kVerify, one, false},
      {"Verify: two rows, one done", ids::kVerify, two_one_done, false},
      {"View Alias Info: no alias path", ids::kViewAliasInfo, one, false},
      {"Stop Converting: no conversion runs", ids::kStopConverting, rows, false},
      {"Abort Conversion: no conversion runs", ids::kAbortConversion, rows, false},
      {"Zoom In: below 300 %", ids::kZoomIn, zoom(296), true},
      {"Zoom In: 355 %", ids::kZoomIn, zoom(355), false},
      {"Zoom Out: above 40 %", ids::kZoomOut, zoom(47), true},
      {"Zoom Out: 39 %", ids::kZoomOut, zoom(39), false},
      {"View at 100%: at 100 %", ids::kZoomNormal, none, false},
      {"View at 100%: elsewhere", ids::kZoomNormal, zoom(120), true},
      {"Cut: an editable current cell", converters::kCutCommand,
       [this] { current(1, kOutputNameColumn); }, true},
      {"Cut: a read-only current cell", converters::kCutCommand,
       [this] { current(1, kInputFolderColumn); }, false},
      {"Cut: rows selected", converters::kCutCommand,
       [this] {
         // The same cell without selected rows enables Cut two cases earlier, so here it is the
         // row selection that disables it.
         current(1, kOutputNameColumn);
         select(1, 2);
       },
       false},
      {"Cut: no current cell", converters::kCutCommand, none, false},
      {"Copy: one range, the editor active", converters::kCopyCommand,
       [this] {
         // The last argument opens the editor. The next case has the same selection and cell
         // without it, which leaves the editor as the one difference between enabled and disabled.
         select(1, 1);
         current(1, kOutputNameColumn, true);
       },
       true},
      {"Copy: the editor not active", converters::kCopyCommand,
       [this] {
         select(1, 1);
         current(1, kOutputNameColumn);
       },
       false},
      {"Copy: a Date cell", converters::kCopyCommand,
       [this] {
         select(1, 1);
         current(1, converters::kDateColumn);
       },
       false},
      {"Paste: an editable current cell", converters::kPasteCommand,
       [this] { current(1, kOutputFolderColumn); }, true},
      {"Paste: the Status cell", converters::kPasteCommand,
       [this] { current(1, converters::kStatusColumn); }, false},
      {"View Alias Info: an alias path, one row", ids::kViewAliasInfo,
       [this] {
         use_alias();
         // Row 2 is taken, not row 1, and one selected row suffices; the case after this one
         // selects two with the path still set and must be disabled.
         select(2, 2);
       },
       true},
      {"View Alias Info: an alias path, two rows", ids::kViewAliasInfo, rows, false},
  };
  for (const Case& c : cases) {
    // Each case starts from the same blank state, so a selection or done row from the previous one
    // cannot decide its answer.
    reset();
    c.state();
    EXPECT_EQ(enabled(c.command), c.enabled) << c.rule;
  }

  // While a conversion runs.
  const struct {
    const char* rule;
    int command;
    bool enabled;
  } converting[] = {
      {"DLIS Disk Input", ids::kDiskInput, true},
      {"Tape Input", ids::kTapeInput, false},
      {"Remove Rows", ids::kRemoveRows, false},
      {"Do Conversion", ids::kDoConversion, false},
      {"Options", ids::kOptions, false},
      {"Stop Converting", ids::kStopConverting, true},
      {"Abort Conversion", ids::kAbortConversion, true},
  };
  // The alias path from the table's last cases is still set, so the conversion below starts
  // without asking about the default alias file.
  reset();
  select(1, 1);
  std::vector<bool> seen;
  // The host calls this while the conversion is under way, the one moment when the converting
  // states can be seen. Answers are collected here and compared after the run.
  host_.while_waiting = [&] {
    for (const auto& c : converting) seen.push_back(enabled(c.command));
  };
  ASSERT_TRUE(commands_.run(ids::kDoConversion));
  // This also proves that the hook ran exactly once: no call would leave the list empty, and a
  // second one would make 14 answers out of 7. It must hold before the loop indexes both lists
  // together.
  ASSERT_EQ(seen.size(), std::size(converting));
  for (std::size_t k = 0; k < seen.size(); ++k)
    EXPECT_EQ(seen[k], converting[k].enabled) << converting[k].rule;
  // The same command was disabled in the table above, before a conversion had given the view an
  // output folder.
  EXPECT_TRUE(enabled(ids::kViewLogFile)) << "after a run, its output folder";
}

TEST_F(TolisCommandsTest, TapeOutputWithoutADriveKeepsDiskOutputAndTheRows) {
  // The first pair of arguments makes \\.\Tape0 the input, and the lister below offers that same
  // drive alone. Choosing tape output then leaves nothing to write to, so the dialog's OK must not
  // switch the view.
  view_.SetCommandLineTapes(true, "\\\\.\\Tape0", false, "");
  view_.SetTapeDriveLister(
      [](platform::ui::MessageBoxes&) { return std::vector{tape_drive("\\\\.\\Tape0")}; });
  // This function plays the user: the view hands it the dialog, it makes the choices and ends with
  // OnOK(), whose answer tells the view whether to take them over.
  host_.options = [](converters::COptionsDlg& dialog) {
    dialog.OnTapeDevice();  // the only drive is the input: none is chosen
    return dialog.OnOK();
  };
  ASSERT_TRUE(commands_.run(ids::kOptions));
  EXPECT_TRUE(view_.disk_output());
  EXPECT_EQ(view_.output_tape(), "");
  EXPECT_EQ(cell(1, kOutputFolderColumn), folder_.path().string() + "/");
  EXPECT_EQ(cell(1, kOutputNameColumn), "r1.lis");
}

TEST_F(TolisCommandsTest, TapeOutputRewritesTheRowsNotDoneAndWarnsForEachRowReadingThatDrive) {
  add(dlis("r4.dlis"));
  // Four rows cover the outcomes: row 1 is not done and gets the tape, row 2 is done and stays as
  // it is, and rows 3 and 4 read from the drive that becomes the output, so each brings a warning.
  view_.SetRowStatus(2, kConverterOk);
  put_input_folder(3, "\\\\.\\Tape1");
  put_input_folder(4, "\\\\.\\Tape1");
  view_.SetTapeDriveLister(
      [](platform::ui::MessageBoxes&) { return std::vector{tape_drive("\\\\.\\Tape1")}; });
  host_.options = [](converters::COptionsDlg& dialog) {
    dialog.OnTapeDevice();
    return dialog.OnOK();
  };
  ASSERT_TRUE(commands_.run(ids::kOptions));
  EXPECT_FALSE(view_.disk_output());
  // Tape output turns combined output on as well, though the dialog function did not ask for it.
  EXPECT_TRUE(view_.combined());
  EXPECT_EQ(cell(1, kOutputFolderColumn), "\\\\.\\Tape1");
  // A tape has no file names, so the output name is emptied and the drive stands in the folder
  // column.
  EXPECT_EQ(cell(1, kOutputNameColumn), "");
  EXPECT_EQ(cell(2, kOutputNameColumn), "r2.lis");  // done
  // Row 3 is not done, yet it keeps its disk name, because writing to its own input drive was
  // refused. Rows 3 and 4 give the two equal messages checked next.
  EXPECT_EQ(cell(3, kOutputNameColumn), "r3.lis");
  EXPECT_EQ(host_.boxes.texts(),
            (std::vector<std::string>(2, "Input and Output Tape drive cannot be the same")));

  // Back to disk: every row not done is named after its input again.
  host_.options = [](converters::COptionsDlg& dialog) {
    dialog.OnDiskDevice();
    // The format is changed along with the device, so the names rebuilt below show both: back on
    // disk, and with the extension of the TIF format.
    dialog.formatChoice = converters::COptionsDlg::kTifFormat;
    return dialog.OnOK();
  };
  ASSERT_TRUE(commands_.run(ids::kOptions));
  EXPECT_EQ(cell(1, kOutputFolderColumn), folder_.path().string() + "/");
  // For a disk input the extension is replaced: r1.dlis gives r1.tap. Row 3 counts as a tape
  // input, so its whole name is kept, the dot becomes an underscore and the extension is added:
  // r3.dlis gives r3_dlis.tap.
  EXPECT_EQ(cell(1, kOutputNameColumn), "r1.tap");
  EXPECT_EQ(cell(3, kOutputFolderColumn),
            folder_.path().string() + "/");  // the home folder for a tape input
  // A tape input's name is the tape's, made a safe file name.
  EXPECT_EQ(cell(3, kOutputNameColumn), "r3_dlis.tap");
  // Pane 2 of the status bar shows the output format.
  EXPECT_EQ(host_.panes[2], "TIF");
}

TEST_F(TolisCommandsTest, VerifyOnATapeOutputAsksFirst) {
  converters_test::FakeViewer viewer(folder_.path().string());
  // A drive in the folder column and an empty name are what mark a row's output as tape; Verify
  // looks at the row, not at the current Options.
  view_.SetCell(1, kOutputFolderColumn, "\\\\.\\Tape1");
  view_.SetCell(1, kOutputNameColumn, "");
  view_.SetRowStatus(1, kConverterOk);
  view_.SetRowStatus(2, kConverterOk);
  select(1, 1);
  // Answering no must end Verify before the viewer starts. The first arguments read from the
  // viewer further down are those of r2.lis, which they could not be if this run had started it.
  host_.boxes.script(platform::ui::BoxAnswer::no);
  ASSERT_TRUE(commands_.run(ids::kVerify));
  EXPECT_EQ(host_.boxes.texts(),
            std::vector<std::string>{"Ensure Tape is in the drive and Ready. Continue?"});
  select(2, 2);
  ASSERT_TRUE(commands_.run(ids::kVerify));
  // Only the disk row's viewer started.
  EXPECT_EQ(viewer.next_arguments(), std::vector<std::string>{path("r2.lis")});
  select(1, 1);
  // No answer is scripted this time and Verify goes on. The viewer gets the drive itself as its
  // argument, not a file path.
  ASSERT_TRUE(commands_.run(ids::kVerify));
  EXPECT_EQ(viewer.next_arguments(), std::vector<std::string>{"\\\\.\\Tape1"});
}

TEST_F(TolisCommandsTest, VerifySaysSoWhenTheViewerCannotStart) {
  // The override names a program in a folder that does not exist, so the start fails even on a
  // machine where dlispeek is installed.
  platform::test_support::ScopedEnvironment no_viewer(converters::kViewerOverrideVariable,
                                                      path("no-such-folder/dlispeek"));
  view_.SetRowStatus(2, kConverterOk);
  select(2, 2);
  ASSERT_TRUE(commands_.run(ids::kVerify));
  EXPECT_EQ(host_.boxes.texts(),
            std::vector<std::string>{"The listing viewer dlispeek could not be started (it is looked for "
                                     "beside this program, then on the PATH)."});
}

TEST_F(TolisCommandsTest, ViewAliasInfoReadsTheAliasFileAfreshEachTime) {
  // The names are chosen for the alias check: two are longer than 4 characters and need an alias,
  // while GR is short enough to serve as it is.
  const std::string channels =
      folder_
          .write("channels.dlis",
                 test::dlis_with_channels({{"GAMMA_RAY", 1}, {"BULK_DENSITY", 1}, {"GR", 1}}))
          .string();
  add(channels);
  const std::string file = alias("mine.alias", "# made for run 7\n%CHANNEL\nGAMMA_RAY GR\n");
  view_.SetCommandLineOptions(file, false, true, false);
  // The fixture's three rows come first, so the file with these channels is row 4.
  select(4, 4);
  ASSERT_TRUE(commands_.run(ids::kViewAliasInfo));
  ASSERT_EQ(host_.alias_infos.size(), 1u);
  EXPECT_EQ(host_.alias_infos[0].creationText, "# made for run 7");
  // GAMMA_RAY has an alias and GR needs none, which leaves BULK_DENSITY. The text checked before
  // it is the alias file's first line.
  EXPECT_EQ(host_.alias_infos[0].channels, std::vector<std::string>{"BULK_DENSITY"});
  // Three steps for a file of three channels, and the progress display is taken down again before
  // the command returns.
  EXPECT_EQ(host_.progress_steps, 3);
  EXPECT_FALSE(host_.progress_shown);

  // The same path now holds other contents. A view that kept the first reading would still list
  // BULK_DENSITY; after a fresh one GAMMA_RAY is the channel without an alias.
  alias("mine.alias", "# made for run 8\n%CHANNEL\nBULK_DENSITY RHOB\n");
  ASSERT_TRUE(commands_.run(ids::kViewAliasInfo));
  EXPECT_EQ(host_.alias_infos[1].creationText, "# made for run 8");
  EXPECT_EQ(host_.alias_infos[1].channels, std::vector<std::string>{"GAMMA_RAY"});

  // With both long names covered the list would be empty, so it carries a message in its place,
  // split over two entries.
  alias("mine.alias", "# all\n%CHANNEL\nBULK_DENSITY RHOB\nGAMMA_RAY GR\n");
  ASSERT_TRUE(commands_.run(ids::kViewAliasInfo));
  EXPECT_EQ(host_.alias_infos[2].channels,
            (std::vector<std::string>{"All Channels have a valid", "DLIS to LIS name alias."}));

  // The view still holds the path, but the file is gone: a message box appears and no further
  // dialog, so the count stays at 3.
  std::filesystem::remove(file);
  ASSERT_TRUE(commands_.run(ids::kViewAliasInfo));
  EXPECT_EQ(host_.alias_infos.size(), 3u);
  EXPECT_EQ(host_.boxes.texts(), std::vector<std::string>{"Unable to open " + file});
}

TEST_F(TolisCommandsTest, TheLogOpensWithTheDesktopWhenItIsThere) {
  platform::test_support::FakeOpener opener(folder_.path().string());
  // The handler is called directly, because the command itself is disabled until there is an
  // output folder.
  view_.OnViewLogFile();
  const std::string log = path("DtoL.log");
  EXPECT_EQ(host_.boxes.texts(), std::vector<std::string>{"Unable to locate " + log});
  // alias() just writes a text file into the test's folder, so it serves to create the log as
  // well.
  alias("DtoL.log", "converted\n");
  view_.OnViewLogFile();
  EXPECT_EQ(opener.arguments(), std::vector<std::string>{log});
  opener.exit_with("3");  // no program for it
  view_.OnViewLogFile();
  // Messages from the earlier calls stay in the list, so the newest one is read with back().
  EXPECT_EQ(host_.boxes.texts().back(), "No program is associated with this file: " + log);
  opener.exit_with("1");  // the opener refused its own command line
  view_.OnViewLogFile();
  EXPECT_EQ(host_.boxes.texts().back(), "Unable to open " + log);
}

// A tape image in the test's folder, as drive \\.\Tape0.
class TolisTapeInputTest : public TolisCommandsTest {
 protected:
  // The drive \\.\Tape0 is led to an image file through the environment. Nothing creates that
  // image here: until a test calls load(), the drive cannot be opened.
  TolisTapeInputTest() : drive_("VELTRANE_TAPE0", "sim:" + path("drive0.tap")) {
    view_.SetTapeDriveLister(
        [](platform::ui::MessageBoxes&) { return std::vector{tape_drive("\\\\.\\Tape0")}; });
    // Choosing a drive is confirmed with what the dialog offers; a test that wants the choice
    // cancelled clears this function.
    host_.select_tape = [](converters::CSelectTapeDlg& dialog) { return dialog.OnOK(); };
  }
  // An item without a value is a tape mark; the others are data blocks, written in the order
  // given.
  void load(const std::vector<std::optional<testsupport::Bytes>>& items) {
    // The previous image is removed first, so no block of an earlier case remains behind a shorter
    // new one.
    std::filesystem::remove(path("drive0.tap"));
    converters_test::write_tape(path("drive0.tap"), items);
  }

  platform::test_support::ScopedEnvironment drive_;
};

// `block` is a copy, so the calls can be nested to place several texts. The caller must make it
// long enough: the copy is not checked, and a text of 11 bytes at offset 124 needs at least 135.
testsupport::Bytes text_at(testsupport::Bytes block, std::size_t offset, const std::string& text) {
  std::memcpy(block.data() + offset, text.data(), text.size());
  return block;
}

TEST_F(TolisTapeInputTest, EachTapeFormatHasItsVerdict) {
  // The size and time fields of a tar header are octal text, at offsets 124 and 136. 00000001000
  // is 512 bytes; the name and the other fields stay zero.
  const testsupport::Bytes tar =
      text_at(text_at(testsupport::Bytes(1024, 0), 124, "00000001000"), 136, "14000000000");
  const testsupport::Bytes vms =
      text_at(text_at(testsupport::Bytes(80, ' '), 0, "SAVESET.BCK"), 40, "VMSBACKUP");
  const testsupport::Bytes nt = text_at(testsupport::Bytes(512, 0), 0, "TAPE");
  // The empty tape is two marks without a data block. The unknown and LIS tapes hold no readable
  // text, so their verdicts rest on the blocks' length and bytes alone: 100 bytes of 1 against 132
  // of 0.
  const struct {
    const char* format;
    std::vector<std::optional<testsupport::Bytes>> items;
    const char* message;
  } cases[] = {
      {"tar", {tar, testsupport::Bytes(1024, 0)}, "Tape is Tar Format. Cannot Process."},
      {"VMS backup", {vms, vms}, "Tape is VMS Format. Cannot Process."},
      {"empty", {std::nullopt, std::nullopt}, "Tape is Empty."},
      {"unknown",
       {testsupport::Bytes(100, 1), testsupport::Bytes(100, 1)},
       "Unknown Tape Format, Cannot Process"},
      {"NT backup",
       {nt, testsupport::Bytes(512, 0)},
       "NT Backup Tape. Use NT to restore contents."},
      {"LIS",
       {testsupport::Bytes(132, 0), testsupport::Bytes(132, 0)},
       "LIS file type found. Cannot Process."},
  };
  for (const auto& c : cases) {
    // All cases run in one view, so the message list grows from case to case and the newest entry
    // is the one compared.
    load(c.items);
    ASSERT_TRUE(commands_.run(ids::kTapeInput));
    EXPECT_EQ(host_.boxes.texts().back(), c.message) << c.format;
    // A refused tape must not add a row to the fixture's three.
    EXPECT_EQ(grid().row_count(), 3) << c.format;
    // The view stays on tape input with the drive chosen even though the tape was refused; just
    // the row is missing.
    EXPECT_FALSE(view_.disk_input()) << c.format;
    EXPECT_EQ(view_.input_tape(), "\\\\.\\Tape0");
    EXPECT_EQ(host_.panes[0], "Ready");
  }
}

TEST_F(TolisTapeInputTest, ADlisTapeBecomesARowNamedAfterItsFirstFile) {
  testsupport::dlis::DlisFile unit({.max_visible_record_length = 1024});
  unit.label().eflr(testsupport::dlis::kFileHeaderType,
                    testsupport::dlis::file_header_body(1, "TAPE.1"));
  // The image begins with a tape mark ahead of the storage unit label, which the input must get
  // past before it can read the file name.
  std::vector<std::optional<testsupport::Bytes>> items = {std::nullopt};
  for (const testsupport::Block& block : unit.blocks()) {
    // The sample's blocks flag their marks, while load() expects an item without a value, so they
    // are translated one by one.
    if (block.mark) {
      items.push_back(std::nullopt);
    } else {
      items.push_back(block.data);
    }
  }
  load(items);
  ASSERT_TRUE(commands_.run(ids::kTapeInput));
  EXPECT_EQ(host_.boxes.texts(), std::vector<std::string>{});
  ASSERT_EQ(grid().row_count(), 4);
  EXPECT_EQ(cell(4, kInputFolderColumn), "\\\\.\\Tape0");
  EXPECT_EQ(cell(4, converters::kInputNameColumn), "TAPE.1");
  EXPECT_EQ(cell(4, kOutputFolderColumn), folder_.path().string() + "/");
  // The name comes from the file header on the tape, since a drive has no file name. TAPE.1 is
  // made safe as TAPE_1 before the extension is added.
  EXPECT_EQ(cell(4, kOutputNameColumn), "TAPE_1.lis");
}

TEST_F(TolisTapeInputTest, ADriveThatIsNotThereOrACancelledChoiceAddsNothing) {
  ASSERT_TRUE(commands_.run(ids::kTapeInput));  // no image: the drive does not open
  EXPECT_EQ(host_.boxes.texts(), std::vector<std::string>{"Could not open tape device.\n"});
  EXPECT_EQ(host_.panes[0], "Error allocating Tape Drive.");
  // Without a function the fake host treats the drive dialog as cancelled.
  host_.select_tape = nullptr;
  ASSERT_TRUE(commands_.run(ids::kTapeInput));
  // Neither the drive that failed to open nor the cancelled choice may switch the view from disk
  // input. This differs from a readable tape of the wrong format, which does leave it on tape.
  EXPECT_TRUE(view_.disk_input());
  EXPECT_EQ(view_.input_tape(), "");
  EXPECT_EQ(grid().row_count(), 3);
}

TEST_F(TolisCommandsTest, DiskInputAddsEveryChosenFileAndRemembersTheirFolder) {
  // One choice of two files is scripted, so the second run further down finds no answer and counts
  // as cancelled.
  host_.choosers.script_open({dlis("d1.dlis"), dlis("d2.dlis")});
  ASSERT_TRUE(commands_.run(ids::kDiskInput));
  const platform::ui::FileRequest& request = host_.choosers.requests().back();
  EXPECT_EQ(request.title, "Select one or more DLIS files");
  EXPECT_EQ(request.default_extension, "dlis");
  EXPECT_EQ(request.folder, folder_.path().string());  // the home folder at first
  EXPECT_TRUE(request.multiple);
  EXPECT_EQ(grid().row_count(), 5);
  // The files follow the fixture's three rows in the order chosen: d1 in row 4, d2 in row 5.
  EXPECT_EQ(cell(5, converters::kInputNameColumn), "d2.dlis");
  EXPECT_EQ(view_.last_input_folder(), folder_.path().string());
  ASSERT_TRUE(commands_.run(ids::kDiskInput));  // cancelled: nothing added
  EXPECT_EQ(grid().row_count(), 5);
}

TEST_F(TolisCommandsTest, WithoutAnAliasFileTheDefaultOneIsAskedFor) {
  select(1, 1);
  // Cancel ends the conversion at the first question. The hint about the Options follows, and the
  // row stays as it was.
  host_.boxes.script(platform::ui::BoxAnswer::cancel);
  ASSERT_TRUE(commands_.run(ids::kDoConversion));
  // The default alias file is looked for beside the running program, so this test needs a program
  // folder that holds no default.alias.
  const std::string fallback = platform::program_folder() + "/default.alias";
  EXPECT_EQ(
      host_.boxes.texts(),
      (std::vector<std::string>{
          fallback +
              " does not exist. DLIS channel names over 4 characters will be xnamed, Continue?",
          "Set the Alias File location in the Conversion Options."}));
  EXPECT_EQ(view_.alias_path(), "");
  EXPECT_EQ(status(1), "Not Done");
  EXPECT_FALSE(view_.IsConverting());
}

TEST_F(TolisCommandsTest, StoredFoldersCountOnlyWhenTheyCanBeUsed) {
  const platform::registry::Profile profile(texts::kTitle);
  profile.write_string("Settings", "LogFilePath", "/nonexistent-folder/");
  profile.write_string("Settings", "LogFileName", "mine.log");
  profile.write_string("Settings", "LastDlisDir", "/nonexistent-folder");
  // Settings are read in OnInitialUpdate(), so a new view is made for each set of stored values.
  CTolisView first(host_, profile, console_, wellio_);
  first.OnInitialUpdate(8);
  // An unusable folder is replaced by the home folder, but the stored file name still counts. The
  // last input folder has no such replacement and stays empty.
  EXPECT_EQ(first.log_path(), folder_.path().string() + "/mine.log");
  EXPECT_EQ(first.last_input_folder(), "");
  profile.write_string("Settings", "LogFilePath", path("logs/"));
  // The folder has to exist before the next view starts, because that is when the stored path is
  // tried.
  std::filesystem::create_directory(path("logs"));
  profile.write_string("Settings", "LastDlisDir", folder_.path().string());
  CTolisView next(host_, profile, console_, wellio_);
  next.OnInitialUpdate(8);
  EXPECT_EQ(next.log_path(), path("logs/mine.log"));
  EXPECT_EQ(next.last_input_folder(), folder_.path().string());
  EXPECT_TRUE(std::filesystem::is_empty(path("logs")));  // tried, nothing left
}

TEST_F(TolisCommandsTest, TheAliasFileIsSavedOnlyWhenItExistsAndOptionsNeverAre) {
  const platform::registry::Profile profile(texts::kTitle);
  profile.write_string("Settings", "AliasFilePath", "/kept/");
  profile.write_string("Settings", "AliasFileName", "kept.alias");
  host_.options = [this](converters::COptionsDlg& dialog) {
    // The alias file named here does not exist yet, which is what the first SaveSettings() has to
    // notice.
    dialog.aliasFolder = path("");
    dialog.aliasFileName = "missing.alias";
    dialog.formatChoice = converters::COptionsDlg::kTifFormat;
    dialog.blockSizeChoice = converters::COptionsDlg::kSmallBlocks;
    dialog.outputModeChoice = converters::COptionsDlg::kCombinedFile;
    return dialog.OnOK();
  };
  ASSERT_TRUE(commands_.run(ids::kOptions));
  view_.SaveSettings();
  // The older stored path survives: a missing alias file must not overwrite it. The log settings
  // checked next are written by the same call, so the save as a whole did run.
  EXPECT_EQ(profile.get_string("Settings", "AliasFilePath", ""), "/kept/");
  EXPECT_EQ(profile.get_string("Settings", "LogFilePath", ""), folder_.path().string() + "/");
  EXPECT_EQ(profile.get_string("Settings", "LogFileName", ""), "DtoL.log");

  // Nothing but the file's existence changes between the two saves; the view already holds this
  // path.
  alias("missing.alias", "# now there\n");
  view_.SaveSettings();
  EXPECT_EQ(profile.get_string("Settings", "AliasFilePath", ""), path(""));
  EXPECT_EQ(profile.get_string("Settings", "AliasFileName", ""), "missing.alias");
  // The stored file is searched as raw text, so an option saved under whatever key would be found,
  // which reading known keys could not show.
  const testsupport::Bytes ini =
      testsupport::read_file(folder_.path() / "config/user/DLIS to LIS Converter.ini");
  const std::string saved(ini.begin(), ini.end());
  for (const char* never : {"8192", "1024", "TIF", "Comb", "Tape"})
    EXPECT_EQ(saved.find(never), std::string::npos) << never;

  // The next start reads them back.
  CTolisView next(host_, platform::registry::Profile(texts::kTitle), console_, wellio_);
  next.OnInitialUpdate(8);
  EXPECT_EQ(next.alias_path(), path("missing.alias"));
  // Small blocks, TIF and combined output were chosen in the Options above, yet the new view
  // starts with the opposite of all three, while the alias path came back.
  EXPECT_TRUE(next.large_blocks());
  EXPECT_FALSE(next.tif_output());
  EXPECT_FALSE(next.combined());
}

}  // namespace
}  // namespace tolis
