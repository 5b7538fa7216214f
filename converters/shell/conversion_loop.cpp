#include "converters/shell/conversion_loop.h"

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <optional>
#include <sstream>
#include <string_view>
#include <utility>

#include "converters/shell/batch_report.h"
#include "converters/shell/converter_name.h"
#include "converters/shell/converter_status.h"
#include "converters/shell/folder_checks.h"
#include "converters/shell/output_names.h"
#include "converters/shell/rp66_version2_unit.h"
#include "converters/shell/shell_texts.h"
#include "converters/shell/text_format.h"
#include "platform/clock/clock.h"
#include "platform/files/file.h"
#include "platform/files/file_system.h"
#include "wellio/foundation/exception_code.h"

namespace converters {

using platform::ui::BoxAnswer;
using platform::ui::BoxButtons;
using platform::ui::BoxIcon;

struct ConversionLoop::Worker {
  std::string input;
  std::string output;
  int row = 0;  // the grid's row it converts
  bool first_input = false;
  std::shared_ptr<ConversionJob> job;
  // The state word: 0 while converting, -1 once aborted, 1 when ended.
  std::atomic<int> state{0};

  std::mutex mutex;
  std::condition_variable ended_signal;
  bool ended = false;
  int position = 0;                   // set before `ended`
  ConversionView* view = nullptr;     // null once the loop is gone
};

namespace {

// Below the window thread, as the conversions always ran: one step nicer.
void lower_thread_priority() {
  const id_t thread = static_cast<id_t>(gettid());
  errno = 0;
  const int nice = getpriority(PRIO_PROCESS, thread);
  if (errno == 0) setpriority(PRIO_PROCESS, thread, std::min(nice + 1, 19));
}

void ConversionThreadProc(std::shared_ptr<ConversionLoop::Worker> worker) {
  lower_thread_priority();
  const int position = worker->first_input ? worker->job->Run(worker->input, worker->output)
                                           : worker->job->Next(worker->input);
  std::lock_guard lock(worker->mutex);
  worker->position = worker->state.load() != 0 ? kAbortedRow : position;
  worker->state = 1;
  worker->ended = true;
  worker->ended_signal.notify_all();
  if (worker->view != nullptr) worker->view->PostWorkerEnded();
}

bool has_ended(ConversionLoop::Worker& worker) {
  std::lock_guard lock(worker.mutex);
  return worker.ended;
}

std::string empty_frames_text() {
  std::string text;
  for (const char* line : kEmptyFramesWarning) text += line;
  return text;
}

}  // namespace

ConversionLoop::ConversionLoop(ConversionView& view) : view_(view) {}

ConversionLoop::~ConversionLoop() {
  if (!thread_.joinable()) return;
  {
    std::lock_guard lock(worker_->mutex);
    worker_->view = nullptr;
  }
  thread_.detach();
}

void ConversionLoop::ConvertSelectedRows(std::shared_ptr<ConversionJob> job,
                                         const std::vector<RowRange>& ranges,
                                         const LoopSettings& settings) {
  if (converting_) return;
  converting_ = true;
  first_input_ = true;
  stop_requested_ = false;
  abort_requested_ = false;
  quit_ = false;
  output_open_ = false;
  output_aborted_ = false;
  delete_after_finish_.clear();
  job_ = std::move(job);
  combined_ = settings.combined;
  end_text_ = kReadyText;

  bool command_ended = false;
  for (const RowRange& range : ranges) {
    for (int row = std::max(range.first, 1); row <= range.last && !command_ended; ++row) {
      if (stop_requested_) {
        view_.MarkSelectedRowsProcessed();
        break;
      }
      const RowOutcome outcome = ConvertRow(row, settings);
      if (outcome == RowOutcome::skipped || outcome == RowOutcome::end_range) {
        view_.MarkRowProcessed(row);
        view_.Redraw();
      }
      if (outcome == RowOutcome::end_range) break;
      command_ended = outcome == RowOutcome::end_command || late_worker_;
    }
    if (command_ended) break;
  }

  if (combined_ && !late_worker_) FinishOutput();
  view_.Redraw();
  view_.ShowStatusText(end_text_);
  if (quit_) view_.CloseMainWindowLater();
  if (!late_worker_) EndRun();
}

ConversionLoop::RowOutcome ConversionLoop::ConvertRow(int row, const LoopSettings& settings) {
  // A refusal ends only the row with separate outputs, the whole run with
  // a combined one.
  const auto declined = [this] {
    if (!combined_) return RowOutcome::skipped;
    view_.MarkSelectedRowsProcessed();
    return RowOutcome::end_command;
  };

  const std::string input_folder = view_.GetCell(row, kInputFolderColumn);
  const bool tape_input = IsTapeDevice(input_folder);
  const std::string input = tape_input ? input_folder : input_folder + view_.GetCell(row, kInputNameColumn);
  // An input cut short or damaged is not converted, as in the batch runs:
  // its reader would end at the cut as at the input's end, or pass the
  // damage over, and the row say "Done".
  // Nor is a name the converter would cut: it would convert another file.
  if (!tape_input && ConverterCutsName(input)) {
    view_.Boxes().warn(format_text(kNameEndsInBlankLine, kWindowInputRole, input.c_str()));
    view_.SetRowStatus(row, StatusPosition(kInputUnitNotOpened));
    return declined();
  }
  // Nor is an RP66 version 2 unit: the converters' reader would take its
  // label for a version 1 one, find no logical file and say "Done".
  if (const std::optional<std::string> version2 = Rp66Version2Label(input)) {
    view_.Boxes().warn(
        format_text(kVersion2InputLine, kWindowInputRole, input.c_str(), version2->c_str()));
    view_.SetRowStatus(row, StatusPosition(kInputUnitNotOpened));
    return declined();
  }
  // Nor is a DLIS input whose first logical file lacks its FILE-HEADER:
  // the reader would pass that file over and convert the rest as the whole.
  std::optional<std::string> incomplete = IncompleteInputText(input, kWindowInputRole);
  if (!incomplete) incomplete = HeadlessFirstFileText(input, kWindowInputRole);
  if (incomplete) {
    view_.Boxes().warn(*incomplete);
    view_.SetRowStatus(row, kCutShortInputRow);
    return declined();
  }

  const std::string output_folder = view_.GetCell(row, kOutputFolderColumn);
  const std::string output_name = view_.GetCell(row, kOutputNameColumn);
  std::string output = output_folder + output_name;
  const bool tape_output = IsTapeDevice(output_folder);
  // A name no file can have (a huge text pasted into the cell) is refused
  // before anything is asked or written; the box shows its start only.
  if (!tape_output && (first_input_ || !combined_) && output_name.size() > NAME_MAX) {
    constexpr std::size_t kShownStart = 64;
    view_.Boxes().warn(output_folder + output_name.substr(0, kShownStart) + format_text(kFileNameTooLong, NAME_MAX));
    return declined();
  }
  if (!tape_output && ConverterCutsName(output)) {
    view_.Boxes().warn(format_text(kNameEndsInBlankLine, kWindowOutputRole, output.c_str()));
    return declined();
  }
  // The output would take the input's place once converted (an input named
  // as its output would be, or a link to it): the batch runs' refusal.
  const std::string target = combined_ && !first_input_ ? current_folder_ + current_name_ : output;
  if (!tape_input && !tape_output && (target == input || platform::same_file(input, target))) {
    const std::string_view same_name = kSameNameLine;
    view_.Boxes().warn(target + ": " + std::string(same_name.substr(0, same_name.find('\n'))));
    return declined();
  }
  if (first_input_) {
    if (!tape_output) {
      if (!PrepareDiskOutput(row, output)) return declined();
      // Another run writing the output (a batch run, another window) would
      // be converted over, or fail the one that finishes second: the
      // batch runs' refusal.
      std::string writer;
      if (output_claim_.Claim(output, false, writer) == OutputClaim::Refusal::being_written) {
        view_.Boxes().warn(format_text(kOutputBeingWrittenLine, kWindowOutputRole, output.c_str(),
                                       writer.c_str()));
        view_.SetRowStatus(row, StatusPosition(kOutputNotOpened));
        return declined();
      }
    } else {
      if (view_.Boxes().show(kTapeOverwriteQuestion, std::string(), BoxButtons::ok_cancel,
                             BoxIcon::none) == BoxAnswer::cancel) {
        return declined();
      }
      if (!view_.AllocateOutputTape()) {
        end_text_ = kTapeNotAllocated;
        return RowOutcome::end_command;
      }
    }
  }

  if (!tape_output && !tape_input) {
    std::ostringstream unused;  // a window asks; it prints nothing
    if (CheckOutputDiskSpace(input, output, unused, &view_.Boxes(), settings.free_space) < 1) {
      return RowOutcome::end_range;
    }
  }

  const bool first = first_input_;
  if (!combined_ || first_input_) {
    current_name_ = view_.GetCell(row, kOutputNameColumn);
    current_folder_ = view_.GetCell(row, kOutputFolderColumn);
    view_.SetCurrentOutput(current_name_, current_folder_);
    if (combined_) first_input_ = false;
  }
  view_.SetCell(row, kOutputNameColumn, current_name_);
  view_.SetCell(row, kOutputFolderColumn, current_folder_);

  view_.SetRowStatus(row, kActiveRow);
  view_.MarkRowProcessed(row);
  view_.Redraw();
  view_.ShowStatusText(settings.converting_text);

  if (first) {
    placement_.emplace(output);
    output_rows_.clear();
    output_row_failed_ = false;
  }
  worker_ = std::make_shared<Worker>();
  worker_->input = input;
  worker_->output = output;
  worker_->row = row;
  worker_->first_input = first;
  worker_->job = job_;
  worker_->view = &view_;
  if (first) output_open_ = true;
  thread_ = std::thread(ConversionThreadProc, worker_);
  view_.UpdateCommandStates();

  for (;;) {
    if (view_.WaitForMessage() == LoopWake::quit) {
      // Quitting stops the conversion as Abort does; the window closes once
      // the run has ended.
      quit_ = true;
      abort_requested_ = true;
    }
    if (abort_requested_ && !MarkWorkerAborted(*worker_)) {
      // The row ended before the abort was answered (the question was open
      // meanwhile): it keeps what it made, and no further row is converted.
      abort_requested_ = false;
      stop_requested_ = true;
      view_.MarkSelectedRowsProcessed();
    }
    if (abort_requested_) {
      const std::chrono::milliseconds deadline = platform::current_clock().monotonic() + kAbortWaitLimit;
      job_->Stop();
      stop_requested_ = true;
      // The converter ends a stopped run as if its input had ended and its
      // close names the part written: an aborted file output is not kept,
      // also when it held earlier rows of a combined output, nor when the
      // converter stops late.
      if (!IsTapeDevice(current_folder_)) {
        output_aborted_ = true;
        delete_after_finish_ = current_folder_ + current_name_;
      }
      view_.Redraw();
      view_.MarkSelectedRowsProcessed();
      if (!WaitForWorkerEnd(*worker_, deadline)) {
        // The converter did not stop in time: the worker keeps everything
        // it uses, and the run stays on until it has ended.
        view_.Boxes().warn(kAbortNotEnded);
        late_worker_ = true;
        return RowOutcome::converted;
      }
    }
    if (has_ended(*worker_)) break;
  }
  thread_.join();

  const int position = worker_->position;
  worker_.reset();
  view_.SetRowStatus(row, position);
  if (position == kNoFramesWrittenRow) {
    // Nothing usable went into the output: its status says why, and the
    // output is kept only for other rows' frames.
  } else if (position >= kConverterOk && position < kActiveRow) {
    output_rows_.push_back(row);
  } else {
    output_row_failed_ = true;
  }
  if (position == kStaticRecordNotWritten || position == kLisFrameNotWritten) {
    view_.Boxes().warn(std::string(kDiskFullWarning) + kDiskFullClosing);
    stop_requested_ = true;
    view_.CloseMainWindowLater();
  } else if (position == kEmptyFrames && settings.empty_frames_stop) {
    view_.Boxes().warn(empty_frames_text());
    stop_requested_ = true;
    delete_after_finish_ = current_folder_ + current_name_;
  }
  view_.Redraw();
  if (!combined_) FinishOutput();
  return RowOutcome::converted;
}

bool ConversionLoop::PrepareDiskOutput(int row, std::string& output) {
  {
    platform::File existing;
    if (existing.open(output, platform::OpenMode::read).ok() &&
        view_.Boxes().show(output + kOverwriteQuestion, std::string(), BoxButtons::ok_cancel,
                           BoxIcon::none) == BoxAnswer::cancel) {
      return false;
    }
  }
  for (;;) {
    // Tried without being made or emptied: the converter writes beside the
    // output and gives it its name only when the conversion succeeds, so a
    // failed row leaves no empty output, and an existing one as it was.
    const platform::FileStatus status = ProbeFileWritable(output);
    if (status.ok()) return true;
    if (status.code == ENOENT) {
      // A folder of the path is missing: the output's own folder is made
      // (one level), and the converter is left to tell whether that did.
      const std::string folder = view_.GetCell(row, kOutputFolderColumn);
      view_.Boxes().tell(::mkdir(folder.c_str(), 0777) == 0 ? kFolderCreated : kFolderNotCreated);
      return true;
    }
    std::string chosen = view_.BrowseForFolder(status.text);
    if (chosen.empty()) return false;
    if (chosen.back() != '/') chosen += '/';
    view_.SetCell(row, kOutputFolderColumn, chosen);
    output = chosen + view_.GetCell(row, kOutputNameColumn);
  }
}

bool ConversionLoop::MarkWorkerAborted(Worker& worker) {
  // The state word first, under the lock the worker ends under: a
  // converter that stops at once must not end its row before the worker
  // can tell it was aborted, and a row that has ended keeps its position.
  std::lock_guard lock(worker.mutex);
  if (worker.ended) return false;
  worker.state = -1;
  return true;
}

bool ConversionLoop::WaitForWorkerEnd(Worker& worker, std::chrono::milliseconds deadline) {
  // Measured on the clock in force, looked at every 5 ms, so a test clock
  // decides when the limit has passed while a worker that ends wakes the
  // wait at once.
  std::unique_lock lock(worker.mutex);
  while (!worker.ended) {
    if (platform::current_clock().monotonic() >= deadline) return false;
    worker.ended_signal.wait_for(lock, std::chrono::milliseconds(5));
  }
  return true;
}

void ConversionLoop::FinishOutput() {
  if (output_open_) {
    const int closed = job_->Finish();
    if (output_aborted_) {
      ShowAbortedOutputRows();
    } else {
      CheckOutputKept(wellio::is_failure(closed) ? closed : 0);
    }
  }
  output_open_ = false;
  output_aborted_ = false;
  output_claim_.Release();
  // A delete that fails leaves the file; the warning shown already asks the
  // user to see to the output.
  if (!delete_after_finish_.empty()) static_cast<void>(platform::remove_file(delete_after_finish_));
  delete_after_finish_.clear();
}

void ConversionLoop::CheckOutputKept(int close_failure) {
  const std::optional<OutputPlacement> placement = std::exchange(placement_, std::nullopt);
  const std::vector<int> rows = std::exchange(output_rows_, {});
  if (!placement) return;
  if (rows.empty()) {
    // No row wrote anything usable into it: what the converter named is
    // not left for a second run to ask about.
    placement->DiscardPlacedOutput();
    return;
  }
  const std::optional<std::string> failure = placement->FailureLine(kWindowOutputRole, close_failure, job_->NamingRefusal());
  if (!failure) return;
  // The rows converted into an output that is not there are not done, also
  // when a failed row of a combined output made the converter drop it.
  for (const int row : rows) view_.SetRowStatus(row, kOutputNotKeptRow);
  view_.Redraw();
  // A failed or aborted row has said why already.
  if (output_row_failed_) return;
  view_.Boxes().warn(*failure);
}

void ConversionLoop::ShowAbortedOutputRows() {
  placement_.reset();
  // The rows converted into it before the abort went with it.
  for (const int row : std::exchange(output_rows_, {})) view_.SetRowStatus(row, kAbortedRow);
  view_.Redraw();
}

void ConversionLoop::CollectEndedWorker() {
  if (!late_worker_ || !has_ended(*worker_)) return;
  thread_.join();
  // Its row was left active while the converter went on.
  view_.SetRowStatus(worker_->row, worker_->position);
  worker_.reset();
  late_worker_ = false;
  output_row_failed_ = true;  // aborted
  FinishOutput();
  EndRun();
}

void ConversionLoop::EndRun() {
  output_claim_.Release();
  job_.reset();
  converting_ = false;
  stop_requested_ = false;
  abort_requested_ = false;
}

}  // namespace converters
