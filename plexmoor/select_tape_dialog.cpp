/*
 * Loads the tape drives, shows them as lines and keeps the selected line and the chosen device in
 * step. OnInitDialog has to run first, since OnSelectionChanged looks its line up in the drives
 * loaded there. Choosing the allocated drive only brings a warning until OnOK, which refuses it.
 */
#include "plexmoor/select_tape_dialog.h"

#include "plexmoor/application.h"
#include "plexmoor/plexmoor_texts.h"

namespace plexmoor {

CSelectTapeDlg::CSelectTapeDlg(CPlexmoorApp& app, platform::ui::MessageBoxes& boxes,
                               SelectTapeValues values)
    : values(std::move(values)), app_(app), boxes_(boxes) {}

bool CSelectTapeDlg::OnInitDialog() {
  drives_ = app_.ListTapeDrives(boxes_);
  if (drives_.empty()) {
    boxes_.warn(texts::kNoTapeDrives);
    return false;
  }
  lines.clear();
  // Lines keep the order of drives_, so a line number is also the index of its drive.
  for (const converters::TapeDriveEntry& drive : drives_)
    lines.push_back(std::string(drive.device) + texts::kDriveLineGap + drive.description);
  selection = 0;
  values.chosen = drives_.front().device;
  if (values.chosen == values.allocated) boxes_.warn(texts::kDefaultTapeAllocated);
  return true;
}

void CSelectTapeDlg::OnSelectionChanged(int line) {
  // An index outside the list, such as -1, keeps the previous choice.
  if (line < 0 || line >= static_cast<int>(drives_.size())) return;
  selection = line;
  values.chosen = drives_[static_cast<std::size_t>(line)].device;
  if (values.chosen == values.allocated) boxes_.warn(texts::kSelectedTapeAllocated);
}

bool CSelectTapeDlg::OnOK() {
  if (values.chosen != values.allocated) return true;
  boxes_.warn(texts::kSelectedTapeAllocated);
  // Emptied so that values no longer names the allocated drive after a refusal.
  values.chosen.clear();
  return false;
}

}  // namespace plexmoor
