/*
 * Keeps drives_ and lines_ in step, so that a picked line leads back to its drive, and leaves the
 * answer in selectedDevice. OnInitDialog has to fill both lists before a selection can count.
 * Picking the output drive only warns; OnOK is where it is refused.
 */
#include "converters/view/select_tape_dialog.h"

#include "converters/shell/shell_texts.h"

namespace converters {

bool CSelectTapeDlg::OnInitDialog() {
  drives_ = services_.list_drives(services_.boxes);
  if (drives_.empty()) {
    services_.boxes.warn(kNoTapeDrives);
    return false;
  }
  lines_.clear();
  for (const TapeDriveEntry& drive : drives_) lines_.push_back(DriveLine(drive));
  selection_ = 0;
  selectedDevice = drives_.front().device;
  if (selectedDevice == outputTape) services_.boxes.warn(kDefaultTapeAllocated);
  return true;
}

void CSelectTapeDlg::OnSelectionChanged(int line) {
  // Before the lists are filled any line is out of range, and -1 changes nothing either.
  if (line < 0 || line >= static_cast<int>(lines_.size())) return;
  selection_ = line;
  const std::string drive = DriveOfLine(drives_, lines_[static_cast<std::size_t>(line)]);
  if (drive == outputTape) services_.boxes.warn(kSelectedTapeAllocated);
  selectedDevice = drive;
}

bool CSelectTapeDlg::OnOK() {
  if (selectedDevice != outputTape) return true;
  services_.boxes.warn(kSelectedTapeAllocated);
  selectedDevice.clear();
  return false;
}

}  // namespace converters
