// The logic of the Options dialog: which controls it enables and shows,
// the output tape it chooses, and what it says of drives that conflict or
// are missing.

#include <gtest/gtest.h>

#include <cstring>

#include "platform/ui/file_choosers.h"
#include "platform/ui/message_boxes.h"
#include "plexmoor/options_dialog.h"
#include "plexmoor/tests/plexmoor_fixtures.h"

namespace plexmoor {
namespace {

using test::PlexmoorTest;

// These tests drive COptionsDlg without a window: they put choices in its values, call its
// handlers directly and read back the public fields that say what is enabled, shown or chosen. The
// drives come from drives_, and boxes_ and choosers_ stand in for the user, recording what the
// dialog says and asks. A test fills drives_ before it opens the dialog.
class DialogTest : public PlexmoorTest {
 protected:
  DialogTest() {
    // The lister returns a copy of drives_ as it stands at each call, so drives added after this
    // constructor has run are still seen.
    app_.SetTapeDriveLister([this](platform::ui::MessageBoxes&) { return drives_; });
  }

  void add_drive(const char* device, const char* description) {
    // The entry starts zeroed and each copy stops one byte short of its field, so a text that is
    // too long is cut but still ends in a null.
    converters::TapeDriveEntry entry{};
    std::strncpy(entry.device, device, sizeof entry.device - 1);
    std::strncpy(entry.description, description, sizeof entry.description - 1);
    drives_.push_back(entry);
  }

  std::vector<converters::TapeDriveEntry> drives_;
  platform::ui::ScriptedMessageBoxes boxes_;
  platform::ui::ScriptedFileChoosers choosers_;
};

TEST_F(DialogTest, OptionsEnableTheirControlsByFormatAndFilter) {
  struct Case {
    int format;
    int filterKind;
    bool filterAndScan;
    bool selectFile;
  };
  // The file button needs both format 1 and the file-list filter. The third case keeps that filter
  // but has format 0, which turns off the button and both groups of radios.
  for (const Case& c : {Case{1, kProducerFilter, true, false}, Case{1, kFileListFilter, true, true},
                        Case{0, kFileListFilter, false, false}}) {
    OptionsValues values;
    values.format = c.format;
    values.filterKind = c.filterKind;
    COptionsDlg options(app_, boxes_, choosers_, values);
    options.OnInitDialog();
    EXPECT_EQ(options.filterRadiosEnabled, c.filterAndScan) << c.format << c.filterKind;
    EXPECT_EQ(options.scanRadiosEnabled, c.filterAndScan) << c.format << c.filterKind;
    EXPECT_EQ(options.selectFileEnabled, c.selectFile) << c.format << c.filterKind;
    EXPECT_TRUE(options.deviceRadiosEnabled);
    // A disk output shows no tape, but says that no drive is present.
    EXPECT_FALSE(options.tapeListShown || options.tapeLabelShown || options.tapePromptShown);
    EXPECT_TRUE(options.tapeNoteShown);
    EXPECT_EQ(options.tapeNote, "No Tape Drives available");
  }
  COptionsDlg options(app_, boxes_, choosers_, {});
  options.OnInitDialog();
  // The handlers take the new choice from values, so a test must set the field before it calls the
  // handler.
  options.values.filterKind = kFileListFilter;
  options.OnFilterKindChosen();
  EXPECT_TRUE(options.selectFileEnabled);
  // The filter kind is still the file list here, so it is the format alone that takes the button
  // away.
  options.values.format = 0;
  options.OnFormatChosen();
  EXPECT_FALSE(options.selectFileEnabled);
  EXPECT_FALSE(options.filterRadiosEnabled);
}

TEST_F(DialogTest, TheInputTapeChosenAsOutputSwitchesToDisk) {
  add_drive("\\\\.\\Tape0", "DAT drive");
  add_drive("\\\\.\\Tape1", "DLT drive");
  OptionsValues values;
  // The input is row 0 of the drive list, which makes row 0 the conflicting choice below and row 1
  // the free one.
  values.inputTape = "\\\\.\\Tape0";
  COptionsDlg options(app_, boxes_, choosers_, values);
  options.OnInitDialog();
  // The handler itself moves the output to tape: outputDevice becomes 0, where 1 is disk.
  options.OnScsiTape();
  EXPECT_EQ(options.values.outputDevice, 0);
  EXPECT_EQ(options.tapeLines,
            (std::vector<std::string>{"\\\\.\\Tape0 -- DAT drive", "\\\\.\\Tape1 -- DLT drive"}));
  EXPECT_TRUE(options.tapeListShown && options.tapeLabelShown && options.tapePromptShown);
  EXPECT_FALSE(options.tapeNoteShown);
  // The first drive is the input's: none is chosen yet.
  EXPECT_EQ(options.values.outputTape, "");

  // A valid choice closes the list and its prompt, while the label stays to show the tape.
  options.OnTapeSelected(1);
  EXPECT_EQ(options.values.outputTape, "\\\\.\\Tape1");
  EXPECT_FALSE(options.tapeListShown);
  EXPECT_FALSE(options.tapePromptShown);
  EXPECT_TRUE(options.tapeLabelShown);
  EXPECT_TRUE(boxes_.texts().empty());

  options.OnScsiTape();
  // A listed choice stays chosen.
  EXPECT_EQ(options.values.outputTape, "\\\\.\\Tape1");
  // Row 0 is the input's own drive. The choice is refused with one message, the output goes back
  // to disk, and the earlier choice of Tape1 is cleared as well.
  options.OnTapeSelected(0);
  EXPECT_EQ(boxes_.texts(),
            std::vector<std::string>{"Tape selected conflicts with Input Tape Device"});
  EXPECT_EQ(options.values.outputDevice, 1);
  EXPECT_EQ(options.values.outputTape, "");
  EXPECT_FALSE(options.tapeLabelShown);
  // Back on disk, the box lists the drives present.
  EXPECT_TRUE(options.tapeNoteShown);
  EXPECT_EQ(options.tapeNote, "\\\\.\\Tape0 -- DAT drive\n\\\\.\\Tape1 -- DLT drive");
}

TEST_F(DialogTest, WithoutTapeDrivesTheOutputStaysOnDisk) {
  OptionsValues values;
  // The values ask for a tape that no lister entry backs, since drives_ is empty. OnInitDialog
  // alone must report this and reset both fields, with no handler called.
  values.outputDevice = 0;
  values.outputTape = "\\\\.\\Tape3";
  COptionsDlg options(app_, boxes_, choosers_, values);
  options.OnInitDialog();
  EXPECT_EQ(boxes_.texts(), std::vector<std::string>{"No Tape Drives available"});
  EXPECT_EQ(options.values.outputDevice, 1);
  EXPECT_EQ(options.values.outputTape, "");
  EXPECT_TRUE(options.tapeNoteShown);
  EXPECT_EQ(options.tapeNote, "No Tape Drives available");
}

TEST_F(DialogTest, AFilterFileIsChosenOnlyForTheFileFilter) {
  COptionsDlg options(app_, boxes_, choosers_, {});
  // With the default filter kind the handler returns without opening a chooser, so no scripted
  // answer is needed yet.
  options.OnSelectFile();
  EXPECT_TRUE(choosers_.requests().empty());
  options.values.filterKind = kFileListFilter;
  // The answer has to be queued before the handler runs, because the handler asks and stores the
  // result within the one call.
  choosers_.script_open({"/data/generic.txt"});
  options.OnSelectFile();
  ASSERT_EQ(choosers_.requests().size(), 1u);
  const platform::ui::FileRequest& request = choosers_.requests()[0];
  EXPECT_EQ(request.title, "Select Channel Filter list file, custom or [generic.txt]");
  EXPECT_EQ(request.filter, "TEXT Files (*.txt)|*.TXT|All Files (*.*)|*.*||");
  EXPECT_EQ(request.default_extension, "txt");
  EXPECT_TRUE(request.must_exist);
  EXPECT_EQ(options.values.filterFile, "/data/generic.txt");
}

}  // namespace
}  // namespace plexmoor
