#pragma once
// The main window of tolis and todlis on the window layer: menus, tool bar
// and status bar from the program's commands, the grid view of its rows,
// the window's placement between runs, the close guard and dropped files.
// It is the view's ViewHost: it shows the boxes, choosers and dialogs and
// runs the conversion loop's waits in its own events. Everything a command
// decides is the program's logic (converters/view).

#include <functional>
#include <memory>
#include <vector>

#include "converters/view/converter_program.h"
#include "converters/view/view_host.h"
#include "platform/ui/grid_view.h"
#include "platform/ui/local_loop.h"
#include "platform/ui/main_window.h"
#include "platform/ui/qt_dialog_services.h"
#include "platform/ui/qt_help_service.h"
#include "platform/ui/wait_cursor.h"

namespace converters {

class ConverterWindow : public platform::ui::MainWindow, public ViewHost {
 public:
  // `commands` receives the program's menus; it must outlive the window.
  ConverterWindow(platform::ui::CommandTable& commands, const ProgramTraits& traits);
  ~ConverterWindow() override;

  // Shows the program in the window: its grid, the frame's and the view's
  // commands, its caption and placement, the view's start.
  void Attach(ConverterProgram& program);

  platform::ui::GridView* grid_view() const { return grid_; }

  // ViewHost.
  platform::ui::MessageBoxes& Boxes() override { return *boxes_; }
  platform::ui::FileChoosers& Choosers() override { return *choosers_; }
  platform::ui::HelpService& Help() override { return help_; }
  // The help viewer behind Help(), for tests.
  const platform::ui::QtHelpService& HelpWindow() const { return window_help_; }
  void SetPaneText(int pane, const std::string& text) override { set_pane_text(pane, text); }
  void Redraw() override;
  void SetWaitCursor(bool on) override;
  void BeginProgress(int low, int high) override;
  void StepProgress() override;
  void EndProgress() override;
  bool RunOptionsDialog(COptionsDlg& dialog) override;
  bool RunSelectTapeDialog(CSelectTapeDlg& dialog) override;
  void RunAliasInfoDialog(CAliasInfoDlg& dialog) override;
  bool RunStartupDialog(CStartupDlg& dialog) override;
  LoopWake RunLocalLoop() override;
  void Wake(LoopWake why) override;
  void PostToWindow(std::function<void()> call) override;
  void CloseMainWindowLater() override;
  void UpdateCommandStates() override { update_commands(); }

  // Tests answer the boxes and choosers themselves.
  void SetDialogServices(platform::ui::MessageBoxes& boxes, platform::ui::FileChoosers& choosers);

 private:
  bool MayClose();
  // The Date and Time columns hold the locale's date and time.
  void FitDateColumns();

  platform::ui::CommandTable& commands_;
  const ProgramTraits& traits_;
  ConverterProgram* program_ = nullptr;
  platform::ui::GridView* grid_ = nullptr;
  platform::ui::QtMessageBoxes qt_boxes_{this};
  platform::ui::QtFileChoosers qt_choosers_{this};
  platform::ui::MessageBoxes* boxes_ = &qt_boxes_;
  platform::ui::FileChoosers* choosers_ = &qt_choosers_;
  platform::ui::QtHelpService window_help_;
  RemappedHelp help_;
  std::vector<std::unique_ptr<platform::ui::WaitCursor>> waits_;
  std::unique_ptr<platform::ui::StatusProgress> progress_;
  platform::ui::LocalLoop* loop_ = nullptr;
};

// What the application shows as the program's own before its first window:
// the program's title (untitled boxes take it) and its icon.
void PrepareConverterApplication(const ProgramTraits& traits);

// A converter program's window run: the application, the window, the
// program's logic made by `make` with the window as its host, started once
// the window shows; the application's exit code when the window closes.
int RunConverterWindow(int& argc, char** argv, const ProgramTraits& traits,
                       const std::function<std::unique_ptr<ConverterProgram>(ViewHost&)>& make);

}  // namespace converters
