// The tabs' listing of inputs: a row per logical file of DLIS and LIS
// inputs, the scan of DLIS files on the worker (index range, primary frame
// type, unit, size, zero spacing, abort), the Scan command, Storage Set
// Verify and File Properties.

#include <gtest/gtest.h>

#include <filesystem>

#include "plexmoor/number_texts.h"
#include "plexmoor/tests/view_fixtures.h"
#include "testsupport/demo_samples.h"

namespace plexmoor {
namespace {

using test::Channel;
using test::Frame;
using test::LogicalFile;
using test::ViewTest;
namespace rp66 = testsupport::rp66;

// A depth log in feet with two frame types: FAST, first, every 2 ft from
// 100 to 104, and MAIN every 0.5 ft from 100 to 102.
LogicalFile two_spacings() {
  LogicalFile file{1, "TWO"};
  // Each frame type has an index channel of its own, DEPT in FAST and TDEP in MAIN, while GR is
  // listed in both.
  file.channels = {
      {"DEPT", "ft", rp66::FDOUBL}, {"TDEP", "ft", rp66::FDOUBL}, {"GR", "gAPI", rp66::FSINGL}};
  Frame fast{"FAST", {"DEPT", "GR"}};
  fast.spacing = 2;
  fast.spacingUnits = "ft";
  fast.rows = {{100, 1}, {102, 2}, {104, 3}};
  Frame main{"MAIN", {"TDEP", "GR"}};
  main.spacing = 0.5;
  main.spacingUnits = "ft";
  // Five rows at 100, 100.5, 101, 101.5 and 102 ft with GR from 10 to 14. With FAST's three rows
  // the file holds 8 frames, the total the primary frame type test expects.
  for (int k = 0; k <= 4; ++k) main.rows.push_back({100 + 0.5 * k, 10.0 + k});
  // FAST must stay first: a scan that simply took the first frame type would then report 104 as
  // the stop and be caught.
  file.frames = {fast, main};
  return file;
}

TEST_F(ViewTest, EveryLogicalFileIsARowAndTheCombineRefusesAllButTheFirst) {
  // With the scan off, the rows keep the state the listing gave them, which is what this test
  // compares between the two tabs.
  app_.m_bScan = 0;
  const std::string input = write_dlis(
      "set.dlis",
      {test::depth_log(1, "ONE"), test::depth_log(2, "TWO"), test::depth_log(3, "THREE")});
  // The result 1 says that the input was listed; it is not a count of rows, since the same call
  // adds three.
  ASSERT_EQ(unpack_.AddInputFile(input, ""), 1);
  ASSERT_EQ(pack_.AddInputFile(input, ""), 1);
  ASSERT_EQ(unpack_.Grid().row_count(), 3);
  ASSERT_EQ(pack_.Grid().row_count(), 3);
  const char* ids[] = {"ONE", "TWO", "THREE"};
  // Grid rows count from 1 and the array from 0, so row 1 is compared with ids[0].
  for (int row = 1; row <= 3; ++row) {
    EXPECT_EQ(unpack_.GetRowItemPtr(row)->fileId, ids[row - 1]);
    EXPECT_EQ(unpack_.GetRowItemPtr(row)->fileNumber, row);
    EXPECT_EQ(status_text(unpack_, row), "Not Done");
    // Both tabs list the same set but judge it differently: the Combine gives its first row state
    // 42 and rows 2 and 3 state 19, while the Extract leaves all three "Not Done".
    EXPECT_EQ(status_of(pack_, row), row == 1 ? 42 : 19);
  }
  EXPECT_EQ(status_text(pack_, 2), "Multiple Logical Files not allowed in Output!");
  EXPECT_EQ(window_.statusTexts.front(), "Opening DLIS File");
  EXPECT_EQ(window_.statusTexts.back(), "Ready");
}

TEST_F(ViewTest, TheLogicalFileEndingAVersion2UnitIsNoRow) {
  app_.m_bScan = 0;
  folder_.write("set.v2", testsupport::demo_dlis_v2(testsupport::DemoSets::version2));
  // The extract ends its version 2 unit with the logical file that marks
  // the end of the set.
  const std::string input = path_of("main.v2");
  // The input of both listings is made by this extraction, so the test stops here with the printed
  // output if it fails.
  ASSERT_EQ(app_.ExtractDlisBatch(path_of("set.v2"), "MAIN.1", input, false, true), 1) << printed();
  ASSERT_EQ(unpack_.AddInputFile(input, ""), 1);
  ASSERT_EQ(pack_.AddInputFile(input, ""), 1);
  // One row although the extract holds two logical files: the one that marks the end of the set is
  // passed over by both tabs.
  ASSERT_EQ(unpack_.Grid().row_count(), 1);
  ASSERT_EQ(pack_.Grid().row_count(), 1);
  EXPECT_EQ(unpack_.GetRowItemPtr(1)->fileId, "MAIN.1");
  EXPECT_EQ(status_of(pack_, 1), 42);
}

TEST_F(ViewTest, AnInputThatDoesNotOpenIsSaidSo) {
  const std::string missing = path_of("missing.dlis");
  EXPECT_EQ(pack_.AddInputFile(missing, ""), 0);
  EXPECT_EQ(unpack_.AddInputFile(missing, ""), 0);
  // The texts stand in the order of the calls, the Combine's first; the Extract's differs from it
  // by the exclamation mark.
  EXPECT_EQ(window_.statusTexts,
            (std::vector<std::string>{"Error Opening Input File", "Error Opening Input File!"}));
  EXPECT_EQ(
      window_.boxes.texts().front(),
      "Error Opening Input File!\nThe input file " + missing +
          " does not exist or is protected.\nCheck if input file type set correctly in Options.");
}

// Each box that says a DLIS input did not open names it and says what
// framesrv did not find: listed, extracted, combined as the first input,
// scanned.
TEST_F(ViewTest, AnInputWithoutAFileHeaderIsNamedWithTheReason) {
  app_.m_bScan = 0;
  const std::string input = write_dlis("run1.dlis", {test::depth_log(1, "MAIN")});
  // This file starts at 400000, beyond the 302400 where the first one ends, so the two index
  // ranges do not overlap.
  const std::string second = write_dlis("run2.dlis", {test::depth_log(1, "NEXT", 400000)});
  ASSERT_EQ(unpack_.AddInputFile(input, folder()), 1);
  ASSERT_EQ(pack_.AddInputFile(input, ""), 1);
  ASSERT_EQ(pack_.AddInputFile(second, ""), 1);
  // The file loses its FILE-HEADER: its storage-unit label alone is left.
  std::filesystem::resize_file(input, 80);
  const std::string reason =
      "The input file " + input +
      " holds no logical file: no FILE-HEADER record was found before its end.";

  // Listing the shortened file afresh is refused with 0. This box adds the hint about the Options;
  // those of the commands below end with the reason.
  EXPECT_EQ(unpack_.AddInputFile(input, ""), 0);
  EXPECT_EQ(window_.boxes.texts().back(),
            "Error Opening Input File!\n" + reason +
                "\nCheck if input file type set correctly in Options.");
  // Row 1 was listed while the file was still whole, so it can be selected and the command itself
  // has to discover the loss.
  select(unpack_, {1});
  unpack_.OnExtract();
  EXPECT_EQ(window_.boxes.texts().back(), "Error Opening Input File!\n" + reason);
  select(unpack_, {1});
  unpack_.OnScanDlisFile();
  EXPECT_EQ(window_.boxes.texts().back(), "Error Opening Input File!\n" + reason);
  // The shortened file is row 1 and so the first input of the combination, which is why the box
  // opens with kFirstInputNotOpened rather than the general text.
  select(pack_, {1, 2});
  pack_.OnCombine();
  EXPECT_EQ(window_.boxes.texts().back(), std::string(texts::kFirstInputNotOpened) + "\n" + reason);
}

TEST_F(ViewTest, TheScanFindsTheIndexRangeFrameCountAndSize) {
  const std::string input = write_dlis("run1.dlis", {test::depth_log(1, "MAIN")});
  // The scan option is not cleared here, so the scan runs within this call and its results are in
  // the record when it returns.
  ASSERT_EQ(unpack_.AddInputFile(input, ""), 1);
  const RowRecord record = unpack_.GetRowItemPtr(1);
  EXPECT_EQ(record->status.load(), 41);
  EXPECT_EQ(record->scanned, 1);
  // 300000 to 302400 in 0.1 in is 2500 to 2520 ft.
  EXPECT_FLOAT_EQ(record->start, 2500.0f);
  EXPECT_FLOAT_EQ(record->stop, 2520.0f);
  EXPECT_EQ(record->unit, "F");
  EXPECT_EQ(record->direction, "INCREASING");
  EXPECT_EQ(record->indexType, "BOREHOLE-DEPTH");
  // Five evenly spaced frames from 300000 to 302400 lie 600 apart, which is 5 ft: four steps of 5
  // ft make the 20 ft between start and stop.
  EXPECT_EQ(record->totalRecords, 5);
  // The estimate is held to a lower bound of 100, not to an exact value, so it may include any
  // overhead of the format.
  EXPECT_GT(record->estimatedSize, 5 * 20);
  // One entry for each frame type, so the single frame type of this log gives a list of one.
  EXPECT_EQ(record->channelCounts, std::vector<uint32_t>{4});
  EXPECT_EQ(cell(unpack_, 1, 7), "2500.0");
  EXPECT_EQ(cell(unpack_, 1, 9), "F");
  // After a scan the start cell accepts edits, so the user can narrow the interval.
  EXPECT_FALSE(unpack_.Grid().is_read_only(1, 7));
  EXPECT_EQ(status_text(unpack_, 1), "Scanned");
  // The bar has to be removed as well as shown; a scan that left it up would fail here.
  EXPECT_EQ(window_.scan_bar(),
            (std::vector<ScanBarEvent>{ScanBarEvent::shown, ScanBarEvent::removed}));
  EXPECT_EQ(app_.IsScanRunning(), 0);
}

TEST_F(ViewTest, AHalfFootFrameTypeIsPrimaryOverALargerSpacing) {
  ASSERT_EQ(unpack_.AddInputFile(write_dlis("two.dlis", {two_spacings()}), ""), 1);
  const RowRecord record = unpack_.GetRowItemPtr(1);
  EXPECT_EQ(record->status.load(), 41);
  // MAIN's range, not FAST's (which reaches 104).
  EXPECT_FLOAT_EQ(record->start, 100.0f);
  EXPECT_FLOAT_EQ(record->stop, 102.0f);
  // The range comes from the primary frame type alone, but the total counts both: 3 frames of FAST
  // and 5 of MAIN.
  EXPECT_EQ(record->totalRecords, 8);
  EXPECT_EQ(record->channelCounts, (std::vector<uint32_t>{2, 2}));
}

TEST_F(ViewTest, WithoutIndexMinimumAndFramesTheIntervalStaysUnknown) {
  LogicalFile file = test::depth_log(1, "EMPTY");
  // The frame type stays and loses just its rows, so the scan still completes with state 41. A
  // file without any frame type gets state 32 instead.
  file.frames.front().rows.clear();
  ASSERT_EQ(unpack_.AddInputFile(write_dlis("empty.dlis", {file}), ""), 1);
  const RowRecord record = unpack_.GetRowItemPtr(1);
  EXPECT_EQ(record->status.load(), 41);
  // This flag tells an unknown interval from a found one; start and stop then hold the placeholder
  // -999.25.
  EXPECT_EQ(record->intervalFound, 0);
  EXPECT_FLOAT_EQ(record->start, -999.25f);
  EXPECT_FLOAT_EQ(record->stop, -999.25f);
  EXPECT_EQ(record->totalRecords, 0);
  // -999.25 lies exactly halfway between two values of one decimal, and the text expected is the
  // one with the even digit, -999.2 and not -999.3.
  EXPECT_EQ(cell(unpack_, 1, 7), "-999.2");
}

TEST_F(ViewTest, AFirstFrameTypeOfZeroSpacingAbortsTheScan) {
  LogicalFile file = test::depth_log(1, "ZERO");
  file.frames.front().spacing = 0;
  // The refused scan does not undo the listing: the call still returns 1 and the row stays, with
  // state 42.
  ASSERT_EQ(unpack_.AddInputFile(write_dlis("zero.dlis", {file}), ""), 1);
  EXPECT_EQ(status_of(unpack_, 1), 42);
  EXPECT_EQ(window_.boxes.texts(),
            std::vector<std::string>{"Zero or irregular Frame spacing for MAIN \n Aborting Scan!"});
  // The spacing is checked before the scan bar appears, so there is neither a shown nor a removed
  // event.
  EXPECT_TRUE(window_.scan_bar().empty());
}

TEST_F(ViewTest, AFileWithoutFramesIsListedWithoutFrameData) {
  LogicalFile file = test::depth_log(1, "NOFRAMES");
  // No frame type at all, unlike a frame type without rows, gives the row its own state and a box
  // that names the file by its id.
  file.frames.clear();
  ASSERT_EQ(pack_.AddInputFile(write_dlis("none.dlis", {file}), ""), 1);
  EXPECT_EQ(status_of(pack_, 1), 32);
  EXPECT_EQ(status_text(pack_, 1), "No FRAME Sets found");
  EXPECT_EQ(window_.boxes.texts(), std::vector<std::string>{"NOFRAMES contains no frame data."});
}

TEST_F(ViewTest, AnAbortStopsTheListingAfterTheFileBeingScanned) {
  const std::string input = write_dlis(
      "set.dlis", {test::depth_log(1, "ONE", 300000, 600, 2000), test::depth_log(2, "TWO")});
  // The user aborts as the scan begins.
  window_.onScanBar = [this](ScanBarEvent event) {
    if (event == ScanBarEvent::shown) app_.SetAbortRequested(1);
  };
  ASSERT_EQ(pack_.AddInputFile(input, ""), 1);
  // TWO never gets a row, yet the call returned 1: an abort shortens the listing and does not
  // count as a failure to open.
  ASSERT_EQ(pack_.Grid().row_count(), 1);
  // The Combine row of an aborted scan has no state and is not scanned.
  EXPECT_EQ(status_of(pack_, 1), 42);
  EXPECT_EQ(pack_.GetRowItemPtr(1)->scanned, 0);
  EXPECT_EQ(app_.IsScanRunning(), 0);
  // The abort ended with the listing.
  EXPECT_EQ(app_.IsAbortRequested(), 0);
}

TEST_F(ViewTest, TheScanCommandScansASelectedRowAndOpensItsInterval) {
  // The row is listed unscanned first, so whatever changes in it below comes from the Scan
  // command.
  app_.m_bScan = 0;
  const std::string input = write_dlis("run1.dlis", {test::depth_log(1, "MAIN")});
  ASSERT_EQ(pack_.AddInputFile(input, ""), 1);
  // A disk input's size, before any scan.
  EXPECT_EQ(cell(pack_, 1, 8),
            FormatKilobytes(static_cast<int64_t>(std::filesystem::file_size(input))));
  select(pack_, {1});
  pack_.OnScanDlisFile();
  const RowRecord record = pack_.GetRowItemPtr(1);
  EXPECT_EQ(record->scanned, 1);
  // The Combine tab shows the interval with two decimals where the Extract tab shows one: the same
  // 2500 ft reads "2500.0" there.
  EXPECT_EQ(cell(pack_, 1, 5), "2500.00");
  EXPECT_EQ(cell(pack_, 1, 6), "2520.00");
  EXPECT_FALSE(pack_.Grid().is_read_only(1, 6));
  // The scan replaces the size of the file on disk with the size estimated for the output.
  EXPECT_EQ(cell(pack_, 1, 8), FormatKilobytes(record->estimatedSize));
  EXPECT_EQ(window_.statusTexts.back(), "Ready");
}

TEST_F(ViewTest, TheScanCommandScansTheRowsOwnFileOfASet) {
  app_.m_bScan = 0;
  const std::string input =
      write_dlis("set.dlis", {test::depth_log(1, "ONE"), test::depth_log(2, "TWO", 360000)});
  ASSERT_EQ(unpack_.AddInputFile(input, ""), 1);
  select(unpack_, {2});
  unpack_.OnScanDlisFile();
  // TWO begins at 360000 in 0.1 in; ONE, the set's first file, at 300000.
  EXPECT_FLOAT_EQ(unpack_.GetRowItemPtr(2)->start, 3000.0f);
  // Both rows name the same input, but the scan touches the selected one alone.
  EXPECT_EQ(unpack_.GetRowItemPtr(1)->scanned, 0);
}

TEST_F(ViewTest, TheScanCommandSaysWhyAnInputGoneSinceItWasListedIsNotScanned) {
  app_.m_bScan = 0;
  const std::string gone = write_dlis("gone.dlis", {test::depth_log(1, "GONE")});
  const std::string kept = write_dlis("kept.dlis", {test::depth_log(1, "KEPT")});
  ASSERT_EQ(pack_.AddInputFile(gone, ""), 1);
  ASSERT_EQ(pack_.AddInputFile(kept, ""), 1);
  // The file goes after its listing, so its row still exists and the scan is the first to miss it.
  std::filesystem::remove(gone);
  select(pack_, {1, 2});
  pack_.OnScanDlisFile();
  // The whole list is compared: one box for the missing file and none for the row that was
  // scanned.
  EXPECT_EQ(window_.boxes.texts(),
            std::vector<std::string>{"Error Opening Input File!\nThe input file " + gone +
                                     " does not exist or is protected."});
  EXPECT_EQ(pack_.GetRowItemPtr(1)->scanned, 0);
  // The rows after it are scanned.
  EXPECT_EQ(pack_.GetRowItemPtr(2)->scanned, 1);
}

TEST_F(ViewTest, AnAbortDuringTheScanCommandScansNoFurtherRow) {
  app_.m_bScan = 0;
  const std::string input = write_dlis(
      "set.dlis", {test::depth_log(1, "ONE", 300000, 600, 2000), test::depth_log(2, "TWO"),
                   test::depth_log(3, "THREE")});
  ASSERT_EQ(unpack_.AddInputFile(input, ""), 1);
  // The user aborts as the first row's scan begins.
  window_.onScanBar = [this](ScanBarEvent event) {
    // The abort takes the path of the view's own command here, not the application's flag
    // directly.
    if (event == ScanBarEvent::shown) unpack_.OnAbortProcessing();
  };
  select(unpack_, {1, 2, 3});
  unpack_.OnScanDlisFile();
  // Row 1 is left out, as the abort arrives while its own scan is under way; the promise tested is
  // that no later row starts.
  for (int row : {2, 3}) {
    EXPECT_EQ(unpack_.GetRowItemPtr(row)->scanned, 0) << "row " << row;
    EXPECT_EQ(status_text(unpack_, row), "Not Done") << "row " << row;
  }
  // A single shown and removed pair confirms that no second scan began.
  EXPECT_EQ(window_.scan_bar(),
            (std::vector<ScanBarEvent>{ScanBarEvent::shown, ScanBarEvent::removed}));
  EXPECT_EQ(app_.IsScanRunning(), 0);
  // The request must be cleared when the command ends, or it would also stop the next scan.
  EXPECT_EQ(app_.IsAbortRequested(), 0);
}

TEST_F(ViewTest, StorageSetVerifyMarksOnlyTheRowOfAnotherWell) {
  app_.m_bScan = 0;
  LogicalFile third = test::depth_log(1, "C");
  // The third file differs from the others in its well name; all three are logical file 1 of an
  // input of their own.
  third.wellName = "Well B";
  for (const auto& [name, file] :
       {std::pair{"a.dlis", test::depth_log(1, "A")}, std::pair{"b.dlis", test::depth_log(1, "B")},
        std::pair{"c.dlis", third}}) {
    ASSERT_EQ(pack_.AddInputFile(write_dlis(name, {file}), ""), 1);
  }
  pack_.Grid().select_rows(1, 3, false);
  EXPECT_TRUE(pack_.IsCommandEnabled(kVerifyCommand));
  pack_.OnStorageSetVerify();
  // Rows that agree with the reference keep state 42, so a mismatch marks the odd row and does not
  // spoil the others.
  EXPECT_EQ(status_of(pack_, 1), 42);
  EXPECT_EQ(status_of(pack_, 2), 42);
  EXPECT_EQ(status_of(pack_, 3), 27);
  EXPECT_EQ(status_text(pack_, 3), "CN or WN mismatch");
  // A mismatch is told by the row's state; the box is kept for a selection that is consistent or
  // cannot be compared.
  EXPECT_TRUE(window_.boxes.texts().empty());

  select(pack_, {1, 2});
  pack_.OnStorageSetVerify();
  EXPECT_EQ(
      window_.boxes.texts(),
      std::vector<std::string>{"Company Name and Wellname consistent for all selected files."});

  pack_.GetRowItemPtr(2)->wellName.clear();
  // Row 2 heads the selection and so serves as the reference. With its well name emptied there is
  // nothing to compare with, and the row gets state 28.
  select(pack_, {2, 1});
  pack_.OnStorageSetVerify();
  EXPECT_EQ(status_of(pack_, 2), 28);
  EXPECT_EQ(window_.boxes.texts().back(), "Reference file Well Name is empty!");
}

TEST_F(ViewTest, FilePropertiesShowTheFirstSelectedRow) {
  app_.m_nFilterKind = kBasicFilter;
  ASSERT_EQ(unpack_.AddInputFile(write_dlis("run1.dlis", {test::depth_log(4, "MAIN")}), ""), 1);
  select(unpack_, {1});
  const std::optional<FileProperties> properties = unpack_.GetFileProperties();
  ASSERT_TRUE(properties.has_value());
  EXPECT_EQ(properties->fileId, "MAIN");
  // The number comes from the logical file itself: it is 4 although the file is the first and sole
  // one of its input.
  EXPECT_EQ(properties->fileNumber, 4);
  EXPECT_EQ(properties->companyName, "ACME");
  EXPECT_EQ(properties->frameSpacings, 1);
  EXPECT_EQ(properties->indexType, "BOREHOLE-DEPTH");
  // The Basic filter keeps GR (the second channel) and drops CALI and SP:
  // no channel behind the first two is kept.
  EXPECT_TRUE(properties->channelLines.empty());
  app_.m_nFilterKind = kCustomerFilter;
  // The same input may be listed twice. It is listed again under the new filter, and row 2 is the
  // one examined.
  ASSERT_EQ(unpack_.AddInputFile(path_of("run1.dlis"), ""), 1);
  select(unpack_, {2});
  // The Customer filter lets CALI through behind the first two channels but not SP; the line gives
  // the channel's name and its unit.
  EXPECT_EQ(unpack_.GetFileProperties()->channelLines, std::vector<std::string>{"CALI   in"});
}

// wellio that gives the third file of a set the second one's number.
class RepeatingNumberWellio : public WellioRoutines {
 public:
  void OPNFIL(const int32_t& context, const int32_t& lu, std::string_view file_number,
              std::string_view file_name, int32_t& sequence, wellio::FixedText name,
              int32_t& status) override {
    // The real routine runs first and sets the sequence, so just that one number is altered and
    // the rest of the call's results stand.
    WellioRoutines::OPNFIL(context, lu, file_number, file_name, sequence, name, status);
    // The four files of the set then report 1, 2, 2 and 4. The fourth has a number of its own, so
    // its absence from both grids shows that the listing stopped at the repeat.
    if (sequence == 3) sequence = 2;
  }
};

TEST_F(ViewTest, LisFilesAreRowsAndARepeatedNumberEndsTheListing) {
  const std::string input = write_lis(
      "set.lis",
      test::lis_unit({test::lis_depth_log("MAIN  .001"), test::lis_depth_log("MAIN  .002", 2000),
                      test::lis_depth_log("MAIN  .003", 3000),
                      test::lis_depth_log("MAIN  .004", 4000)}));
  app_.m_bDlisInput = 0;
  RepeatingNumberWellio wellio;
  app_.SetWellio(wellio);
  ASSERT_EQ(unpack_.AddInputFile(input, ""), 1);
  ASSERT_EQ(pack_.AddInputFile(input, ""), 1);
  // The Extract leaves the repeated file out, the Combine lists it with
  // state 12; neither goes on after it.
  ASSERT_EQ(unpack_.Grid().row_count(), 2);
  ASSERT_EQ(pack_.Grid().row_count(), 3);
  EXPECT_EQ(status_of(pack_, 3), 12);
  EXPECT_EQ(pack_.GetRowItemPtr(2)->fileNumber, 2);
  const RowRecord first = unpack_.GetRowItemPtr(1);
  EXPECT_EQ(first->fileId, "MAIN  .001");
  EXPECT_EQ(first->fileNumber, 1);
  // LIS rows carry -1 here although their range, unit and direction are filled in, so this field
  // must not be used as a count without a check.
  EXPECT_EQ(first->frameCount, -1);
  EXPECT_EQ(first->wellName, "WELL A");
  EXPECT_EQ(first->company, "ACME");
  EXPECT_EQ(first->producerName, "ORIG");
  EXPECT_EQ(first->product, " ");
  EXPECT_EQ(first->serviceName, "SERVIC");
  EXPECT_EQ(first->comment, "A COMMENT");
  EXPECT_EQ(first->headerDateText, "97/03/06");
  EXPECT_EQ(first->indexType, "Depth Log");
  EXPECT_EQ(first->inputPath, input);
  EXPECT_EQ(first->unit, "F");
  EXPECT_FLOAT_EQ(first->start, 1000.0f);
  EXPECT_FLOAT_EQ(first->stop, 1002.0f);
  EXPECT_EQ(first->direction, "Increasing");
  EXPECT_EQ(cell(unpack_, 1, 2), "set.lis");
  // The output name is the file id "MAIN  .001" with its blanks dropped and its dot turned into an
  // underscore, followed by the extension.
  EXPECT_EQ(cell(unpack_, 1, 4), "MAIN_001.lis");
  const std::string repeated =
      "Invalid LIS Storage Set: Duplicate Filename!\nUnable to complete storage set file search!";
  // Each tab reports the repeat once, hence the same text twice.
  EXPECT_EQ(window_.boxes.texts(), (std::vector<std::string>{repeated, repeated}));
}

}  // namespace
}  // namespace plexmoor
