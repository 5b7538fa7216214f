#pragma once
// The Select Input Tape Device dialog, without its widgets: it lists the
// local tape drives and chooses the input drive, which may not be the drive
// the output is allocated to.

#include <string>
#include <vector>

#include "converters/view/dialog_services.h"

namespace converters {

class CSelectTapeDlg {
 public:
  explicit CSelectTapeDlg(DialogServices services) : services_(std::move(services)) {}

  std::string selectedDevice;
  std::string outputTape;  // set by the caller

  // Lists the drives and selects the first (warning when it is the output
  // drive). False, after "No Tape Drives available", when there is none:
  // the dialog ends as cancelled.
  bool OnInitDialog();
  void OnSelectionChanged(int line);
  // False, after a warning, when the selected drive is the output drive:
  // the selection is emptied and the dialog ends as cancelled.
  bool OnOK();

  const std::vector<std::string>& driveLines() const { return lines_; }
  int selection() const { return selection_; }

 private:
  DialogServices services_;
  std::vector<TapeDriveEntry> drives_;
  std::vector<std::string> lines_;
  int selection_ = -1;
};

}  // namespace converters
