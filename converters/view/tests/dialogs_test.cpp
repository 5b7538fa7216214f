// The Options and Select Input Tape Device dialogs without widgets: what
// each control does to the choices, with scripted drives and boxes.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "converters/view/options_dialog.h"
#include "converters/view/select_tape_dialog.h"

namespace converters {
namespace {

using platform::ui::ScriptedFileChoosers;
using platform::ui::ScriptedMessageBoxes;
using platform::ui::SilentHelp;

// At most size minus one bytes are copied into a value-initialised entry, so the last byte stays
// zero and a longer text is cut rather than left unterminated.
TapeDriveEntry drive(const char* device, const char* description) {
  TapeDriveEntry entry{};
  std::strncpy(entry.device, device, sizeof entry.device - 1);
  std::strncpy(entry.description, description, sizeof entry.description - 1);
  return entry;
}

class DialogTest : public ::testing::Test {
 protected:
  DialogServices services() {
    // The drive list is read when a dialog asks for it, not when the services are made, so a test
    // may change drives_ first and the dialog sees the change.
    return DialogServices{boxes_, choosers_, help_,
                          [this](platform::ui::MessageBoxes&) { return drives_; }};
  }

  ScriptedMessageBoxes boxes_;
  ScriptedFileChoosers choosers_;
  SilentHelp help_;
  std::vector<TapeDriveEntry> drives_ = {drive("\\\\.\\Tape0", "HP DAT"),
                                         drive("\\\\.\\Tape1", "Exabyte")};
};

// The third value is what OnHelp hands to the help service, and the title in the last member is
// what the file chooser is asked with; the alias file test reads both back.
const OptionsDialogTraits kTolis{
    OptionsKind::tolis,
    "DtoL.log",
    0x18025,
    {.title = "alias", .filter = "", .default_extension = "alias", .folder = {}, .file_name = {}}};
const OptionsDialogTraits kTodlis{OptionsKind::todlis, "LtoD.log", 0x18005, {}};

// An empty name becomes the default from the traits, a name without an extension gains ".log", and
// one that already has an extension, such as "run.txt", is kept as typed.
TEST_F(DialogTest, OkGivesTheLogADefaultNameAndAnExtension) {
  const struct {
    const OptionsDialogTraits* traits;
    const char* typed;
    const char* kept;
  } cases[] = {
      {&kTolis, "", "DtoL.log"},    {&kTodlis, "", "LtoD.log"},      {&kTolis, "run", "run.log"},
      {&kTodlis, "run", "run.log"}, {&kTolis, "run.txt", "run.txt"},
  };
  for (const auto& c : cases) {
    COptionsDlg dialog(*c.traits, services());
    dialog.logName = c.typed;
    EXPECT_TRUE(dialog.OnOK());
    EXPECT_EQ(dialog.logName, c.kept) << c.typed;
  }
}

// Walks one dialog from disk to tape and back. inputTape stays empty, so neither drive conflicts
// with it and no box may appear by the end.
TEST_F(DialogTest, TapeOutputTakesTheFirstDriveAndACombinedFileUnlessItIsTheInput) {
  COptionsDlg dialog(kTolis, services());
  dialog.deviceChoice = COptionsDlg::kDiskDevice;
  dialog.outputModeChoice = COptionsDlg::kSeparateFiles;
  dialog.OnInitDialog();
  EXPECT_FALSE(dialog.controls().driveListShown);
  dialog.OnTapeDevice();
  EXPECT_EQ(dialog.outputTape, "\\\\.\\Tape0");
  EXPECT_EQ(dialog.controls().tapeLabel, "\\\\.\\Tape0");
  EXPECT_EQ(dialog.outputModeChoice, COptionsDlg::kCombinedFile);
  EXPECT_EQ(dialog.controls().driveLines,
            (std::vector<std::string>{"\\\\.\\Tape0 -- HP DAT", "\\\\.\\Tape1 -- Exabyte"}));
  dialog.OnDriveSelected(1);
  EXPECT_EQ(dialog.outputTape, "\\\\.\\Tape1");
  EXPECT_FALSE(dialog.controls().driveListShown);
  dialog.OnDiskDevice();
  EXPECT_EQ(dialog.outputTape, "");
  EXPECT_EQ(dialog.outputModeChoice, COptionsDlg::kSeparateFiles);
  EXPECT_FALSE(dialog.controls().tapeLabelShown);
  EXPECT_TRUE(boxes_.texts().empty());
}

// Counterpart of the switch to tape above: a dialog that opens on tape also takes the first drive,
// but must keep the separate files it was given, where pressing the tape button would change them
// to a combined file.
TEST_F(DialogTest, OpenedOnTapeOutputTheDrivesAreListedWithoutTouchingTheMode) {
  COptionsDlg dialog(kTodlis, services());
  dialog.deviceChoice = COptionsDlg::kTapeDevice;
  dialog.outputModeChoice = COptionsDlg::kSeparateFiles;
  dialog.OnInitDialog();
  EXPECT_TRUE(dialog.controls().driveListShown);
  EXPECT_EQ(dialog.outputTape, "\\\\.\\Tape0");
  EXPECT_EQ(dialog.outputModeChoice, COptionsDlg::kSeparateFiles);
}

// The only drive is listed but not taken by default, because it is the input. Picking it by hand
// raises the conflict box, and the dialog ends on disk with no output drive.
TEST_F(DialogTest, TheOnlyDriveBeingTheInputIsRefusedForDiskOutput) {
  drives_ = {drive("\\\\.\\Tape0", "HP DAT")};
  COptionsDlg dialog(kTolis, services());
  dialog.inputTape = "\\\\.\\Tape0";
  dialog.deviceChoice = COptionsDlg::kDiskDevice;
  dialog.OnTapeDevice();
  EXPECT_TRUE(dialog.controls().driveListShown);
  EXPECT_EQ(dialog.outputTape, "");  // nothing chosen
  dialog.OnDriveSelected(0);
  EXPECT_EQ(boxes_.texts(),
            std::vector<std::string>{"Tape selected conflicts with Input Tape Device"});
  EXPECT_EQ(dialog.deviceChoice, COptionsDlg::kDiskDevice);
  EXPECT_EQ(dialog.outputTape, "");
}

// With nothing to list, pressing the tape button costs one box and leaves the disk choice and the
// hidden list as they were.
TEST_F(DialogTest, WithoutDrivesTapeOutputFallsBackToDisk) {
  drives_.clear();
  COptionsDlg dialog(kTodlis, services());
  dialog.deviceChoice = COptionsDlg::kDiskDevice;
  dialog.OnTapeDevice();
  EXPECT_EQ(boxes_.texts(), std::vector<std::string>{"No Tape Drives available"});
  EXPECT_EQ(dialog.deviceChoice, COptionsDlg::kDiskDevice);
  EXPECT_FALSE(dialog.controls().driveListShown);
}

// Both programs add the missing separator to the folder. Choosing a folder also puts the tolis log
// name back to its default, while todlis keeps "mine.log".
TEST_F(DialogTest, TheLogFolderEndsWithASeparatorAndTolisStartsTheNameAfresh) {
  for (const OptionsDialogTraits* traits : {&kTolis, &kTodlis}) {
    COptionsDlg dialog(*traits, services());
    dialog.logName = "mine.log";
    // One answer is scripted for each round, so the second OnSelectFolder finds none left and must
    // leave the folder alone.
    choosers_.script_folder("/data/logs");
    dialog.OnSelectFolder();
    EXPECT_EQ(dialog.logFolder, "/data/logs/");
    EXPECT_EQ(dialog.logName, traits == &kTolis ? "DtoL.log" : "mine.log");
    dialog.OnSelectFolder();  // cancelled
    EXPECT_EQ(dialog.logFolder, "/data/logs/");
  }
  EXPECT_EQ(choosers_.folder_titles().front(), "Select a directory for the Log file");
}

// The path is split after its last separator, which stays with the folder, so joining the two
// parts gives the chosen path again.
TEST_F(DialogTest, TheAliasFileSplitsIntoItsFolderAndName) {
  COptionsDlg dialog(kTolis, services());
  choosers_.script_open({"/lib/aliases/custom.alias"});
  dialog.OnSelectAliasFile();
  EXPECT_EQ(dialog.aliasFolder, "/lib/aliases/");
  EXPECT_EQ(dialog.aliasFileName, "custom.alias");
  EXPECT_EQ(choosers_.requests().back().title, "alias");
  dialog.OnHelp();
  EXPECT_EQ(help_.contexts(), std::vector<unsigned long>{0x18025});
}

// The first dialog keeps the conflicting default and is refused on OK; the second moves to the
// free drive and is accepted. Opening on the output's drive warns but still succeeds, since the
// user can pick another.
TEST_F(DialogTest, TheInputDriveMayNotBeTheOutputsAndOkCancelsThen) {
  CSelectTapeDlg dialog(services());
  dialog.outputTape = "\\\\.\\Tape0";
  ASSERT_TRUE(dialog.OnInitDialog());
  EXPECT_EQ(boxes_.texts(), std::vector<std::string>{"Default Tape Device already allocated"});
  EXPECT_EQ(dialog.selection(), 0);
  EXPECT_FALSE(dialog.OnOK());
  EXPECT_EQ(dialog.selectedDevice, "");
  EXPECT_EQ(boxes_.texts().back(), "Selected Tape Device already allocated");

  CSelectTapeDlg other(services());
  other.outputTape = "\\\\.\\Tape0";
  ASSERT_TRUE(other.OnInitDialog());
  other.OnSelectionChanged(1);
  EXPECT_EQ(other.selectedDevice, "\\\\.\\Tape1");
  EXPECT_TRUE(other.OnOK());
  other.OnSelectionChanged(0);  // chosen all the same, with a warning
  EXPECT_EQ(other.selectedDevice, "\\\\.\\Tape0");
  // Opening the second dialog put the "Default" text in between, so finding the "Selected" text
  // last again shows that this selection raised a box of its own.
  EXPECT_EQ(boxes_.texts().back(), "Selected Tape Device already allocated");
}

// A false answer from OnInitDialog is how the window learns not to show the dialog at all.
TEST_F(DialogTest, WithoutDrivesTheInputDialogEndsAsCancelled) {
  drives_.clear();
  CSelectTapeDlg dialog(services());
  EXPECT_FALSE(dialog.OnInitDialog());
  EXPECT_EQ(boxes_.texts(), std::vector<std::string>{"No Tape Drives available"});
}

}  // namespace
}  // namespace converters
