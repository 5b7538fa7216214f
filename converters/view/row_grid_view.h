#pragma once
// The grid view of tolis and todlis without widgets: each data row of the
// grid is one conversion (an input disk file or tape drive, the output it
// will give, its status). The view fills rows from the inputs the user
// chooses, fixes up and checks the output cells the user edits, shows each
// row's status, runs the commands on the selected rows (conversion, stop,
// abort, removal, verify, the log, zoom) with their enabling rules, keeps
// the options and reads and writes its settings.
//
// The two programs' views derive from it with what differs: how an input
// becomes a row, the job that converts, the Options command and their own
// settings. The window (ViewHost) shows the GridModel and the dialogs; the
// conversion loop runs against the view's cells.

#include <array>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "converters/shell/conversion_loop.h"
#include "converters/shell/converter_status.h"
#include "converters/tape/tape_module.h"
#include "converters/view/dialog_services.h"
#include "converters/view/menu_item.h"
#include "converters/view/view_host.h"
#include "platform/registry/profile.h"
#include "platform/ui/command_table.h"
#include "platform/ui/grid_model.h"

namespace converters {

// The grid's columns by id (the input's and output's folder and name are
// in conversion_loop.h); 0 is the row header.
inline constexpr int kRowHeaderColumn = 0;
inline constexpr int kDateColumn = 3;
inline constexpr int kTimeColumn = 4;
inline constexpr int kFileSizeColumn = 5;
inline constexpr int kStatusColumn = 8;
inline constexpr int kGridColumns = 8;

// What a row keeps beside its cells, as the item data of its row: its
// status, a position in the status table. tolis's rows keep their input's
// DLIS object too.
struct RowRecord {
  virtual ~RowRecord() = default;
  int status = kNotDoneRow;
};

// What differs between the two programs' views, besides their code.
struct ViewTraits {
  std::array<const char*, kGridColumns + 1> titles;
  std::array<const char*, kGridColumns + 1> tips;
  const char* input_extension;      // "dlis": dropped inputs; refused as an output's
  const char* default_output_base;  // "DLIStoLIS"
  const char* browse_title;         // the output folder cell's folder chooser
  const char* last_folder_entry;    // "LastDlisDir"
  const char* default_log_name;     // "DtoL.log"
  const char* no_log_message;       // Do Conversion without a log
  platform::ui::BoxIcon no_log_icon;
  platform::ui::FileRequest disk_input;  // title, filter, default extension
  const char* converting_text;           // the status bar while a row converts
  bool empty_frames_stop;                // position 15 ends a run (tolis)
  TapeFormat accepted_tape;              // the format Tape Input adds as a row
  const char* other_format_tape;         // the message for the other LIS/DLIS format
  ViewCommandIds ids;
};

class COptionsDlg;

class RowGridView : public ConversionView {
 public:
  RowGridView(ViewHost& host, const ViewTraits& traits, platform::registry::Profile profile,
              std::ostream& console);
  ~RowGridView() override;
  RowGridView(const RowGridView&) = delete;
  RowGridView& operator=(const RowGridView&) = delete;

  platform::ui::GridModel& Grid() { return model_; }
  const ViewTraits& Traits() const { return traits_; }

  // The view's start: its settings, then the grid's columns, looks and
  // widths (`average_char_width`: the grid font's, in pixels).
  void OnInitialUpdate(int average_char_width);
  // When the view goes: its settings are written.
  virtual void SaveSettings();

  // Adds the input as a row (with the proposed output path, or ""), where
  // the selection says. `first_file`: the next row is the first of a
  // combined output (its output becomes the run's); cleared when used.
  // 1 when a row was added, else 0.
  virtual int AddInputRow(const std::string& input, const std::string& output,
                          bool& first_file) = 0;

  // The commands' handlers and enabling; the program's table holds their
  // menu entries.
  virtual void RegisterCommands(platform::ui::CommandTable& commands);

  // The commands.
  void OnDiskInput();
  void OnTapeInput();
  void OnRemoveRows();
  void OnDoConversion();
  virtual void OnOptions() = 0;
  void OnViewLogFile();
  void OnVerify();
  void OnStopConverting();
  void OnAbortConversion();
  void OnZoomIn();
  void OnZoomOut();
  void OnZoomNormal();

  // The interactive start-up's tapes.
  void SetCommandLineTapes(bool input_is_tape, const std::string& input, bool output_is_tape,
                           const std::string& output);
  // Rewrites the output cells of every row not yet converted: beside the
  // input on disk output, the drive on tape output (a row whose input is
  // that drive keeps its cells, with a warning each).
  void ApplyOutputSettingsToRows(bool disk_output, const std::string& output_tape);
  // The option panes of the status bar.
  virtual void ShowOptionPanes() = 0;
  // The Options dialog's choices both programs have: the output device and
  // drive, the output mode, the log.
  void FillOptionsDialog(COptionsDlg& dialog) const;
  // After the dialog's OK: the output mode, the output device and drive
  // (rewriting the rows not yet done when they, the mode or
  // `options_changed` changed; tape output without a drive keeps disk
  // output and the rows) and the log.
  void TakeOptions(const COptionsDlg& dialog, bool options_changed);

  RowRecord* GetRowRecord(int row) const;
  void SetRowRecord(int row, std::shared_ptr<RowRecord> record);
  // The position of the column with that id, kGridColumns + 1 when none.
  int FindColumn(int id) const;
  bool HasSelectedRows() const { return model_.has_selected_rows(); }
  bool HasSingleSelectedRow() const { return model_.has_single_selected_row(); }
  bool IsConverting() const { return loop_.IsConverting(); }
  // Paints the row headers of the rows as not selected.
  void ResetRowHeaders(const std::vector<platform::ui::RowRange>& ranges);
  // The tape drive's readiness (opens, settles, waits for a tape, loads).
  bool PrepareTapeDrive(const std::string& device);

  const std::string& output_name() const { return output_name_; }
  const std::string& output_folder() const { return output_folder_; }
  const std::string& log_path() const { return log_path_; }
  const std::string& last_input_folder() const { return last_input_folder_; }
  const std::string& input_tape() const { return input_tape_; }
  const std::string& output_tape() const { return output_tape_; }
  bool combined() const { return combined_; }
  bool disk_input() const { return disk_input_; }
  bool disk_output() const { return disk_output_; }

  // Tests answer for the system.
  void SetFreeSpaceQuery(FreeSpaceQuery query) { free_space_ = std::move(query); }
  void SetTapeDriveLister(TapeDriveLister lister) { drive_lister_ = std::move(lister); }

  // ConversionView: the conversion loop's access to the rows and window.
  std::string GetCell(int row, int column) override;
  void SetCell(int row, int column, const std::string& text) override;
  void SetRowStatus(int row, int position) override;
  void MarkRowProcessed(int row) override;
  void MarkSelectedRowsProcessed() override;
  void Redraw() override;
  void ShowStatusText(const std::string& text) override;
  void SetCurrentOutput(const std::string& name, const std::string& folder) override;
  platform::ui::MessageBoxes& Boxes() override;
  std::string BrowseForFolder(const std::string& title) override;
  bool AllocateOutputTape() override;
  void UpdateCommandStates() override;
  void CloseMainWindowLater() override;
  LoopWake WaitForMessage() override;
  void PostWorkerEnded() override;

 protected:
  // The extension of the output names (no dot): "lis", "tap", "dlis".
  virtual std::string OutputExtension() const = 0;
  // The job that converts the rows of one Do Conversion.
  virtual std::shared_ptr<ConversionJob> MakeJob() = 0;
  // tolis makes sure of the alias file before a run; false ends the command.
  virtual bool PrepareRun(const std::vector<platform::ui::RowRange>& ranges);
  virtual void LoadSettings();

  DialogServices Services();
  // A new empty row where the selection says; its number.
  int InsertRow();
  // The row's cells by column id, as the program stores them (through the
  // output cells' fix-ups).
  void FillCell(int row, int column, const std::string& value);
  // The base name of an output for an input named `input_name`.
  std::string OutputBase(const std::string& input_name, bool tape_input) const;
  // Pane 0 says "Ready".
  void ShowReady();

  ViewHost& host_;
  const ViewTraits& traits_;
  platform::registry::Profile profile_;
  std::ostream& console_;
  platform::ui::GridModel model_;

  std::string output_name_;
  std::string output_folder_;
  std::string last_input_folder_;
  std::string log_folder_;
  std::string log_file_name_;
  std::string log_path_;
  std::string input_tape_;
  std::string output_tape_;
  bool combined_ = false;
  bool disk_input_ = true;
  bool disk_output_ = true;
  FreeSpaceQuery free_space_;
  TapeDriveLister drive_lister_ = LocalTapeDrives;

 private:
  void SetUpGrid(int average_char_width);
  void FetchStyle(int row, int column, platform::ui::CellStyle& style) const;
  void Stored(int row, int column, const std::string& value);
  bool Validate(int row, int column, std::string& text, std::string& warning);
  bool ValidateOutputFolder(std::string& text, std::string& warning);
  void HighlightSelectedRows();
  void PaintRowHeader(int row, int palette_entry);
  int ColumnId(int column) const;
  void TapeVerdict(TapeFormat format);
  bool SomeSelectedRowDone() const;
  void CutCopyPasteStates(platform::ui::CommandTable& commands);

  bool highlighted_ = false;  // row headers are painted as selected
  bool waiting_ = false;      // the conversion loop waits in the window's events
  ConversionLoop loop_{*this};
};

// The wait cursor while a scope runs.
class ViewWaitCursor {
 public:
  explicit ViewWaitCursor(ViewHost& host) : host_(host) { host_.SetWaitCursor(true); }
  ~ViewWaitCursor() { host_.SetWaitCursor(false); }
  ViewWaitCursor(const ViewWaitCursor&) = delete;
  ViewWaitCursor& operator=(const ViewWaitCursor&) = delete;

 private:
  ViewHost& host_;
};

}  // namespace converters
