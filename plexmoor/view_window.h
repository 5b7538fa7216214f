#pragma once
// ViewWindow: what the views' engine needs of the window around it. The
// program's windows implement it over their widgets; tests record it.
//
// Every member is called on the window thread except Wake and ScanBar,
// which a worker calls: their implementations hand the work to the window
// thread (a queued call), as a worker never touches a widget.

#include <string>

#include "platform/ui/file_choosers.h"
#include "platform/ui/message_boxes.h"
#include "plexmoor/dialog_values.h"

namespace plexmoor {

// What the scan worker does with the progress bar in the status bar's
// message pane: shown (range 0 to 100), stepped by one (wrapping at its
// end), removed.
enum class ScanBarEvent { shown, stepped, removed };

class ViewWindow {
 public:
  virtual ~ViewWindow() = default;

  virtual platform::ui::MessageBoxes& Boxes() = 0;
  virtual platform::ui::FileChoosers& Choosers() = 0;

  // The status bar's message pane.
  virtual void SetStatusText(const std::string& text) = 0;
  // The format, scan, filter and output panes.
  virtual void SetOptionPanes(const std::string& format, const std::string& scan,
                              const std::string& filter, const std::string& output) = 0;
  // The wait cursor over the program: on or off (not counted).
  virtual void SetWaitCursor(bool on) = 0;

  // The view's window timers: the window calls the view's OnTimer with
  // the id every `milliseconds` until the timer is killed.
  virtual void StartTimer(int id, int milliseconds) = 0;
  virtual void KillTimer(int id) = 0;

  // The local loop of a wait for a worker: runs the window's events until
  // Wake has been called since the last return (each Wake ends one wait at
  // most; Wakes before a wait end it at once). A return without a worker's
  // completion is harmless: the views check what woke them and wait again.
  virtual void RunUntilWoken() = 0;
  // From any thread: a worker has finished, or the user asked for an abort.
  virtual void Wake() = 0;

  // From the scan worker.
  virtual void ScanBar(ScanBarEvent event) = 0;

  // The dialogs the tabs' commands open, modal: false when cancelled.
  virtual bool RunOptionsDialog(OptionsValues& values) = 0;
  virtual bool RunSelectTapeDialog(SelectTapeValues& values) = 0;
  virtual void ShowFileProperties(const FileProperties& properties) = 0;
};

}  // namespace plexmoor
