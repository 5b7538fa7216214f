// Where the tabs' rows write: the default Output Folder and Output Name,
// the change of output device, the checks of a destination before a job
// writes it, and the Options dialog's values.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "plexmoor/tests/view_fixtures.h"

namespace plexmoor {
namespace {

using platform::ui::BoxAnswer;
using test::ViewTest;

class OutputTest : public ViewTest {
 protected:
  // The base class is built before home_, so folder_ already exists when its path is used here.
  // The constructor makes logs but not home, which is just a path at this point.
  OutputTest() : home_("HOME", folder_.path().string() + "/home") {
    // Tests of this fixture start with unscanned rows; one that needs scan results has to switch
    // the option back on.
    app_.m_bScan = 0;
    std::filesystem::create_directory(folder_.path() / "logs");
  }

  // A single-file DLIS input in logs/.
  std::string write_input(const std::string& name, const std::string& id = "MAIN") {
    // The file can be written because the constructor has already made logs/.
    return write_dlis("logs/" + name, {test::depth_log(1, id)});
  }
  // Both folder names end in a slash, as the Output Folder cells they are compared with do.
  std::string logs() const { return folder() + "logs/"; }
  std::string home() const { return folder() + "home/"; }

  platform::test_support::ScopedEnvironment home_;
};

TEST_F(OutputTest, NewRowsNameTheirOutputs) {
  const std::string run1 = write_input("run1.dlis", "RUN.001 A");
  ASSERT_EQ(pack_.AddInputFile(run1, ""), 1);
  EXPECT_EQ(cell(pack_, 1, 9), logs());
  EXPECT_EQ(cell(pack_, 1, 10), "CombinedFile.dlis");
  // For the Combine the second argument is the path of the output file: it is split after the last
  // slash into folder and name.
  ASSERT_EQ(pack_.AddInputFile(run1, folder() + "all/merged.dlis"), 1);
  EXPECT_EQ(cell(pack_, 2, 9), folder() + "all/");
  EXPECT_EQ(cell(pack_, 2, 10), "merged.dlis");

  ASSERT_EQ(unpack_.AddInputFile(run1, ""), 1);
  EXPECT_EQ(cell(unpack_, 1, 3), logs());
  EXPECT_EQ(cell(unpack_, 1, 4), "RUN_001A.dlis");
  // For the Extract the same argument is a folder, since each row has its own output name; the
  // missing slash is added.
  ASSERT_EQ(unpack_.AddInputFile(run1, folder() + "split"), 1);
  EXPECT_EQ(cell(unpack_, 2, 3), folder() + "split/");
  // A file id cannot steer the output out of its folder.
  ASSERT_EQ(unpack_.AddInputFile(write_input("up.dlis", "../../x"), ""), 1);
  // Each dot and slash of "../../" becomes an underscore, six in all, and x remains, so no path
  // separator survives in the name.
  EXPECT_EQ(cell(unpack_, 3, 4), "______x.dlis");

  app_.m_bOutputOnDisk = 0;
  app_.m_strOutputTape = "\\\\.\\Tape1";
  ASSERT_EQ(unpack_.AddInputFile(run1, ""), 1);
  EXPECT_EQ(cell(unpack_, 4, 3), "\\\\.\\Tape1");
  // On tape the output is known by its file id, so the id stays as it is, with dot and blank and
  // without an extension.
  EXPECT_EQ(cell(unpack_, 4, 4), "RUN.001 A");
}

TEST_F(OutputTest, ATapeInputWritesToTheHomeFolder) {
  const std::string tape =
      write_tape("in.tap", test::storage_unit({test::depth_log(1, "RUN.001 A")}));
  app_.m_bInputOnDisk = 0;
  ASSERT_EQ(pack_.AddInputFile(tape, ""), 1);
  ASSERT_EQ(unpack_.AddInputFile(tape, ""), 1);
  EXPECT_EQ(cell(pack_, 1, 1), tape);
  EXPECT_EQ(cell(pack_, 1, 2), "RUN.001 A");
  // A tape input has no folder to write beside, so both tabs fall back on the folder named by
  // HOME.
  EXPECT_EQ(cell(pack_, 1, 9), home());
  // The extension is in capitals here; the rows of disk inputs above have it in lower case.
  EXPECT_EQ(cell(pack_, 1, 10), "CombinedFile.DLIS");
  EXPECT_EQ(cell(unpack_, 1, 3), home());
  EXPECT_EQ(cell(unpack_, 1, 4), "RUN_001A.DLIS");
}

TEST_F(OutputTest, AChangeOfOutputDeviceRenamesTheRowsNotDone) {
  const std::string run1 = write_input("run1.dlis");
  for (int i = 0; i < 2; ++i) {
    ASSERT_EQ(pack_.AddInputFile(run1, folder() + "x.dlis"), 1);
    ASSERT_EQ(unpack_.AddInputFile(run1, ""), 1);
  }
  // Row 2 is marked as done by hand, so the two rows of the tab differ in state alone when the
  // device changes.
  pack_.GetRowItemPtr(2)->status = kStatusOkRow;
  // The current options are read first and just the output fields changed, so that applying them
  // alters nothing else.
  OptionsValues values = pack_.GetOptionsValues();
  values.outputDevice = 0;
  values.outputTape = "\\\\.\\Tape1";
  pack_.ApplyOptions(values);
  EXPECT_EQ(app_.m_bOutputOnDisk, 0);
  EXPECT_EQ(app_.m_strOutputTape, "\\\\.\\Tape1");
  EXPECT_EQ(cell(pack_, 1, 9), "\\\\.\\Tape1");
  EXPECT_EQ(cell(pack_, 1, 10), "MAIN");
  // A done row keeps its output.
  EXPECT_EQ(cell(pack_, 2, 9), folder());
  // The other tab keeps its own until its own options change.
  EXPECT_EQ(cell(unpack_, 1, 3), logs());

  values.outputDevice = 1;
  values.outputTape.clear();
  // The same values, set back to disk, now go through the other tab. Its rows get their folder
  // from the input again and their name from the file id.
  unpack_.ApplyOptions(values);
  EXPECT_EQ(cell(unpack_, 1, 3), logs());
  EXPECT_EQ(cell(unpack_, 1, 4), "MAIN.dlis");
  EXPECT_EQ(window_.panes.back()[3], "Output: Disk");

  // A tape as output and input at once is refused row by row.
  app_.m_bInputOnDisk = 0;
  const std::string tape = write_tape("in.tap", test::storage_unit({test::depth_log(1, "T")}));
  ASSERT_EQ(pack_.AddInputFile(tape, ""), 1);
  pack_.ApplyOutputDevice(false, tape);
  // Row 3 reads from the very tape named as output, so it keeps the home folder it was listed
  // with.
  EXPECT_EQ(cell(pack_, 3, 9), home());
  EXPECT_EQ(window_.boxes.texts().back(), "Input and Output Tape drive cannot be the same");
}

TEST_F(OutputTest, AnExistingOutputIsOverwrittenOnlyWhenTheUserSaysSo) {
  ASSERT_EQ(pack_.AddInputFile(write_input("run1.dlis"), ""), 1);
  const std::string output = logs() + "CombinedFile.dlis";
  // The temporary stream is closed at the end of this statement, so the 12 bytes of the text are
  // on disk before the check looks at them.
  std::ofstream(output) << "old contents";
  select(pack_, {1});
  // This step fills outputPath from the row's folder and name; the destination check below depends
  // on it.
  pack_.CollectSelectedRows();
  LogicalFileRow& record = *pack_.GetRowItemPtr(1);
  ASSERT_EQ(record.outputPath, output);

  window_.boxes.script(BoxAnswer::cancel);
  EXPECT_EQ(pack_.CheckOutputDestination(1, record), 0);
  // The size still being 12 shows that a refused overwrite leaves the old output alone.
  EXPECT_EQ(std::filesystem::file_size(output), 12u);
  window_.boxes.script(BoxAnswer::ok);
  EXPECT_EQ(pack_.CheckOutputDestination(1, record), 1);
  // Only a complete new output replaces it.
  EXPECT_EQ(std::filesystem::file_size(output), 12u);
  // The check may try whether the folder can be written to, but nothing of that may stay behind.
  EXPECT_TRUE(left_nothing_beside(output));
  EXPECT_EQ(window_.boxes.texts(), (std::vector<std::string>{output + " exists. Overwrite?",
                                                             output + " exists. Overwrite?"}));
}

TEST_F(OutputTest, AMissingFolderIsMadeAndTheOutputLeftToTheJob) {
  ASSERT_EQ(pack_.AddInputFile(write_input("run1.dlis"), folder() + "new/out.dlis"), 1);
  select(pack_, {1});
  pack_.CollectSelectedRows();
  EXPECT_EQ(pack_.CheckOutputDestination(1, *pack_.GetRowItemPtr(1)), 1);
  EXPECT_TRUE(std::filesystem::is_directory(folder() + "new"));
  // The check prepares the folder and stops there: the output file must not exist until the job
  // writes it.
  EXPECT_FALSE(has_file("new/out.dlis"));
  EXPECT_EQ(window_.boxes.texts(),
            std::vector<std::string>{"Successfully created specified directory"});

  // A folder two levels down is not made.
  ASSERT_EQ(pack_.AddInputFile(path_of("logs/run1.dlis"), folder() + "a/b/out.dlis"), 1);
  select(pack_, {2});
  pack_.CollectSelectedRows();
  EXPECT_EQ(pack_.CheckOutputDestination(2, *pack_.GetRowItemPtr(2)), 0);
  EXPECT_EQ(window_.boxes.texts().back(), "Failed to create specified directory");
}

TEST_F(OutputTest, AnUnwritableDestinationAsksForAnotherFolder) {
  // A plain file stands where the folder should be, so out.dlis cannot be created below it
  // whatever the user's permissions are.
  std::ofstream(folder() + "plain") << "a file, not a folder";
  ASSERT_EQ(pack_.AddInputFile(write_input("run1.dlis"), folder() + "plain/out.dlis"), 1);
  select(pack_, {1});
  pack_.CollectSelectedRows();
  LogicalFileRow& record = *pack_.GetRowItemPtr(1);
  // The chooser's answer has to be scripted before the check, which asks for it while it runs.
  window_.choosers.script_folder(folder() + "chosen");
  std::filesystem::create_directory(folder() + "chosen");
  EXPECT_EQ(pack_.CheckOutputDestination(1, record), 1);
  // The chosen folder replaces the folder part alone and the name out.dlis is kept. Record and
  // grid cell must change together, or the tab would show another place than the job writes to.
  EXPECT_EQ(record.outputPath, folder() + "chosen/out.dlis");
  EXPECT_EQ(cell(pack_, 1, 9), folder() + "chosen/");
  EXPECT_TRUE(std::filesystem::is_empty(folder() + "chosen"));
  ASSERT_EQ(window_.choosers.folder_titles().size(), 1u);
  // The title begins with the system's reason for the failure, followed by the request.
  EXPECT_EQ(window_.choosers.folder_titles().front(),
            "Not a directory Please select a writeable output destination");

  // Cancelling the chooser refuses the destination.
  ASSERT_EQ(pack_.AddInputFile(path_of("logs/run1.dlis"), folder() + "plain/out.dlis"), 1);
  select(pack_, {2});
  pack_.CollectSelectedRows();
  EXPECT_EQ(pack_.CheckOutputDestination(2, *pack_.GetRowItemPtr(2)), 0);
}

TEST_F(OutputTest, OptionsStoreTheirValuesAndSayWhatTheFilterBecame) {
  ASSERT_EQ(pack_.AddInputFile(write_input("run1.dlis"), ""), 1);
  ASSERT_EQ(unpack_.AddInputFile(path_of("logs/run1.dlis"), ""), 1);
  OptionsValues values = unpack_.GetOptionsValues();
  EXPECT_EQ(values.format, 1);
  EXPECT_EQ(values.scan, 0);
  // The file list filter is asked for without a file to read, so the stored kind falls back to
  // Producer with a box.
  values.filterKind = kFileListFilter;
  unpack_.ApplyOptions(values);
  EXPECT_EQ(app_.m_nFilterKind, kProducerFilter);
  std::ofstream(folder() + "empty.flt") << "! no names\n";
  // The fallback changed the application's setting and not this local copy, which still asks for
  // the file list filter.
  values.filterFile = folder() + "empty.flt";
  unpack_.ApplyOptions(values);
  EXPECT_EQ(app_.m_nFilterKind, kProducerFilter);
  std::ofstream(folder() + "chans.flt") << "include chan id (GR SP)\n";
  values.filterFile = folder() + "chans.flt";
  values.scan = 1;
  unpack_.ApplyOptions(values);
  EXPECT_EQ(app_.m_nFilterKind, kFileListFilter);
  EXPECT_EQ(app_.m_filterNames, (std::vector<std::string>{"GR", "SP"}));
  EXPECT_EQ(app_.m_bScan, 1);
  // Two boxes for three calls: the file that names GR and SP is accepted silently.
  EXPECT_EQ(window_.boxes.texts(),
            (std::vector<std::string>{"No Filter File Specified, Filter set to Producer!",
                                      "Invalid Filter File, Filter set to Producer!"}));
  EXPECT_EQ(window_.panes.back(),
            (std::array<std::string, 4>{"DLIS", "Scan: On", "Filter: File List", "Output: Disk"}));

  // Another input format empties both tabs.
  values.format = 0;
  unpack_.ApplyOptions(values);
  EXPECT_EQ(app_.m_bDlisInput, 0);
  // The options were applied through the Extract tab, yet the Combine's rows go too, since they
  // were listed under the old format.
  EXPECT_EQ(pack_.Grid().row_count(), 0);
  EXPECT_EQ(unpack_.Grid().row_count(), 0);
}

TEST_F(OutputTest, OtherDepthUnitsConvertTheScannedRowsOfBothTabs) {
  // The conversion needs an interval to convert, so the scan that the fixture switches off is on
  // again here.
  app_.m_bScan = 1;
  ASSERT_EQ(pack_.AddInputFile(write_input("run1.dlis"), ""), 1);
  ASSERT_EQ(unpack_.AddInputFile(path_of("logs/run1.dlis"), ""), 1);
  OptionsValues values = pack_.GetOptionsValues();
  values.depthUnits = 0;
  pack_.ApplyOptions(values);
  EXPECT_EQ(app_.m_bFeet, 0);
  // The casts give both elements one pointer type, without which the braced list of the loop has
  // no element type.
  for (CBaseView* view : {static_cast<CBaseView*>(&pack_), static_cast<CBaseView*>(&unpack_)}) {
    const LogicalFileRow& record = *view->GetRowItemPtr(1);
    EXPECT_EQ(record.unit, "M");
    // 2500 ft times 0.3048 is 762 m.
    EXPECT_FLOAT_EQ(record.start, 762.0f);
    // Raw index values (0.1 in) divided by the scale give meters.
    EXPECT_NEAR(300000.0f / record.indexScale, 762.0f, 0.01f);
  }
  EXPECT_EQ(cell(pack_, 1, 5), "762.00");
  EXPECT_EQ(cell(pack_, 1, 7), "M");
  EXPECT_EQ(cell(unpack_, 1, 9), "M");
}

TEST_F(OutputTest, CommandsAreEnabledByTheSelectionAndTheJob) {
  ASSERT_EQ(pack_.AddInputFile(write_input("run1.dlis"), ""), 1);
  ASSERT_EQ(pack_.AddInputFile(path_of("logs/run1.dlis"), ""), 1);
  EXPECT_FALSE(pack_.IsCommandEnabled(kCombineCommand));
  EXPECT_FALSE(pack_.IsCommandEnabled(kAbortCommand));
  EXPECT_TRUE(pack_.IsCommandEnabled(kOptionsCommand));
  select(pack_, {1});
  // One selected row is enough to enable Combine. Verify compares rows and needs a second one,
  // while File Properties is enabled for one row and not for two.
  EXPECT_TRUE(pack_.IsCommandEnabled(kCombineCommand));
  EXPECT_TRUE(pack_.IsCommandEnabled(kFilePropertiesCommand));
  EXPECT_FALSE(pack_.IsCommandEnabled(kVerifyCommand));
  EXPECT_TRUE(pack_.IsCommandEnabled(kScanCommand));
  select(pack_, {1, 2});
  EXPECT_TRUE(pack_.IsCommandEnabled(kVerifyCommand));
  EXPECT_FALSE(pack_.IsCommandEnabled(kFilePropertiesCommand));
  app_.SetJobRunning(1);
  EXPECT_FALSE(pack_.IsCommandEnabled(kCombineCommand));
  EXPECT_FALSE(pack_.IsCommandEnabled(kOptionsCommand));
  EXPECT_FALSE(pack_.IsCommandEnabled(kRemoveRowsCommand));
  // A running job turns the set around: the commands that would start work or change the rows are
  // disabled, and Abort becomes available.
  EXPECT_TRUE(pack_.IsCommandEnabled(kAbortCommand));
  // The job flag is cleared first, so that the input format is what disables Scan in the last
  // check.
  app_.SetJobRunning(0);
  app_.m_bDlisInput = 0;
  EXPECT_FALSE(pack_.IsCommandEnabled(kScanCommand));
}

}  // namespace
}  // namespace plexmoor
