#pragma once
// CLasView: the file table, one row per DLIS input and the ASCII (LAS or
// delimited) file written from it. It adds DLIS files (opened through the
// server's DLIS class), names their outputs, follows the settings strip's
// style and index unit, checks the user's edits, scans files into the
// other views, and runs the conversions of its rows: one convert object a
// row, all at once, polled by a 1000 ms window timer (UpdateProgress),
// flipped with the server's LAS class when the output must run the other
// way.
//
// A plain class over the window layer's grid model: the window draws the
// grid, forwards the user's work and calls UpdateProgress on the timer.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "asciicore/convert_interface.h"
#include "asciicore/dlis_interface.h"
#include "asciiout/flip_file.h"
#include "platform/ui/grid_model.h"

namespace asciiout {

class CD2lDoc;
// What the rows of one Do Conversion share.
struct ConversionShare;

// Column ids of the file table.
enum LasColumn : int {
  kDlisFolder = 1,
  kDlisName = 2,
  kAsciiFolder = 3,
  kAsciiName = 4,
  kStartColumn = 5,
  kStopColumn = 6,
  kUnitColumn = 7,
  kStatusColumn = 8,
  kCompletionColumn = 9,
  kDateColumn = 10,
  kTimeColumn = 11,
  kLasColumnCount = 11,
};

enum LasRowState : int { kNotDone = 0, kDone = 1, kAborted = 2, kActive = 3 };

// The progress timer and its period.
inline constexpr int kProgressTimer = 101;
inline constexpr int kProgressPeriod = 1000;

// The record of one row.
struct LasFileRow {
  ~LasFileRow();
  platform::ComPtr<asciicore::IasciioutDLIS> dlis;
  platform::ComPtr<asciicore::IasciioutConvert> converter;
  int state = kNotDone;
  int direction = 1;
  // The file's own index units, as the DLIS object named them when the row
  // was added (the object is given the table's units after).
  std::string fileIndexUnits;
  // The direction the rows are turned into at the end; 0: as they run.
  int flipDirection = 0;
  // What the running conversion writes, beside the output; it becomes the
  // output (or is turned around into it) only when the row ends well.
  std::unique_ptr<FlipFile> written;
  std::string finalPath;
  // The user agreed to replace a file of the output's name.
  bool replacesOutput = false;
};

class CLasView {
 public:
  explicit CLasView(CD2lDoc& doc);
  ~CLasView();
  CLasView(const CLasView&) = delete;
  CLasView& operator=(const CLasView&) = delete;

  platform::ui::GridModel& Grid() { return grid_; }
  const platform::ui::GridModel& Grid() const { return grid_; }
  int FindColumn(int id) const;
  LasFileRow* GetRowItemPtr(int row) const;
  // Replaces the row's record (null releases it and closes its file).
  void SetRowItemPtr(int row, std::shared_ptr<LasFileRow> record);

  // ---- files
  // Adds a row: "" on success (and after the index-kind box), else why not.
  std::string AddDlisFile(const std::string& path, const std::string& asciiPath);
  std::string GetOutputExtension() const;
  void RenameOutputExtensions();
  // The settings strip's index unit changed: the Unit column and every
  // row's Start and Stop follow it.
  void OnChangeAllUnits();
  // The rows' DLIS paths, each followed by ",", while shorter than 2000.
  std::string GetDlisFileList() const;
  // The DLIS path of a row that is the file at `path` (by its name, another
  // spelling or a link); none when no row reads it.
  std::optional<std::string> DlisInputAt(const std::string& path) const;
  // The rows' DLIS paths.
  std::vector<std::string> DlisInputs() const;
  void ScanSelectedFiles();
  void ScanDlisFile(int row);
  // Every file scanned, when the settings ask for a scan at file open (as
  // a file added is): after an output description was read, so that its
  // channel rows get the files' units and availability.
  void AutoScanAllFiles();
  // Checks the included channels and parameters against the first
  // selected file and shows what it does not hold.
  void ReconcileSelectedFile();
  bool HasFileSelection() const;
  bool HasSingleFileSelection() const;
  void RemoveSelectedRows();

  // ---- conversions
  void OnDoConversion();
  void StopSelectedConversions();
  // The timer's work: moves each running row's progress and finishes the
  // rows whose conversions have ended.
  void UpdateProgress();
  platform::HRESULT AbortRow(int row);
  void FinishRow(int row, double lastIndex);
  bool IsAnyConversionRunning() const;
  bool IsSelectionConverting() const;
  bool TimerRunning() const { return timer_ != 0; }
  void OnViewAsciiFiles();
  // The print header: the table's title, the settings pane's output style
  // and step.
  void PreparePrint();
  void ViewAsciiFile(const std::string& path);

 private:
  void SetUp();
  int IdOf(int column) const;
  void FetchStyle(int row, int column, platform::ui::CellStyle& style) const;
  void Stored(int row, int column, const std::string& value);
  bool Validate(int row, int column, std::string& text, std::string& warning);
  bool CheckAsciiFolder(std::string& folder, std::string& warning);
  double NumberIn(int row, int id) const;
  void SetNumber(int row, int id, double value);
  std::string Cell(int row, int id) const;
  void SetRowState(int row, int state);
  void LockViews(int lock);
  // Turns the finished rows of `record` around into its output; false (after its box) when they cannot be.
  bool TurnRowsAround(const LasFileRow& record);
  bool StartRow(int row, const ConversionShare& share);

  // While the program fills cells, the store rules for the user's edits
  // are off.
  class ProgramStore {
   public:
    explicit ProgramStore(CLasView& view) : view_(view) { ++view_.programStores_; }
    ~ProgramStore() { --view_.programStores_; }
    ProgramStore(const ProgramStore&) = delete;
    ProgramStore& operator=(const ProgramStore&) = delete;

   private:
    CLasView& view_;
  };

  // Set while conversions start or the timer's work runs: a tick that
  // comes meanwhile (a box's loop runs the window's timers) is left out,
  // so no row is finished twice or while it starts.
  class Busy {
   public:
    explicit Busy(bool& flag) : flag_(flag) { flag_ = true; }
    ~Busy() { flag_ = false; }
    Busy(const Busy&) = delete;
    Busy& operator=(const Busy&) = delete;

   private:
    bool& flag_;
  };

  CD2lDoc& doc_;
  platform::ui::GridModel grid_;
  int timer_ = 0;
  int programStores_ = 0;
  bool busy_ = false;
};

}  // namespace asciiout
