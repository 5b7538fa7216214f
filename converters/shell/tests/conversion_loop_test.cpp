// The conversion loop of the windows, driven through a scripted view and a
// job double: stop and abort, free-space refusals, combined outputs, the
// statuses that end a run, an abort the converter does not answer in time.

#include "converters/shell/conversion_loop.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <map>
#include <iterator>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "converters/shell/converter_status.h"
#include "converters/shell/shell_texts.h"
#include "platform/clock/clock.h"
#include "platform/clock/fixed_clock.h"
#include "platform/files/file.h"
#include "platform/files/temp_files.h"
#include "testsupport/fixtures.h"

namespace {

using converters::ConversionLoop;
using converters::LoopSettings;
using converters::LoopWake;
using converters::RowRange;
using platform::ui::BoxAnswer;
using platform::ui::BoxIcon;

// A hang guard only: a worker of these tests ends within milliseconds.
constexpr std::chrono::seconds kHangGuard{60};

// Records the calls; Run and Next answer the scripted positions in turn (22
// when none is left) and, when told, wait until Stop or the test lets them
// go. Finish gives a disk output its name as the converter does after a
// conversion that did not fail (a file written beside it, renamed), unless
// told not to.
class JobDouble : public converters::ConversionJob {
 public:
  ~JobDouble() override {
    if (on_destroyed) on_destroyed(calls_);
  }
  int Run(const std::string& input, const std::string& output) override {
    note("Run " + input + " " + output);
    output_ = output;
    failed_ = false;
    return answer();
  }
  int Next(const std::string& input) override {
    note("Next " + input);
    return answer();
  }
  int Stop() override {
    note("Stop");
    if (on_stop) on_stop();
    if (stop_releases) release();
    return 0;
  }
  int Finish() override {
    note("Finish");
    if (on_finish) on_finish();
    if (places_output && !failed_ && std::filesystem::is_directory(std::filesystem::path(output_).parent_path())) {
      std::ofstream(output_ + ".beside") << "LIS";
      std::error_code refused;
      std::filesystem::rename(output_ + ".beside", output_, refused);
      if (refused) std::filesystem::remove(output_ + ".beside");
    }
    return finish_status;
  }

  void release() {
    std::lock_guard lock(mutex_);
    released_ = true;
    changed_.notify_all();
  }
  std::vector<std::string> calls() {
    std::lock_guard lock(mutex_);
    return calls_;
  }
  // Waits until the worker has called Run or Next (a hang guard limits it),
  // so a Stop comes while the converter works.
  void wait_until_converting() { wait_for_calls(1); }
  // Waits until `count` calls were made (a hang guard limits it).
  void wait_for_calls(std::size_t count) {
    std::unique_lock lock(mutex_);
    changed_.wait_for(lock, kHangGuard, [this, count] { return calls_.size() >= count; });
  }

  std::deque<int> positions;
  bool hold = false;          // Run and Next wait to be released
  bool stop_releases = true;  // Stop releases them
  bool places_output = true;  // Finish gives the output its name
  int finish_status = 0;       // what Finish answers: the close's status word
  std::function<void()> on_stop;
  std::function<void()> on_finish;  // before the output is given its name
  // Told the calls made when the double goes, on the thread that drops it.
  std::function<void(const std::vector<std::string>&)> on_destroyed;

 private:
  void note(std::string call) {
    std::lock_guard lock(mutex_);
    calls_.push_back(std::move(call));
    changed_.notify_all();
  }
  int answer() {
    std::unique_lock lock(mutex_);
    if (hold) changed_.wait_for(lock, kHangGuard, [this] { return released_; });
    released_ = false;
    const int position = positions.empty() ? converters::kConverterOk : positions.front();
    if (!positions.empty()) positions.pop_front();
    failed_ = failed_ || position < converters::kConverterOk;
    return position;
  }

  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<std::string> calls_;
  bool released_ = false;
  std::string output_;  // of the last Run
  bool failed_ = false;  // a conversion into it failed
};

// A grid of rows in the shape the loop reads, a script of what happens at
// each message the window handles while a worker runs, and a record of
// what the loop showed.
class ScriptedView : public converters::ConversionView {
 public:
  std::string GetCell(int row, int column) override { return cells[{row, column}]; }
  void SetCell(int row, int column, const std::string& text) override { cells[{row, column}] = text; }
  void SetRowStatus(int row, int position) override { status[row] = position; }
  void MarkRowProcessed(int row) override { processed.push_back(row); }
  void MarkSelectedRowsProcessed() override { ++selection_processed; }
  void Redraw() override {}
  void ShowStatusText(const std::string& text) override { status_texts.push_back(text); }
  void SetCurrentOutput(const std::string& name, const std::string& folder) override {
    current_output = folder + name;
  }
  platform::ui::MessageBoxes& Boxes() override { return boxes; }
  std::string BrowseForFolder(const std::string& title) override {
    folder_titles.push_back(title);
    return {};
  }
  bool AllocateOutputTape() override { return false; }
  void UpdateCommandStates() override {}
  void CloseMainWindowLater() override { ++close_requests; }

  LoopWake WaitForMessage() override {
    if (!script.empty()) {
      const std::function<LoopWake()> step = std::move(script.front());
      script.pop_front();
      return step();
    }
    wait_for_post();
    return LoopWake::worker_ended;
  }
  void PostWorkerEnded() override {
    std::lock_guard lock(mutex_);
    posted_ = true;
    ++post_count_;
    posts_.notify_all();
  }
  int post_count() {
    std::lock_guard lock(mutex_);
    return post_count_;
  }

  // Waits for the worker's post (a hang guard limits it) and takes it.
  bool wait_for_post() {
    std::unique_lock lock(mutex_);
    const bool posted = posts_.wait_for(lock, kHangGuard, [this] { return posted_; });
    posted_ = false;
    return posted;
  }

  std::map<std::pair<int, int>, std::string> cells;
  std::map<int, int> status;
  std::vector<int> processed;
  int selection_processed = 0;
  std::vector<std::string> status_texts;
  std::string current_output;
  std::vector<std::string> folder_titles;
  int close_requests = 0;
  platform::ui::ScriptedMessageBoxes boxes;
  std::deque<std::function<LoopWake()>> script;

 private:
  std::mutex mutex_;
  std::condition_variable posts_;
  bool posted_ = false;
  int post_count_ = 0;
};

// A run's case: into separate outputs or a combined one, the rows'
// statuses it leaves and the rows whose outputs are there.
struct RunOutcome {
  const char* what;
  bool combined;
  std::map<int, int> status;
  std::vector<int> outputs_kept;
};

class ConversionLoopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder_.create("loop").ok());
    job_ = std::make_shared<JobDouble>();
  }

  // A data row: an input of 10 bytes in the test's folder, its output in
  // `out_folder` (made when missing).
  void add_row(int row, const std::string& out_folder = "out") {
    const std::string in_folder = folder_.path() + "/in/";
    std::filesystem::create_directories(in_folder);
    std::filesystem::create_directories(folder_.path() + "/" + out_folder);
    const std::string name = "run" + std::to_string(row);
    platform::File input;
    ASSERT_TRUE(input.open(in_folder + name + ".dlis", platform::OpenMode::write).ok());
    ASSERT_TRUE(input.write("0123456789", 10).ok());
    view_.cells[{row, converters::kInputFolderColumn}] = in_folder;
    view_.cells[{row, converters::kInputNameColumn}] = name + ".dlis";
    view_.cells[{row, converters::kOutputFolderColumn}] = folder_.path() + "/" + out_folder + "/";
    view_.cells[{row, converters::kOutputNameColumn}] = name + ".lis";
  }
  std::string input(int row) { return folder_.path() + "/in/run" + std::to_string(row) + ".dlis"; }
  std::string output(int row, const std::string& out_folder = "out") {
    return folder_.path() + "/" + out_folder + "/run" + std::to_string(row) + ".lis";
  }
  std::string run_call(int row) { return "Run " + input(row) + " " + output(row); }
  // Rows 1 to `rows` with their outputs in `out_folder`, in `view`'s grid.
  void add_rows_to(ScriptedView& view, int rows, const std::string& out_folder) {
    view_.cells.clear();
    for (int row = 1; row <= rows; ++row) add_row(row, out_folder);
    view.cells = view_.cells;
  }
  // A case of a table: a view, loop and job of its own, the view's grid
  // holding rows 1 to 3 with their outputs in `out_folder`.
  struct CaseRun {
    ScriptedView view;
    ConversionLoop loop{view};
    std::shared_ptr<JobDouble> job = std::make_shared<JobDouble>();
  };
  std::unique_ptr<CaseRun> case_run(const std::string& out_folder) {
    auto run = std::make_unique<CaseRun>();
    add_rows_to(run->view, 3, out_folder);
    return run;
  }
  // The names in `out_folder`, outputs or anything beside them.
  std::size_t names_left(const std::string& out_folder) const {
    const std::filesystem::directory_iterator names(folder_.path() + "/" + out_folder);
    return static_cast<std::size_t>(std::distance(names, std::filesystem::directory_iterator()));
  }
  // Converts rows 1 to 3 of `view` into `c`'s outputs and checks the
  // statuses and outputs it leaves.
  void expect_outcome(ConversionLoop& loop, ScriptedView& view, const std::shared_ptr<JobDouble>& job,
                      const RunOutcome& c);
  // The rows of 1 to `rows` whose output in `out_folder` is there.
  std::vector<int> outputs_kept(int rows, const std::string& out_folder) {
    std::vector<int> kept;
    for (int row = 1; row <= rows; ++row) {
      if (std::filesystem::exists(output(row, out_folder))) kept.push_back(row);
    }
    return kept;
  }

  void convert(const std::vector<RowRange>& ranges, LoopSettings settings = {}) {
    if (settings.converting_text.empty()) settings.converting_text = "Converting";
    loop_.ConvertSelectedRows(job_, ranges, settings);
  }

  platform::PrivateTempDir folder_;
  ScriptedView view_;
  ConversionLoop loop_{view_};
  std::shared_ptr<JobDouble> job_;
};

TEST_F(ConversionLoopTest, SeparateOutputsConvertEveryRowWithRunAndFinish) {
  for (int row = 1; row <= 2; ++row) add_row(row);
  convert({{0, 2}});  // a first row of 0, the header, counts as 1
  EXPECT_EQ(job_->calls(), (std::vector<std::string>{run_call(1), "Finish", run_call(2), "Finish"}));
  EXPECT_EQ(view_.status, (std::map<int, int>{{1, 22}, {2, 22}}));
  EXPECT_EQ(view_.status_texts.back(), converters::kReadyText);
  EXPECT_FALSE(loop_.IsConverting());
}

// An output the converter could not give its name at the close (its
// folder made read-only, a folder put under the name meanwhile) is not
// done: every row converted into it says so, and a box gives the reason.
TEST_F(ConversionLoopTest, RowsOfAnOutputThatDidNotTakeItsNameAreNotDone) {
  struct Case {
    const char* what;
    bool combined;
    bool folder_in_the_way;
    std::string reason;
  };
  const Case cases[] = {
      {"separate outputs", false, false, "the system refused the rename"},
      {"a combined output", true, false, "the system refused the rename"},
      {"a folder under the name", false, true, "Is a directory"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScriptedView view;
    ConversionLoop loop(view);
    view_.cells.clear();
    for (int row = 1; row <= 2; ++row) add_row(row, c.what);
    view.cells = view_.cells;
    auto job = std::make_shared<JobDouble>();
    job->places_output = false;
    if (c.folder_in_the_way) {
      job->places_output = true;
      job->on_finish = [this, &c] { std::filesystem::create_directory(output(1, c.what)); };
    }
    LoopSettings settings;
    settings.converting_text = "Converting";
    settings.combined = c.combined;
    loop.ConvertSelectedRows(job, {{1, c.folder_in_the_way ? 1 : 2}}, settings);
    const std::string text = "The output file " + output(1, c.what) +
                             " was not kept: the finished file could not be given its name (" + c.reason + ").";
    const std::vector<std::string> expected_boxes =
        c.combined || c.folder_in_the_way ? std::vector<std::string>{text}
                                          : std::vector<std::string>{text, "The output file " + output(2, c.what) +
                                                                               " was not kept: the finished file could "
                                                                               "not be given its name (" +
                                                                               c.reason + ")."};
    EXPECT_EQ(view.boxes.texts(), expected_boxes);
    for (const auto& [row, position] : view.status) {
      EXPECT_EQ(converters::ConverterStatusText(position), "Unknown error") << row;
    }
    EXPECT_EQ(view.status.size(), c.folder_in_the_way ? 1u : 2u);
  }
}

// An output whose close failed (its name taken or not) is not done: every
// row converted into it says so, and a box names the close's status.
TEST_F(ConversionLoopTest, RowsOfAnOutputWhoseCloseFailedAreNotDone) {
  constexpr int kCloseFailed = 0x10004;  // a status word of severity 4
  for (const bool combined : {false, true}) {
    SCOPED_TRACE(combined);
    ScriptedView view;
    ConversionLoop loop(view);
    view_.cells.clear();
    for (int row = 1; row <= 2; ++row) add_row(row, combined ? "combined" : "separate");
    view.cells = view_.cells;
    auto job = std::make_shared<JobDouble>();
    job->finish_status = kCloseFailed;
    LoopSettings settings;
    settings.converting_text = "Converting";
    settings.combined = combined;
    loop.ConvertSelectedRows(job, {{1, 2}}, settings);
    EXPECT_EQ(view.status, (std::map<int, int>{{1, converters::kOutputNotKeptRow}, {2, converters::kOutputNotKeptRow}}));
    ASSERT_FALSE(view.boxes.texts().empty());
    EXPECT_EQ(view.boxes.texts().front(), "The output file " + output(1, combined ? "combined" : "separate") +
                                              " was not finished: the converter could not close it (status " +
                                              std::to_string(kCloseFailed) + ", see the conversion log).");
    EXPECT_EQ(view.boxes.texts().size(), combined ? 1u : 2u);
  }
}

void ConversionLoopTest::expect_outcome(ConversionLoop& loop, ScriptedView& view, const std::shared_ptr<JobDouble>& job,
                                        const RunOutcome& c) {
  LoopSettings settings;
  settings.converting_text = "Converting";
  settings.combined = c.combined;
  loop.ConvertSelectedRows(job, {{1, 3}}, settings);
  EXPECT_EQ(view.status, c.status);
  EXPECT_EQ(outputs_kept(3, c.what), c.outputs_kept);
}

// A later row that fails: every row shows what became of it. Separate
// outputs keep the rows before and after it done; a combined output, which
// the converter drops after a failure, leaves none of its rows "Done".
TEST_F(ConversionLoopTest, ARowThatFailsLeavesEveryRowItsOwnTrueStatus) {
  const int failed = converters::StatusPosition(converters::kInputUnitNotOpened);
  const int ok = converters::kConverterOk;
  const int not_kept = converters::kOutputNotKeptRow;
  const RunOutcome cases[] = {
      {"separate outputs", false, {{1, ok}, {2, failed}, {3, ok}}, {1, 3}},
      {"a combined output", true, {{1, not_kept}, {2, failed}, {3, not_kept}}, {}},
  };
  for (const RunOutcome& c : cases) {
    SCOPED_TRACE(c.what);
    ScriptedView view;
    ConversionLoop loop(view);
    view_.cells.clear();
    for (int row = 1; row <= 3; ++row) add_row(row, c.what);
    view.cells = view_.cells;
    auto job = std::make_shared<JobDouble>();
    job->positions = {ok, failed, ok};
    expect_outcome(loop, view, job, c);
    // The failed row told why; nothing says the run went well.
    EXPECT_TRUE(view.boxes.texts().empty());
    EXPECT_EQ(view.status_texts.back(), converters::kReadyText);
  }
}

TEST_F(ConversionLoopTest, AbortInTheFirstOfThreeRowsShowsAbortedAndConvertsNoOther) {
  for (int row = 1; row <= 3; ++row) add_row(row);
  job_->hold = true;
  view_.script.push_back([this] {
    job_->wait_until_converting();
    loop_.RequestAbort();
    return LoopWake::message;
  });
  convert({{1, 3}});
  EXPECT_EQ(job_->calls(), (std::vector<std::string>{run_call(1), "Stop", "Finish"}));
  EXPECT_EQ(view_.status, (std::map<int, int>{{1, converters::kAbortedRow}}));
  EXPECT_EQ(converters::ConverterStatusText(view_.status[1]), "Aborted by user");
  EXPECT_GE(view_.selection_processed, 1);
  EXPECT_TRUE(view_.boxes.shown().empty());
  EXPECT_FALSE(loop_.IsConverting());
  EXPECT_FALSE(loop_.AbortRequested());
}

// Abort in the second of three rows: the output the converter closed
// with the part written is not left under its name. Separate outputs keep
// the first row's; a combined output holds the first row too, which then
// shows it was aborted with it. The third row is not converted.
TEST_F(ConversionLoopTest, AnAbortedOutputIsNotKeptAndItsRowsSayAborted) {
  const int ok = converters::kConverterOk;
  const int aborted = converters::kAbortedRow;
  const RunOutcome cases[] = {
      {"separate outputs", false, {{1, ok}, {2, aborted}}, {1}},
      {"a combined output", true, {{1, aborted}, {2, aborted}}, {}},
  };
  for (const RunOutcome& c : cases) {
    SCOPED_TRACE(c.what);
    const auto run = case_run(c.what);
    run->job->hold = true;
    run->job->release();  // the first row converts at once
    run->view.script.push_back([&run] {
      run->view.wait_for_post();
      return LoopWake::worker_ended;
    });
    // The second row's Run (after the first's Finish) or Next.
    run->view.script.push_back([&run, &c] {
      run->job->wait_for_calls(c.combined ? 2 : 3);
      run->loop.RequestAbort();
      return LoopWake::message;
    });
    expect_outcome(run->loop, run->view, run->job, c);
    // Nothing beside the outputs either.
    EXPECT_EQ(names_left(c.what), c.outputs_kept.size());
    EXPECT_TRUE(run->view.boxes.texts().empty());
    EXPECT_FALSE(run->loop.IsConverting());
  }
}

TEST_F(ConversionLoopTest, StopLetsTheCurrentRowFinishAndConvertsNoOther) {
  for (int row = 1; row <= 3; ++row) add_row(row);
  job_->positions = {converters::StatusPosition(11)};
  view_.script.push_back([this] {
    loop_.RequestStop();
    return LoopWake::message;
  });
  convert({{1, 3}});
  EXPECT_EQ(job_->calls(), (std::vector<std::string>{run_call(1), "Finish"}));
  EXPECT_EQ(view_.status, (std::map<int, int>{{1, 33}}));
  EXPECT_FALSE(loop_.StopRequested());
}

TEST_F(ConversionLoopTest, FreeSpaceRefusalSkipsTheRestOfItsRangeOnly) {
  add_row(1, "full");
  add_row(2, "full");
  add_row(3);
  add_row(4);
  LoopSettings settings;
  settings.free_space = [](const std::string& path, uint64_t& bytes) {
    bytes = path.find("/full") != std::string::npos ? 5 : 1u << 30;
    return platform::FileStatus::success();
  };
  convert({{1, 2}, {3, 4}}, settings);  // the box's first button: Yes, abort
  EXPECT_EQ(job_->calls(), (std::vector<std::string>{run_call(3), "Finish", run_call(4), "Finish"}));
  EXPECT_EQ(view_.status.count(1) + view_.status.count(2), 0u);
  ASSERT_EQ(view_.boxes.shown().size(), 1u);
  EXPECT_NE(view_.boxes.shown()[0].text.find("Not enough free space"), std::string::npos);
}

TEST_F(ConversionLoopTest, CombinedRowsAfterTheFirstUseNextAndShowTheFirstOutput) {
  for (int row = 1; row <= 3; ++row) add_row(row);
  LoopSettings settings;
  settings.combined = true;
  convert({{1, 3}}, settings);
  EXPECT_EQ(job_->calls(),
            (std::vector<std::string>{run_call(1), "Next " + input(2), "Next " + input(3), "Finish"}));
  for (int row = 2; row <= 3; ++row) {
    EXPECT_EQ(view_.GetCell(row, converters::kOutputNameColumn), "run1.lis");
    EXPECT_EQ(view_.GetCell(row, converters::kOutputFolderColumn), folder_.path() + "/out/");
  }
  EXPECT_EQ(view_.current_output, output(1));
}

TEST_F(ConversionLoopTest, AnOutputThatDidNotOpenIsFollowedByTheNextRow) {
  for (int row = 1; row <= 2; ++row) add_row(row);
  job_->positions = {converters::StatusPosition(converters::kOutputNotOpened)};
  convert({{1, 2}});
  EXPECT_EQ(job_->calls(), (std::vector<std::string>{run_call(1), "Finish", run_call(2), "Finish"}));
  EXPECT_EQ(converters::ConverterStatusText(view_.status[1]), "Problem opening output Storage Unit");
  EXPECT_EQ(view_.status[2], converters::kConverterOk);
}

TEST_F(ConversionLoopTest, EmptyFramesDeleteTheirSeparateOutputAndEndTheRun) {
  for (int row = 1; row <= 3; ++row) add_row(row);
  job_->positions = {converters::kEmptyFrames};
  LoopSettings settings;
  settings.empty_frames_stop = true;
  convert({{1, 3}}, settings);
  EXPECT_EQ(job_->calls(), (std::vector<std::string>{run_call(1), "Finish"}));
  EXPECT_FALSE(std::filesystem::exists(output(1)));
  ASSERT_EQ(view_.boxes.shown().size(), 1u);
  EXPECT_EQ(view_.boxes.shown()[0].text.rfind("Empty Frames encountered - processing stopped.\n", 0), 0u);
  EXPECT_EQ(view_.boxes.shown()[0].icon, BoxIcon::warning);
  EXPECT_EQ(view_.close_requests, 0);
}

class FullDiskTest : public ConversionLoopTest, public ::testing::WithParamInterface<int> {};

TEST_P(FullDiskTest, WarnsAndClosesTheWindowKeepingTheOutput) {
  for (int row = 1; row <= 2; ++row) add_row(row);
  job_->positions = {GetParam()};
  convert({{1, 2}});
  EXPECT_EQ(job_->calls(), (std::vector<std::string>{run_call(1), "Finish"}));
  ASSERT_EQ(view_.boxes.shown().size(), 1u);
  EXPECT_EQ(view_.boxes.shown()[0].text,
            "Error writing output - check disk space.\nDelete output file.\n"
            "Application will exit immediately after selecting OK!");
  EXPECT_EQ(view_.close_requests, 1);
  // The loop deletes nothing here and makes no output of its own: what the
  // converter wrote is the user's to look at.
  EXPECT_FALSE(std::filesystem::exists(output(1)));
}

INSTANTIATE_TEST_SUITE_P(ConversionLoop, FullDiskTest,
                         ::testing::Values(converters::kStaticRecordNotWritten, converters::kLisFrameNotWritten));

TEST_F(ConversionLoopTest, DeclinedOverwriteSkipsTheRowWithSeparateOutputsAndEndsACombinedRun) {
  for (int row = 1; row <= 2; ++row) add_row(row);
  platform::File existing;
  ASSERT_TRUE(existing.open(output(1), platform::OpenMode::write).ok());
  view_.boxes.script(BoxAnswer::cancel);
  convert({{1, 2}});
  EXPECT_EQ(job_->calls(), (std::vector<std::string>{run_call(2), "Finish"}));
  EXPECT_EQ(view_.boxes.shown()[0].text, output(1) + " exists. Overwrite?");

  auto combined_job = std::make_shared<JobDouble>();
  view_.boxes.script(BoxAnswer::cancel);
  LoopSettings settings;
  settings.combined = true;
  loop_.ConvertSelectedRows(combined_job, {{1, 2}}, settings);
  EXPECT_TRUE(combined_job->calls().empty());
}

TEST_F(ConversionLoopTest, AFailedRowLeavesNoEmptyOutputAndAnExistingOneAsItWas) {
  for (int row = 1; row <= 2; ++row) add_row(row);
  testsupport::write_file(output(1), testsupport::text_bytes("an earlier output"));
  view_.boxes.script(BoxAnswer::ok);  // overwrite it
  job_->positions = {converters::StatusPosition(converters::kInputUnitNotOpened),
                     converters::StatusPosition(converters::kInputUnitNotOpened)};
  convert({{1, 2}});
  EXPECT_EQ(job_->calls(), (std::vector<std::string>{run_call(1), "Finish", run_call(2), "Finish"}));
  EXPECT_EQ(testsupport::read_file(output(1)), testsupport::text_bytes("an earlier output"));
  EXPECT_FALSE(std::filesystem::exists(output(2)));
}

// A row that wrote no frame ("No candidate Frame Types") leaves nothing
// under its output's name: the converter names the file it made all the
// same, which a second run would then have to ask about. A combined output
// that another row wrote frames into is kept.
TEST_F(ConversionLoopTest, AnOutputOfRowsThatWroteNoFrameIsNotKept) {
  const int ok = converters::kConverterOk;
  const int no_frames = converters::kNoFramesWrittenRow;
  struct Case {
    RunOutcome outcome;
    std::deque<int> positions;
  };
  const Case cases[] = {
      {{"separate outputs", false, {{1, no_frames}, {2, ok}, {3, no_frames}}, {2}}, {no_frames, ok, no_frames}},
      {{"a combined output of no frame", true, {{1, no_frames}, {2, no_frames}, {3, no_frames}}, {}},
       {no_frames, no_frames, no_frames}},
      {{"a combined output with frames", true, {{1, no_frames}, {2, ok}, {3, no_frames}}, {1}},
       {no_frames, ok, no_frames}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.outcome.what);
    const auto run = case_run(c.outcome.what);
    run->job->positions = c.positions;
    expect_outcome(run->loop, run->view, run->job, c.outcome);
    EXPECT_EQ(converters::ConverterStatusText(no_frames), "No candidate Frame Types");
    EXPECT_TRUE(run->view.boxes.texts().empty());
    // Nothing beside the outputs either.
    EXPECT_EQ(names_left(c.outcome.what), c.outcome.outputs_kept.size());
  }
}

// The Abort question answered Yes after the row had ended (the box was
// open while it finished): the row keeps its output and says "Done", and
// no further row is converted.
TEST_F(ConversionLoopTest, AnAbortAnsweredAfterTheRowEndedKeepsItsOutputAndConvertsNoOther) {
  const int ok = converters::kConverterOk;
  const RunOutcome cases[] = {
      {"separate outputs", false, {{1, ok}}, {1}},
      {"a combined output", true, {{1, ok}}, {1}},
  };
  for (const RunOutcome& c : cases) {
    SCOPED_TRACE(c.what);
    const auto run = case_run(c.what);
    run->view.script.push_back([&run] {
      run->view.wait_for_post();  // the row has ended while the question was open
      run->loop.RequestAbort();
      return LoopWake::message;
    });
    expect_outcome(run->loop, run->view, run->job, c);
    EXPECT_EQ(run->job->calls(),
              (std::vector<std::string>{"Run " + input(1) + " " + output(1, c.what), "Finish"}));
    EXPECT_TRUE(run->view.boxes.texts().empty());
    EXPECT_GE(run->view.selection_processed, 1);
    EXPECT_FALSE(run->loop.IsConverting());
    EXPECT_FALSE(run->loop.AbortRequested());
  }
}

// An output name longer than a file name can be (a huge text pasted into
// the cell) is refused before anything is asked or written: the box names
// its folder and the start of the name. Separate outputs go on with the
// next row; a combined run ends there.
TEST_F(ConversionLoopTest, AnOutputNameLongerThanAFileNameCanBeIsRefused) {
  const std::string too_long(256, 'n');
  const std::string long_name(240, 'n');  // with ".lis", a name a file can have
  for (const bool combined : {false, true}) {
    SCOPED_TRACE(combined ? "a combined output" : "separate outputs");
    ScriptedView view;
    ConversionLoop loop(view);
    add_rows_to(view, 2, combined ? "combined" : "separate");
    view.cells[{1, converters::kOutputNameColumn}] = too_long;
    view.cells[{2, converters::kOutputNameColumn}] = long_name + ".lis";
    auto job = std::make_shared<JobDouble>();
    LoopSettings settings;
    settings.converting_text = "Converting";
    settings.combined = combined;
    loop.ConvertSelectedRows(job, {{1, 2}}, settings);
    const std::string folder = view.cells[{1, converters::kOutputFolderColumn}];
    ASSERT_EQ(view.boxes.texts().size(), 1u);
    EXPECT_EQ(view.boxes.texts()[0], folder + std::string(64, 'n') +
                                         "...: File name too long (a file name takes at most 255 bytes)");
    EXPECT_EQ(view.status.count(1), 0u);
    if (combined) {
      EXPECT_TRUE(job->calls().empty());
    } else {
      EXPECT_EQ(job->calls(),
                (std::vector<std::string>{"Run " + input(2) + " " + folder + long_name + ".lis", "Finish"}));
    }
  }
}

TEST_F(ConversionLoopTest, QuitStopsTheConversionAndClosesTheWindowAfterTheRun) {
  for (int row = 1; row <= 2; ++row) add_row(row);
  job_->hold = true;
  view_.script.push_back([this] {
    job_->wait_until_converting();
    return LoopWake::quit;
  });
  convert({{1, 2}});
  EXPECT_EQ(job_->calls(), (std::vector<std::string>{run_call(1), "Stop", "Finish"}));
  EXPECT_EQ(view_.status[1], converters::kAbortedRow);
  EXPECT_EQ(view_.close_requests, 1);
}

TEST_F(ConversionLoopTest, AnAbortNotAnsweredInTimeWarnsAndKeepsTheRunUntilTheWorkerEnds) {
  platform::FixedClock clock;
  platform::ScopedClockOverride in_force(clock);
  for (int row = 1; row <= 2; ++row) add_row(row);
  job_->hold = true;
  job_->stop_releases = false;
  // A converter that does not come back: the wait's limit passes at once.
  job_->on_stop = [&clock] { clock.advance(ConversionLoop::kAbortWaitLimit + std::chrono::seconds(1)); };
  view_.script.push_back([this] {
    job_->wait_until_converting();
    loop_.RequestAbort();
    return LoopWake::message;
  });
  convert({{1, 2}});
  ASSERT_EQ(view_.boxes.texts(), std::vector<std::string>{"Error aborting, delete output file."});
  EXPECT_TRUE(loop_.IsConverting());
  EXPECT_EQ(job_->calls(), (std::vector<std::string>{run_call(1), "Stop"}));

  loop_.CollectEndedWorker();  // not ended yet: nothing happens
  EXPECT_TRUE(loop_.IsConverting());
  job_->release();
  ASSERT_TRUE(view_.wait_for_post());
  loop_.CollectEndedWorker();
  EXPECT_FALSE(loop_.IsConverting());
  EXPECT_EQ(job_->calls(), (std::vector<std::string>{run_call(1), "Stop", "Finish"}));
  // The late end is an abort too: the part written is not kept.
  EXPECT_FALSE(std::filesystem::exists(output(1)));
  EXPECT_EQ(view_.status[1], converters::kAbortedRow);
}

TEST_F(ConversionLoopTest, ALoopGoneWhileItsWorkerRunsLeavesTheWorkerWhatItUses) {
  platform::FixedClock clock;
  platform::ScopedClockOverride in_force(clock);
  add_row(1);
  job_->hold = true;
  job_->stop_releases = false;
  job_->on_stop = [&clock] { clock.advance(ConversionLoop::kAbortWaitLimit + std::chrono::seconds(1)); };
  auto gone = std::make_shared<std::promise<std::vector<std::string>>>();
  std::future<std::vector<std::string>> calls_at_end = gone->get_future();
  job_->on_destroyed = [gone](const std::vector<std::string>& calls) { gone->set_value(calls); };
  auto loop = std::make_unique<ConversionLoop>(view_);
  view_.script.push_back([this, &loop] {
    job_->wait_until_converting();
    loop->RequestAbort();
    return LoopWake::message;
  });
  LoopSettings settings;
  settings.converting_text = "Converting";
  loop->ConvertSelectedRows(job_, {{1, 1}}, settings);
  ASSERT_TRUE(loop->IsConverting());
  const std::string first_run = run_call(1);

  // The window goes while the converter still works; the worker and the
  // loop held the job, now only the worker does.
  const std::weak_ptr<JobDouble> job = job_;
  job_.reset();
  loop.reset();
  if (const std::shared_ptr<JobDouble> converter = job.lock()) converter->release();
  ASSERT_EQ(calls_at_end.wait_for(kHangGuard), std::future_status::ready);
  // Nothing closed the output for the gone loop, and its view heard nothing.
  EXPECT_EQ(calls_at_end.get(), (std::vector<std::string>{first_run, "Stop"}));
  EXPECT_EQ(view_.post_count(), 0);
}

}  // namespace
