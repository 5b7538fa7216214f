#pragma once
// What a converter window's view logic needs of the window around it: the
// dialog services, the status bar, the wait cursor, the modal dialogs, and
// the waiting of the conversion loop. The Qt window implements it; tests
// implement it with scripted answers.

#include <functional>
#include <string>

#include "converters/shell/conversion_loop.h"
#include "platform/ui/file_choosers.h"
#include "platform/ui/help_service.h"
#include "platform/ui/message_boxes.h"

namespace converters {

class COptionsDlg;
class CSelectTapeDlg;
struct CAliasInfoDlg;
struct CStartupDlg;

class ViewHost {
 public:
  virtual ~ViewHost() = default;

  virtual platform::ui::MessageBoxes& Boxes() = 0;
  virtual platform::ui::FileChoosers& Choosers() = 0;
  virtual platform::ui::HelpService& Help() = 0;

  virtual void SetPaneText(int pane, const std::string& text) = 0;
  // Draws the grid again (a row's status, kept outside its cells, changed).
  virtual void Redraw() = 0;
  virtual void SetWaitCursor(bool on) = 0;
  // A progress bar over the first pane, from `low` to `high`, stepped by 1.
  virtual void BeginProgress(int low, int high) = 0;
  virtual void StepProgress() = 0;
  virtual void EndProgress() = 0;

  // The modal dialogs: true when closed with OK. The window calls the
  // dialog's handlers as the user works its controls.
  virtual bool RunOptionsDialog(COptionsDlg& dialog) = 0;
  virtual bool RunSelectTapeDialog(CSelectTapeDlg& dialog) = 0;
  virtual void RunAliasInfoDialog(CAliasInfoDlg& dialog) = 0;
  virtual bool RunStartupDialog(CStartupDlg& dialog) = 0;

  // The conversion loop's waiting: handles the window's events until Wake
  // is called and answers its reason (quit when the application is asked
  // to end meanwhile).
  virtual LoopWake RunLocalLoop() = 0;
  virtual void Wake(LoopWake why) = 0;
  // Runs `call` on the window thread; callable from any thread.
  virtual void PostToWindow(std::function<void()> call) = 0;
  // Closes the main window once the running command has ended.
  virtual void CloseMainWindowLater() = 0;
  // The commands' enabled states, shown at once.
  virtual void UpdateCommandStates() = 0;
};

}  // namespace converters
