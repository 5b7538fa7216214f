/*
 * Keeps the option values and the controls' state in step, for a caller that draws the controls
 * after each handler. The format decides which filter and scan controls are enabled, the output
 * device which tape controls are shown. OnInitDialog derives this state from the values passed in,
 * so it has to run before the other handlers. A tape output falls back to disk when no drive is
 * listed or the user picks the input's own.
 */
#include "plexmoor/options_dialog.h"

#include <algorithm>

#include "plexmoor/application.h"
#include "plexmoor/channel_filter.h"
#include "plexmoor/plexmoor_texts.h"

namespace plexmoor {

COptionsDlg::COptionsDlg(CPlexmoorApp& app, platform::ui::MessageBoxes& boxes,
                         platform::ui::FileChoosers& choosers, OptionsValues values)
    : values(std::move(values)), app_(app), boxes_(boxes), choosers_(choosers) {}

void COptionsDlg::OnInitDialog() {
  selectFileEnabled = false;
  ListDrives();
  if (values.outputDevice != 0) {
    OnDisk();
  } else {
    OnScsiTape();
  }
  EnableByFormat();
  deviceRadiosEnabled = app_.IsWinNT() != 0;
}

void COptionsDlg::EnableByFormat() {
  const bool dlis = values.format != 0;
  filterRadiosEnabled = dlis;
  scanRadiosEnabled = dlis;
  // The format alone is not enough: the button also needs the file list filter, so a change of
  // either value has to come through here or OnFilterKindChosen.
  selectFileEnabled = dlis && values.filterKind == kFileListFilter;
}

void COptionsDlg::ListDrives() {
  drives_ = app_.TapeDrives()(boxes_);
  tapeLines.clear();
  for (const converters::TapeDriveEntry& drive : drives_)
    tapeLines.push_back(converters::DriveLine(drive));
  tapeNote.clear();
  for (const std::string& line : tapeLines) tapeNote += (tapeNote.empty() ? "" : "\n") + line;
  if (tapeNote.empty()) tapeNote = texts::kNoTapeDrives;
}

void COptionsDlg::OnDisk() {
  values.outputDevice = 1;
  tapeLabelShown = false;
  tapePromptShown = false;
  tapeListShown = false;
  tapeNoteShown = true;
  // With the tape cleared, a later switch to tape has no earlier choice to keep and starts from
  // the first drive.
  values.outputTape.clear();
}

void COptionsDlg::OnScsiTape() {
  ListDrives();
  if (drives_.empty()) {
    boxes_.warn(texts::kNoTapeDrives);
    // OnDisk sets the device back to 1, so the tape output is never left selected with an empty
    // drive list.
    OnDisk();
    return;
  }
  values.outputDevice = 0;
  tapeNoteShown = false;
  tapeLabelShown = true;
  tapePromptShown = true;
  tapeListShown = true;
  // A tape chosen before stays chosen while its drive is listed (and is
  // not the input's); else the first drive, unless that is the input's.
  const bool listed = std::any_of(drives_.begin(), drives_.end(), [this](const auto& drive) {
    return values.outputTape == drive.device;
  });
  if (listed && values.outputTape != values.inputTape) return;
  const std::string first = drives_.front().device;
  // If the first drive is the input's, the output tape stays empty even when a second drive is
  // free; the user has to pick that one from the list.
  values.outputTape = first != values.inputTape ? first : std::string();
}

void COptionsDlg::OnTapeSelected(int line) {
  // The line is an index into drives_, which ListDrives fills in the same order as tapeLines.
  if (line < 0 || line >= static_cast<int>(drives_.size())) return;
  const std::string drive = drives_[static_cast<std::size_t>(line)].device;
  tapeListShown = false;
  if (drive == values.inputTape) {
    boxes_.warn(texts::kTapeConflict);
    OnDisk();
    return;
  }
  values.outputTape = drive;
  tapeLabelShown = true;
  tapePromptShown = false;
}

void COptionsDlg::OnFormatChosen() { EnableByFormat(); }

void COptionsDlg::OnFilterKindChosen() {
  selectFileEnabled = filterRadiosEnabled && values.filterKind == kFileListFilter;
}

void COptionsDlg::OnSelectFile() {
  if (values.filterKind != kFileListFilter) return;
  platform::ui::FileRequest request;
  request.title = texts::kFilterFileTitle;
  request.filter = texts::kFilterFileFilter;
  request.default_extension = texts::kFilterFileExtension;
  request.must_exist = true;
  const std::vector<std::string> chosen = choosers_.open_files(request);
  // A cancelled choice leaves the earlier filter file in place.
  if (!chosen.empty()) values.filterFile = chosen.front();
}

}  // namespace plexmoor
