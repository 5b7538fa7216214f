// The tabs' jobs on their worker: the DLIS and LIS combines and extracts
// of fixture inputs, their refusals, passes and markers, the Progress cell,
// the abort, and a worker that outlives the wait after an abort.

#include <gtest/gtest.h>

#include <filesystem>
#include <future>

#include "platform/clock/fixed_clock.h"
#include "plexmoor/tests/view_fixtures.h"

namespace plexmoor {
namespace {

using platform::ui::BoxAnswer;
using platform::ui::Rgb;
using test::FileContents;
using test::Frame;
using test::LogicalFile;
using test::ViewTest;

// The ids and sequence numbers of the logical files of a storage set.
std::vector<std::pair<std::string, int32_t>> files_of(const std::string& path) {
  // The pairs keep the order in which the files lie in the set, so one comparison covers both the
  // order of the files and their sequence numbers.
  std::vector<std::pair<std::string, int32_t>> files;
  for (const FileContents& file : test::read_back(path)) files.emplace_back(file.id, file.sequence);
  return files;
}

// The names in the file headers of a LIS set on disk.
std::vector<std::string> lis_file_names(const std::string& path) {
  std::vector<std::string> names;
  for (const test::LisRecord& record : test::lis_records_of_file(path)) {
    // Other record types are passed over. The first ten characters of a file header's body are the
    // name, as in "MAIN  .001".
    if (record.type == testsupport::lis::kFileHeaderType)
      names.push_back(record.body.substr(0, 10));
  }
  return names;
}

// Adds listed inputs and a check that they stay untouched to the two tabs. Scanning is left as the
// application has it, so a listed row reads "Scanned" until a job reaches it; tests use that text
// to tell rows that were never started.
class JobTest : public ViewTest {
 protected:
  // Single-file DLIS inputs A.dlis, B.dlis, C.dlis (their ids) as rows of
  // the Combine tab.
  void list_three_inputs() {
    // Rows 1, 2 and 3 become A, B and C. A failed ASSERT here leaves only this helper, and the
    // calling test would go on with fewer rows.
    for (const char* id : {"A", "B", "C"}) {
      const std::string name = std::string(id) + ".dlis";
      inputs_.push_back(write_dlis(name, {test::depth_log(1, id)}));
      ASSERT_EQ(pack_.AddInputFile(inputs_.back(), ""), 1);
    }
  }
  // The inputs are as they were written.
  void expect_inputs_unchanged() const {
    for (const std::string& input : inputs_) {
      const std::string name = std::filesystem::path(input).filename().string();
      // The id is taken back from the file name, "A.dlis" giving "A", and the same unit is built
      // again to compare byte by byte. This holds only for inputs written by list_three_inputs.
      const std::string id = name.substr(0, name.find('.'));
      EXPECT_EQ(testsupport::read_file(input), test::storage_unit({test::depth_log(1, id)}).bytes())
          << input;
    }
  }

  // Paths in row order: index 0 belongs to row 1.
  std::vector<std::string> inputs_;
};

TEST_F(JobTest, ACombineWritesTheRowsInSelectionOrder) {
  list_three_inputs();
  // One range is selected for each row, in this order. A single range over the three rows would
  // carry no order of its own.
  select(pack_, {3, 1, 2});
  pack_.OnCombine();
  const std::string output = folder() + "CombinedFile.dlis";
  // Each input has sequence number 1. In the new set they are numbered by place, so C stays 1, A
  // becomes 2 and B becomes 3.
  EXPECT_EQ(files_of(output),
            (std::vector<std::pair<std::string, int32_t>>{{"C", 1}, {"A", 2}, {"B", 3}}));
  for (int row = 1; row <= 3; ++row) {
    EXPECT_EQ(status_text(pack_, row), "Done") << row;
    EXPECT_EQ(pack_.Grid().style(row, 12).interior, (Rgb{75, 182, 70}));
    // Scanned rows count in percent.
    EXPECT_EQ(pack_.Grid().display_text(row, 11), "100%") << row;
  }
  EXPECT_EQ(marker_state(output), rww::kComplete);
  // The progress timer has to be the first one started and the last one killed, so it covers the
  // whole job and does not tick on after it.
  EXPECT_EQ(window_.timers.front(), (std::pair<int, bool>{102, true}));
  EXPECT_EQ(window_.timers.back(), (std::pair<int, bool>{102, false}));
  EXPECT_EQ(app_.IsJobRunning(), 0);
  EXPECT_TRUE(window_.boxes.texts().empty());
  expect_inputs_unchanged();
}

TEST_F(JobTest, ARowOfAMultiFileInputStopsTheCombine) {
  list_three_inputs();
  ASSERT_EQ(pack_.AddInputFile(
                write_dlis("set.dlis", {test::depth_log(1, "S1"), test::depth_log(2, "S2")}), ""),
            1);
  // The set added rows 4 (S1) and 5 (S2). Row 3 is copied, row 5 is refused because its file
  // shares a set with another, and row 1 is not started. What was finished before the refusal
  // stays in the output.
  select(pack_, {3, 5, 1});
  pack_.OnCombine();
  EXPECT_EQ(files_of(folder() + "CombinedFile.dlis"),
            (std::vector<std::pair<std::string, int32_t>>{{"C", 1}}));
  EXPECT_EQ(status_text(pack_, 3), "Done");
  EXPECT_EQ(status_of(pack_, 5), 19);
  EXPECT_EQ(status_text(pack_, 1), "Scanned");
  EXPECT_EQ(
      window_.boxes.texts(),
      std::vector<std::string>{"Must Extract DLIS files before adding them to a new Storage Set!"});
}

TEST_F(JobTest, AnOutputThatIsAnInputIsRefusedBeforeAnythingIsWritten) {
  list_three_inputs();
  // Every row names B.dlis as the combine's output, spelt otherwise.
  for (int row = 1; row <= 3; ++row) ASSERT_TRUE(pack_.Grid().set_value(row, 10, "./B.dlis"));
  select(pack_, {1, 2, 3});
  pack_.OnCombine();
  // The refusal has to compare the files and not the spelling, since "./B.dlis" and the listed
  // path differ as text. It must also come before the output is opened, or B.dlis would already be
  // damaged.
  EXPECT_EQ(window_.boxes.texts(),
            std::vector<std::string>{"Output file not allowed to overwrite Input file!"});
  expect_inputs_unchanged();

  ASSERT_EQ(unpack_.AddInputFile(inputs_[0], ""), 1);
  // With no output folder given, the output goes beside the input, so this name makes the row
  // write onto its own input.
  ASSERT_TRUE(unpack_.Grid().set_value(1, 4, "A.dlis"));
  select(unpack_, {1});
  unpack_.OnExtract();
  EXPECT_EQ(status_of(unpack_, 1), kOutputNotOpenedRow);
  EXPECT_EQ(window_.boxes.texts().back(), "Output file not allowed to overwrite Input file!");
  expect_inputs_unchanged();
}

TEST_F(JobTest, AnOutputThatDoesNotOpenEndsItsRowAndTheNextGoesOn) {
  // The first row's folder is the input, a regular file that no path can
  // pass through, whoever runs the test. A folder the user chooses instead
  // takes the output; none chosen ends the row.
  struct Case {
    std::string chosen;  // "" when the chooser is cancelled
    int32_t status;
    const char* written;  // the first row's output, or null
  };
  const Case cases[] = {
      {"", kOutputNotOpenedRow, nullptr},
      {"chosen", kStatusOkRow, "chosen/ONE.dlis"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.chosen);
    // Both rounds write out/TWO.dlis. Without this, the second round could pass on the file left
    // by the first.
    std::filesystem::remove_all(folder() + "out");
    const std::string input =
        write_dlis("set.dlis", {test::depth_log(1, "ONE"), test::depth_log(2, "TWO")});
    const testsupport::Bytes before = testsupport::read_file(input);
    // A new view for each case starts with an empty grid, so the set's two files are rows 1 and 2
    // again.
    CUnpackView view(app_, window_);
    ASSERT_EQ(view.AddInputFile(input, folder() + "out"), 1);
    // The folder becomes "set.dlis/", a path through a regular file. Only row 1 is changed; row 2
    // still writes to "out".
    ASSERT_TRUE(view.Grid().set_value(1, 3, input + "/"));
    if (!c.chosen.empty()) {
      std::filesystem::create_directory(folder() + c.chosen);
      window_.choosers.script_folder(folder() + c.chosen);
    }
    // The chooser's record runs on through both cases, so the check is for exactly one more title:
    // the user is asked once for the failing row and not for the good one.
    const std::size_t titles = window_.choosers.folder_titles().size();
    select(view, {1, 2});
    view.OnExtract();
    EXPECT_EQ(status_of(view, 1), c.status);
    ASSERT_EQ(window_.choosers.folder_titles().size(), titles + 1);
    EXPECT_EQ(window_.choosers.folder_titles().back(),
              "Not a directory Please select a writeable output destination");
    if (c.written) {
      EXPECT_EQ(files_of(folder() + c.written).size(), 1u);
    }
    // Whatever folder was chosen, row 1 must not fall back to the folder the set was listed with.
    EXPECT_FALSE(has_file("out/ONE.dlis"));
    EXPECT_EQ(status_text(view, 2), "Done");
    // TWO was the second file of its set but is the first of its own, so its sequence number
    // becomes 1.
    EXPECT_EQ(files_of(folder() + "out/TWO.dlis"),
              (std::vector<std::pair<std::string, int32_t>>{{"TWO", 1}}));
    EXPECT_EQ(testsupport::read_file(input), before);
    EXPECT_EQ(app_.IsJobRunning(), 0);
  }
}

TEST_F(JobTest, OneSelectedRowIsNoCombine) {
  list_three_inputs();
  select(pack_, {2});
  pack_.OnCombine();
  EXPECT_EQ(window_.boxes.texts(),
            std::vector<std::string>{
                "Must have at least 2 input files to create a output storage set!\n"});
  EXPECT_FALSE(has_file("CombinedFile.dlis"));
  // An empty selection is a different refusal from a single row and has its own text.
  pack_.Grid().clear_selection();
  pack_.OnCombine();
  EXPECT_EQ(window_.boxes.texts().back(),
            "You must select one or more rows in the grid. \nCTRL-click row headers in the grid, "
            "or press right mouse button and sweep down over rows.");
}

TEST_F(JobTest, AnEditedIntervalIsCopiedFrameByFrame) {
  list_three_inputs();
  for (int row = 1; row <= 3; ++row) {
    // This is the row's own record, not a copy, so the edits reach the job without going through
    // the grid.
    LogicalFileRow& record = *pack_.GetRowItemPtr(row);
    record.start = 2505.0f;
    record.stop = 2515.0f;
    // The flag is what makes the interval count as edited; the job then copies frame by frame
    // instead of taking the file whole.
    record.intervalEdited = 1;
  }
  select(pack_, {1, 2, 3});
  pack_.OnCombine();
  const std::vector<FileContents> output = test::read_back(folder() + "CombinedFile.dlis");
  ASSERT_EQ(output.size(), 3u);
  for (const FileContents& file : output) {
    ASSERT_EQ(file.frames.size(), 1u);
    // 2505, 2510 and 2515 ft in 0.1 in.
    ASSERT_EQ(file.frames.front().rows.size(), 3u) << file.id;
    // A foot is 120 tenths of an inch, so 2505 ft is 2505 x 120 = 300600. Both ends of the
    // interval belong to it: with rows 5 ft apart, 2505 and 2515 are kept along with 2510.
    EXPECT_EQ(file.frames.front().rows.front().front(), 300600.0);
  }
  EXPECT_EQ(status_text(pack_, 3), "Done");
}

TEST_F(JobTest, FramesGoToTheOutputTwinOfTheirOwnFrameType) {
  // Two frame types of one spacing and other channels.
  LogicalFile file{1, "PAIR"};
  file.channels = {{"TDEP", "0.1 in", testsupport::rp66::FDOUBL},
                   {"GR", "gAPI", testsupport::rp66::FSINGL},
                   {"SP", "mV", testsupport::rp66::FSINGL}};
  Frame first{"F1", {"TDEP", "GR"}};
  Frame second{"F2", {"TDEP", "SP"}};
  // Both types run over the same depths, 300000 to 300180, so depth cannot tell them apart. Their
  // second values can: GR goes from 10 to 13 and SP from -20 to -23, and a frame sent to the wrong
  // type would show.
  for (int k = 0; k < 4; ++k) {
    first.rows.push_back({300000.0 + 60 * k, 10.0 + k});
    second.rows.push_back({300000.0 + 60 * k, -20.0 - k});
  }
  file.frames = {first, second};
  const std::string input = write_dlis("pair.dlis", {file});
  ASSERT_EQ(unpack_.AddInputFile(input, folder() + "out"), 1);
  LogicalFileRow& record = *unpack_.GetRowItemPtr(1);
  record.intervalEdited = 1;
  // The data ends at 300180, which is 2501.5 ft, so a stop of 3000 ft cuts nothing off. The edit
  // only forces the copy by frames, and all four rows of each type must arrive.
  record.stop = 3000.0f;
  select(unpack_, {1});
  unpack_.OnExtract();
  ASSERT_EQ(status_text(unpack_, 1), "Done");
  const std::vector<FileContents> output = test::read_back(folder() + "out/PAIR.dlis");
  ASSERT_EQ(output.size(), 1u);
  ASSERT_EQ(output.front().frames.size(), 2u);
  EXPECT_EQ(output.front().frames[0].rows, first.rows);
  EXPECT_EQ(output.front().frames[1].rows, second.rows);
}

TEST_F(JobTest, TheFilterRewritesAFileOnlyWhenItKeepsAChannelBehindTheFirstTwo) {
  struct Case {
    int kind;
    std::vector<std::string> written;
  };
  // Basic keeps TDEP and GR only, which says nothing of the file: it is
  // copied whole. Customer keeps CALI too: the file is rewritten without SP.
  const Case cases[] = {{kBasicFilter, {"TDEP", "GR", "CALI", "SP"}},
                        {kCustomerFilter, {"TDEP", "GR", "CALI"}}};
  const std::string input = write_dlis("run1.dlis", {test::depth_log(1, "MAIN")});
  for (const Case& c : cases) {
    app_.m_nFilterKind = c.kind;
    // A folder for each kind, so the second case cannot read the first one's MAIN.dlis.
    const std::string out = folder() + "out" + std::to_string(c.kind);
    unpack_.ClearAllRows();
    ASSERT_EQ(unpack_.AddInputFile(input, out), 1);
    select(unpack_, {1});
    unpack_.OnExtract();
    ASSERT_EQ(status_text(unpack_, 1), "Done") << c.kind;
    const std::vector<FileContents> output = test::read_back(out + "/MAIN.dlis");
    ASSERT_EQ(output.size(), 1u);
    // The kind that keeps only the first two channels must still give all four, as the file is
    // copied whole. The other kind drops SP and leaves the rest in order.
    EXPECT_EQ(output.front().frames.front().channels, c.written) << c.kind;
    EXPECT_EQ(output.front().frames.front().rows.size(), 5u);
  }
}

TEST_F(JobTest, AnAbortedFrameCopyLeavesItsRowAbortedAndStartsNoOther) {
  list_three_inputs();
  // Puts row 1 on the copy by frames, the path whose abort is tested here.
  pack_.GetRowItemPtr(1)->intervalEdited = 1;
  // The user aborts as the output is being written.
  window_.onStatusText = [this](const std::string& text) {
    // The hook runs on the window's thread, inside OnCombine, and so asks for the abort while the
    // job is under way.
    if (text == texts::kWritingOutputText) pack_.OnAbortProcessing();
  };
  select(pack_, {1, 2});
  pack_.OnCombine();
  EXPECT_EQ(status_text(pack_, 1), "Aborted by user");
  EXPECT_EQ(pack_.Grid().style(1, 12).interior, (Rgb{255, 50, 50}));
  // Row 2 was selected too but never started, so it keeps the text from its listing.
  EXPECT_EQ(status_text(pack_, 2), "Scanned");
  EXPECT_TRUE(left_nothing(folder() + "CombinedFile.dlis"));
  EXPECT_EQ(app_.IsJobRunning(), 0);
  // The request has to be cleared along with the job, so that it does not carry over into the next
  // one.
  EXPECT_EQ(app_.IsAbortRequested(), 0);
}

TEST_F(JobTest, TheOutputIsWrittenBesideItsNameAndNamedWhenComplete) {
  list_three_inputs();
  const std::string output = folder() + "CombinedFile.dlis";
  // The set is open, nothing of its files written yet: its name is not
  // taken, and the file beside it says it is being written.
  bool named = true;
  std::vector<int32_t> states;
  window_.onStatusText = [&](const std::string& text) {
    // Only this text marks the moment when the output is open and still unnamed; every other text
    // would look too early or too late.
    if (text != texts::kWritingOutputText) return;
    named = std::filesystem::exists(output);
    for (const std::filesystem::path& beside : files_beside(output)) {
      // Files ending in "_smf" may stand there as well. They are left out so that only the output
      // being written has its marker read.
      if (!beside.string().ends_with("_smf")) states.push_back(marker_state(beside.string()));
    }
  };
  select(pack_, {1, 2});
  pack_.OnCombine();
  // The flag starts as true, so this also fails if the text never appeared and the hook never
  // looked.
  EXPECT_FALSE(named);
  EXPECT_EQ(states, std::vector<int32_t>{rww::kBeingWritten});
  EXPECT_EQ(marker_state(output), rww::kComplete);
  EXPECT_TRUE(left_nothing_beside(output));
}

TEST_F(JobTest, AnUnscannedWholeCopyCountsThousandsOfRecords) {
  // Has to come before the listing, as the rows would otherwise be scanned and count in percent.
  app_.m_bScan = 0;
  list_three_inputs();
  select(pack_, {1});
  pack_.CollectSelectedRows();
  const LogicalFileRow& record = *pack_.GetRowItemPtr(1);
  pack_.StartProgressCell(1, record);
  // No worker runs in this test. The job flag and the counter are set by hand and the timer is
  // called directly, which makes every value exact.
  app_.SetJobRunning(1);
  pack_.Words().recordCounter = 2500000;
  pack_.OnTimer(101);
  // The tick of timer 101 must leave the cell alone; only timer 102 writes progress.
  EXPECT_EQ(pack_.Grid().stored_value(1, 11), "0");
  pack_.OnTimer(102);
  const platform::ui::CellStyle progress = pack_.Grid().style(1, 11);
  // An unscanned row has no total to measure against, so it shows thousands: 2500000 / 1000 =
  // 2500.
  EXPECT_EQ(progress.value, "2500");
  EXPECT_EQ(pack_.Grid().display_text(1, 11), "2500KRec");
  EXPECT_EQ(progress.progress_low, 1000);
  EXPECT_EQ(progress.progress_high, 2000);

  // A scanned row counts percent of its records; without a total, nothing.
  LogicalFileRow& scanned = *pack_.GetRowItemPtr(1);
  scanned.scanned = 1;
  // The counter still stands at 2500000, so against 5000000 records the cell shows 50 percent.
  scanned.totalRecords = 5000000;
  pack_.OnTimer(102);
  EXPECT_EQ(pack_.Grid().display_text(1, 11), "50%");
  scanned.totalRecords = 0;
  // The counter moves on while the total is 0. The cell has to keep its 50%, as there is nothing
  // to divide by; against the former total it would have read 80%.
  pack_.Words().recordCounter = 4000000;
  pack_.OnTimer(102);
  EXPECT_EQ(pack_.Grid().display_text(1, 11), "50%");
  // No worker will end this job, so the flag is taken back by hand.
  app_.SetJobRunning(0);
}

TEST_F(JobTest, ExtractRowsInSetOrderTakeOnePassAndARowBehindTheNext) {
  const std::string input = write_dlis(
      "set.dlis",
      {test::depth_log(1, "ONE"), test::depth_log(2, "TWO"), test::depth_log(3, "THREE")});
  ASSERT_EQ(unpack_.AddInputFile(input, folder() + "out"), 1);
  auto passes = [this] {
    // "Ready" is counted as the end of a pass. Listing can show it as well, so the tests take the
    // difference from a count made just before the command.
    return std::count(window_.statusTexts.begin(), window_.statusTexts.end(), "Ready");
  };
  const auto before = passes();
  select(unpack_, {1, 3});
  unpack_.OnExtract();
  // Rows 1 and 3 are met in that order while the set is read once from front to back, so one pass
  // serves both.
  EXPECT_EQ(passes() - before, 1);
  EXPECT_EQ(status_text(unpack_, 1), "Done");
  EXPECT_EQ(status_text(unpack_, 3), "Done");
  EXPECT_EQ(files_of(folder() + "out/THREE.dlis"),
            (std::vector<std::pair<std::string, int32_t>>{{"THREE", 1}}));

  // The folder goes away so that the second round must make it again. That is why two boxes about
  // a created directory are expected at the end.
  std::filesystem::remove_all(folder() + "out");
  select(unpack_, {3, 1});
  const auto second = passes();
  unpack_.OnExtract();
  // Row 3 is wanted first, and by then file 1 has already gone by. Reaching it takes a second pass
  // from the start of the set.
  EXPECT_EQ(passes() - second, 2);
  EXPECT_EQ(status_text(unpack_, 1), "Done");
  EXPECT_EQ(status_text(unpack_, 3), "Done");
  EXPECT_TRUE(has_file("out/ONE.dlis"));
  EXPECT_FALSE(has_file("out/TWO.dlis"));
  // Each round's first output made the folder: nothing else was said.
  EXPECT_EQ(window_.boxes.texts(),
            std::vector<std::string>(2, "Successfully created specified directory"));
  EXPECT_FALSE(unpack_.Grid().has_selected_rows());
}

TEST_F(JobTest, APassThatTakesNoRowStartsNoOther) {
  const std::string input =
      write_dlis("set.dlis", {test::depth_log(1, "ONE"), test::depth_log(2, "TWO")});
  ASSERT_EQ(unpack_.AddInputFile(input, folder() + "out"), 1);
  // The set changed since it was listed: its row is never met.
  unpack_.GetRowItemPtr(1)->fileNumber = 9;
  select(unpack_, {1, 2});
  unpack_.OnExtract();
  EXPECT_EQ(status_text(unpack_, 1), "Logical File not found");
  EXPECT_EQ(status_text(unpack_, 2), "Scanned");
  EXPECT_EQ(app_.IsJobRunning(), 0);
}

class LisJobTest : public JobTest {
 protected:
  // Set before any input is listed, as the tab reads and filters its inputs by this mode.
  LisJobTest() { app_.m_bDlisInput = 0; }

  // A LIS set of one file of that name, listed in the tab.
  void list_lis(CBaseView& view, const std::string& set, const std::string& name) {
    ASSERT_EQ(view.AddInputFile(write_lis(set, test::lis_unit({test::lis_depth_log(name)})), ""),
              1);
  }
};

TEST_F(LisJobTest, FilesNumberedBehindTheOnesBeforeAreRenumbered) {
  list_lis(pack_, "a.lis", "MAIN  .001");
  list_lis(pack_, "b.lis", "MAIN  .001");
  list_lis(pack_, "c.lis", "MAIN  .005");
  list_lis(pack_, "d.lis", "MAIN  .003");
  // A single range takes the rows from top to bottom, which is the order the numbering depends on.
  pack_.Grid().select_rows(1, 4, false);
  pack_.OnCombine();
  const std::string output = folder() + "CombinedFile.lis";
  // A number must be higher than the one before it, or it becomes that one plus 1. 001 stays; the
  // second 001 is not higher and becomes 002; 005 is higher and stays, gap and all; 003 is lower
  // than 005 and becomes 006.
  EXPECT_EQ(lis_file_names(output),
            (std::vector<std::string>{"MAIN  .001", "MAIN  .002", "MAIN  .005", "MAIN  .006"}));
  EXPECT_EQ(status_of(pack_, 1), 22);
  EXPECT_EQ(status_text(pack_, 2), "Done: FileName Renumbered");
  EXPECT_EQ(status_of(pack_, 3), 22);
  // A renumbered row ends with 38 instead of 22, so a caller that tests only for 22 would take
  // this finished row for a failed one.
  EXPECT_EQ(status_of(pack_, 4), 38);
  const std::vector<test::LisRecord> records = test::lis_records_of_file(output);
  EXPECT_EQ(records.front().body.substr(52, 29), "COMBINED BY VELTRANE PLEXMOOR");
  EXPECT_EQ(marker_state(output), rww::kComplete);
}

// wellio that notes the mode of every logical unit taken.
class ModeRecordingWellio : public WellioRoutines {
 public:
  std::vector<std::pair<int32_t, int32_t>> taken;
  void GETDLU(int32_t& lu, const int32_t& mode, int32_t& status) override {
    // Noted before the call is passed on: the unit is a reference that the routine can write to,
    // and the test needs the unit as it was asked for.
    taken.emplace_back(lu, mode);
    WellioRoutines::GETDLU(lu, mode, status);
  }
};

TEST_F(LisJobTest, OldFilesOfTheKzvSystemAreOpenedAsTheyStand) {
  list_lis(pack_, "a.lis", "MAIN  .001");
  list_lis(pack_, "b.lis", "MAIN  .002");
  list_lis(pack_, "c.lis", "MAIN  .003");
  const char* versions[] = {"21.4", "22.0", "21.4"};
  const char* producers[] = {"KZV", "KZV", "ORIG"};
  for (int row = 1; row <= 3; ++row) {
    // The records are given these values after listing, since the files themselves do not carry
    // them. Each of rows 2 and 3 differs from row 1 in one point, the version or the producer.
    pack_.GetRowItemPtr(row)->producerName = producers[row - 1];
    pack_.GetRowItemPtr(row)->version = versions[row - 1];
  }
  ModeRecordingWellio wellio;
  app_.SetWellio(wellio);
  pack_.Grid().select_rows(1, 3, false);
  pack_.OnCombine();
  std::vector<int32_t> inputModes;
  for (const auto& [lu, mode] : wellio.taken) {
    // Only unit 1, the input's, is compared; other units taken by the job would mix their modes
    // into the list.
    if (lu == 1) inputModes.push_back(mode);
  }
  // 2080: as it stands; 2048: the usual input.
  EXPECT_EQ(inputModes, (std::vector<int32_t>{2080, 2048, 2048}));
  EXPECT_EQ(status_of(pack_, 3), 22);
}

TEST_F(LisJobTest, ExtractedFilesKeepTheirSetsHeadersAndSkipTheOthers) {
  const std::string input = write_lis(
      "set.lis",
      test::lis_unit({test::lis_depth_log("MAIN  .001"), test::lis_depth_log("MAIN  .002"),
                      test::lis_depth_log("MAIN  .003"), test::lis_depth_log("MAIN  .004")}));
  ASSERT_EQ(unpack_.AddInputFile(input, folder() + "out"), 1);
  select(unpack_, {2, 4});
  unpack_.OnExtract();
  EXPECT_EQ(status_text(unpack_, 2), "Done");
  EXPECT_EQ(status_text(unpack_, 4), "Done");
  EXPECT_EQ(status_text(unpack_, 1), "Not Done");
  // The output's name comes from the file's own name, with the blanks and the dot replaced: "MAIN
  // .002" becomes MAIN_002.lis.
  for (const char* name : {"MAIN_002.lis", "MAIN_004.lis"}) {
    const std::string output = folder() + "out/" + name;
    const std::vector<test::LisRecord> records = test::lis_records_of_file(output);
    ASSERT_FALSE(records.empty()) << name;
    // The first record is carried over from the input set. A combine puts its own comment at
    // position 52, whereas an extract has to keep the one it found there.
    EXPECT_EQ(records.front().body.substr(0, 6), "SERVIC");
    EXPECT_EQ(records.front().body.substr(22, 4), "ORIG");
    EXPECT_EQ(records.front().body.substr(52, 9), "A COMMENT");
    EXPECT_EQ(marker_state(output), rww::kComplete);
  }
  EXPECT_EQ(lis_file_names(folder() + "out/MAIN_004.lis"), std::vector<std::string>{"MAIN  .004"});
  EXPECT_FALSE(has_file("out/MAIN_001.lis"));
}

TEST_F(LisJobTest, RowsOfTwoSetsStopAfterTheFirstSet) {
  list_lis(unpack_, "a.lis", "MAIN  .001");
  list_lis(unpack_, "b.lis", "MAIN  .002");
  // The rows come from two sets, and a LIS extract reads one set at a time. The first is finished
  // and stays valid, the second is not begun, and the box tells the user why.
  select(unpack_, {1, 2});
  unpack_.OnExtract();
  EXPECT_EQ(status_text(unpack_, 1), "Done");
  EXPECT_EQ(status_text(unpack_, 2), "Not Done");
  EXPECT_EQ(window_.boxes.texts(),
            std::vector<std::string>{"Unpack files in different Storage sets separately"});
}

// wellio whose first record copy waits until the test lets it go on.
class GatedWellio : public WellioRoutines {
 public:
  // The two promises work in opposite directions: the worker fulfils entered to say it is inside
  // the copy, and the test fulfils gate to let it leave.
  std::promise<void> entered;
  std::promise<void> gate;
  void LUCOPY(const int32_t& input, const int32_t& output, int32_t& status) override {
    // Only the first copy stops here. A promise can be fulfilled once and gives out its future
    // once, so a second round through this block would throw.
    if (!waited_) {
      waited_ = true;
      // Must come before the wait. The test aborts only after this signal and opens the gate only
      // after the abort, so the other order would leave both sides waiting.
      entered.set_value();
      gate.get_future().wait();
    }
    WellioRoutines::LUCOPY(input, output, status);
  }

 private:
  bool waited_ = false;
};

TEST_F(LisJobTest, AWorkerThatOutlivesTheAbortWaitKeepsTheJobUntilItEnds) {
  list_lis(pack_, "a.lis", "MAIN  .001");
  list_lis(pack_, "b.lis", "MAIN  .002");
  GatedWellio wellio;
  app_.SetWellio(wellio);
  std::future<void> entered = wellio.entered.get_future();
  bool aborted = false;
  window_.duringWait = [&] {
    // The hook runs before each wait for the worker, including the one that follows the abort, but
    // the abort is to be asked for once.
    if (aborted) return;
    aborted = true;
    // Makes sure that the worker is held inside its copy before the abort. Otherwise it might
    // notice the request early and end within the wait.
    entered.wait();
    pack_.OnAbortProcessing();
  };
  pack_.Grid().select_rows(1, 2, false);
  {
    // The wait after the abort runs through its limit at once.
    platform::FixedClock clock;
    // Only this block sees the fixed clock. Without it the command would sit out its whole waiting
    // limit in real time, as the worker cannot end before the gate opens.
    const platform::ScopedClockOverride fixed(clock);
    pack_.OnCombine();
  }
  EXPECT_EQ(window_.boxes.texts(), std::vector<std::string>{"Error aborting, delete output file."});
  // The command has returned but its worker still holds the output and the units. The job flag has
  // to stay set, and Combine disabled, or a second worker could start beside it.
  EXPECT_EQ(app_.IsJobRunning(), 1);
  EXPECT_FALSE(pack_.IsCommandEnabled(kCombineCommand));

  wellio.gate.set_value();
  // The worker's end clears the flag and wakes the window. Row status and files are looked at only
  // afterwards, as the worker may change them until then.
  window_.wait_until([this] { return app_.IsJobRunning() == 0; });
  EXPECT_EQ(status_of(pack_, 1), kAbortedRow);
  EXPECT_EQ(app_.IsAbortRequested(), 0);
  const std::string output = folder() + "CombinedFile.lis";
  EXPECT_TRUE(left_nothing(output));

  // The units the worker held are free again.
  app_.SetWellio(CLisStorageSet::LibraryRoutines());
  window_.boxes.script(BoxAnswer::ok);
  pack_.Grid().select_rows(1, 2, false);
  // The waiting hook is still installed but returns at once, because aborted is already true, so
  // this run goes through to the end.
  pack_.OnCombine();
  EXPECT_EQ(status_of(pack_, 1), 22);
  EXPECT_EQ(status_of(pack_, 2), 22);
  EXPECT_EQ(marker_state(output), rww::kComplete);
}

TEST_F(JobTest, ACutInputEndsItsRowAndFailsTheSet) {
  const testsupport::Bytes whole =
      test::storage_unit({test::depth_log(1, "CUT", 300000, 60, 200)}).bytes();
  const std::string good = write_dlis("good.dlis", {test::depth_log(1, "GOOD")});
  const testsupport::Bytes earlier = test::storage_unit({test::depth_log(1, "OLD")}).bytes();
  // Cut inside the frame data, off the visible records' ends; for a whole
  // copy and a copy frame by frame alike.
  for (const std::size_t cut : {whole.size() - 300, whole.size() - 1111}) {
    for (const bool interval : {false, true}) {
      SCOPED_TRACE(std::to_string(cut) + (interval ? " interval" : " whole"));
      pack_.ClearAllRows();
      // Written anew in each round, so that every one starts with an earlier output that must
      // survive the failure.
      folder_.write("out.dlis", earlier);
      const testsupport::Bytes damaged(whole.begin(),
                                       whole.begin() + static_cast<std::ptrdiff_t>(cut));
      const std::string input = folder_.write("cut.dlis", damaged).string();
      // The good file comes first on purpose: a check made row by row would copy it before
      // reaching the cut one and start writing the set.
      ASSERT_EQ(pack_.AddInputFile(good, folder() + "out.dlis"), 1);
      ASSERT_EQ(pack_.AddInputFile(input, folder() + "out.dlis"), 1);
      // Switches the cut row between the copy by frames and the whole copy, which must refuse it
      // alike.
      pack_.GetRowItemPtr(2)->intervalEdited = interval ? 1 : 0;
      select(pack_, {1, 2});
      pack_.OnCombine();
      // The set is refused before anything is copied, as the batch run
      // refuses it.
      EXPECT_NE(status_of(pack_, 1), kStatusOkRow);
      EXPECT_EQ(status_of(pack_, 2), kReadErrorRow);
      EXPECT_EQ(status_text(pack_, 2), texts::kRowStatusTexts[kReadErrorRow]);
      // Finding the text at position 0 means the box starts with it; what follows is left open.
      // The byte it names is the length of the cut file, which equals cut.
      EXPECT_EQ(window_.boxes.texts().back().rfind("The input file " + input + " is cut short: it ends at byte " +
                                                       std::to_string(cut) + ", inside a record",
                                                   0),
                0u)
          << window_.boxes.texts().back();
      // An earlier output of that name stays as it was.
      EXPECT_EQ(testsupport::read_file(folder() + "out.dlis"), earlier);
      EXPECT_TRUE(left_nothing_beside(folder() + "out.dlis"));
      EXPECT_EQ(testsupport::read_file(input), damaged);
      EXPECT_EQ(app_.IsJobRunning(), 0);
    }
  }
}

TEST_F(LisJobTest, ACutLisSetEndsItsRowWithAFailedOutput) {
  test::LisLogicalFile file = test::lis_depth_log("MAIN  .001");
  // Adds 95 depths, from 2.5 to 49.5 past the first in steps of 0.5, to make the file long enough
  // that losing 300 bytes cuts into its data and not its headers.
  for (int k = 5; k < 100; ++k) file.depths.push_back(file.depths[0] + 0.5f * k);
  const testsupport::Bytes whole = test::lis_unit({file}).bytes();
  const testsupport::Bytes damaged(whole.begin(), whole.end() - 300);
  const std::string input = folder_.write("cut.lis", damaged).string();
  // Listing accepts the cut set and gives it a row; the refusal belongs to the extract, when the
  // input is checked.
  ASSERT_EQ(unpack_.AddInputFile(input, folder() + "out"), 1);
  select(unpack_, {1});
  unpack_.OnExtract();
  // Refused before anything is copied, as the batch run refuses it.
  EXPECT_EQ(status_of(unpack_, 1), kReadErrorRow);
  EXPECT_EQ(window_.boxes.texts().back().rfind("The input file " + input + " is cut short: it ends at byte " +
                                                   std::to_string(damaged.size()) + ", inside a record",
                                               0),
            0u)
      << window_.boxes.texts().back();
  // Not even the output's folder is made.
  EXPECT_FALSE(std::filesystem::exists(folder() + "out"));
  EXPECT_EQ(testsupport::read_file(input), damaged);
}

}  // namespace
}  // namespace plexmoor
