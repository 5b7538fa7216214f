#pragma once
// The conversion run of tolis's and todlis's windows: every selected row is
// converted on a worker thread, one row at a time, while the window thread
// keeps handling the window's messages and reacts to Stop and Abort.
//
// The loop is a plain class; the window hands it a ConversionView, which
// reads and writes the grid's cells and shows what the loop asks for. The
// worker touches nothing of the view but PostWorkerEnded.
//
// Per row: status 42 (not done) -> 39 (active) -> the converter's position,
// or 40 (aborted by user). The state word of a worker is 0 while it runs, -1
// once the user aborted it, 1 when it has ended.

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "converters/shell/conversion_job.h"
#include "converters/shell/disk_space.h"
#include "converters/shell/output_claim.h"
#include "converters/shell/output_placement.h"
#include "platform/ui/message_boxes.h"

namespace converters {

// The grid's columns the loop reads and writes, by id: the input's folder
// and name, the output's folder and name.
inline constexpr int kInputFolderColumn = 1;
inline constexpr int kInputNameColumn = 2;
inline constexpr int kOutputFolderColumn = 6;
inline constexpr int kOutputNameColumn = 7;

// One selected range of data rows, first and last included.
struct RowRange {
  int first = 0;
  int last = 0;
};

// What woke the window thread's wait.
enum class LoopWake {
  message,       // a message of the window was handled (the user may have pressed Stop or Abort)
  worker_ended,  // the worker's PostWorkerEnded arrived
  quit,          // the application is asked to quit
};

class ConversionView {
 public:
  virtual ~ConversionView() = default;

  virtual std::string GetCell(int row, int column) = 0;
  virtual void SetCell(int row, int column, const std::string& text) = 0;
  // The row's status record: a position in the status table.
  virtual void SetRowStatus(int row, int position) = 0;
  // The processed-row colour (the last entry of the document's palette).
  virtual void MarkRowProcessed(int row) = 0;
  virtual void MarkSelectedRowsProcessed() = 0;
  virtual void Redraw() = 0;
  // The first pane of the status bar.
  virtual void ShowStatusText(const std::string& text) = 0;
  // The run's current output, shown by every row of a combined output.
  virtual void SetCurrentOutput(const std::string& name, const std::string& folder) = 0;
  virtual platform::ui::MessageBoxes& Boxes() = 0;
  // The folder chooser with `title`; "" when nothing was chosen.
  virtual std::string BrowseForFolder(const std::string& title) = 0;
  // Opens the output tape drive and waits while it is not ready (the view's
  // tape readiness check); false when it cannot be had.
  virtual bool AllocateOutputTape() = 0;
  // One idle pass: the commands' enabled states.
  virtual void UpdateCommandStates() = 0;
  // Closes the main window once the command has ended (a full disk, a quit).
  virtual void CloseMainWindowLater() = 0;
  // Handles the window's messages until one of the wakes; called on the
  // window thread while a worker runs.
  virtual LoopWake WaitForMessage() = 0;
  // Called on the worker thread when it has ended. While the window thread
  // waits in WaitForMessage, that returns worker_ended; otherwise the view
  // calls ConversionLoop::CollectEndedWorker on the window thread.
  virtual void PostWorkerEnded() = 0;
};

// What differs between the programs' runs.
struct LoopSettings {
  bool combined = false;             // every row into the first row's output
  std::string converting_text;       // status bar while a row converts
  bool empty_frames_stop = false;    // position 15 ends the run and deletes the output (tolis)
  FreeSpaceQuery free_space{};       // empty: the system's free space
};

class ConversionLoop {
 public:
  // How long the window thread waits for a worker after Abort before it
  // gives up and warns: 600 pauses of 50 ms.
  static constexpr std::chrono::milliseconds kAbortWaitLimit{30000};

  explicit ConversionLoop(ConversionView& view);
  // A worker still running is left to end on its own; it no longer reports
  // to the view.
  ~ConversionLoop();
  ConversionLoop(const ConversionLoop&) = delete;
  ConversionLoop& operator=(const ConversionLoop&) = delete;

  // Converts the rows of the ranges in order (row 0, the header, counts as
  // row 1) with `job`, which the loop drops at its end. Starts a run: the
  // first row opens the output, Stop and Abort requests of an earlier run are
  // forgotten.
  void ConvertSelectedRows(std::shared_ptr<ConversionJob> job, const std::vector<RowRange>& ranges,
                           const LoopSettings& settings);

  // True from the start of ConvertSelectedRows until it returns, and on
  // while a worker that did not stop in time after Abort still runs: no new
  // run may start before it has ended.
  bool IsConverting() const { return converting_; }
  // Stop Converting: the current row finishes, no further row is converted.
  void RequestStop() { stop_requested_ = true; }
  // Abort Conversion: the converter is asked to stop the current row.
  void RequestAbort() { abort_requested_ = true; }
  bool StopRequested() const { return stop_requested_; }
  bool AbortRequested() const { return abort_requested_; }

  // On the window thread, after a worker that outlived its run has posted
  // its end: closes the run's output and log and ends the run. Does
  // nothing when no such worker is left.
  void CollectEndedWorker();

  // What a worker shares with the window thread; the worker owns a share,
  // so nothing it uses goes away under it.
  struct Worker;

 private:
  enum class RowOutcome { converted, skipped, end_range, end_command };

  RowOutcome ConvertRow(int row, const LoopSettings& settings);
  bool PrepareDiskOutput(int row, std::string& output);
  // Marks the worker's row aborted; false when it had already ended.
  bool MarkWorkerAborted(Worker& worker);
  // The worker's end, or false once the clock in force passes `deadline`.
  bool WaitForWorkerEnd(Worker& worker, std::chrono::milliseconds deadline);
  // Closes the output and the log after a Run, then deletes an output
  // marked for it.
  void FinishOutput();
  // After the close: the rows converted into an output that is not there
  // (its name not taken, or the output dropped after a failed row of a
  // combined output) or whose close failed (`close_failure`, the close's
  // failure status, else 0) are no longer done; a box says why unless a
  // failed row has.
  void CheckOutputKept(int close_failure);
  // After the close of an aborted output, removed once closed: the rows
  // converted into it are aborted with it.
  void ShowAbortedOutputRows();
  void EndRun();

  ConversionView& view_;
  std::shared_ptr<ConversionJob> job_;
  std::shared_ptr<Worker> worker_;
  std::thread thread_;
  bool combined_ = false;
  bool converting_ = false;
  bool first_input_ = false;
  bool stop_requested_ = false;
  bool abort_requested_ = false;
  bool quit_ = false;
  bool output_open_ = false;  // a Run since the last Finish
  bool late_worker_ = false;  // a worker outlived its run
  std::string delete_after_finish_;  // an output of empty frames or aborted, deleted once closed
  bool output_aborted_ = false;      // the open output's run was aborted
  std::string current_name_;         // the output rows are converted into
  std::string current_folder_;
  std::string end_text_;             // the status bar's text when the run ends
  std::optional<OutputPlacement> placement_;  // the open output's name, as it was before its Run
  OutputClaim output_claim_;         // the disk output, claimed from its checks to its close
  std::vector<int> output_rows_;     // the rows converted into it
  bool output_row_failed_ = false;   // a row into it failed (the converter then keeps no output)
};

}  // namespace converters
