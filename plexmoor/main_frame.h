#pragma once
// CMainFrame: the logic of plexmoor's main window, without a widget. It
// owns the two tabs (Extract first, then Combine), follows which is
// active, holds the command table the window makes its menus, keys and
// tool bar from, runs the window's start-up (the window switch's input,
// or the start-up dialog and the first Options), takes dropped files,
// guards closing while work runs and keeps the window's placement, and
// maps help requests to the help file's topics.

#include <cstdint>
#include <string>
#include <vector>

#include "converters/shell/window_placement.h"
#include "platform/ui/command_table.h"
#include "plexmoor/frame_window.h"
#include "plexmoor/pack_view.h"
#include "plexmoor/unpack_view.h"

namespace plexmoor {

class CPlexmoorApp;
class CPlexmoorCommandLineInfo;

// The tabs, by index.
inline constexpr int kExtractTab = 0;
inline constexpr int kCombineTab = 1;

// The frame's own commands, by id.
enum FrameCommand : int {
  kExitCommand = 57665,
  kShowStartupCommand = 32812,
  kToolBarCommand = 59392,
  kStatusBarCommand = 59393,
  kHelpTopicsCommand = 57667,
  kHelpCommand = 57670,
  kContextHelpCommand = 57669,
  kGettingStartedCommand = 32789,
  kTutorialCommand = 32790,
  kSupportCommand = 32791,
  kAboutCommand = 57664,
};

// The status bar's panes: the message pane, then the format, scan, filter
// and output panes, then the keyboard's.
inline constexpr int kStatusPaneCount = 7;

class CMainFrame {
 public:
  // The window is only remembered here: nothing is asked of it before
  // OnCreate.
  CMainFrame(CPlexmoorApp& app, FrameWindow& window);
  CMainFrame(const CMainFrame&) = delete;
  CMainFrame& operator=(const CMainFrame&) = delete;

  CUnpackView& ExtractView() { return extract_; }
  CPackView& CombineView() { return combine_; }
  CBaseView& ActiveView();
  // 1 while the Combine tab is active, else 0.
  int GetMode() const { return mode_; }

  platform::ui::CommandTable& Commands() { return commands_; }
  // Texts as wide as each status pane must be.
  static std::vector<std::string> PaneSamples();
  // The window's first rectangle: the one it had when it closed last, or
  // one that fits the screen, at least `gridWidth` wide (the width that
  // shows every column of the grids) while the screen has room.
  converters::WindowRect InitialRect(int screenWidth, int screenHeight, int gridWidth) const;

  // The window exists: its panes show their first texts, and the last
  // input folder is read from the settings.
  void OnCreate();
  // Activates a tab as the program does: the window shows it.
  void SetActiveTab(int tab);
  // A tab became the active one (the user's click or SetActiveTab).
  void OnTabActivated(int tab);

  // The window's start-up after the command line asked for the window:
  // with parameters and the window switch, the command line's input is
  // listed in the tab it names; else the start-up dialog (unless the
  // settings say not to) chooses the tab and whether Options opens.
  void StartWindow(const CPlexmoorCommandLineInfo& commandLine);

  // Files dropped on the window: DLIS and LIS files (by their extension)
  // are listed in the active tab.
  void OnDropFiles(const std::vector<std::string>& paths);
  // The window is to close: false (said to the user) while a job or a
  // scan runs; else the placement is kept in the settings.
  bool OnClose(const converters::WindowPlacement& placement, bool maximized);
  // The help for a context the program asks for.
  void WinHelp(uint32_t context);
  // The window fell idle.
  void OnIdle();

 private:
  void MakeCommands();
  // Adds a command whose state and action are the active tab's.
  void AddViewCommand(const std::string& menu, int id, const std::string& text,
                      std::vector<std::string> keys, void (CBaseView::*action)());
  // Runs `action` on the active tab once its grid's pending edit ended.
  void RunOnView(void (CBaseView::*action)());
  void StartWithCommandLine(const CPlexmoorCommandLineInfo& commandLine);
  void StartWithDialog();

  CPlexmoorApp& app_;
  FrameWindow& window_;
  CUnpackView extract_;
  CPackView combine_;
  int mode_ = 0;
  // The window may be asked: OnCreate has run.
  bool created_ = false;
  platform::ui::CommandTable commands_;
};

}  // namespace plexmoor
