#pragma once
// asciiout's main window on the window layer: menus, tool bar and status
// bar, and its three child frames tiled one above the other (the file
// table, the channel selection, the parameter selection), each a settings
// strip above a grid. It is the window the logic (CMainFrame) asks for
// boxes, choosers, timers and the desktop's opener; every command goes to
// the logic.

#include <QtPrintSupport/QPrinter>
#include <QtWidgets/QMdiArea>

#include <memory>
#include <string>
#include <vector>

#include "asciiout/help/asciiout_help_book.h"
#include "asciiout/main_frame.h"
#include "asciiout/window/setting_forms.h"
#include "asciiout/window_texts.h"
#include "platform/ui/grid_view.h"
#include "platform/ui/main_window.h"
#include "platform/ui/qt_dialog_services.h"
#include "platform/ui/qt_help_service.h"
#include "platform/ui/timer_set.h"
#include "platform/ui/wait_cursor.h"

class QMdiSubWindow;

namespace asciiout {

// The commands of the window, by id.
enum WindowCommand : int {
  kNewOdfCommand = 57600,
  kOpenOdfCommand = 57601,
  kSaveOdfCommand = 57603,
  kSaveOdfAsCommand = 57604,
  kExitCommand = 57665,
  kAboutCommand = 57664,
  kTileCommand = 57651,
  kViewAsciiCommand = 32909,
  kOpenDlisCommand = 32910,
  kScanCommand = 32911,
  kReconcileCommand = 32912,
  kStopCommand = 32913,
  kConvertCommand = 32914,
  kAddParameterCommand = 32916,
  kUncheckIncludeCommand = 32917,
  kCheckIncludeCommand = 32918,
  kRemoveRowsCommand = 32919,
  kToolBarCommand = 32924,
  kShowStartupCommand = 32931,
  kShowProducerCommand = 32927,
  kAutoScanCommand = 32934,
  kAddChannelCommand = 32915,
  kAddArrayRowsCommand = 145,
  kOptionsCommand = 32935,
  kPrintCommand = 57607,
  kPrintPreviewCommand = 57609,
  kPrintSetupCommand = 57606,
  kZoom100Command = 32920,
  kZoomInCommand = 32921,
  kZoomOutCommand = 32922,
  kHelpTopicsCommand = 57667,
  kContextHelpCommand = 57669,
  kHelpCommand = 57670,
  kSupportCommand = 32907,
  // The recent ODF files, the newest first (CMainFrame::kRecentFileCount).
  kRecentFile1Command = 57616,
};

// The ODF Files menu's text of the recent file `index` (from 0): its
// number, the first nine with their access letter on the digit, the rest
// on the last digit ("1&0"), then the path.
std::string RecentFileMenuText(size_t index, const std::string& path);

class AsciioutWindow : public platform::ui::MainWindow, public WindowServices {
 public:
  // `commands` receives the window's menus; it must outlive the window.
  AsciioutWindow(platform::ui::CommandTable& commands, ServerObjectMaker objects);
  ~AsciioutWindow() override;

  CMainFrame& Frame() { return *frame_; }
  QMdiArea* Area() const { return area_; }
  // The child frames: file table, channels, parameters.
  std::vector<QMdiSubWindow*> ChildFrames() const { return {fileFrame_, channelFrame_, parameterFrame_}; }
  platform::ui::GridView* FileTableView() const { return fileGrid_; }
  platform::ui::GridView* ChannelView() const { return channelGrid_; }
  // The strips above the file table, the channels and the parameters.
  SettingsStripForm* FileTableStripForm() const { return fileStrip_; }
  FilterStripForm* ChannelStripForm() const { return channelStrip_; }
  FilterStripForm* ParameterStripForm() const { return parameterStrip_; }
  // The help viewer of Help Topics, F1, Shift+F1 and Technical Support.
  platform::ui::QtHelpService& Help() { return help_; }
  // Lays the child frames out over the area.
  void Tile();
  // Shows the window where "WindowPos" says it was, maximised when it was;
  // normally when nothing was saved.
  void ShowAtSavedPlace();
  // The logic's start (the start-up dialog, or the command line's
  // preload), then the strips and frames shown as it left them.
  void Start(const CAsciiOutCommandLineInfo& commandLine);

  // Tests answer the boxes and choosers themselves.
  void SetDialogServices(platform::ui::MessageBoxes& boxes, platform::ui::FileChoosers& choosers);

  // WindowServices.
  platform::ui::MessageBoxes& Boxes() override { return *boxes_; }
  platform::ui::FileChoosers& Choosers() override { return *choosers_; }
  void SetStatusText(const std::string& text) override { set_pane_text(0, text); }
  void SetWaitCursor(bool on) override;
  void BeginProgress(int low, int high, int step) override;
  void StepProgress() override;
  void EndProgress() override;
  // The status bar's progress bar while one is shown, else null.
  platform::ui::StatusProgress* Progress() const { return progress_.get(); }
  void StartTimer(int id, int milliseconds) override { timers_.start(id, milliseconds); }
  void KillTimer(int id) override { timers_.stop(id); }
  platform::DesktopOpen OpenWithDesktop(const std::string& path) override;
  bool RunStartupDialog(StartupChoices& choices) override;
  void ShowCheckDialog(const std::vector<std::string>& channels,
                       const std::vector<std::string>& parameters) override;
  void RecentFilesChanged() override;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void MakeCommands();
  void SetToolBarIcons();
  // What the close guard keeps: "WindowPos", then the logic's settings.
  bool MayClose();
  QMdiSubWindow* MakeChildFrame(const std::string& title, QWidget* strip, QWidget* grid);
  void ShowStrips();
  void ShowAbout();
  void ShowOptions();
  bool RunArrayRowsDialog(ArrayRowsChoice& choice);
  // The channel (parameter) grid when its frame is the active one, else
  // null; the file table serves when neither is.
  CChanView* ActiveChannels();
  CParView* ActiveParameters();
  // The grid view of the active frame (the file table's when none is):
  // the Edit and zoom commands serve it, from its strip too.
  platform::ui::GridView* ActiveGrid();
  void MakeEditCommands();
  void MakePrintCommands();
  // The active frame's view puts its print header on its grid.
  void PreparePrint();
  // A print to a file proposes the description's name with ".pdf" beside
  // it (an untitled one where its ODF would go).
  void ProposePrintFile();
  // What a print to a file never writes over: the table's DLIS files and
  // the open output description.
  std::vector<std::string> PrintInputs();
  // Widens each column of the grid to show its whole header title.
  static void FitColumnsToTitles(platform::ui::GridView& grid);

  platform::ui::CommandTable& commands_;
  std::unique_ptr<CMainFrame> frame_;
  QMdiArea* area_ = nullptr;
  QMdiSubWindow* fileFrame_ = nullptr;
  QMdiSubWindow* channelFrame_ = nullptr;
  QMdiSubWindow* parameterFrame_ = nullptr;
  platform::ui::GridView* fileGrid_ = nullptr;
  platform::ui::GridView* parameterGrid_ = nullptr;
  platform::ui::GridView* channelGrid_ = nullptr;
  SettingsStripForm* fileStrip_ = nullptr;
  FilterStripForm* channelStrip_ = nullptr;
  FilterStripForm* parameterStrip_ = nullptr;
  platform::ui::QtMessageBoxes qtBoxes_{this};
  platform::ui::QtFileChoosers qtChoosers_{this};
  platform::ui::MessageBoxes* boxes_ = &qtBoxes_;
  platform::ui::FileChoosers* choosers_ = &qtChoosers_;
  platform::ui::TimerSet timers_;
  platform::ui::QtHelpService help_{AsciioutHelpBook(), texts::kProfileApplication};
  QPrinter printer_;
  std::unique_ptr<platform::ui::StatusProgress> progress_;
  std::vector<std::unique_ptr<platform::ui::WaitCursor>> waits_;
};

// What the application shows as the program's own before its first window:
// the application's title "DLIS to ASCII" (untitled boxes take it; the main
// window's caption has the frame's longer title) and the program's icon.
void PrepareAsciioutApplication();

// The window shown and started with the command line's values; the exit
// code once it closed.
int RunAsciioutWindow(const CAsciiOutCommandLineInfo& commandLine, int argc, char** argv);

}  // namespace asciiout
