#pragma once
// plexmoor's main window on the window layer: the frame's menus, keys,
// tool bar and status panes (made from CMainFrame's command table), the
// tab window with the Extract and Combine grids, the dialogs, the timers,
// the wait for a worker in a local loop and the scan's progress bar. It is
// the FrameWindow of the frame's logic: the logic decides, the window
// shows and forwards the user's work.

#include <functional>
#include <memory>
#include <string>

#include "platform/ui/help_service.h"
#include "platform/ui/main_window.h"
#include "platform/ui/qt_dialog_services.h"
#include "platform/ui/qt_help_service.h"
#include "platform/ui/timer_set.h"
#include "plexmoor/help/plexmoor_help_book.h"
#include "plexmoor/main_frame.h"
#include "plexmoor/plexmoor_texts.h"

class QTabWidget;

namespace platform::ui {
class GridView;
class LocalLoop;
}  // namespace platform::ui

namespace plexmoor {

// The frame's logic, made before the main window that is built from its
// command table.
struct FrameLogic {
  FrameLogic(CPlexmoorApp& app, FrameWindow& window) : frame(app, window) {}
  CMainFrame frame;
};

class PlexmoorWindow : private FrameWindow, private FrameLogic, public platform::ui::MainWindow {
 public:
  // `boxes` and `choosers` replace the Qt ones (tests script them).
  explicit PlexmoorWindow(CPlexmoorApp& app, platform::ui::MessageBoxes* boxes = nullptr,
                          platform::ui::FileChoosers* choosers = nullptr);
  ~PlexmoorWindow() override;

  CMainFrame& Frame() { return frame; }
  QTabWidget* Tabs() const { return tabs_; }
  // The grid of a tab (kExtractTab, kCombineTab).
  platform::ui::GridView* GridOf(int tab) const;
  // The width that shows every column of the wider grid, row headers,
  // frame and scroll bar included.
  int GridsWidth() const;
  platform::ui::QtHelpService& HelpRequests() { return help_; }

 private:
  // ViewWindow.
  platform::ui::MessageBoxes& Boxes() override { return *boxes_; }
  platform::ui::FileChoosers& Choosers() override { return *choosers_; }
  void SetStatusText(const std::string& text) override;
  void SetOptionPanes(const std::string& format, const std::string& scan, const std::string& filter,
                      const std::string& output) override;
  void SetWaitCursor(bool on) override;
  void StartTimer(int id, int milliseconds) override;
  void KillTimer(int id) override;
  void RunUntilWoken() override;
  void Wake() override;
  void ScanBar(ScanBarEvent event) override;
  bool RunOptionsDialog(OptionsValues& values) override;
  bool RunSelectTapeDialog(SelectTapeValues& values) override;
  void ShowFileProperties(const FileProperties& properties) override;
  // FrameWindow.
  void ShowTab(int tab) override;
  bool RunStartupDialog(StartupValues& values) override;
  void ShowAboutBox() override;
  platform::ui::HelpService& Help() override { return help_; }
  std::string ClipboardText() override;
  void SetClipboardText(const std::string& text) override;
  bool IsBarShown(int command) override;
  void ShowBar(int command, bool shown) override;
  void CloseWindow() override;

  void MakeTabs();
  void SetCommandIcons();
  bool MayClose();

  CPlexmoorApp& app_;
  platform::ui::QtMessageBoxes qtBoxes_;
  platform::ui::QtFileChoosers qtChoosers_;
  platform::ui::MessageBoxes* boxes_;
  platform::ui::FileChoosers* choosers_;
  platform::ui::QtHelpService help_{PlexmoorHelpBook(), texts::kProgramTitle};
  platform::ui::TimerSet timers_;
  QTabWidget* tabs_ = nullptr;
  platform::ui::GridView* grids_[2] = {nullptr, nullptr};
  // The wait for a worker: wake-ups posted and taken, and the local loop
  // that runs while the window waits.
  long wakes_ = 0;
  long consumed_ = 0;
  platform::ui::LocalLoop* loop_ = nullptr;
  std::unique_ptr<platform::ui::StatusProgress> scanBar_;
  bool waitCursor_ = false;
};

}  // namespace plexmoor
