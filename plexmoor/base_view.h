#pragma once
// CBaseView: the logic both tabs of plexmoor's window share, without a
// widget. It holds the tab's grid (a platform::ui::GridModel that the
// window's grid view draws), one LogicalFileRow per row, and what the
// commands do that do not depend on the tab: options, abort, file
// properties, storage-set verify, the listing of inputs and their scan,
// output names and destination checks, the progress of a copy, and the
// workers that scan and copy one logical file each. The Combine view
// (CPackView) and the Extract view (CUnpackView) add their own jobs.
//
// The window around the grid is reached through a ViewWindow: message
// boxes, status-bar texts, the wait cursor, timers and the local loop in
// which the window thread waits for a worker. Dialogs are driven with
// plain values (OptionsValues, FileProperties).
//
// Columns carry their id (ColumnId, 1 to 12) as item data, so code finds
// them by id: a column's id is its first display position in its view.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framesrv/objects/rp66.h"
#include "platform/ui/grid_model.h"
#include "plexmoor/dialog_values.h"
#include "plexmoor/dlis_opening.h"
#include "plexmoor/frame_buffer.h"
#include "plexmoor/frame_copy.h"
#include "plexmoor/logical_file_row.h"
#include "plexmoor/view_window.h"
#include "plexmoor/worker_thread.h"

namespace plexmoor {

class CPlexmoorApp;
class CLisStorageSet;
class JobOutput;

// The columns both views have; each view gives each its own id.
enum class ViewColumn {
  inputFolder,
  inputName,
  date,
  time,
  start,
  stop,
  unit,
  estSize,
  outputFolder,
  outputName,
  progress,
  status,
};

inline constexpr int kDataColumnCount = 12;
// FindColumnById's answer for an id no column carries.
inline constexpr int kNoSuchColumn = 13;

// The commands of the views, by id.
enum ViewCommand : int {
  kCutCommand = 57635,
  kPasteCommand = 57637,
  kViewAt100Command = 32788,
  kZoomInCommand = 32786,
  kZoomOutCommand = 32787,
  kRemoveRowsCommand = 32785,
  kOutputViewerCommand = 32807,
  kTapeInputCommand = 32808,
  kFilePropertiesCommand = 32806,
  kOptionsCommand = 32810,
  kScanCommand = 32813,
  kAbortCommand = 32798,
  kVerifyCommand = 32817,
  kCombineCommand = 32815,
  kExtractCommand = 32816,
  kDiskInputCommand = 32783,
  kCopyCommand = 57634,
  kUndoCommand = 57643,
  kRedoCommand = 57644,
};

class CBaseView {
 public:
  // `combine`: the Combine tab's logic (else the Extract tab's).
  CBaseView(CPlexmoorApp& app, ViewWindow& window, bool combine);
  // Writes the settings "LastInputDir" and "FileFilterSpec".
  virtual ~CBaseView();
  CBaseView(const CBaseView&) = delete;
  CBaseView& operator=(const CBaseView&) = delete;

  platform::ui::GridModel& Grid() { return grid_; }
  const platform::ui::GridModel& Grid() const { return grid_; }
  JobWords& Words() { return words_; }
  // The other tab: a change of input format clears both tabs, a change of
  // depth units converts both.
  void SetPartner(CBaseView* partner) { partner_ = partner; }
  // The view's progress timer.
  int ProgressTimerId() const { return combine_ ? 102 : 101; }

  // ---- Columns and rows ----
  // The display column whose header carries `id`, or kNoSuchColumn.
  int FindColumnById(int id) const;
  // The id this view gives a column, and its display column.
  int IdOf(ViewColumn column) const;
  int ColumnOf(ViewColumn column) const { return FindColumnById(IdOf(column)); }
  // A display column's width in average characters of the grid's font
  // (the row headers' for column 0).
  int ColumnWidthChars(int column) const;
  // The record a row carries, or none.
  RowRecord GetRowItemPtr(int row) const;
  // Gives the row `record` (none: the row carries nothing); the record it
  // carried goes when nothing else holds it.
  void SetRowRecord(int row, RowRecord record);
  // Removes every row of this view, and of the other tab.
  void ClearAllRows();
  // Lists an input (a DLIS or LIS file or tape, by the input format) as
  // rows, one per logical file: 1, or 0 when it could not be opened.
  int AddInputFile(const std::string& path, const std::string& outputPath);
  // Whether the last AddInputFile was stopped by an abort: a command that
  // lists several inputs lists no further one.
  bool ListingAborted() const { return listingAborted_; }
  // Appends a row for `record` and fills its cells: 1.
  int AddFileRow(const std::string& path, const std::string& outputPath, RowRecord record);

  // Whether a command of the tabs is enabled now.
  bool IsCommandEnabled(int command) const;

  // ---- Commands ----
  // Abort Processing: asks the running job or scan to stop.
  void OnAbortProcessing();
  // Options: the dialog filled from the application, its OK applied.
  void OnOptions();
  // The Options dialog's values from the application state.
  OptionsValues GetOptionsValues() const;
  // What OK in the Options dialog does with its values.
  void ApplyOptions(const OptionsValues& values);
  // Display File Properties: the dialog for the first selected row.
  void OnDisplayFileProperties();
  // The File Properties of the first selected row; none without one.
  std::optional<FileProperties> GetFileProperties() const;
  void OnStorageSetVerify();
  void OnScanDlisFile();
  void OnTimer(int id);
  // Disk Input: the files chosen are listed.
  void OnDiskInput();
  // Tape Input: a drive chosen, made ready, its tape's format probed, and
  // a DLIS or LIS tape listed.
  void OnTapeInput();
  // Remove Rows: the selected rows go, with their records.
  void OnRemoveRows();
  // Output File viewer: the listing viewer on each selected row's output,
  // or on its input when the output is not there yet.
  void OnOutputFileView();
  // The tab became the active one: the option panes show the options.
  void OnActivateView();
  // The window fell idle: Start and Stop, kept from edits while a worker
  // ran, take edits again once a worker left after an abort has ended.
  void OnIdle();

  // ---- The grid's checks ----
  // The user's edit of a cell ended: false refuses it with `warning`.
  // Start and Stop of a scanned row must stay inside the file's interval;
  // an Output Folder must take files (a missing one is made when the user
  // says so, an unwritable one replaced by a chosen one); a new output
  // unselects its row, and in the Combine tab names every row's output.
  bool ValidateCell(int row, int column, std::string& text, std::string& warning);
  // The Output Folder cell's button: a folder chosen, "" when none (while
  // a job runs only a warning).
  std::string OnBrowseOutputFolder(int row, int column);

  // ---- Operations the tabs provide ----
  // The output cells of every row not done, after a change of the output
  // device (disk, or the tape drive `outputTape`).
  void ApplyOutputDevice(bool toDisk, const std::string& outputTape);
  // Start, Stop and Unit of scanned depth rows in feet or meters (this
  // view and the other tab).
  void ApplyDepthUnits(bool feet);

  // ---- Output paths, destination checks, progress ----
  // The unit letter and index scale of `units` into the record.
  void SetIndexScale(LogicalFileRow& record, const std::string& units) const;
  // The records and rows of the selection, in selection order, with their
  // input and output paths; the first becomes the job's current row.
  void CollectSelectedRows();
  // Whether the record's output path may be written: 1, or 0 refused.
  // Nothing is written under the output's name (a file beside it is made
  // and removed as the check).
  int CheckOutputDestination(int row, LogicalFileRow& record);
  // Shows what a job's output said (its file beside not made, its name not
  // given, a tape keeping a failed part), if anything.
  void WarnOutputSaid(JobOutput& output);
  // The Progress cell at the start of a copy, and at a timer tick.
  void StartProgressCell(int row, const LogicalFileRow& record);
  void UpdateProgressCell(int row, const LogicalFileRow& record);

  // ---- Worker operations ----
  // The channel filter of the application over the frame types into the
  // record: counts and kept names, and with `apply` the kept lists.
  void ApplyChannelFilterToRow(framesrv::Rp66File::FrameList& frames, LogicalFileRow& record,
                               bool apply);
  // Scans a DLIS logical file's frames: its index range, unit, direction,
  // frame count and size; a row status (41 scanned, 40 when it stopped on
  // the abort flag). `buffers` receives
  // the frame types' read buffers, which must live as long as the frames.
  int ScanDlisFrames(framesrv::Rp66File::FrameList& frames, LogicalFileRow& record,
                     std::vector<FrameBuffer>& buffers);
  // Runs a frame copy set up for the record's file: a row status (22
  // done, 40 aborted, 14 a frame not written).
  int CopyFrames(FrameCopy& copy, LogicalFileRow& record);

 protected:
  // How a wait for a worker ended.
  enum class WorkerEnd { finished, aborted, abandoned };
  // What a worker does: it decides which flag an abort stops (the scan's
  // or the job's) and whether the stop word is set.
  enum class WorkerKind { scan, frameCopy, wholeCopy, lisCopy };
  // How a row's DLIS copy ended.
  enum class CopyEnd { completed, aborted, failed, abandoned };

  // The paths and state of the job the tab runs.
  struct JobRow {
    RowRecord record;
    int row = 0;
  };

  // The records of the selection made by CollectSelectedRows, and the one
  // the job works on.
  std::vector<JobRow> jobRows_;
  std::size_t currentJob_ = 0;

  // The cell of a row in a view's column.
  std::string CellText(int row, ViewColumn column) const;
  void SetCellValue(int row, ViewColumn column, const std::string& value);
  void SetCellStyle(int row, ViewColumn column, const platform::ui::CellStyle& style);
  // Tells the window's grid view that rows changed.
  void Redraw();
  // Takes one row out of the selection.
  void UnselectRow(int row);
  // A worker is starting on the row: state 39, row unselected.
  void MarkRowActive(const JobRow& job);
  // Output and input name the same file: refused with the message.
  bool RefuseOutputOverInput(const std::string& output, const std::vector<std::string>& inputs);
  // A disk input that ends inside one of its records is not copied, as in
  // the batch runs (its reader would end at the cut as at the file's end
  // and the row say "Done"): the box says where it ends, and every job row
  // of it is marked with a read error and unselected. True when it is cut.
  bool RefuseCutShortInput(const std::string& input);
  // A box of `lead` and the line that names a DLIS input on disk that did
  // not open and why: it is not there, a folder, not readable (the system's
  // text), or, when it opens as a file, what `opening` says framesrv did
  // not find in it (CPlexmoorApp::DlisInputNotOpenedText).
  void WarnInputNotOpened(const char* lead, const std::string& input, DlisOpening opening);
  // That line, without its line end.
  static std::string InputNotOpenedLine(const std::string& input, DlisOpening opening);

  // Runs `body` on the view's worker and waits in the window's local loop
  // until it finished. An abort asked before it starts is taken at once;
  // one asked meanwhile clears the selection and is taken only while the
  // job state is still idle (the worker has not finished): it sets the
  // state to aborting (and, for a whole copy, the stop word) and waits for
  // the worker at most the abort limit; after that the worker is left with
  // what `body` holds, and clears the abort flag and the job's (or scan's)
  // flag when it ends. An abort that comes after the worker finished
  // leaves the worker's result as it is, and the job starts no further row
  // (AbortSeen). Aborted when the state ended as aborting.
  WorkerEnd RunWorker(std::function<void()> body, WorkerKind kind);
  // On the worker, as its body ends, before it writes its row's state: the
  // job state goes from idle to finished, or to aborting when the work
  // stopped on the abort flag. True when it is aborting (an abort taken by
  // the window first, or this stop): the row is then aborted, whatever the
  // work came to, so that the row agrees with what the job keeps.
  bool SettleWorkerEnd(bool stoppedByAbort);
  // Whether a worker was left after an abort.
  bool WorkerLeft() const { return workerLeft_; }
  // Whether a worker of the job saw an abort asked, taken or not: the job
  // starts no further row.
  bool AbortSeen() const { return abortSeen_; }

  // The start of the Combine and Extract commands: the job flag set, the
  // abort flag cleared.
  void BeginJob();
  // Their end: the flags cleared, unless a worker left after an abort
  // still holds the job.
  void EndJob();
  // The selected rows as the job's rows (CollectSelectedRows): false, and
  // the rows left as they are, when nothing is selected (said to the user
  // with `tellWhenNone`) or only the header row (the selection cleared).
  bool CollectJobSelection(bool tellWhenNone);

  // The filter step of a DLIS row's copy on its open input: reads the sets
  // and frames and applies the filter to the record when the filter is on
  // (and the file has frames) or the interval was edited; whether to copy
  // frame by frame. Null frames when the step did not read them.
  struct CopyPlan {
    framesrv::Rp66File::FrameList* frames = nullptr;
    bool subsetCopy = false;
    bool frameByFrame = false;
  };
  CopyPlan PlanDlisCopy(framesrv::Rp66File& input, LogicalFileRow& record);
  // Copies the input's current logical file into the output's current one
  // (opened by the caller, nothing written yet) on the worker, with the
  // Progress cell and the timer: frame by frame with the plan's frames
  // (the output's sequence number set to `sequence` when one is given), or
  // whole. The worker holds the two files while it runs. The record's
  // state says how the copy ended. Throws framesrv::e66_Exception from the
  // set-up on the window thread.
  CopyEnd CopyDlisRow(const JobRow& job, const std::shared_ptr<framesrv::Rp66File>& input,
                      const std::shared_ptr<framesrv::Rp66File>& output, const CopyPlan& plan,
                      std::optional<int32_t> sequence);
  // Copies the file LU 1 stands before to LU 2 on the worker, renumbered
  // unless `newNumber` is -1; the worker holds the layer while it runs.
  // The record's state says how it ended.
  WorkerEnd CopyLisRow(const JobRow& job, const std::shared_ptr<CLisStorageSet>& layer,
                       int32_t newNumber, const std::string& fileKind);

  // The LIS input's open flag for a record: 0 for a file of the old "KZV"
  // acquisition system whose version is below 22.
  static int LisOpenFlag(const LogicalFileRow& record);

  // The default Output Folder and Output Name of a new row for a disk
  // output.
  virtual void DefaultDiskOutput(const std::string& path, const std::string& outputPath,
                                 const LogicalFileRow& record, const std::string& inputFolder,
                                 std::string& folder, std::string& name) const = 0;
  // The Output Name of a row after the output device became a disk.
  virtual std::string DiskOutputName(const LogicalFileRow& record) const = 0;
  // The state of a row after its Output Folder or Output Name changed.
  virtual int32_t StatusAfterOutputEdit(const LogicalFileRow& record) const = 0;

  CPlexmoorApp& app_;
  ViewWindow& window_;

 private:
  struct ColumnSpec;
  static const ColumnSpec& SpecOf(ViewColumn column);

  void SetUpGrid();
  int IsSingleCellSelection() const;
  int HasSelectedRows() const;
  int IsSingleRowSelected() const;
  // The columns whose cells Copy takes: the input's and output's folders
  // and names, and the progress.
  bool IsCopyColumn(int column) const;
  void FetchStyle(int row, int column, platform::ui::CellStyle& style) const;
  void OnCellStored(int row, int column, const std::string& value);
  bool IsRowSelected(int row) const;
  // Each selected row with a record, range by range, each from its first
  // row down.
  std::vector<JobRow> SelectedRecords() const;
  void RemoveAllRows();
  void ConvertDepthUnits(bool feet);
  int ListDlisInput(const std::string& path, const std::string& outputPath);
  int ListLisInput(const std::string& path, const std::string& outputPath);
  // Scans the record's frames on the worker into the record; a message of
  // the scan is shown afterwards.
  WorkerEnd RunScan(const std::shared_ptr<framesrv::Rp66File>& file,
                    framesrv::Rp66File::FrameList& frames, const RowRecord& record,
                    const std::shared_ptr<std::vector<FrameBuffer>>& buffers);
  // Start and Stop of a scanned row take edits.
  void MakeIntervalEditable(int row);
  // What a worker reads of the rows kept from edits while it runs: every
  // row's Start and Stop (its row's interval) and Output Folder and Output
  // Name (the job read them at its start and writes under them). Unlocked,
  // the outputs take edits again, and the interval where the row was
  // scanned.
  void LockWorkedCells(bool locked);
  bool ValidateIndex(LogicalFileRow& record, bool start, const std::string& text,
                     std::string& warning);
  // An Output Folder that takes files, its text completed or replaced:
  // false with `warning` when refused.
  bool CheckOutputFolder(std::string& text, std::string& warning);
  // The Combine tab's output cells: every row but `except` gets the text.
  void SetColumnInAllRows(int column, const std::string& text, int except);
  // Lists the tape of the chosen input drive (m_strInputTape) by the
  // format the drive's tape holds.
  void ListInputTape(int format);
  void CompleteProgressCell(int row, const LogicalFileRow& record);
  int IsTapeReady(const std::string& device);
  // The format, scan, filter and output panes show the options.
  void ShowOptionPanes();

  platform::ui::GridModel grid_;
  const bool combine_;
  CBaseView* partner_ = nullptr;
  JobWords words_;
  WorkerThread worker_;
  bool workerLeft_ = false;
  bool abortSeen_ = false;
  bool listingAborted_ = false;
  // The folders CheckOutputDestination made for the job; the job's end
  // takes away those that hold nothing, as the command line does.
  std::vector<std::string> madeFolders_;
  // The kind of copy that runs: frame by frame (progress from CopyFrames)
  // or whole (progress from the record counter).
  bool frameByFrameCopy_ = false;
  // Set while the view stores into cells itself.
  bool storingCells_ = false;
  // A message of the scan worker, shown by the window thread afterwards.
  std::string scanMessage_;
  // The cells a worker reads are kept from edits.
  bool workedCellsLocked_ = false;
};

}  // namespace plexmoor
