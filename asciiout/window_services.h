#pragma once
// What asciiout's views and document need of the window around them: boxes
// and choosers, the status bar, the wait cursor, window timers and the
// desktop's opener. The program's main window implements it over its
// widgets; tests record it.

#include <string>
#include <vector>

#include "platform/shell/desktop_open.h"
#include "platform/ui/file_choosers.h"
#include "platform/ui/message_boxes.h"

namespace asciiout {

// The start-up dialog's check boxes.
// What the start-up dialog offers, as it first shows it.
struct StartupChoices {
  bool dlisFiles = true;
  bool odfFile = false;
  bool doNotShowAgain = false;
};

class WindowServices {
 public:
  virtual ~WindowServices() = default;

  virtual platform::ui::MessageBoxes& Boxes() = 0;
  virtual platform::ui::FileChoosers& Choosers() = 0;
  // The status bar's first pane.
  virtual void SetStatusText(const std::string& text) = 0;
  virtual void SetWaitCursor(bool on) = 0;
  // A progress bar in the status bar while a long operation runs: from
  // `low` to `high`, each step `step` further.
  virtual void BeginProgress(int low, int high, int step) = 0;
  virtual void StepProgress() = 0;
  virtual void EndProgress() = 0;
  // The window calls the file table's UpdateProgress every `milliseconds`
  // until the timer is killed.
  virtual void StartTimer(int id, int milliseconds) = 0;
  virtual void KillTimer(int id) = 0;
  // Opens a file with the program the desktop chose for it.
  virtual platform::DesktopOpen OpenWithDesktop(const std::string& path) = 0;
  // The start-up dialog, modal: false when cancelled.
  virtual bool RunStartupDialog(StartupChoices& choices) = 0;
  // The check of included channels and parameters against a DLIS file,
  // modal: the texts of its upper and lower lists.
  virtual void ShowCheckDialog(const std::vector<std::string>& channels,
                               const std::vector<std::string>& parameters) = 0;
  // The recent-file list changed: the ODF Files menu shows it again.
  virtual void RecentFilesChanged() = 0;
};

}  // namespace asciiout
