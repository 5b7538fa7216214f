/*
 * Builds the converter's main window: three framed grids for files, channels and parameters, each
 * under its strip, with the menus, dialogs, printing and progress bar around them. The work itself
 * is done by CMainFrame and its views, and the window joins them to Qt. The constructor makes the
 * frame, then strips and grids over its views, then the command handlers. A handler calls into the
 * frame and, where the strips may be affected, ShowStrips refreshes them; update handlers take the
 * commands' states from the same views. RunAsciioutWindow gives the order of a start: build, show
 * at the saved place, then Start.
 */
#include "asciiout/window/asciiout_window.h"

#include <algorithm>

#include <QtCore/QAbstractEventDispatcher>
#include <QtCore/QTimer>
#include <QtGui/QFontMetrics>
#include <QtGui/QAction>
#include <QtPrintSupport/QPageSetupDialog>
#include <QtPrintSupport/QPrintDialog>
#include <QtPrintSupport/QPrintPreviewDialog>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QStatusBar>
#include <QtWidgets/QStyle>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QVBoxLayout>

#include <cstdlib>
#include <utility>

#include "asciiout/view_helpers.h"
#include "asciiout/window/dialog_help.h"
#include "converters/shell/window_placement.h"
#include "converters/view/menu_item.h"
#include "asciiout/window_texts.h"
#include "platform/registry/profile.h"
#include "platform/ui/command_pictures.h"
#include "platform/ui/dialog.h"
#include "platform/ui/grid_zoom.h"
#include "platform/ui/help_key.h"
#include "platform/ui/print_file_proposal.h"
#include "platform/ui/printer_output.h"
#include "platform/ui/program_identity.h"
#include "platform/ui/qt_text.h"
#include "platform/ui/row_splitter.h"

namespace asciiout {

namespace {

using platform::ui::CommandState;
using platform::ui::to_qt;

constexpr char kFileMenu[] = "&ODF Files";
constexpr char kEditMenu[] = "&Edit";
constexpr char kDlisMenu[] = "&DLIS files";
constexpr char kConvertMenu[] = "&Convert";
constexpr char kViewMenu[] = "&View";
constexpr char kWindowMenu[] = "&Window";
constexpr char kHelpMenu[] = "&Help";
constexpr char kReady[] = "Ready";
constexpr char kStartupTitle[] = "DLIS to ASCII converter startup";
constexpr char kStartupWelcome[] =
    "Welcome to DLIS to ASCII converter. To begin, you need to open one or more DLIS files and, optionally, an "
    "Output Description File (ODF) containing pre-defined desired channels and parameters. ";
constexpr char kStartupPrompt[] =
    "To help you get started, you can check the options below and be prompted for files to open.";
constexpr char kStartupGroup[] = "Check to open";
// The numbers under which RunStartupDialog adds its boxes, sets them and reads them back.
constexpr int kStartupDlisBox = 1030;
constexpr int kStartupOdfBox = 1031;
constexpr int kStartupHideBox = 1032;
// The first of ShowCheckDialog's two lists; the second gets the next number, 1003.
constexpr int kCheckChannelList = 1002;
// The help topic of Technical Support: the command's own (0x10000 + 32907).
constexpr unsigned long kSupportHelpContext = 98443;
// The dialogs' Help buttons and their topics (a dialog's is 0x20000 + its
// number where nothing else names it: the array rows dialog, 180).
constexpr int kStartupHelpButton = 1026;
constexpr unsigned long kStartupHelpContext = 131256;
constexpr unsigned long kOptionsHelpContext = 164001;
constexpr int kArrayHelpButton = 1005;
constexpr unsigned long kArrayHelpContext = 131252;
// F1 in the dialogs without a Help button: the reconcile result (172) and
// About (100).
constexpr unsigned long kCheckHelpContext = 131244;
constexpr unsigned long kAboutHelpContext = 131172;

// Made anew for each use: the window keeps no Profile and no copy of a setting, so a handler reads
// what is stored at that moment.
platform::registry::Profile settings() { return platform::registry::Profile(texts::kProfileApplication); }

// The menus, keys and tool bar; MainWindow makes them when it is built.
platform::ui::CommandTable& with_menus(platform::ui::CommandTable& c) {
  // A key is written twice, after the tab for the menu's text and in the list that binds it.
  // Change both together, or the menu shows a key that does something else.
  c.add({kNewOdfCommand, kFileMenu, "&New ODF file\tCtrl+N", {"Ctrl+N"}, ""});
  c.add({kOpenOdfCommand, kFileMenu, "&Open ODF...\tCtrl+O", {"Ctrl+O"}, ""});
  c.add({kSaveOdfCommand, kFileMenu, "&Save ODF\tCtrl+S", {"Ctrl+S"}, ""});
  c.add({kSaveOdfAsCommand, kFileMenu, "Save ODF &As...", {}, ""});
  c.add_separator(kFileMenu);
  c.add({kPrintCommand, kFileMenu, "&Print...\tCtrl+P", {"Ctrl+P"}, ""});
  c.add({kPrintPreviewCommand, kFileMenu, "Print Pre&view", {}, ""});
  c.add({kPrintSetupCommand, kFileMenu, "P&rint Setup...", {}, ""});
  c.add_separator(kFileMenu);
  // The recent-file entries take consecutive numbers from kRecentFile1Command on, and later code
  // finds entry k by that sum. They start without a path; RecentFilesChanged fills them in.
  for (size_t k = 0; k < CMainFrame::kRecentFileCount; ++k) {
    c.add({kRecentFile1Command + static_cast<int>(k), kFileMenu, RecentFileMenuText(k, ""), {}, ""});
  }
  c.add_separator(kFileMenu);
  c.add({kExitCommand, kFileMenu, "E&xit", {}, ""});
  for (const converters::MenuItem& item : {converters::kUndoMenuItem, converters::kRedoMenuItem,
                                           converters::kCutMenuItem, converters::kCopyMenuItem,
                                           converters::kPasteMenuItem}) {
    // Unused places in an item's key array are null, and a std::string must not be made from a
    // null pointer, so they are skipped.
    std::vector<std::string> keys;
    for (const char* key : item.keys) {
      if (key != nullptr) keys.emplace_back(key);
    }
    c.add({item.id, kEditMenu, item.text, keys, ""});
  }
  c.add_separator(kEditMenu);
  c.add({kAddParameterCommand, kEditMenu, "Add &Parameter", {}, ""});
  c.add({kAddChannelCommand, kEditMenu, "Add &Channel", {}, ""});
  c.add({kAddArrayRowsCommand, kEditMenu, "&Add Array Channel Rows\tAlt+K", {"Alt+K"}, ""});
  c.add({kCheckIncludeCommand, kEditMenu, "Check &Include box\tCtrl+U", {"Ctrl+U"}, ""});
  c.add({kUncheckIncludeCommand, kEditMenu, "Uncheck &Include box\tCtrl+E", {"Ctrl+E"}, ""});
  c.add({kOpenDlisCommand, kDlisMenu, "&Open DLIS files...", {}, ""});
  c.add({kScanCommand, kDlisMenu, "&Scan DLIS for Channels and Parameters", {}, ""});
  c.add({kReconcileCommand, kDlisMenu, "&Reconcile \"included\" vs DLIS\tCtrl+G", {"Ctrl+G"}, ""});
  c.add({kRemoveRowsCommand, kDlisMenu, "&Remove selected rows", {}, ""});
  c.add({kConvertCommand, kConvertMenu, "&Do Conversion\tCtrl+A", {"Ctrl+A"}, ""});
  c.add({kStopCommand, kConvertMenu, "&Stop Converting", {}, ""});
  c.add({kViewAsciiCommand, kConvertMenu, "&View ASCII files", {}, ""});
  c.add({kToolBarCommand, kViewMenu, "&Toolbar", {}, ""});
  c.add({kZoom100Command, kViewMenu, "Zoom &100%", {}, ""});
  c.add({kZoomInCommand, kViewMenu, "Zoom &In", {}, ""});
  c.add({kZoomOutCommand, kViewMenu, "Zoom O&ut", {}, ""});
  c.add_separator(kViewMenu);
  c.add({kShowProducerCommand, kViewMenu, "Show &Producer Channels", {}, ""});
  c.add({kAutoScanCommand, kViewMenu, "&Automatically Scan DLIS at file open", {}, ""});
  c.add({kShowStartupCommand, kViewMenu, "Show &Startup Dialog", {}, ""});
  c.add({kOptionsCommand, kViewMenu, "&Options...", {}, ""});
  c.add({kTileCommand, kWindowMenu, "&Tile", {}, ""});
  c.add({kHelpTopicsCommand, kHelpMenu, "&Help Topics", {}, "List Help topics\nHelp Topics"});
  c.add({kSupportCommand, kHelpMenu, "&Technical Support", {}, "How to contact Technical Support for this product."});
  c.add_separator(kHelpMenu);
  c.add({kAboutCommand, kHelpMenu, "&About DLIS to ASCII...", {}, ""});
  // F1 and Shift+F1 have neither menu nor text and are reached by their keys.
  c.add({kHelpCommand, "", "", {"F1"}, ""});
  c.add({kContextHelpCommand, "", "", {"Shift+F1"}, ""});
  c.set_tool_bar({kNewOdfCommand, kOpenOdfCommand, kSaveOdfCommand, 0, kOpenDlisCommand, kConvertCommand,
                  kStopCommand});
  // Handing the table back lets the constructor fill it and pass it to MainWindow within one
  // initializer, so the commands are there before the base class is built.
  return c;
}

}  // namespace

// The command table is filled before MainWindow is built from it, while the handlers are attached
// in the body, once the frame, the strips and the grids they use exist. `commands` is kept by the
// window and has to outlive it.
AsciioutWindow::AsciioutWindow(platform::ui::CommandTable& commands, ServerObjectMaker objects)
    : MainWindow(with_menus(commands), {"", "CAP", "NUM", "SCRL"}),
      commands_(commands),
      frame_(std::make_unique<CMainFrame>(*this, std::move(objects))),
      timers_([this](int id) {
        // Other timer numbers are ignored. The strips are refreshed after the progress update so
        // that they show the state it left.
        if (id == kProgressTimer) {
          frame_->FileTable().UpdateProgress();
          ShowStrips();
        }
      }) {
  setWindowTitle(to_qt(frame_->Caption()));
  // The caption follows the document (New, Open, Save As) when the window
  // is idle, as the commands' states do.
  connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this, [this] {
    // aboutToBlock is raised whenever the event loop is about to wait, which is very often. The
    // title is therefore set when it differs and left alone otherwise.
    const QString caption = to_qt(frame_->Caption());
    if (windowTitle() != caption) setWindowTitle(caption);
  });
  area_ = new QMdiArea(this);
  setCentralWidget(area_);

  CMainFrame& frame = *frame_;
  // What the settings strip posts runs once the call that raised it ended.
  frame.FileTableStrip().SetPostHook([this] {
    // A delay of 0 puts the delivery into a later pass of the event loop, after the code that
    // posted it has returned. With `this` as the context object, Qt drops the call if the window
    // is gone by then.
    QTimer::singleShot(0, this, [this] {
      frame_->FileTableStrip().DeliverPosted();
      ShowStrips();
    });
  });
  frame.FileTableStrip().SetZonesDialog([this](ZoneGrid& grid) { return RunZonesDialog(grid, this); });
  // Each strip is given ShowStrips rather than its own Refresh, so that its callback brings all
  // three strips up to date.
  fileStrip_ = new SettingsStripForm(frame.FileTableStrip(), [this] { ShowStrips(); }, this);
  channelStrip_ = new FilterStripForm(frame.ChannelStrip(), [this] { ShowStrips(); }, this);
  parameterStrip_ = new FilterStripForm(frame.ParameterStrip(), [this] { ShowStrips(); }, this);
  fileGrid_ = new platform::ui::GridView(frame.FileTable().Grid(), *boxes_, this);
  parameterGrid_ = new platform::ui::GridView(frame.Parameters().Grid(), *boxes_, this);
  channelGrid_ = new platform::ui::GridView(frame.Channels().Grid(), *boxes_, this);
  frame.Channels().SetArrayRowsDialog([this](ArrayRowsChoice& choice) { return RunArrayRowsDialog(choice); });
  for (platform::ui::GridView* grid : {fileGrid_, parameterGrid_, channelGrid_}) FitColumnsToTitles(*grid);
  fileFrame_ = MakeChildFrame(texts::kFileTableTitle, fileStrip_, fileGrid_);
  channelFrame_ = MakeChildFrame(texts::kChannelTitle, channelStrip_, channelGrid_);
  parameterFrame_ = MakeChildFrame(texts::kParameterTitle, parameterStrip_, parameterGrid_);

  // The handlers read the grids and child frames made above, so they are attached after them, and
  // before update_commands at the end asks for the commands' first states.
  MakeCommands();
  SetToolBarIcons();
  set_drop_handler([this](const std::vector<std::string>& paths) {
    frame_->OnDropFiles(paths);
    ShowStrips();
  });
  set_close_guard([this] { return MayClose(); });
  set_pane_text(0, kReady);
  // The size for a start without a saved placement; otherwise ShowAtSavedPlace replaces it.
  resize(1000, 800);
  ShowStrips();
  update_commands();
}

// Pairs each of the tool bar's six commands with a themed icon name and one of Qt's standard
// pictures. A command added to the tool bar in with_menus needs a row here to get its picture.
void AsciioutWindow::SetToolBarIcons() {
  platform::ui::set_command_pictures(*this, {
                                                {kNewOdfCommand, "document-new", QStyle::SP_FileIcon},
                                                {kOpenOdfCommand, "document-open", QStyle::SP_DialogOpenButton},
                                                {kSaveOdfCommand, "document-save", QStyle::SP_DialogSaveButton},
                                                {kOpenDlisCommand, "folder-open", QStyle::SP_DirOpenIcon},
                                                {kConvertCommand, "media-playback-start", QStyle::SP_MediaPlay},
                                                {kStopCommand, "media-playback-stop", QStyle::SP_MediaStop},
                                            });
}

// Left alone, Qt would delete `area_` with the window's other children in the base class's
// destructor, when the members, `frame_` among them, are already destroyed. Deleting it by hand
// keeps the views from outliving their models, and also takes it off the child list, so it is not
// deleted twice.
AsciioutWindow::~AsciioutWindow() {
  // The grids' views go before the logic whose cells they show, and the
  // logic before the timers it stops.
  delete area_;
  frame_.reset();
}

// Puts a strip above its grid in one child frame. The splitter becomes the frame's content, and
// the returned frame is what the Active... methods later compare with the current one.
QMdiSubWindow* AsciioutWindow::MakeChildFrame(const std::string& title, QWidget* strip, QWidget* grid) {
  auto* splitter = new platform::ui::RowSplitter({strip, grid});
  // The strip keeps the height of its controls; the grid takes what the
  // frame gains or loses.
  splitter->setStretchFactor(0, 0);
  splitter->setStretchFactor(1, 1);
  // CustomizeWindowHint switches off the default decorations and the title hint brings back the
  // title alone, so the frame has no close, minimize or maximize button.
  QMdiSubWindow* child = area_->addSubWindow(splitter, Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  child->setWindowTitle(to_qt(title));
  child->show();
  // Controls that ask for more height than kStripHeight, for example because of a larger font, get
  // what they ask for.
  splitter->set_row_height(0, std::max(kStripHeight, strip->sizeHint().height()), kStripMinimum);
  splitter->widget(1)->setMinimumHeight(kStripMinimum);
  return child;
}

void AsciioutWindow::FitColumnsToTitles(platform::ui::GridView& grid) {
  // The widths were made for the Windows font; a title must not be cut.
  constexpr int kTitleMargins = 12;
  platform::ui::GridModel& model = grid.model();
  const QFontMetrics metrics(grid.font());
  for (int column = 1; column <= model.column_count(); ++column) {
    // Row 0 holds the titles and columns count from 1. A title 90 pixels wide needs 102: a column
    // of 80 is widened to 102, one of 120 keeps its width.
    const int needed = metrics.horizontalAdvance(to_qt(model.value(0, column))) + kTitleMargins;
    if (model.column_width(column) < needed) model.set_column_width(column, needed);
  }
}

void AsciioutWindow::Start(const CAsciiOutCommandLineInfo& commandLine) {
  frame_->StartWindow(commandLine);
  ShowStrips();
  // Tile divides the area's present size, so the window should already be shown, as
  // RunAsciioutWindow does before it calls Start.
  Tile();
  update_commands();
}

void AsciioutWindow::ShowAtSavedPlace() {
  converters::WindowPlacement placement;
  if (!converters::LoadWindowPlacement(settings(), placement)) {
    show();
    return;
  }
  const converters::WindowRect& normal = placement.normal;
  // The placement stores edges while setGeometry wants a size: left 100 and right 1100 give a
  // width of 1000. It is set before showMaximized so that the window has a normal size to return
  // to.
  setGeometry(normal.left, normal.top, normal.right - normal.left, normal.bottom - normal.top);
  // A window saved as minimized comes up maximized when its flag says it would have been restored
  // that way, and in its normal size otherwise. It does not start minimized.
  if (placement.show_command == converters::kShowMaximized || placement.flags == converters::kRestoreToMaximized) {
    showMaximized();
  } else {
    show();
  }
}

// The close guard: stores the window's placement, then lets the frame decide. The placement is
// written first, so it is stored even when OnClose refuses and the window stays open.
bool AsciioutWindow::MayClose() {
  converters::WindowPlacement placement;
  // While the window is maximized or minimized, geometry() does not give the size it returns to;
  // normalGeometry() does.
  const QRect normal = isMaximized() || isMinimized() ? normalGeometry() : geometry();
  // Qt can hold the maximized and the minimized state together, for a window minimized from full
  // size. Testing maximized first stores such a window as maximized.
  placement.show_command = isMaximized()   ? converters::kShowMaximized
                           : isMinimized() ? converters::kShowMinimized
                                           : converters::kShowNormal;
  // The far edges are left + width and top + height. QRect::right() and bottom() are one less, and
  // with them the window would shrink by a pixel at each start.
  placement.normal = {normal.left(), normal.top(), normal.left() + normal.width(), normal.top() + normal.height()};
  converters::SaveWindowPlacement(settings(), placement, isMaximized());
  return frame_->OnClose();
}

// Only the addresses are kept, so both objects have to live as long as the window uses them. The
// grids received their message boxes when they were built, and this call does not hand them the
// new ones.
void AsciioutWindow::SetDialogServices(platform::ui::MessageBoxes& boxes, platform::ui::FileChoosers& choosers) {
  boxes_ = &boxes;
  choosers_ = &choosers;
}

// Puts the three frames back into the places TileChildFrames works out for the area's size. It
// runs at the start, on the Tile command and after each resize.
void AsciioutWindow::Tile() {
  const TiledFrames frames = TileChildFrames(area_->width(), area_->height(), 0);
  const auto place = [](QMdiSubWindow* child, const FrameRect& rect) {
    child->setGeometry(rect.x, rect.y, rect.width, rect.height);
  };
  place(fileFrame_, frames.fileTable);
  place(channelFrame_, frames.channels);
  place(parameterFrame_, frames.parameters);
}

void AsciioutWindow::resizeEvent(QResizeEvent* event) {
  MainWindow::resizeEvent(event);
  // Frames the user moved or sized by hand keep their places until the window's size changes, as
  // this tiles them anew.
  Tile();
}

// Refreshes all three strips whatever has changed, so a caller need not know which of them shows
// what it touched.
void AsciioutWindow::ShowStrips() {
  fileStrip_->Refresh();
  channelStrip_->Refresh();
  parameterStrip_->Refresh();
}

void AsciioutWindow::MakeCommands() {
  // The handlers capture this reference by reference, which ties them to the CMainFrame itself and
  // not to a local of this method. They hold good until the destructor resets `frame_`.
  CMainFrame& frame = *frame_;
  platform::ui::CommandTable& c = commands_;
  // Makes a handler that runs `work` and then refreshes the strips. The handler outlives this
  // method and keeps its own copy of `work`, so `work` must not refer to the method's local
  // values.
  const auto after = [this](std::function<void()> work) {
    return [this, work] {
      work();
      ShowStrips();
    };
  };
  // Shared by New, Open and Exit, so the three are enabled and greyed together.
  const auto files_free = [&frame](CommandState& state) { state.enabled = frame.FileCommandsEnabled(); };
  c.on_command(kNewOdfCommand, after([&frame] { frame.OnFileNew(); }));
  c.on_update(kNewOdfCommand, files_free);
  c.on_command(kOpenOdfCommand, after([&frame] { frame.OnFileOpen(); }));
  c.on_update(kOpenOdfCommand, files_free);
  c.on_command(kSaveOdfCommand, after([&frame] { frame.OnFileSave(); }));
  c.on_update(kSaveOdfCommand, [&frame](CommandState& state) { state.enabled = frame.Document().IsModified(); });
  c.on_command(kSaveOdfAsCommand, after([&frame] { frame.OnFileSaveAs(); }));
  for (size_t k = 0; k < CMainFrame::kRecentFileCount; ++k) {
    // `id` and `k` are fixed for each pass and `k` is captured by value, so each entry keeps
    // opening its own place in the list.
    const int id = kRecentFile1Command + static_cast<int>(k);
    c.on_command(id, after([&frame, k] { frame.OpenRecentFile(k); }));
    c.on_update(id, [&frame, k](CommandState& state) {
      // With an empty list k = 0 already fails the size test, which greys the one entry
      // RecentFilesChanged leaves visible.
      state.enabled = frame.FileCommandsEnabled() && k < frame.RecentFiles().size();
    });
  }
  // Leaves through close(), so that the close guard, MayClose, still stores the placement and asks
  // the frame.
  c.on_command(kExitCommand, [this] { close(); });
  c.on_update(kExitCommand, files_free);
  c.on_command(kAddParameterCommand, after([&frame] { frame.Parameters().AddParameter({}, 1, 0, 0, 0); }));
  c.on_command(kAddChannelCommand, after([&frame] { frame.Channels().AddChannelRow({}, 1, 0, 0, 0, 0); }));
  c.on_command(kAddArrayRowsCommand, after([&frame] { frame.Channels().AddArrayRows(); }));
  c.on_update(kAddArrayRowsCommand,
              [&frame](CommandState& state) { state.enabled = frame.Channels().CanAddArrayRows(); });
  // The include commands serve the grid whose frame is active.
  c.on_command(kCheckIncludeCommand, after([this, &frame] {
                 // The channel frame is the one told apart: with the file frame active the command
                 // works on the parameters too. The return leaves just this inner function, so the
                 // strips are still refreshed. The update handlers below make the same choice and
                 // must stay in step with it.
                 if (CChanView* channels = ActiveChannels()) return channels->CheckIncludeSelected();
                 frame.Parameters().IncludeSelected();
               }));
  c.on_command(kUncheckIncludeCommand, after([this, &frame] {
                 if (CChanView* channels = ActiveChannels()) return channels->UncheckIncludeSelected();
                 frame.Parameters().ExcludeSelected();
               }));
  for (int id : {kCheckIncludeCommand, kUncheckIncludeCommand}) {
    c.on_update(id, [this, &frame](CommandState& state) {
      CChanView* channels = ActiveChannels();
      state.enabled = channels ? channels->HasSelectedRows() : frame.Parameters().HasSelection();
    });
  }
  c.on_command(kOpenDlisCommand, after([&frame] { frame.Document().OnOpenDlisFiles(); }));
  c.on_command(kScanCommand, after([&frame] { frame.FileTable().ScanSelectedFiles(); }));
  c.on_command(kReconcileCommand, [&frame] { frame.FileTable().ReconcileSelectedFile(); });
  c.on_update(kReconcileCommand,
              [&frame](CommandState& state) { state.enabled = frame.FileTable().HasSingleFileSelection(); });
  // Remove selected rows serves the view whose frame is active.
  c.on_command(kRemoveRowsCommand, after([this, &frame] {
                 // The file table is what remains when neither the channel nor the parameter frame
                 // is current, which includes the case of no current frame at all.
                 if (CChanView* channels = ActiveChannels()) return channels->RemoveSelectedRows();
                 if (CParView* parameters = ActiveParameters()) return parameters->RemoveSelectedRows();
                 frame.FileTable().RemoveSelectedRows();
               }));
  c.on_update(kRemoveRowsCommand, [this, &frame](CommandState& state) {
    if (CChanView* channels = ActiveChannels()) {
      state.enabled = channels->HasSelectedRows();
    } else if (CParView* parameters = ActiveParameters()) {
      state.enabled = parameters->HasSelection();
    } else {
      // One running conversion anywhere in the table blocks removing files, even when the selected
      // files are not being converted.
      state.enabled = !frame.FileTable().IsAnyConversionRunning() && frame.FileTable().HasFileSelection();
    }
  });
  c.on_command(kConvertCommand, after([&frame] { frame.FileTable().OnDoConversion(); }));
  c.on_command(kViewAsciiCommand, [&frame] { frame.FileTable().OnViewAsciiFiles(); });
  for (int id : {kScanCommand, kConvertCommand, kViewAsciiCommand}) {
    c.on_update(id, [&frame](CommandState& state) { state.enabled = frame.FileTable().HasFileSelection(); });
  }
  c.on_command(kStopCommand, [this, &frame] {
    // Any answer but OK leaves the conversions running.
    if (Boxes().show(texts::kAbortAll, "", platform::ui::BoxButtons::ok_cancel, platform::ui::BoxIcon::question) ==
        platform::ui::BoxAnswer::ok) {
      frame.FileTable().StopSelectedConversions();
    }
  });
  c.on_update(kStopCommand, [&frame](CommandState& state) { state.enabled = frame.FileTable().IsSelectionConverting(); });
  c.on_command(kToolBarCommand, [this] { tool_bar()->setVisible(!tool_bar()->isVisible()); });
  // isHidden() tells whether the bar itself was switched off. isVisible() is also false while the
  // whole window is not shown yet, and would leave the item unchecked in the constructor's update.
  c.on_update(kToolBarCommand, [this](CommandState& state) { state.checked = !tool_bar()->isHidden(); });
  for (const auto& [id, name] : {std::pair{kAutoScanCommand, texts::kAutoScanSetting},
                                 std::pair{kShowStartupCommand, texts::kShowStartupSetting}}) {
    // The handlers keep this pointer and not the characters, so the setting names have to be
    // constants that outlive the window.
    const char* setting = name;
    c.on_command(id, [setting] {
      const platform::registry::Profile profile = settings();
      profile.write_int(texts::kSettingsSection, setting,
                        profile.get_int(texts::kSettingsSection, setting, 1) != 0 ? 0 : 1);
    });
    c.on_update(id, [setting](CommandState& state) {
      state.checked = settings().get_int(texts::kSettingsSection, setting, 1) != 0;
    });
  }
  // The channel grid's switch for PRODUCER and INTERNAL channels, saved at
  // once and applied to its rows.
  c.on_command(kShowProducerCommand, [&frame] {
    CChanView& channels = frame.Channels();
    // The switch is set before ApplyRowFilter, which would otherwise filter the rows by the old
    // choice.
    channels.SetShowProducerChannels(channels.GetShowProducerChannels() != 0 ? 0 : 1);
    settings().write_int(texts::kSettingsSection, texts::kShowProducerSetting, channels.GetShowProducerChannels());
    channels.ApplyRowFilter();
  });
  c.on_update(kShowProducerCommand,
              [&frame](CommandState& state) { state.checked = frame.Channels().GetShowProducerChannels() != 0; });
  c.on_command(kTileCommand, [this] { Tile(); });
  c.on_command(kAboutCommand, [this] { ShowAbout(); });
  for (const int id : {kHelpTopicsCommand, kHelpCommand, kContextHelpCommand}) {
    c.on_command(id, [this] { help_.show_contents(); });
  }
  c.on_command(kSupportCommand, [this] { help_.show_context(kSupportHelpContext); });
  c.on_command(kOptionsCommand, [this] { ShowOptions(); });
  MakeEditCommands();
  MakePrintCommands();
  // with_menus made the recent-file entries without paths; this gives them their first real texts.
  RecentFilesChanged();
}

// The access letter is the number's last digit: index 0 gives "&1 " and index 9 gives "1&0 ", each
// followed by the path.
std::string RecentFileMenuText(size_t index, const std::string& path) {
  const std::string number = std::to_string(index + 1);
  return number.substr(0, number.size() - 1) + "&" + number.back() + " " + path;
}

void AsciioutWindow::RecentFilesChanged() {
  const std::vector<std::string>& files = frame_->RecentFiles();
  for (size_t k = 0; k < CMainFrame::kRecentFileCount; ++k) {
    QAction* entry = action(kRecentFile1Command + static_cast<int>(k));
    // A command without a menu action has nothing to show and is passed over.
    if (entry == nullptr) continue;
    const bool listed = k < files.size();
    // The first entry, greyed, stands in for an empty list.
    entry->setVisible(listed || k == 0);
    // An "&" of a path is no access letter.
    if (listed) {
      // The number's own "&" must stay single to mark the access letter, so the doubling is done
      // on the path alone and the two parts are joined afterwards: "R&D.odf" becomes "R&&D.odf".
      entry->setText(to_qt(RecentFileMenuText(k, "")) + platform::ui::path_to_qt(files[k]).replace('&', "&&"));
    } else if (k == 0) {
      entry->setText(to_qt(texts::kRecentFileItem));
    }
  }
}

// Tests the frames as ActiveGrid does, so the view prepared here is the one whose grid is then
// printed. Keep the two in step.
void AsciioutWindow::PreparePrint() {
  if (CChanView* channels = ActiveChannels()) return channels->PreparePrint();
  if (CParView* parameters = ActiveParameters()) return parameters->PreparePrint();
  frame_->FileTable().PreparePrint();
}

void AsciioutWindow::MakePrintCommands() {
  platform::ui::CommandTable& c = commands_;
  // Print, Print Preview and Print Setup serve the active frame's grid.
  c.on_command(kPrintCommand, [this] {
    // The view is prepared and the file name proposed before the dialog opens, so that the dialog
    // starts with the proposal already in `printer_`.
    PreparePrint();
    ProposePrintFile();
    QPrintDialog dialog(&printer_, this);
    if (dialog.exec() != QDialog::Accepted) return;
    platform::ui::GridView* grid = ActiveGrid();
    // The result holds a text when printing failed and is empty otherwise.
    const std::optional<std::string> failure =
        platform::ui::PrintAsChosen(printer_, PrintInputs(), [grid](QPrinter& target) { grid->print(target); });
    if (failure) Boxes().warn(*failure);
  });
  c.on_command(kPrintPreviewCommand, [this] {
    PreparePrint();
    ProposePrintFile();
    QPrintPreviewDialog preview(&printer_, this);
    // The preview raises paintRequested when it opens and again whenever its pages have to be
    // redrawn, so the grid is chosen once here and each redraw prints the same one.
    platform::ui::GridView* grid = ActiveGrid();
    connect(&preview, &QPrintPreviewDialog::paintRequested, this, [this, grid](QPrinter* printer) {
      const std::optional<std::string> failure = platform::ui::PaintPreviewRequest(
          *printer, PrintInputs(), [grid](QPrinter& target) { grid->print(target); });
      if (failure) Boxes().warn(*failure);
    });
    preview.exec();
  });
  c.on_command(kPrintSetupCommand, [this] {
    // `printer_` belongs to the window and is shared by the three commands, so what is set here
    // also holds for the next Print or Print Preview.
    QPageSetupDialog setup(&printer_, this);
    setup.exec();
  });
}

void AsciioutWindow::ProposePrintFile() {
  const std::string& odf = frame_->Document().GetPathName();
  // An ODF without a path is proposed under the untitled name. The namespace has to be written
  // out: inside the class the plain name would find this method instead.
  platform::ui::ProposePrintFile(
      printer_, platform::ui::ProposedPrintFile(odf.empty() ? texts::kUntitled : odf,
                                                frame_->OdfStartFolder()));
}

// The files the present output is made from: the table's DLIS files and the ODF, which is left out
// while it has no path.
std::vector<std::string> AsciioutWindow::PrintInputs() {
  std::vector<std::string> inputs = frame_->FileTable().DlisInputs();
  if (!frame_->Document().GetPathName().empty()) inputs.push_back(frame_->Document().GetPathName());
  return inputs;
}

// Null unless the channel frame is current, which callers use to choose a view. Qt's
// currentSubWindow still names the frame while another program's window is active, when
// activeSubWindow would give null.
CChanView* AsciioutWindow::ActiveChannels() {
  return area_->currentSubWindow() == channelFrame_ ? &frame_->Channels() : nullptr;
}

platform::ui::GridView* AsciioutWindow::ActiveGrid() {
  QMdiSubWindow* active = area_->currentSubWindow();
  // The file grid serves the remaining cases, also when no frame is current, so callers get a grid
  // without testing for null.
  return active == channelFrame_ ? channelGrid_ : active == parameterFrame_ ? parameterGrid_ : fileGrid_;
}

void AsciioutWindow::MakeEditCommands() {
  platform::ui::CommandTable& c = commands_;
  // The model is looked up at each call and not once here, so one set of handlers follows
  // whichever frame is current when the command runs.
  const auto model = [this]() -> platform::ui::GridModel& { return ActiveGrid()->model(); };
  // A current cell among the data, not a header, that may (or may not) be
  // written.
  const auto data_cell = [model](bool writable) {
    const std::optional<platform::ui::CellPos>& cell = model().current();
    return cell && cell->row > 0 && cell->column > 0 && (!writable || !model().is_read_only(cell->row, cell->column));
  };
  c.on_command(converters::kUndoCommand, [this, model] {
    model().undo();
    ShowStrips();
  });
  c.on_update(converters::kUndoCommand, [model](CommandState& state) { state.enabled = model().can_undo(); });
  c.on_command(converters::kRedoCommand, [this, model] {
    model().redo();
    ShowStrips();
  });
  c.on_update(converters::kRedoCommand, [model](CommandState& state) { state.enabled = model().can_redo(); });
  c.on_command(converters::kCutCommand, [this] { ActiveGrid()->cut(); });
  c.on_command(converters::kCopyCommand, [this] { ActiveGrid()->copy(); });
  c.on_command(converters::kPasteCommand, [this] { ActiveGrid()->paste(); });
  // Cut and Paste change the cell and need a writable one; Copy is content with a read-only cell.
  c.on_update(converters::kCutCommand, [data_cell](CommandState& state) { state.enabled = data_cell(true); });
  c.on_update(converters::kCopyCommand, [data_cell](CommandState& state) { state.enabled = data_cell(false); });
  c.on_update(converters::kPasteCommand, [data_cell](CommandState& state) { state.enabled = data_cell(true); });

  // The zoom belongs to the active grid's model, so the three grids can stand at different sizes.
  c.on_command(kZoom100Command, [model] { model().set_zoom(platform::ui::kZoomNormal); });
  c.on_update(kZoom100Command,
              [model](CommandState& state) { state.enabled = platform::ui::can_zoom_normal(model().zoom()); });
  c.on_command(kZoomInCommand, [model] { model().set_zoom(platform::ui::zoomed_in(model().zoom())); });
  c.on_update(kZoomInCommand,
              [model](CommandState& state) { state.enabled = platform::ui::can_zoom_in(model().zoom()); });
  c.on_command(kZoomOutCommand, [model] { model().set_zoom(platform::ui::zoomed_out(model().zoom())); });
  c.on_update(kZoomOutCommand,
              [model](CommandState& state) { state.enabled = platform::ui::can_zoom_out(model().zoom()); });
}

CParView* AsciioutWindow::ActiveParameters() {
  return area_->currentSubWindow() == parameterFrame_ ? &frame_->Parameters() : nullptr;
}

// Asks which rows of an array channel to add and answers whether OK was accepted. `choice` is
// filled before it is checked, so after a refused OK followed by Cancel it holds the refused
// entries; callers should use it after true alone.
bool AsciioutWindow::RunArrayRowsDialog(ArrayRowsChoice& choice) {
  enum { kOne = 1006, kRange = 1012, kEach = 1013, kAll = 1019, kSingle = 1009, kFirst = 1014, kLast = 1016 };
  platform::ui::Dialog dialog(texts::kArrayDialogTitle, this);
  auto* layout = new QVBoxLayout(&dialog);
  layout->addWidget(dialog.add(1017, new QLabel(to_qt(ArrayCountText(choice)))));
  layout->addWidget(dialog.add(kOne, new QRadioButton(to_qt(texts::kArrayChoiceOne))));
  layout->addWidget(dialog.add(kSingle, new QLineEdit(QString::number(choice.single))));
  auto* group = new QGroupBox(to_qt(texts::kArrayGroup));
  auto* members = new QVBoxLayout(group);
  members->addWidget(dialog.add(kRange, new QRadioButton(to_qt(texts::kArrayChoiceRange))));
  members->addWidget(dialog.add(kEach, new QRadioButton(to_qt(texts::kArrayChoiceEach))));
  members->addWidget(dialog.add(kFirst, new QLineEdit(QString::number(choice.first))));
  members->addWidget(new QLabel(to_qt(texts::kArrayTo)));
  members->addWidget(dialog.add(kLast, new QLineEdit(QString::number(choice.last))));
  members->addWidget(dialog.add(kAll, new QRadioButton(to_qt(texts::kArrayChoiceAll))));
  layout->addWidget(group);
  // A button's index comes from its place in this list and not from its control number: kOne is 0,
  // kRange 1, kEach 2 and kAll 3.
  dialog.make_radio_group({kOne, kRange, kEach, kAll});
  // Counts the choices from 1 where the radio group counts from 0, hence the - 1 and + 1 around
  // each exchange. The starting 4 selects index 3, kAll.
  int picked = 4;
  dialog.set_radio_choice(kOne, picked - 1);
  for (int id : {kOne, kRange, kEach, kAll}) {
    dialog.on_command(id, [&dialog, &picked] { picked = dialog.radio_choice(kOne) + 1; });
  }
  for (int id : {kSingle, kFirst, kLast}) {
    dialog.on_command(id, [&dialog, &picked, id] {
      // Typing into a number field also moves the choice to a button that uses the field.
      // ArrayChoiceAfterTyping needs the former choice and whether the single index was the field
      // typed in.
      picked = ArrayChoiceAfterTyping(picked, id == kSingle);
      dialog.set_radio_choice(kOne, picked - 1);
    });
  }
  dialog.on_ok([this, &dialog, &choice, &picked] {
    choice.choice = picked;
    // atoi gives 0 for an empty text or one that starts with no number, so such entries reach
    // CheckArrayRowsChoice as 0.
    choice.single = std::atoi(dialog.text(kSingle).c_str());
    choice.first = std::atoi(dialog.text(kFirst).c_str());
    choice.last = std::atoi(dialog.text(kLast).c_str());
    const std::string refusal = CheckArrayRowsChoice(choice);
    // An empty refusal means that the choice can be used. Otherwise the user is told why and the
    // false turns the OK down.
    if (refusal.empty()) return true;
    Boxes().warn(refusal);
    return false;
  });
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  AddDialogHelp(dialog, *buttons, kArrayHelpButton, [this] { help_.show_context(kArrayHelpContext); });
  layout->addWidget(buttons);
  return dialog.exec() == QDialog::Accepted;
}

void AsciioutWindow::ShowAbout() {
  // A local object in spite of its parent: exec() returns when the dialog is closed, and the
  // dialog's destructor then takes it off the window's child list.
  platform::ui::Dialog about(texts::kAboutTitle, this);
  auto* layout = new QVBoxLayout(&about);
  layout->addWidget(about.add(1001, new QLabel(to_qt(texts::kAboutBuild))));
  layout->addWidget(about.add(1018, new QLabel(to_qt(texts::kAboutVersion))));
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &about, &QDialog::accept);
  layout->addWidget(buttons);
  platform::ui::on_help_key(about, [this] { help_.show_context(kAboutHelpContext); });
  about.exec();
}

void AsciioutWindow::ShowOptions() {
  // Made anew at each opening, so nothing typed into an earlier, cancelled dialog is left in it.
  ExtensionOptions options(Boxes());
  RunOptionsDialog(options, [this] { help_.show_context(kOptionsHelpContext); }, this);
}

bool AsciioutWindow::RunStartupDialog(StartupChoices& choices) {
  platform::ui::Dialog startup(kStartupTitle, this);
  // The object name lets findChild or a style sheet pick out this dialog.
  startup.setObjectName("startupDialog");
  auto* layout = new QVBoxLayout(&startup);
  for (const char* text : {kStartupWelcome, kStartupPrompt}) {
    auto* label = new QLabel(text);
    // Without wrapping, the long welcome text would make the dialog as wide as its longest line.
    label->setWordWrap(true);
    layout->addWidget(label);
  }
  auto* group = new QGroupBox(kStartupGroup);
  auto* boxes = new QHBoxLayout(group);
  boxes->addWidget(startup.add(kStartupDlisBox, new QCheckBox("DLIS files")));
  boxes->addWidget(startup.add(kStartupOdfBox, new QCheckBox("ODF file")));
  layout->addWidget(group);
  layout->addWidget(startup.add(kStartupHideBox, new QCheckBox("Do not show this dialog at startup again")));
  startup.set_checked(kStartupDlisBox, choices.dlisFiles);
  startup.set_checked(kStartupOdfBox, choices.odfFile);
  startup.set_checked(kStartupHideBox, choices.doNotShowAgain);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &startup, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &startup, &QDialog::reject);
  AddDialogHelp(startup, *buttons, kStartupHelpButton, [this] { help_.show_context(kStartupHelpContext); });
  layout->addWidget(buttons);
  // On Cancel `choices` keeps the values it came with; the boxes are read back after OK alone.
  if (startup.exec() != QDialog::Accepted) return false;
  choices.dlisFiles = startup.checked(kStartupDlisBox);
  choices.odfFile = startup.checked(kStartupOdfBox);
  choices.doNotShowAgain = startup.checked(kStartupHideBox);
  return true;
}

void AsciioutWindow::ShowCheckDialog(const std::vector<std::string>& channels,
                                     const std::vector<std::string>& parameters) {
  platform::ui::Dialog check(texts::kCheckTitle, this);
  auto* layout = new QVBoxLayout(&check);
  int id = kCheckChannelList;
  // One pass builds a title and its list, channels first and parameters second. The pairs hold
  // pointers, so the names are not copied. An empty list is still shown under its title.
  for (const auto& [title, names] : {std::pair{texts::kChannelsNotFound, &channels},
                                     std::pair{texts::kParametersNotFound, &parameters}}) {
    layout->addWidget(new QLabel(to_qt(title)), 0, Qt::AlignHCenter);
    // The lists only say what is missing: nothing in them is chosen.
    auto* list = check.add(id, new QListWidget());
    list->setSelectionMode(QAbstractItemView::NoSelection);
    layout->addWidget(list);
    // A QListWidget keeps the order in which its items are added unless sorting is switched on, so
    // the names are sorted beforehand.
    for (const std::string& name : ListBoxOrder(*names)) check.add_list_item(id, name);
    ++id;
  }
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &check, &QDialog::accept);
  layout->addWidget(buttons);
  platform::ui::on_help_key(check, [this] { help_.show_context(kCheckHelpContext); });
  check.exec();
}

// Waits can nest: after on, on, off one cursor object is still held, and the wait ends with the
// second off. An off without a matching on does nothing.
void AsciioutWindow::SetWaitCursor(bool on) {
  if (on) {
    waits_.push_back(std::make_unique<platform::ui::WaitCursor>());
  } else if (!waits_.empty()) {
    waits_.pop_back();
  }
}

void AsciioutWindow::BeginProgress(int low, int high, int step) {
  // Right of the first pane's text, as the status bar's first pane shows it.
  constexpr int kProgressLeft = 300;
  // A bar still held from an earlier run is replaced. The range and step are set before the first
  // StepProgress can move the bar.
  progress_ = create_progress(kProgressLeft);
  progress_->set_range(low, high);
  progress_->set_step(step);
}

void AsciioutWindow::StepProgress() {
  // Steps outside BeginProgress and EndProgress are ignored.
  if (progress_) progress_->step_it();
}

void AsciioutWindow::EndProgress() { progress_.reset(); }

platform::DesktopOpen AsciioutWindow::OpenWithDesktop(const std::string& path) {
  return platform::open_with_desktop(path);
}

// Sets the program's name and icon. RunAsciioutWindow calls it after the QApplication exists,
// which Qt needs for pictures, and before the window is built.
void PrepareAsciioutApplication() {
  platform::ui::set_program_identity(texts::kProfileApplication,
                                     platform::ui::lettered_program_icon(QStringLiteral("DA"), QColor(118, 52, 150)));
}

// The order of the locals matters: the window needs the application and refers to `commands`, and
// being declared last it is destroyed before both. It is shown before Start, which tiles the child
// frames in the area's real size.
int RunAsciioutWindow(const CAsciiOutCommandLineInfo& commandLine, int argc, char** argv) {
  QApplication application(argc, argv);
  PrepareAsciioutApplication();
  platform::ui::CommandTable commands;
  AsciioutWindow window(commands, AsciicoreObjects());
  window.ShowAtSavedPlace();
  window.Start(commandLine);
  return QApplication::exec();
}

}  // namespace asciiout
