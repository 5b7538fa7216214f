#pragma once
// FrameWindow: what the main frame's logic (CMainFrame) needs of the
// window around it, besides what its tabs need (ViewWindow). The program's
// main window implements it over its widgets; tests record it.

#include <string>

#include "platform/ui/help_service.h"
#include "plexmoor/dialog_values.h"
#include "plexmoor/view_window.h"

namespace plexmoor {

class FrameWindow : public ViewWindow {
 public:
  // The tab window shows a tab: 0 Extract, 1 Combine.
  virtual void ShowTab(int tab) = 0;
  // The start-up dialog, modal: false when cancelled.
  virtual bool RunStartupDialog(StartupValues& values) = 0;
  virtual void ShowAboutBox() = 0;
  virtual platform::ui::HelpService& Help() = 0;
  // The system clipboard's text.
  virtual std::string ClipboardText() = 0;
  virtual void SetClipboardText(const std::string& text) = 0;
  // The tool bar or the status bar, by its command.
  virtual bool IsBarShown(int command) = 0;
  virtual void ShowBar(int command, bool shown) = 0;
  // Closes the main window as the user's close does (the close guard
  // decides).
  virtual void CloseWindow() = 0;
};

}  // namespace plexmoor
