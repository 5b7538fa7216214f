// The tabs' commands that open dialogs or take inputs: Options, File
// Properties, Disk Input, Tape Input, Remove Rows, the output viewer, and
// what a tab does when it becomes the active one.

#include <algorithm>

#include "converters/shell/file_manager.h"
#include "converters/tape/tape_module.h"
#include "platform/files/file.h"
#include "platform/tape/tape_names.h"
#include "plexmoor/application.h"
#include "plexmoor/base_view.h"
#include "plexmoor/plexmoor_texts.h"

namespace plexmoor {

namespace {

using converters::TapeFormat;
using platform::ui::BoxAnswer;
using platform::ui::BoxButtons;
using platform::ui::BoxIcon;

// Tests by really opening the file, so one that exists but can't be read counts as missing too.
bool opens_for_reading(const std::string& path) {
  platform::File file;
  return file.open(path, platform::OpenMode::read).ok();
}

}  // namespace

// The dialog edits a copy of the current values. A cancelled dialog returns false and the copy is
// dropped, so no option changes.
void CBaseView::OnOptions() {
  OptionsValues values = GetOptionsValues();
  if (window_.RunOptionsDialog(values)) ApplyOptions(values);
}

void CBaseView::OnDisplayFileProperties() {
  if (const std::optional<FileProperties> properties = GetFileProperties())
    window_.ShowFileProperties(*properties);
}

void CBaseView::OnActivateView() { ShowOptionPanes(); }

// Switches the input to disk before the chooser opens, so a cancelled chooser still leaves disk
// input set and the tape name cleared.
void CBaseView::OnDiskInput() {
  app_.m_bInputOnDisk = 1;
  app_.m_strInputTape.clear();
  const bool dlis = app_.m_bDlisInput != 0;
  platform::ui::FileRequest request;
  request.multiple = true;
  request.must_exist = true;
  request.default_extension = dlis ? texts::kDlisExtension : texts::kLisExtension;
  request.filter = dlis ? texts::kDlisFileFilter : texts::kLisFileFilter;
  if (!dlis || !combine_) request.title = texts::kInputFilesetTitle;
  request.folder = app_.m_strLastInputDir.empty() ? converters::FileManagerStartFolder()
                                                  : app_.m_strLastInputDir;
  const std::vector<std::string> chosen = window_.Choosers().open_files(request);
  if (chosen.empty()) return;
  const std::size_t slash = chosen.front().rfind('/');
  // Keeps the slash: "/data/logs/a.dlis" has its last one at index 10, so the first 11 characters,
  // "/data/logs/", are stored. Only the first chosen path counts.
  if (slash != std::string::npos) app_.m_strLastInputDir = chosen.front().substr(0, slash + 1);
  for (const std::string& path : chosen) {
    if (AddInputFile(path, "") == 0)
      window_.Boxes().warn(dlis ? texts::kDlisFileNotFound : texts::kLisFileNotFound);
    // An aborted listing also drops the chosen files still to come, while a file that gave 0 only
    // warns and the loop goes on.
    if (ListingAborted()) break;
  }
}

void CBaseView::OnTapeInput() {
  SelectTapeValues values{app_.m_strInputTape, app_.m_strOutputTape};
  if (!window_.RunSelectTapeDialog(values)) {
    app_.m_bInputOnDisk = 1;
    app_.m_strInputTape.clear();
    return;
  }
  // Stored before the drive is tried, so the tape stays the chosen input when one of the checks
  // below returns early.
  app_.m_bInputOnDisk = 0;
  app_.m_strInputTape = values.chosen;
  window_.SetStatusText(texts::kCheckingTapeText);
  window_.SetWaitCursor(true);
  if (IsTapeReady(app_.m_strInputTape) == 0) {
    window_.SetWaitCursor(false);
    window_.SetStatusText(texts::kTapeNotAllocatedText);
    return;
  }
  TapeFormat format = TapeFormat::unknown;
  {
    // The block ends the life of this drive object before ListInputTape passes the same tape to
    // AddInputFile.
    const std::unique_ptr<platform::TapeDevice> drive =
        converters::OpenTapeDrive(app_.m_strInputTape, true);
    if (!drive) {
      window_.Boxes().warn(texts::kNoVariableBlocks);
      window_.SetWaitCursor(false);
      window_.SetStatusText(texts::kNoVariableBlocksText);
      return;
    }
    format = converters::ProbeTapeFormat(*drive);
    // Leaves the tape at its start instead of where the probe stopped.
    converters::RewindTape(*drive);
  }
  ListInputTape(static_cast<int>(format));
  window_.SetWaitCursor(false);
  window_.SetStatusText(texts::kReadyText);
}

void CBaseView::ListInputTape(int format) {
  platform::ui::MessageBoxes& boxes = window_.Boxes();
  // A tape of the other format is listed once the user switched to it.
  auto list_as = [&](int dlis, const char* question) {
    if (app_.m_bDlisInput != dlis) {
      if (boxes.show(question, "", BoxButtons::ok_cancel, BoxIcon::warning) != BoxAnswer::ok)
        return;
      // Reached only after OK. The rows go before the flag changes, so rows of the old format are
      // not kept under the new one; on Cancel rows and flag stay and the tape is not added.
      ClearAllRows();
      app_.m_bDlisInput = dlis;
      ShowOptionPanes();
    }
    AddInputFile(app_.m_strInputTape, "");
  };
  switch (static_cast<TapeFormat>(format)) {
    case TapeFormat::tar:
      return boxes.warn(texts::kTarTape);
    case TapeFormat::vms_backup:
      return boxes.warn(texts::kVmsTape);
    case TapeFormat::dlis:
      return list_as(1, texts::kDlisTapeInLisMode);
    case TapeFormat::empty:
      return boxes.warn(texts::kEmptyTape);
    case TapeFormat::unknown:
      return boxes.warn(texts::kUnknownTape);
    case TapeFormat::nt_backup:
      return boxes.warn(texts::kNtBackupTape);
    case TapeFormat::lis:
      return list_as(0, texts::kLisTapeInDlisMode);
  }
}

// Works from the last range up, because removing rows moves those below. With 2-3 and 6-7
// selected, taking out 2-3 first would turn 6-7 into 4-5. This relies on selected_rows giving its
// ranges in ascending order.
void CBaseView::OnRemoveRows() {
  const std::vector<platform::ui::RowRange> ranges = grid_.selected_rows();
  const platform::ui::RedrawHold hold(grid_);
  for (auto range = ranges.rbegin(); range != ranges.rend(); ++range) {
    const int first = std::max(range->first, 1);
    // The records are cleared while the row numbers still match; row 0 is kept out by the lower
    // bound of 1.
    for (int row = range->last; row >= first; --row) SetRowRecord(row, nullptr);
    grid_.remove_rows(first, range->last);
  }
}

void CBaseView::OnOutputFileView() {
  platform::ui::MessageBoxes& boxes = window_.Boxes();
  // Once a tape output was met, outputs are no longer looked for on disk.
  bool tapeOutputMet = false;
  for (const platform::ui::CellRange& range : grid_.selection()) {
    for (int row = range.bottom; row >= std::max(range.top, 1); --row) {
      if (!GetRowItemPtr(row)) continue;
      const std::string outputFolder = CellText(row, ViewColumn::outputFolder);
      std::string target;
      if (platform::is_tape_name(outputFolder)) {
        tapeOutputMet = true;
        // A refusal ends this range only; the outer loop goes on with the next one.
        if (boxes.ask(texts::kRewindOutputTapeFirst) != BoxAnswer::yes) break;
        target = outputFolder;
      } else {
        // Folder and name are joined without a separator, so the folder cell must end in a slash.
        target = outputFolder + CellText(row, ViewColumn::outputName);
        // If the output can't be opened, the user may view the row's input instead. After a tape
        // output the test is skipped and the output path goes to the viewer unchecked.
        if (!tapeOutputMet && !opens_for_reading(target)) {
          if (boxes.show(texts::kOutputMissingLead + target + texts::kOutputMissingQuestion, "",
                         BoxButtons::ok_cancel, BoxIcon::question) != BoxAnswer::ok)
            break;
          const std::string inputFolder = CellText(row, ViewColumn::inputFolder);
          if (platform::is_tape_name(inputFolder)) {
            if (boxes.ask(texts::kRewindInputTapeFirst) != BoxAnswer::yes) break;
            target = inputFolder;
          } else {
            target = inputFolder + CellText(row, ViewColumn::inputName);
          }
        }
      }
      // The path goes to the viewer as one argument, as it stands.
      app_.StartViewer(target);
    }
  }
}

}  // namespace plexmoor
