#pragma once
// CSelectTapeDlg: the Select Tape Device dialog without its widgets. It
// lists this machine's tape drives and chooses one, which may not be the
// drive already allocated (the output's).

#include <string>
#include <vector>

#include "converters/tape/local_tape_drives.h"
#include "platform/ui/message_boxes.h"
#include "plexmoor/dialog_values.h"

namespace plexmoor {

class CPlexmoorApp;

class CSelectTapeDlg {
 public:
  // The list box's id.
  static constexpr int kDriveList = 1016;

  CSelectTapeDlg(CPlexmoorApp& app, platform::ui::MessageBoxes& boxes, SelectTapeValues values);

  SelectTapeValues values;
  // The drives, each as its name, " -- " and its description, and the
  // line selected.
  std::vector<std::string> lines;
  int selection = -1;

  // Lists the drives and chooses the first (warning when it is the
  // allocated one). False after "No Tape Drives available" when there is
  // none: the dialog ends as cancelled.
  bool OnInitDialog();
  void OnSelectionChanged(int line);
  // False when the choice is the allocated drive (said to the user, the
  // choice emptied): the dialog ends as cancelled.
  bool OnOK();

 private:
  CPlexmoorApp& app_;
  platform::ui::MessageBoxes& boxes_;
  std::vector<converters::TapeDriveEntry> drives_;
};

}  // namespace plexmoor
