/*
 * Joins plexmoor's frame and view logic to a Qt main window. User actions reach the logic through
 * commands, tab changes, timers, dropped files and the close guard; the logic answers through the
 * member functions here, which set panes, cursors and bars or run dialogs. Both views' grids are
 * built before the window's size is worked out, as the size depends on their columns. Wake and
 * ScanBar post their work to the window thread, so the wake counters, the local loop and the
 * progress bar are handled there without a lock.
 */
#include "plexmoor/window/plexmoor_window.h"

#include <QtCore/QAbstractEventDispatcher>
#include <QtGui/QAction>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtWidgets/QApplication>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QStatusBar>
#include <QtWidgets/QStyle>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QToolBar>

#include <algorithm>
#include <utility>

#include "platform/ui/command_pictures.h"
#include "platform/ui/edit_icons.h"
#include "platform/ui/grid_view.h"
#include "platform/ui/local_loop.h"
#include "platform/ui/qt_text.h"
#include "plexmoor/application.h"
#include "plexmoor/options_dialog.h"
#include "plexmoor/plexmoor_texts.h"
#include "plexmoor/window/plexmoor_dialogs.h"

namespace plexmoor {

namespace {

using platform::ui::to_qt;

// The grid's text margins in a cell, left and right together.
constexpr int kCellTextMargins = 6;

// The help contexts of the dialogs' Help buttons.
constexpr uint32_t kStartupDialogHelp = 66569;
constexpr uint32_t kOptionsDialogHelp = 66550;
// What F1 asks for in the dialogs without a Help button: the framework's
// number of a dialog, 0x20000 plus its template (About 100, File
// Properties 135, Select Tape Device 137).
constexpr uint32_t kDialogHelpBase = 0x20000;
// 0x20000 is 131072, so this is 131172, and the two below are 131207 and 131209.
constexpr uint32_t kAboutDialogHelp = kDialogHelpBase + 100;
constexpr uint32_t kFilePropertiesDialogHelp = kDialogHelpBase + 135;
constexpr uint32_t kSelectTapeDialogHelp = kDialogHelpBase + 137;

}  // namespace

// MainWindow is built from frame, so FrameLogic has to come before it in the class's list of
// bases, which sets the order of construction. The window handed to FrameLogic isn't complete at
// that point and must not be called yet. Null boxes or choosers select the window's own; those a
// caller passes are kept as pointers and must outlive the window.
PlexmoorWindow::PlexmoorWindow(CPlexmoorApp& app, platform::ui::MessageBoxes* boxes,
                               platform::ui::FileChoosers* choosers)
    : FrameLogic(app, *this),
      MainWindow(frame.Commands(), CMainFrame::PaneSamples()),
      app_(app),
      qtBoxes_(this),
      qtChoosers_(this),
      boxes_(boxes != nullptr ? boxes : &qtBoxes_),
      choosers_(choosers != nullptr ? choosers : &qtChoosers_),
      timers_([this](int id) {
        // An id other than the Extract view's timer goes to the Combine view. The cast gives both
        // branches of the choice one type.
        CBaseView& view = id == frame.ExtractView().ProgressTimerId()
                              ? static_cast<CBaseView&>(frame.ExtractView())
                              : frame.CombineView();
        view.OnTimer(id);
      }) {
  setWindowTitle(to_qt(std::string(texts::kDocumentTitle) + " - " + texts::kProgramTitle));
  // Has to come before GridsWidth, which reads the grids and the column widths set in it.
  MakeTabs();
  SetCommandIcons();
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  const converters::WindowRect rect =
      frame.InitialRect(screen.width(), screen.height(), GridsWidth());
  // The rectangle holds edges and Qt wants a size: left 100 and right 900 give a width of 800.
  setGeometry(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
  set_close_guard([this] { return MayClose(); });
  // Dropped files are listed once the drop has ended: a listing may wait
  // for its scan in a local loop.
  set_drop_handler([this](const std::vector<std::string>& paths) {
    // The paths are copied into the posted call, since the reference ends with the handler.
    platform::ui::post_to_window(this, [this, paths] { frame.OnDropFiles(paths); });
  });
  // Signals that the event loop has nothing left to do and is about to wait, which serves as the
  // logic's idle time. It comes again before each wait, so OnIdle must be cheap and able to run
  // repeatedly.
  if (auto* dispatcher = QAbstractEventDispatcher::instance())
    connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, [this] { frame.OnIdle(); });
  // Last, so that the logic finds the tabs, the handlers and the size in place.
  frame.OnCreate();
}

PlexmoorWindow::~PlexmoorWindow() {
  // The override cursor belongs to the whole application and would outlast the window.
  if (waitCursor_) QApplication::restoreOverrideCursor();
}

void PlexmoorWindow::MakeTabs() {
  tabs_ = new QTabWidget(this);
  tabs_->setTabPosition(QTabWidget::South);
  // The tab constants serve as indexes here and as the numbers Qt gives the tabs, so kExtractTab
  // and kCombineTab must be 0 and 1, in the order the tabs are added.
  CBaseView* views[2] = {&frame.ExtractView(), &frame.CombineView()};
  const char* titles[2] = {texts::kExtractTab, texts::kCombineTab};
  for (int tab : {kExtractTab, kCombineTab}) {
    CBaseView& view = *views[tab];
    auto* grid = new platform::ui::GridView(view.Grid(), *boxes_, tabs_);
    // Widths are counted in characters; a digit is the character (our
    // fonts' average is narrower than their digits), and the cell's text
    // margins come on top, so a column holds as many digits as it counts.
    const int character =
        std::max(grid->average_char_width(), grid->fontMetrics().horizontalAdvance(QLatin1Char('0')));
    // The end is included: with column_count 5 the loop sets columns 0 to 5, six widths. A column
    // of 10 characters at 7 pixels becomes 10 * 7 + 6 = 76 pixels.
    for (int column = 0; column <= view.Grid().column_count(); ++column)
      view.Grid().set_column_width(column,
                                   view.ColumnWidthChars(column) * character + kCellTextMargins);
    grids_[tab] = grid;
    tabs_->addTab(grid, to_qt(std::string(titles[tab])));
  }
  // Connected after the tabs are added, because adding the first one makes it current and would
  // call the logic in the middle of construction.
  connect(tabs_, &QTabWidget::currentChanged, this, [this](int tab) {
    frame.OnTabActivated(tab);
    update_commands();
  });
  setCentralWidget(tabs_);
}

void PlexmoorWindow::SetCommandIcons() {
  platform::ui::set_command_pictures(*this, {
      {kDiskInputCommand, "document-open", QStyle::SP_DialogOpenButton},
      {kTapeInputCommand, "media-tape", QStyle::SP_DriveDVDIcon},
      {kCombineCommand, "go-down", QStyle::SP_ArrowDown},
      {kExtractCommand, "go-up", QStyle::SP_ArrowUp},
      {kScanCommand, "edit-find", QStyle::SP_FileDialogContentsView},
      {kAbortCommand, "process-stop", QStyle::SP_BrowserStop},
      {kOptionsCommand, "preferences-system", QStyle::SP_FileDialogDetailedView},
      {kFilePropertiesCommand, "document-properties", QStyle::SP_FileDialogInfoView},
      {kAboutCommand, "help-about", QStyle::SP_MessageBoxInformation},
  });
  // No standard picture fits these: without one the buttons showed their
  // texts.
  const std::pair<int, QIcon> edits[] = {{kCutCommand, platform::ui::cut_icon()},
                                         {kCopyCommand, platform::ui::copy_icon()},
                                         {kPasteCommand, platform::ui::paste_icon()}};
  for (const auto& [command, picture] : edits) {
    // A command without an action is passed over.
    if (QAction* item = action(command)) item->setIcon(picture);
  }
}

// Gives the width at which the wider grid shows all its columns. The scroll bar is counted even
// while hidden: a frame of 1, a bar of 16 and columns of 500 in total make 2 + 16 + 500 = 518.
int PlexmoorWindow::GridsWidth() const {
  int widest = 0;
  for (const platform::ui::GridView* grid : grids_) {
    const platform::ui::GridModel& model = grid->model();
    int width = 2 * grid->frameWidth() + grid->verticalScrollBar()->sizeHint().width();
    for (int column = 0; column <= model.column_count(); ++column)
      width += model.column_width(column);
    widest = std::max(widest, width);
  }
  return widest;
}

// A number other than kCombineTab gives the Extract grid.
platform::ui::GridView* PlexmoorWindow::GridOf(int tab) const {
  return tab == kCombineTab ? grids_[1] : grids_[0];
}

bool PlexmoorWindow::MayClose() {
  converters::WindowPlacement placement;
  // The geometry the window has when neither maximized nor minimized, so a maximized window still
  // hands on the size to return to.
  const QRect normal = normalGeometry();
  // Computed from the width because QRect::right() is one less: left 100 and width 800 give 900
  // here, but 899 there. The constructor subtracts the edges in the same way, so a size survives
  // saving and restoring.
  placement.normal = {normal.left(), normal.top(), normal.left() + normal.width(),
                      normal.top() + normal.height()};
  placement.min_position = {-1, -1};
  placement.max_position = {-1, -1};
  // Maximized is tested first, so a window that is minimized but has the maximized state as well
  // counts as maximized.
  placement.show_command = isMaximized()   ? converters::kShowMaximized
                           : isMinimized() ? converters::kShowMinimized
                                           : converters::kShowNormal;
  return frame.OnClose(placement, isMaximized());
}

// ---- ViewWindow ----

void PlexmoorWindow::SetStatusText(const std::string& text) { set_pane_text(0, text); }

void PlexmoorWindow::SetOptionPanes(const std::string& format, const std::string& scan,
                                    const std::string& filter, const std::string& output) {
  // Pane 0 belongs to SetStatusText; the options follow it in panes 1 to 4.
  set_pane_text(1, format);
  set_pane_text(2, scan);
  set_pane_text(3, filter);
  set_pane_text(4, output);
}

void PlexmoorWindow::SetWaitCursor(bool on) {
  // Qt stacks override cursors, so repeated calls must not push again: on, on, off would otherwise
  // leave the wait cursor in place.
  if (on == waitCursor_) return;
  waitCursor_ = on;
  if (on) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
  } else {
    QApplication::restoreOverrideCursor();
  }
}

void PlexmoorWindow::StartTimer(int id, int milliseconds) { timers_.start(id, milliseconds); }

void PlexmoorWindow::KillTimer(int id) { timers_.stop(id); }

void PlexmoorWindow::RunUntilWoken() {
  // A wake that came before this call isn't lost: with wakes_ 3 and consumed_ 2 the function
  // returns at once, without starting a loop.
  if (wakes_ == consumed_) {
    platform::ui::LocalLoop loop;
    loop_ = &loop;
    loop.run();
    loop_ = nullptr;
  }
  // Takes all wakes so far together: after 5 against 2 the next call waits again. One return can
  // thus stand for several wakes, and the caller must check for itself what has been done.
  consumed_ = wakes_;
}

void PlexmoorWindow::Wake() {
  // From a worker: counted on the window thread.
  platform::ui::post_to_window(this, [this] {
    // Counted even when no loop is running, so that the next RunUntilWoken sees it.
    ++wakes_;
    if (loop_ != nullptr) loop_->finish(0);
  });
}

void PlexmoorWindow::ScanBar(ScanBarEvent event) {
  platform::ui::post_to_window(this, [this, event] {
    switch (event) {
      case ScanBarEvent::shown:
        scanBar_ = create_progress();
        scanBar_->set_range(0, 100);
        scanBar_->set_step(1);
        break;
      case ScanBarEvent::stepped:
        // A step that arrives while no bar exists is ignored.
        if (scanBar_) scanBar_->step_it();
        break;
      case ScanBarEvent::removed:
        scanBar_.reset();
        break;
    }
  });
}

bool PlexmoorWindow::RunOptionsDialog(OptionsValues& values) {
  COptionsDlg options(app_, *boxes_, *choosers_, values);
  // The namespace is needed because this member hides the free function of the same name. The
  // dialog works on the logic's values, and the caller's are replaced only after OK.
  if (!plexmoor::RunOptionsDialog(this, options, [this] { frame.WinHelp(kOptionsDialogHelp); }))
    return false;
  values = options.values;
  return true;
}

bool PlexmoorWindow::RunSelectTapeDialog(SelectTapeValues& values) {
  converters::CSelectTapeDlg chooser({*boxes_, *choosers_, help_, app_.TapeDrives()});
  chooser.selectedDevice = values.chosen;
  chooser.outputTape = values.allocated;
  if (!plexmoor::RunSelectTapeDialog(this, chooser, [this] { frame.WinHelp(kSelectTapeDialogHelp); }))
    return false;
  // The chosen device alone goes back to the caller; the allocated tape is an input.
  values.chosen = chooser.selectedDevice;
  return true;
}

void PlexmoorWindow::ShowFileProperties(const FileProperties& properties) {
  ShowFilePropertiesDialog(this, properties, [this] { frame.WinHelp(kFilePropertiesDialogHelp); });
}

// ---- FrameWindow ----

void PlexmoorWindow::ShowTab(int tab) {
  // Blocks currentChanged, so a switch made by the logic doesn't return to it as OnTabActivated.
  // The command update tied to that signal is skipped too.
  const QSignalBlocker quiet(tabs_);
  tabs_->setCurrentIndex(tab);
}

bool PlexmoorWindow::RunStartupDialog(StartupValues& values) {
  return plexmoor::RunStartupDialog(this, values, [this] { frame.WinHelp(kStartupDialogHelp); });
}

void PlexmoorWindow::ShowAboutBox() {
  ShowAboutDialog(this, [this] { frame.WinHelp(kAboutDialogHelp); });
}

std::string PlexmoorWindow::ClipboardText() {
  return platform::ui::from_qt(QGuiApplication::clipboard()->text());
}

void PlexmoorWindow::SetClipboardText(const std::string& text) {
  QGuiApplication::clipboard()->setText(to_qt(text));
}

bool PlexmoorWindow::IsBarShown(int command) {
  QWidget* bar = command == kToolBarCommand ? static_cast<QWidget*>(tool_bar()) : statusBar();
  // Asks for isHidden and not isVisible, because a bar also counts as not visible while the window
  // around it isn't shown.
  return !bar->isHidden();
}

void PlexmoorWindow::ShowBar(int command, bool shown) {
  QWidget* bar = command == kToolBarCommand ? static_cast<QWidget*>(tool_bar()) : statusBar();
  bar->setVisible(shown);
}

// Sends the window a close event, as when the user closes it, and doesn't destroy it directly.
void PlexmoorWindow::CloseWindow() { close(); }

}  // namespace plexmoor
