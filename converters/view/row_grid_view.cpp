/*
 * Runs the grid of conversion rows: disk and tape inputs become rows, edits of the output folder
 * and name are checked and fixed up, and the selected rows go to the conversion loop. The loop
 * works back through this class for cells, row statuses, status texts and waiting. A row's outcome
 * is kept in its RowRecord, from which the status cell's text and colour are worked out at each
 * style fetch. Cells are addressed by column id, which SetUpGrid attaches to the columns, so it
 * must run before rows are filled. The output settings are shared with the Options dialog, which
 * is filled from them and written back.
 */
#include "converters/view/row_grid_view.h"

#include <sys/stat.h>

#include <algorithm>
#include <any>
#include <cerrno>

#include "converters/shell/file_manager.h"
#include "converters/shell/output_names.h"
#include "converters/shell/shell_document.h"
#include "converters/shell/shell_texts.h"
#include "converters/shell/text_format.h"
#include "converters/shell/viewer_launcher.h"
#include "converters/shell/folder_checks.h"
#include "converters/view/options_dialog.h"
#include "converters/view/row_cells.h"
#include "converters/view/select_tape_dialog.h"
#include "converters/view/tape_readiness.h"
#include "platform/files/file_system.h"
#include "platform/files/xdg_folders.h"
#include "platform/shell/desktop_open.h"

namespace converters {

namespace {

using platform::ui::BoxAnswer;
using platform::ui::BoxButtons;
using platform::ui::BoxIcon;
using platform::ui::CellKind;
using platform::ui::CellStyle;
using platform::ui::Rgb;

Rgb rgb(uint8_t red, uint8_t green, uint8_t blue) { return Rgb{red, green, blue}; }

// The index is not range-checked, so it has to be one of the entries named below.
Rgb palette(std::size_t entry) {
  const PaletteColour& colour = kRowPalette[entry];
  return rgb(colour.red, colour.green, colour.blue);
}

// The palette's entries the view paints with.
constexpr std::size_t kNotDoneColour = 0;
constexpr std::size_t kDoneColour = 1;
constexpr std::size_t kActiveColour = 3;
constexpr std::size_t kWarningColour = 4;
constexpr std::size_t kReadOnlyColour = 5;
constexpr std::size_t kSelectedHeaderColour = 9;
constexpr std::size_t kHeaderColour = 10;  // also the processed rows'
// Failed and aborted rows: a softer red than the palette's.
const Rgb kFailedColour{255, 50, 50};

// A column's cell kind, look and width (in thousandths of the grid font's
// average character width).
struct ColumnLook {
  CellKind kind;
  bool read_only;
  const char* date_format;
  int width;
};

// Indexed by column id, from the row header at 0 to kGridColumns. SetUpGrid walks it with the same
// ids, so the entries must keep the order of the ids.
constexpr ColumnLook kColumnLooks[kGridColumns + 1] = {
    {CellKind::static_text, true, nullptr, 3000},
    {CellKind::edit, true, nullptr, 20000},
    {CellKind::edit, true, nullptr, 13000},
    {CellKind::date_time, true, platform::ui::kDateFormatDate, 9000},
    {CellKind::date_time, true, platform::ui::kDateFormatTime, 11000},
    {CellKind::edit, true, nullptr, 9000},
    {CellKind::browse_edit, false, nullptr, 20000},
    {CellKind::edit, false, nullptr, 13000},
    {CellKind::static_text, true, nullptr, 10000},
};

// The loop has a RowRange type of its own, so the grid's ranges are copied field by field, in the
// same order.
std::vector<RowRange> loop_ranges(const std::vector<platform::ui::RowRange>& ranges) {
  std::vector<RowRange> converted;
  for (const platform::ui::RowRange& range : ranges) converted.push_back({range.first, range.last});
  return converted;
}

std::string home_folder_path() { return platform::home_folder() + "/"; }

bool is_folder(const std::string& path) {
  // stat follows symbolic links, so a link to a folder counts as one. An empty path or a failing
  // stat counts as no folder.
  struct stat info;
  return !path.empty() && stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace

RowGridView::RowGridView(ViewHost& host, const ViewTraits& traits,
                         platform::registry::Profile profile, std::ostream& console)
    : host_(host), traits_(traits), profile_(std::move(profile)), console_(console) {
  // The hooks capture `this`, so they are valid only while the view lives at the same address.
  platform::ui::GridHooks& hooks = model_.hooks();
  hooks.fetch_style = [this](int row, int column, CellStyle& style) {
    FetchStyle(row, column, style);
  };
  hooks.stored = [this](int row, int column, const std::string& value) {
    Stored(row, column, value);
  };
  hooks.validate = [this](int row, int column, std::string& text, std::string& warning) {
    return Validate(row, column, text, warning);
  };
  hooks.selection_changed = [this] { HighlightSelectedRows(); };
  hooks.click_ended = [this](int, int) { HighlightSelectedRows(); };
  hooks.may_fill = [](const platform::ui::CellRange& source,
                      const platform::ui::CellRange& target) {
    // A fill may go down but not spread sideways: a source one column wide cannot fill a target of
    // two, which would put a folder into the name column.
    return target.column_count() <= source.column_count();
  };
  hooks.choose_folder = [this](int row, int column) {
    return host_.Choosers().choose_folder(traits_.browse_title, model_.stored_value(row, column));
  };
}

RowGridView::~RowGridView() = default;

void RowGridView::OnInitialUpdate(int average_char_width) {
  LoadSettings();
  SetUpGrid(average_char_width);
  ShowOptionPanes();
}

void RowGridView::LoadSettings() {
  const std::string folder = profile_.get_string(kSettingsSection, kLogFilePathEntry, "");
  // The folder is tried with a file of our own, never one of the user's.
  log_folder_ = !folder.empty() && ProbeFolderWritable(folder).ok() ? folder : home_folder_path();
  log_file_name_ = profile_.get_string(kSettingsSection, kLogFileNameEntry, "");
  if (log_file_name_.empty()) log_file_name_ = traits_.default_log_name;
  // Plain concatenation: log_folder_ has to bring its own trailing "/", as home_folder_path and
  // the Options dialog's folder chooser provide.
  log_path_ = log_folder_ + log_file_name_;
  const std::string last = profile_.get_string(kSettingsSection, traits_.last_folder_entry, "");
  // A folder that has gone since the last session is not taken over; while last_input_folder_ is
  // empty, OnDiskInput starts in FileManagerStartFolder().
  if (is_folder(last)) last_input_folder_ = last;
}

void RowGridView::SaveSettings() {
  profile_.write_string(kSettingsSection, kLogFilePathEntry, log_folder_);
  profile_.write_string(kSettingsSection, kLogFileNameEntry, log_file_name_);
  profile_.write_string(kSettingsSection, traits_.last_folder_entry, last_input_folder_);
}

void RowGridView::SetUpGrid(int average_char_width) {
  // The three guards last for the whole set-up: no redraw between the steps, no refusal by the
  // read-only lock, and no undo step that would take the columns apart.
  platform::ui::RedrawHold hold(model_);
  platform::ui::LockLifted unlocked(model_);
  platform::ui::UndoOff no_undo(model_);
  CellStyle header;
  header.interior = palette(kHeaderColour);
  model_.update_row_header_base(header);
  model_.update_column_header_base(header);
  model_.set_column_count(kGridColumns);
  // A width W is W div (1000 div c) pixels, c the font's average width.
  const int per_pixel = std::max(1, 1000 / std::max(1, average_char_width));
  for (int id = 0; id <= kGridColumns; ++id) {
    const ColumnLook& look = kColumnLooks[id];
    CellStyle base;
    base.kind = look.kind;
    base.read_only = look.read_only;
    if (look.read_only && id != kRowHeaderColumn) base.interior = palette(kReadOnlyColour);
    if (look.date_format != nullptr) {
      base.date_format = look.date_format;
      base.alignment = platform::ui::Alignment::centre;
    }
    if (id != kRowHeaderColumn) model_.update_column_base(id, base);
    // ColumnId and FindColumn read this item back; without it no id could be turned into a column.
    model_.set_column_item(id, id);
    // With an average character width of 7, per_pixel is 1000 / 7 = 142, and a width of 20000
    // gives 140 pixels. The two max calls keep the divisors at 1 or more, for a font width of 0 as
    // well as for one above 1000.
    model_.set_column_width(id, look.width / per_pixel);
    CellStyle tip;
    tip.tooltip = traits_.tips[static_cast<std::size_t>(id)];
    // Row 0 is the row of column titles, so the tip belongs to the title and not to the cells
    // below it.
    model_.set_cell_style(0, id, tip);
  }
}

// The pointer form of any_cast gives null instead of throwing when a column carries no id; the -1
// returned then equals none of the ids from 0 to kGridColumns.
int RowGridView::ColumnId(int column) const {
  const int* id = std::any_cast<int>(&model_.column_item(column));
  return id != nullptr ? *id : -1;
}

// Turns an id into a position. The search starts at 1, past the row header, and an id not found
// gives kGridColumns + 1 instead of an error.
int RowGridView::FindColumn(int id) const {
  for (int column = 1; column <= model_.column_count(); ++column) {
    if (ColumnId(column) == id) return column;
  }
  return kGridColumns + 1;
}

// The status is read from the record at each fetch, so a change of record->status needs a redraw
// but no store into the cell.
void RowGridView::FetchStyle(int row, int column, CellStyle& style) const {
  const int id = ColumnId(column);
  if (row == 0) {
    if (id >= 0 && id <= kGridColumns) style.value = traits_.titles[static_cast<std::size_t>(id)];
    return;
  }
  // The columns' widths cut long texts: each cell tells its whole text.
  if (id != kStatusColumn) {
    if (style.value && !style.value->empty()) style.tooltip = style.value;
    // A cell locked while its row converts looks as the read-only ones do.
    if (id != kRowHeaderColumn && style.is_read_only()) style.interior = palette(kReadOnlyColour);
    return;
  }
  const RowRecord* record = GetRowRecord(row);
  const int status = record != nullptr ? record->status : kNotDoneRow;
  // The order of the codes decides the look: from 0 to below kConverterOk is a failure, between
  // kConverterOk and kActiveRow a warning. kAbortedRow is tested before the warnings and painted
  // as a failure. A code outside these cases leaves text and colour as they came in. A row without
  // a record reads as not done.
  if (status == kNotDoneRow) {
    style.value = kNotDoneText;
    style.interior = palette(kNotDoneColour);
  } else if (status == kConverterOk) {
    style.value = kDoneText;
    style.interior = palette(kDoneColour);
  } else if ((status >= 0 && status < kConverterOk) || status == kAbortedRow) {
    style.value = ConverterStatusText(status);
    style.interior = kFailedColour;
  } else if (status > kConverterOk && status < kActiveRow) {
    style.value = ConverterStatusText(status);
    style.interior = palette(kWarningColour);
  } else if (status == kActiveRow) {
    style.value = ConverterStatusText(status);
    style.interior = palette(kActiveColour);
  }
  style.tooltip = style.value;
}

// The pointer is borrowed: the row's item holds a share of the record, so don't keep the pointer
// across a removal of the row. Null comes back for the header row, for a row past the end and for
// a row without a record.
RowRecord* RowGridView::GetRowRecord(int row) const {
  if (row < 1 || row > model_.row_count()) return nullptr;
  const auto* record = std::any_cast<std::shared_ptr<RowRecord>>(&model_.row_item(row));
  return record != nullptr ? record->get() : nullptr;
}

void RowGridView::SetRowRecord(int row, std::shared_ptr<RowRecord> record) {
  if (record) {
    model_.set_row_item(row, std::move(record));
  } else {
    // An empty item gives up the row's share of the record.
    model_.set_row_item(row, std::any());
  }
}

// Runs as the grid's `stored` hook, after a value went in. It brings the two output columns into
// their final form and marks the row as not done.
void RowGridView::Stored(int row, int column, const std::string& value) {
  if (row < 1) return;
  const int id = ColumnId(column);
  if (id != kOutputFolderColumn && id != kOutputNameColumn) return;
  // The fix-up's own store is no step of its own to undo.
  platform::ui::UndoOff no_undo(model_);
  if (id == kOutputFolderColumn) {
    const std::string fixed = FixedOutputFolder(value);
    // Writing only on a difference matters: should this store call the hook again, the fixed
    // folder passes unchanged and the chain ends.
    if (fixed != value) model_.set_value(row, column, fixed);
  } else {
    // The name is judged together with the row's folder: beside a tape drive it is cleared, and
    // beside a disk folder "run" gets the output extension.
    const OutputNameFix fix = FixedOutputName(value, GetCell(row, kOutputFolderColumn),
                                              OutputExtension(), traits_.input_extension);
    if (fix.extension_refused) host_.Boxes().warn(kSameExtension);
    if (fix.name != value) model_.set_value(row, column, fix.name);
  }
  // An earlier result no longer describes this output, so the row has to be converted again.
  if (RowRecord* record = GetRowRecord(row)) record->status = kNotDoneRow;
  Redraw();
}

// `text` may come back changed, with a "/" added or another folder chosen. `warning` is filled
// only when the result is false. The header row and the columns other than the two output ones
// pass unchecked.
bool RowGridView::Validate(int row, int column, std::string& text, std::string& warning) {
  const int id = ColumnId(column);
  if (row < 1 || (id != kOutputFolderColumn && id != kOutputNameColumn)) return true;
  // A cell locked since its edit began (its row began converting) refuses
  // the store that follows; the row's status stays.
  if (model_.read_only_lock() && model_.is_read_only(row, column)) return true;
  bool valid = true;
  if (id == kOutputFolderColumn) {
    valid = ValidateOutputFolder(text, warning);
  } else if (text.empty()) {
    return true;  // an empty name changes nothing
  }
  if (RowRecord* record = GetRowRecord(row)) record->status = kNotDoneRow;
  Redraw();
  return valid;
}

bool RowGridView::ValidateOutputFolder(std::string& text, std::string& warning) {
  // A tape drive is not a folder, so it is neither probed nor given a "/".
  if (IsTapeDevice(text)) return true;
  // Each round tries the current text. A folder that does not exist is created after a question;
  // for other failures the user chooses another folder, which the next round completes with "/"
  // and tries in its turn. Success, a failed creation or a cancelled box ends the loop.
  for (;;) {
    text = FixedOutputFolder(text);
    const platform::FileStatus status = ProbeFolderWritable(text);
    if (status.ok()) return true;
    if (status.code == ENOENT) {
      if (host_.Boxes().show(text + kCreateFolderQuestion, std::string(), BoxButtons::ok_cancel,
                             BoxIcon::none) == BoxAnswer::cancel) {
        warning = kFolderCreationCancelled;
        return false;
      }
      // One level, as the folder chooser would make it.
      if (::mkdir(text.c_str(), 0777) == 0) return true;
      // mkdir makes the last level only: for "/data/a/b/" it fails while "/data/a" does not exist,
      // and the value is refused.
      warning = kFolderCreationFailed;
      return false;
    }
    const std::string chosen =
        host_.Choosers().choose_folder(std::string(kSelectFolderPrompt) + ". " + status.text, text);
    if (chosen.empty()) {
      warning = kFolderBrowserCancelled;
      return false;
    }
    text = chosen;
  }
}

// Does not lift the lock or stop undo recording itself; the callers hold LockLifted and UndoOff
// around it.
void RowGridView::PaintRowHeader(int row, int palette_entry) {
  CellStyle paint;
  paint.interior = palette(static_cast<std::size_t>(palette_entry));
  model_.set_cell_style(row, kRowHeaderColumn, paint);
}

void RowGridView::HighlightSelectedRows() {
  platform::ui::RedrawHold hold(model_);
  platform::ui::LockLifted unlocked(model_);
  platform::ui::UndoOff no_undo(model_);
  // The flag spares a pass over all rows when no header carries the selection colour.
  if (highlighted_) {
    for (int row = 1; row <= model_.row_count(); ++row) PaintRowHeader(row, kHeaderColour);
    highlighted_ = false;
  }
  for (const platform::ui::RowRange& range : model_.selected_rows()) {
    // A range can begin at 0, the title row, which must not be painted as a data row.
    for (int row = std::max(range.first, 1); row <= range.last; ++row)
      PaintRowHeader(row, kSelectedHeaderColour);
    highlighted_ = true;
  }
}

void RowGridView::ResetRowHeaders(const std::vector<platform::ui::RowRange>& ranges) {
  {
    platform::ui::RedrawHold hold(model_);
    platform::ui::LockLifted unlocked(model_);
    platform::ui::UndoOff no_undo(model_);
    for (const platform::ui::RowRange& range : ranges) {
      for (int row = std::max(range.first, 1); row <= range.last; ++row)
        PaintRowHeader(row, kHeaderColour);
    }
  }
  // Comes after the inner block, so that the redraw hold has already ended.
  Redraw();
}

// Callers have to fill the row returned here, since it need not be the last: with 5 rows and a
// selection starting at row 2 it is row 3, without a selection row 6.
int RowGridView::InsertRow() {
  const int row = InsertionRow(model_.selection(), model_.row_count());
  model_.insert_rows(row, 1);
  return row;
}

// `column` is a column id, not a position. Most columns are read-only to the user, so the lock is
// lifted for the store, and the store leaves nothing to undo.
void RowGridView::FillCell(int row, int column, const std::string& value) {
  platform::ui::LockLifted unlocked(model_);
  platform::ui::UndoOff no_undo(model_);
  model_.set_value(row, FindColumn(column), value);
}

// The default base serves two cases: a combined file, which belongs to no single input, and an
// input without a name.
std::string RowGridView::OutputBase(const std::string& input_name, bool tape_input) const {
  if (combined_ || input_name.empty()) return traits_.default_output_base;
  // A name read from a tape becomes a file name only as a safe one.
  if (tape_input) return OutputNameFromTapeName(input_name);
  // "a.b.dlis" gives "a.b". Without a dot, rfind returns npos and the whole name is kept.
  return input_name.substr(0, input_name.rfind('.'));
}

void RowGridView::ShowReady() { host_.SetPaneText(0, kReadyText); }

DialogServices RowGridView::Services() {
  return DialogServices{host_.Boxes(), host_.Choosers(), host_.Help(), drive_lister_};
}

// ---- commands

void RowGridView::OnDiskInput() {
  disk_input_ = true;
  // The tape is forgotten because the Options dialog refuses it as an output drive for as long as
  // it is the input. This holds even if no file is chosen afterwards.
  input_tape_.clear();
  platform::ui::FileRequest request = traits_.disk_input;
  request.folder = last_input_folder_.empty() ? FileManagerStartFolder() : last_input_folder_;
  request.multiple = true;
  request.must_exist = true;
  const std::vector<std::string> chosen = host_.Choosers().open_files(request);
  if (chosen.empty()) return;
  const std::size_t slash = chosen.front().rfind('/');
  // For a file directly under the root, such as "/a.dlis", the slash is at 0 and the folder would
  // come out empty, so the earlier one is kept.
  if (slash != std::string::npos && slash > 0) last_input_folder_ = chosen.front().substr(0, slash);
  bool first_file = true;
  for (const std::string& path : chosen) AddInputRow(path, std::string(), first_file);
}

void RowGridView::OnTapeInput() {
  CSelectTapeDlg dialog(Services());
  dialog.selectedDevice = input_tape_;
  dialog.outputTape = output_tape_;
  if (!host_.RunSelectTapeDialog(dialog)) {
    // A cancelled dialog means disk input again, and a tape chosen earlier is dropped.
    disk_input_ = true;
    input_tape_.clear();
    return;
  }
  disk_input_ = false;
  input_tape_ = dialog.selectedDevice;
  host_.SetPaneText(0, kCheckingInputTape);
  TapeFormat format;
  {
    // The block bounds the wait cursor and the open drive: both are released before TapeVerdict
    // shows a box or adds the row for the same drive.
    ViewWaitCursor wait(host_);
    if (!PrepareTapeDrive(input_tape_)) {
      host_.SetPaneText(0, kTapeNotAllocated);
      return;
    }
    std::unique_ptr<platform::TapeDevice> drive = OpenTapeDrive(input_tape_, true);
    if (drive == nullptr) {
      host_.Boxes().warn(kNoVariableBlocks);
      host_.SetPaneText(0, kNoVariableBlocksPane);
      return;
    }
    format = ProbeTapeFormat(*drive);
    // The probe reads from the tape, so it is wound back for whoever reads it next.
    RewindTape(*drive);
  }
  TapeVerdict(format);
  ShowReady();
}

void RowGridView::TapeVerdict(TapeFormat format) {
  // The accepted format is handled first, so the dlis and lis cases below are reached only for the
  // format this program does not convert.
  if (format == traits_.accepted_tape) {
    bool first_file = false;
    AddInputRow(input_tape_, std::string(), first_file);
    return;
  }
  switch (format) {
    case TapeFormat::tar:
      host_.Boxes().warn(kTarTape);
      break;
    case TapeFormat::vms_backup:
      host_.Boxes().warn(kVmsTape);
      break;
    case TapeFormat::empty:
      host_.Boxes().warn(kEmptyTape);
      break;
    case TapeFormat::unknown:
      host_.Boxes().warn(kUnknownTape);
      break;
    case TapeFormat::nt_backup:
      host_.Boxes().warn(kNtBackupTape);
      break;
    case TapeFormat::dlis:
    case TapeFormat::lis:
      host_.Boxes().warn(traits_.other_format_tape);
      break;
  }
}

bool RowGridView::PrepareTapeDrive(const std::string& device) {
  // The qualification is needed: this member hides the free function of the same name, which takes
  // the message boxes as well.
  return converters::PrepareTapeDrive(device, host_.Boxes());
}

void RowGridView::OnRemoveRows() {
  if (!HasSelectedRows()) return;
  {
    platform::ui::RedrawHold hold(model_);
    // An open edit is stored while its row still exists and has its number.
    model_.commit_edit();
    // The ranges are copied before the first removal, as the rows are renumbered while the loop
    // runs.
    const std::vector<platform::ui::RowRange> ranges = model_.selected_rows();
    // From the last row to the first: removing row 5 leaves row 2 where it was, while removing row
    // 2 first would turn row 5 into row 4.
    for (auto range = ranges.rbegin(); range != ranges.rend(); ++range) {
      for (int row = range->last; row >= std::max(range->first, 1); --row) {
        SetRowRecord(row, nullptr);
        model_.remove_rows(row, row);
      }
    }
    model_.clear_selection();
  }
  // The recorded steps refer to row numbers from before the removal, so they are dropped.
  model_.clear_undo();
}

// Nothing to prepare here. A false result ends OnDoConversion before the log is tried, without a
// message of its own.
bool RowGridView::PrepareRun(const std::vector<platform::ui::RowRange>&) { return true; }

void RowGridView::OnDoConversion() {
  // Commands can still arrive while a run waits in the host's local loop, so a second start is
  // turned away here too.
  if (IsConverting()) return;
  // Stores a value still being typed, so that the run reads the output folder and name the user
  // sees.
  model_.commit_edit();
  const std::vector<platform::ui::RowRange> ranges = model_.selected_rows();
  if (ranges.empty()) {
    host_.Boxes().tell(kSelectRows);
    return;
  }
  // The only selected row is the title row, so there is nothing to convert.
  if (ranges.front().first == 0 && ranges.front().last == 0) {
    Redraw();
    return;
  }
  if (!PrepareRun(ranges)) return;
  if (log_path_.empty()) {
    host_.Boxes().show(traits_.no_log_message, std::string(), BoxButtons::ok, traits_.no_log_icon);
    // The default name has no folder here, so the log goes to the current directory.
    log_path_ = traits_.default_log_name;
  }
  // Nothing is written before a row starts: the log is only tried.
  const platform::FileStatus log = ProbeFileWritable(log_path_);
  if (!log.ok()) {
    host_.Boxes().tell(format_text(kLogNotWritable, log_path_.c_str(), log.text.c_str()));
    // The refused run removes the selection colour from the headers of its rows.
    ResetRowHeaders(ranges);
    return;
  }
  // The run gets its options as values gathered here, next to the row ranges as they were selected
  // at the start.
  LoopSettings settings;
  settings.combined = combined_;
  settings.converting_text = traits_.converting_text;
  settings.empty_frames_stop = traits_.empty_frames_stop;
  settings.free_space = free_space_;
  loop_.ConvertSelectedRows(MakeJob(), loop_ranges(ranges), settings);
}

void RowGridView::OnViewLogFile() {
  // Checked first, so that a log not written yet is told apart from one that no program can open.
  if (!platform::file_exists(log_path_)) {
    host_.Boxes().tell(kUnableToLocate + log_path_);
    return;
  }
  const platform::DesktopOpen opened = platform::open_with_desktop(log_path_);
  if (opened == platform::DesktopOpen::no_program) {
    host_.Boxes().tell(kNoProgramAssociated + log_path_);
  } else if (opened != platform::DesktopOpen::opened) {
    host_.Boxes().tell(kUnableToOpen + log_path_);
  }
}

void RowGridView::OnVerify() {
  model_.commit_edit();
  for (const platform::ui::RowRange& range : model_.selected_rows()) {
    for (int row = range.last; row >= std::max(range.first, 1); --row) {
      const RowRecord* record = GetRowRecord(row);
      // Rows that are not done, or that ended with a warning or failure, have no output to look at
      // here and are passed over.
      if (record == nullptr || record->status != kConverterOk) continue;
      const std::string name = GetCell(row, kOutputNameColumn);
      const std::string folder = GetCell(row, kOutputFolderColumn);
      // An empty name means the output went to a tape, since FixedOutputName clears the name
      // beside a drive. Answering No ends the whole command, not just this row.
      if (name.empty() && host_.Boxes().ask(kTapeReadyQuestion) == BoxAnswer::no) return;
      // A disk folder ends in "/", so "/data/" and "run.lis" join to "/data/run.lis"; for a tape
      // the name is empty and the drive alone is passed.
      if (!LaunchViewer(folder + name, console_)) host_.Boxes().warn(kViewerNotStartedBox);
    }
  }
}

void RowGridView::OnStopConverting() {
  if (!IsConverting()) return;
  if (host_.Boxes().ask(kStopQuestion) == BoxAnswer::no) return;
  loop_.RequestStop();
  // The request has to be in place before the wake, because the wake lets the waiting loop go on
  // and look at it.
  host_.Wake(LoopWake::message);
}

void RowGridView::OnAbortConversion() {
  if (!IsConverting()) return;
  // The user can answer No without any effect on the run, which keeps waiting in its local loop.
  if (host_.Boxes().ask(kAbortQuestion) == BoxAnswer::no) return;
  loop_.RequestAbort();
  host_.Wake(LoopWake::message);
}

void RowGridView::OnZoomIn() { model_.set_zoom(platform::ui::zoomed_in(model_.zoom())); }
void RowGridView::OnZoomOut() { model_.set_zoom(platform::ui::zoomed_out(model_.zoom())); }
void RowGridView::OnZoomNormal() { model_.set_zoom(platform::ui::kZoomNormal); }

// A false flag changes nothing: that side keeps its setting and its drive.
void RowGridView::SetCommandLineTapes(bool input_is_tape, const std::string& input,
                                      bool output_is_tape, const std::string& output) {
  if (input_is_tape) {
    disk_input_ = false;
    input_tape_ = input;
  }
  if (output_is_tape) {
    disk_output_ = false;
    output_tape_ = output;
  }
}

// The new device and drive come in as arguments because the members still hold the old ones.
// OutputBase, however, reads combined_, so that has to be up to date before the call.
void RowGridView::ApplyOutputSettingsToRows(bool disk_output, const std::string& output_tape) {
  for (int row = 1; row <= model_.row_count(); ++row) {
    const RowRecord* record = GetRowRecord(row);
    // A finished row keeps the folder and name its output was written under.
    if (record != nullptr && record->status == kConverterOk) continue;
    const std::string input_folder = GetCell(row, kInputFolderColumn);
    // A tape row holds its drive in the input folder column, which is how the two kinds of input
    // are told apart.
    const bool tape_input = IsTapeDevice(input_folder);
    if (disk_output) {
      // The Windows programs' "c:\" for a tape input's output is the home folder.
      FillCell(row, kOutputFolderColumn, tape_input ? home_folder_path() : input_folder);
      // "run1.dlis" becomes "run1." plus the output extension; with combined output the rows share
      // the default base.
      FillCell(row, kOutputNameColumn,
               OutputBase(GetCell(row, kInputNameColumn), tape_input) + "." + OutputExtension());
    } else if (input_folder == output_tape) {
      // One drive cannot be input and output at once. The row stays as it is, and the box appears
      // again for each further row with the same conflict.
      host_.Boxes().warn(kSameTapeDrive);
    } else {
      FillCell(row, kOutputFolderColumn, output_tape);
      FillCell(row, kOutputNameColumn, std::string());
    }
  }
}

// Fills the choices that both programs have; block size, format and alias choices are left as the
// dialog holds them.
void RowGridView::FillOptionsDialog(COptionsDlg& dialog) const {
  dialog.deviceChoice = disk_output_ ? COptionsDlg::kDiskDevice : COptionsDlg::kTapeDevice;
  dialog.outputModeChoice = combined_ ? COptionsDlg::kCombinedFile : COptionsDlg::kSeparateFiles;
  dialog.outputTape = output_tape_;
  dialog.inputTape = input_tape_;
  dialog.logFolder = log_folder_;
  dialog.logName = log_file_name_;
}

// `options_changed` lets the caller report a change among its own options, which forces the rows
// to be rewritten even if nothing here differs.
void RowGridView::TakeOptions(const COptionsDlg& dialog, bool options_changed) {
  const bool combined = dialog.outputModeChoice == COptionsDlg::kCombinedFile;
  options_changed = options_changed || combined != combined_;
  // Set before the rows are rewritten, since OutputBase decides by combined_ between the input's
  // name and the default one.
  combined_ = combined;
  const bool disk = dialog.deviceChoice != COptionsDlg::kTapeDevice;
  if (!disk && dialog.outputTape.empty()) {
    // Tape output without a drive falls back to disk; the rows and the drive on record are not
    // touched.
    disk_output_ = true;
  } else {
    // Rewriting replaces folders and names typed by hand, so an OK without a relevant change
    // leaves the rows alone.
    if (disk != disk_output_ || dialog.outputTape != output_tape_ || options_changed) {
      ApplyOutputSettingsToRows(disk, dialog.outputTape);
    }
    disk_output_ = disk;
    output_tape_ = dialog.outputTape;
  }
  log_folder_ = dialog.logFolder;
  log_file_name_ = dialog.logName;
  log_path_ = log_folder_ + log_file_name_;
}

bool RowGridView::SomeSelectedRowDone() const {
  for (const platform::ui::RowRange& range : model_.selected_rows()) {
    for (int row = std::max(range.first, 1); row <= range.last; ++row) {
      const RowRecord* record = GetRowRecord(row);
      if (record != nullptr && record->status == kConverterOk) return true;
    }
  }
  return false;
}

// Each update handler works out its command's state when it is called, so nothing has to be
// registered again as selection or run change. Disk input gets no update handler here, so this
// table does not grey it during a run, unlike tape input and the options.
void RowGridView::RegisterCommands(platform::ui::CommandTable& commands) {
  using platform::ui::CommandState;
  const ViewCommandIds& ids = traits_.ids;
  const auto not_converting = [this](CommandState& state) { state.enabled = !IsConverting(); };
  const auto rows_to_convert = [this](CommandState& state) {
    state.enabled = !IsConverting() && HasSelectedRows();
  };

  commands.on_command(ids.disk_input, [this] { OnDiskInput(); });
  commands.on_command(ids.tape_input, [this] { OnTapeInput(); });
  commands.on_update(ids.tape_input, not_converting);
  commands.on_command(ids.remove_rows, [this] { OnRemoveRows(); });
  commands.on_update(ids.remove_rows, rows_to_convert);
  commands.on_command(ids.do_conversion, [this] { OnDoConversion(); });
  commands.on_update(ids.do_conversion, rows_to_convert);
  commands.on_command(ids.options, [this] { OnOptions(); });
  commands.on_update(ids.options, not_converting);
  commands.on_command(ids.view_log, [this] { OnViewLogFile(); });
  // output_folder_ is filled by SetCurrentOutput, so the log cannot be viewed until an output has
  // been set.
  commands.on_update(ids.view_log,
                     [this](CommandState& state) { state.enabled = !output_folder_.empty(); });
  commands.on_command(ids.verify, [this] { OnVerify(); });
  commands.on_update(ids.verify, [this](CommandState& state) {
    state.enabled = HasSingleSelectedRow() && SomeSelectedRowDone();
  });
  commands.on_command(ids.stop, [this] { OnStopConverting(); });
  commands.on_update(ids.stop, [this](CommandState& state) {
    state.enabled = IsConverting() && HasSelectedRows();
  });
  commands.on_command(ids.abort, [this] { OnAbortConversion(); });
  commands.on_update(ids.abort, [this](CommandState& state) { state.enabled = IsConverting(); });
  commands.on_command(ids.zoom_in, [this] { OnZoomIn(); });
  commands.on_update(ids.zoom_in, [this](CommandState& state) {
    state.enabled = platform::ui::can_zoom_in(model_.zoom());
  });
  commands.on_command(ids.zoom_out, [this] { OnZoomOut(); });
  commands.on_update(ids.zoom_out, [this](CommandState& state) {
    state.enabled = platform::ui::can_zoom_out(model_.zoom());
  });
  commands.on_command(ids.zoom_normal, [this] { OnZoomNormal(); });
  commands.on_update(ids.zoom_normal, [this](CommandState& state) {
    state.enabled = platform::ui::can_zoom_normal(model_.zoom());
  });

  commands.on_command(kUndoCommand, [this] { model_.undo(); });
  commands.on_update(kUndoCommand,
                     [this](CommandState& state) { state.enabled = model_.can_undo(); });
  commands.on_command(kRedoCommand, [this] { model_.redo(); });
  commands.on_update(kRedoCommand,
                     [this](CommandState& state) { state.enabled = model_.can_redo(); });
  CutCopyPasteStates(commands);
}

// Sets only the enabling of the three commands; their actions are not registered here.
void RowGridView::CutCopyPasteStates(platform::ui::CommandTable& commands) {
  using platform::ui::CommandState;
  // A current cell among the data, not a header.
  const auto data_cell = [this](int& row, int& column) {
    if (!model_.current()) return false;
    row = model_.current()->row;
    column = model_.current()->column;
    return row > 0 && column > 0;
  };
  commands.on_update(kCutCommand, [this, data_cell](CommandState& state) {
    int row = 0;
    int column = 0;
    const auto& selection = model_.selection();
    // No selection counts as one cell, namely the current one. Two ranges, or one range of 1 by 2
    // cells, do not.
    const bool one_cell =
        selection.empty() || (selection.size() == 1 && selection.front().row_count() == 1 &&
                              selection.front().column_count() == 1);
    // data_cell has to come first: it fills `row` and `column`, and its false result keeps
    // is_read_only from being asked about a header.
    state.enabled = data_cell(row, column) && one_cell && !model_.is_read_only(row, column);
  });
  commands.on_update(kCopyCommand, [this, data_cell](CommandState& state) {
    int row = 0;
    int column = 0;
    const bool cell = data_cell(row, column);
    // Without a data cell the id is -1, which passes the column test below; `cell` then keeps the
    // command disabled.
    const int id = cell ? ColumnId(column) : -1;
    const bool copyable =
        id != kDateColumn && id != kTimeColumn && id != kFileSizeColumn && id != kStatusColumn;
    // Copying needs an open editor and exactly one selected range, whereas pasting asks only for a
    // writable cell.
    state.enabled = cell && copyable && model_.selection().size() == 1 && model_.editing();
  });
  commands.on_update(kPasteCommand, [this, data_cell](CommandState& state) {
    int row = 0;
    int column = 0;
    state.enabled = data_cell(row, column) && !model_.is_read_only(row, column);
  });
}

// ---- the conversion loop's view

std::string RowGridView::GetCell(int row, int column) {
  // Returns the stored value, so text still in an open editor is not seen until it is committed.
  return model_.stored_value(row, FindColumn(column));
}

void RowGridView::SetCell(int row, int column, const std::string& text) {
  FillCell(row, column, text);
}

void RowGridView::SetRowStatus(int row, int position) {
  if (RowRecord* record = GetRowRecord(row)) record->status = position;
  // The row being converted keeps the output's folder and name the run read
  // at its start and writes under: an edit meanwhile would leave the row
  // saying Done under a name nothing was written to.
  platform::ui::LockLifted unlocked(model_);
  platform::ui::UndoOff no_undo(model_);
  CellStyle lock;
  // Assigned for each status, not just the active one: the same call that records the end of a
  // row's conversion makes its two output cells writable again.
  lock.read_only = position == kActiveRow;
  for (const int id : {kOutputFolderColumn, kOutputNameColumn}) model_.set_cell_style(row, FindColumn(id), lock);
  Redraw();
}

void RowGridView::MarkRowProcessed(int row) {
  platform::ui::LockLifted unlocked(model_);
  platform::ui::UndoOff no_undo(model_);
  // Repaints this one header without asking for a redraw, unlike ResetRowHeaders.
  PaintRowHeader(row, kHeaderColour);
}

void RowGridView::MarkSelectedRowsProcessed() { ResetRowHeaders(model_.selected_rows()); }

void RowGridView::Redraw() { host_.Redraw(); }

void RowGridView::ShowStatusText(const std::string& text) { host_.SetPaneText(0, text); }

void RowGridView::SetCurrentOutput(const std::string& name, const std::string& folder) {
  output_name_ = name;
  output_folder_ = folder;
}

platform::ui::MessageBoxes& RowGridView::Boxes() { return host_.Boxes(); }

std::string RowGridView::BrowseForFolder(const std::string& title) {
  // The chooser gets no starting folder.
  return host_.Choosers().choose_folder(title, std::string());
}

bool RowGridView::AllocateOutputTape() { return PrepareTapeDrive(output_tape_); }

void RowGridView::UpdateCommandStates() { host_.UpdateCommandStates(); }

void RowGridView::CloseMainWindowLater() { host_.CloseMainWindowLater(); }

LoopWake RowGridView::WaitForMessage() {
  // Tells PostWorkerEnded that a local loop is there to be woken. The flag is cleared as soon as
  // that loop returns, whatever woke it.
  waiting_ = true;
  const LoopWake wake = host_.RunLocalLoop();
  waiting_ = false;
  return wake;
}

void RowGridView::PostWorkerEnded() {
  host_.PostToWindow([this] {
    // waiting_ is tested when the posted call runs, not when the worker posts it, as the loop may
    // have begun or ended its wait in between.
    if (waiting_) {
      host_.Wake(LoopWake::worker_ended);
    } else {
      // With no local loop to wake, the ended worker is collected directly; otherwise the woken
      // loop carries on.
      loop_.CollectEndedWorker();
    }
  });
}

}  // namespace converters
