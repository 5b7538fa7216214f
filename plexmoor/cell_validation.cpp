// The checks of the tabs' cells: the edits the grid hands over before it
// stores them (Start, Stop, Output Folder, Output Name), the Output
// Folder's browse button, and Start and Stop kept from edits while a
// worker reads the interval.

#include <errno.h>
#include <sys/stat.h>

#include <charconv>

#include "converters/shell/text_format.h"
#include "converters/shell/folder_checks.h"
#include "platform/tape/tape_names.h"
#include "platform/ui/grid_texts.h"
#include "plexmoor/application.h"
#include "plexmoor/base_view.h"
#include "plexmoor/output_naming.h"
#include "plexmoor/plexmoor_texts.h"

namespace plexmoor {

namespace {

using platform::ui::BoxAnswer;
using platform::ui::BoxButtons;
using platform::ui::BoxIcon;

constexpr platform::ui::Rgb kGrey{192, 192, 192};
constexpr platform::ui::Rgb kWhite{255, 255, 255};

// The number a cell's text begins with, as the C library's atof reads it
// in the C locale (blanks before it, a sign; 0 when there is none), so
// the window's locale does not change what a typed index means.
float LeadingNumber(const std::string& text) {
  const char* first = text.data();
  const char* last = first + text.size();
  while (first != last && (*first == ' ' || *first == '\t')) ++first;
  if (first != last && *first == '+') ++first;
  float value = 0.0f;
  if (std::from_chars(first, last, value).ec != std::errc()) return 0.0f;
  return value;
}

}  // namespace

bool CBaseView::ValidateCell(int row, int column, std::string& text, std::string& warning) {
  // An edit begun before a worker started: the locked cell refuses the
  // store that follows, and nothing of the row changes meanwhile.
  if (grid_.read_only_lock() && grid_.is_read_only(row, column)) return true;
  const bool start = column == ColumnOf(ViewColumn::start);
  if (start || column == ColumnOf(ViewColumn::stop)) {
    const RowRecord record = GetRowItemPtr(row);
    if (!record || record->scanned == 0) return true;
    return ValidateIndex(*record, start, text, warning);
  }
  const bool folder = column == ColumnOf(ViewColumn::outputFolder);
  if (!folder && column != ColumnOf(ViewColumn::outputName)) return true;
  if (folder && !CheckOutputFolder(text, warning)) return false;
  // The row's state follows when the grid stores the text.
  UnselectRow(row);
  if (combine_) SetColumnInAllRows(column, text, row);
  Redraw();
  return true;
}

bool CBaseView::ValidateIndex(LogicalFileRow& record, bool start, const std::string& text,
                              std::string& warning) {
  const float value = LeadingNumber(text);
  const std::string direction = AsciiUpper(record.direction);
  bool inside = true;
  if (direction == texts::kIncreasing) {
    inside = start ? record.start <= value && value < record.stop
                   : record.start < value && value <= record.stop;
  } else if (direction == texts::kDecreasing) {
    inside = start ? record.stop < value && value <= record.start
                   : record.stop <= value && value < record.start;
  } else {
    return true;
  }
  if (!inside) {
    warning = start ? texts::kStartBeyondFile : texts::kStopBeyondFile;
    return false;
  }
  (start ? record.start : record.stop) = value;
  record.intervalEdited = 1;
  return true;
}

bool CBaseView::CheckOutputFolder(std::string& text, std::string& warning) {
  // The Extract tab's folder ends at a double quote; tested without what
  // follows it.
  if (!combine_) text = text.substr(0, text.find('"'));
  if (platform::is_tape_name(text)) return true;
  if (text.empty()) {
    warning = platform::ui::kCellCannotBeBlank;
    return false;
  }
  platform::ui::MessageBoxes& boxes = window_.Boxes();
  for (;;) {
    if (text.back() != '/') text += '/';
    const platform::FileStatus probed = converters::ProbeFolderWritable(text);
    if (probed.ok()) return true;
    if (probed.code == ENOENT) {
      if (boxes.show(text + texts::kCreateFolderQuestion, "", BoxButtons::ok_cancel,
                     BoxIcon::question) != BoxAnswer::ok) {
        warning = texts::kFolderCreationCancelled;
        return false;
      }
      if (::mkdir(text.c_str(), 0777) != 0) {
        warning = texts::kFolderCreationFailed;
        return false;
      }
      continue;
    }
    const std::string chosen = window_.Choosers().choose_folder(
        converters::format_text(texts::kPickFolderTitleFormat, texts::kPickFolderTitle,
                                probed.text.c_str()),
        text);
    if (chosen.empty()) {
      warning = texts::kFolderBrowserCancelled;
      return false;
    }
    text = chosen;
  }
}

void CBaseView::SetColumnInAllRows(int column, const std::string& text, int except) {
  // The user's edit, repeated: each row's state follows as for an edit of
  // its own, but only the edited row's store is undone by Undo.
  const platform::ui::UndoOff noUndo(grid_);
  const platform::ui::RedrawHold hold(grid_);
  for (int row = 1; row <= grid_.row_count(); ++row) {
    if (row != except) grid_.set_value(row, column, text);
  }
}

std::string CBaseView::OnBrowseOutputFolder(int row, int column) {
  if (app_.IsJobRunning()) {
    window_.Boxes().warn(texts::kFolderWhileJob);
    return std::string();
  }
  return window_.Choosers().choose_folder(texts::kOutputFolderChooserTitle,
                                          grid_.stored_value(row, column));
}

void CBaseView::LockWorkedCells(bool locked) {
  if (locked == workedCellsLocked_) return;
  workedCellsLocked_ = locked;
  const platform::ui::RedrawHold hold(grid_);
  platform::ui::CellStyle kept;
  kept.read_only = true;
  kept.interior = kGrey;
  platform::ui::CellStyle editable;
  editable.read_only = false;
  editable.interior = kWhite;
  for (int row = 1; row <= grid_.row_count(); ++row) {
    for (const ViewColumn output : {ViewColumn::outputFolder, ViewColumn::outputName}) {
      SetCellStyle(row, output, locked ? kept : editable);
    }
    if (locked) {
      SetCellStyle(row, ViewColumn::start, kept);
      SetCellStyle(row, ViewColumn::stop, kept);
      continue;
    }
    const RowRecord record = GetRowItemPtr(row);
    if (record && record->scanned != 0) MakeIntervalEditable(row);
  }
}

void CBaseView::OnIdle() {
  if (workedCellsLocked_ && app_.IsJobRunning() == 0 && app_.IsScanRunning() == 0)
    LockWorkedCells(false);
}

}  // namespace plexmoor
