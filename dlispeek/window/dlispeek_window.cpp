/*
 * Runs the main window: its commands, its child windows and the program's start and end. children_
 * maps each open document to its child frames in the order they were added, and a document without
 * children has no entry, so an empty map means nothing is open. The application calls in when a
 * document opens, changes or closes, and a child closed by the user goes the other way, asking the
 * application first. Titles and menus are worked out afresh from the map after each such change.
 */
#include "dlispeek/window/dlispeek_window.h"

#include <QtGui/QAction>
#include <QtGui/QCloseEvent>
#include <QtPrintSupport/QPrintDialog>
#include <QtPrintSupport/QPrinter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QMenu>
#include <QtWidgets/QStatusBar>
#include <QtWidgets/QToolBar>

#include <cstdio>

#include "dlispeek/dlispeek_texts.h"
#include "dlispeek/document.h"
#include "dlispeek/frame_commands.h"
#include "dlispeek/lister_thread.h"
#include "dlispeek/report_router.h"
#include "dlispeek/window/dlispeek_dialogs.h"
#include "dlispeek/window/dlu_views.h"
#include "dlispeek/window/shown_text.h"
#include "dlispeek/window/tool_bar_icons.h"
#include "dlispeek/window/window_boxes.h"
#include "platform/ui/faded_icon.h"
#include "platform/ui/help_key.h"
#include "platform/ui/local_loop.h"
#include "platform/ui/print_text_document.h"
#include "platform/ui/printer_output.h"
#include "platform/ui/program_identity.h"
#include "platform/ui/qt_text.h"

namespace texts = dlispeek_texts;
namespace ids = dlispeek_commands;
using platform::ui::to_qt;

void QtWindowLoop::Post(std::function<void()> call) { platform::ui::post_to_window(receiver_, std::move(call)); }

// Ends the exec() in RunWindowProgram, which then stops the lister before it returns this code.
void QtWindowLoop::Quit(int exit_code) { QApplication::exit(exit_code); }

// A document's child window, one of its views:
// closing the last view of a document closes the document, which the
// application refuses while a job of it is queued or running; closing one
// of several views keeps the document.
class DlispeekWindow::ChildFrame : public QMdiSubWindow {
 public:
  ChildFrame(DlispeekWindow& window, CDluDoc& document) : window_(window), document_(&document) {
    // The frame deletes itself once a close is accepted, so its pointer has to leave children_ by
    // then.
    setAttribute(Qt::WA_DeleteOnClose);
  }
  CDluDoc* Document() const { return document_; }
  // The document went (closed by the application).
  void Forget() { document_ = nullptr; }

 protected:
  // Three ways through: a forgotten frame just closes, one of several views only takes itself off
  // the list, and the last view asks the application, whose refusal keeps the window open.
  void closeEvent(QCloseEvent* event) override {
    if (document_ != nullptr) {
      if (window_.ChildrenOf(document_).size() > 1) {
        window_.ChildClosed(this);
      } else if (!window_.app_.CloseDocument(document_)) {
        event->ignore();
        return;
      }
    }
    QMdiSubWindow::closeEvent(event);
  }

 private:
  DlispeekWindow& window_;
  CDluDoc* document_;
};

// Without choosers from the caller the window uses its own Qt ones. Choosers passed in are only
// pointed to, so they must outlive the window.
DlispeekWindow::DlispeekWindow(CDlispeekApp& app, WindowLoop& loop, platform::ui::FileChoosers* choosers)
    : DlispeekFrameLogic(app, *this),
      MainWindow(frame.Commands(), CMainFrame::PaneSamples()),
      app_(app),
      loop_(loop),
      qtChoosers_(this),
      choosers_(choosers != nullptr ? choosers : &qtChoosers_) {
  area_ = new QMdiArea(this);
  setCentralWidget(area_);
  connect(area_, &QMdiArea::subWindowActivated, this, [this] { ShowTitle(); });
  set_drop_handler([this](const std::vector<std::string>& files) {
    activateWindow();
    frame.OnDropFiles(files);
  });
  // Closing the window asks the frame first, whichever way the close began.
  set_close_guard([this] { return frame.CanClose(); });
  AddWindowCommands();
  for (const int id : frame.Commands().tool_bar()) {
    if (QAction* button = action(id)) {
      button->setIcon(platform::ui::with_faded_disabled_look(ToolBarIcon(*style(), id)));
    }
  }
  frame.OnCreate();
  // Only now may the application call in, since those calls use area_, the actions and the
  // commands set up above.
  app_.SetViews(this);
  ShowTitle();
  ShowDocumentMenus();
}

// The application is detached first, so it cannot call a window that is half gone. The child
// frames are deleted later, by a Qt base class after children_ has been destroyed; once forgotten,
// they no longer refer to a document.
DlispeekWindow::~DlispeekWindow() {
  app_.SetViews(nullptr);
  for (auto& [document, children] : children_) {
    for (ChildFrame* child : children) child->Forget();
  }
}

// Adds the commands that need the window itself to the frame's table. The on_update handlers
// compute check marks and greying from the present state, so no separate flag has to be kept in
// step.
void DlispeekWindow::AddWindowCommands() {
  platform::ui::CommandTable& commands = frame.Commands();
  commands.on_command(ids::kPrint, [this] { Print(); });
  // Goes through close() rather than quitting outright, so that the close guard is asked here too.
  commands.on_command(ids::kExit, [this] { close(); });
  commands.on_command(ids::kToolBar, [this] { tool_bar()->setVisible(!tool_bar()->isVisible()); });
  commands.on_update(ids::kToolBar, [this](platform::ui::CommandState& state) { state.checked = tool_bar()->isVisible(); });
  commands.on_command(ids::kStatusBar, [this] { statusBar()->setVisible(!statusBar()->isVisible()); });
  commands.on_update(ids::kStatusBar, [this](platform::ui::CommandState& state) { state.checked = statusBar()->isVisible(); });
  commands.on_command(ids::kCascade, [this] { area_->cascadeSubWindows(); });
  commands.on_command(ids::kTile, [this] { area_->tileSubWindows(); });
  commands.on_command(ids::kNewWindow, [this] { NewWindow(); });
  commands.on_update(ids::kNewWindow, [this](platform::ui::CommandState& state) { state.enabled = ActiveDocument() != nullptr; });
  commands.on_command(ids::kArrangeIcons, [this] { ArrangeIcons(); });
  RecentFilesChanged();
}

// Fits the fixed row of menu entries to the list: with two files, entries 0 and 1 are shown and
// the rest hidden.
void DlispeekWindow::RecentFilesChanged() {
  const std::vector<std::string>& files = app_.RecentFiles();
  for (int k = 0; k < ids::kRecentFileCount; ++k) {
    QAction* entry = action(ids::kRecentFile1 + k);
    if (entry == nullptr) continue;
    const bool listed = static_cast<size_t>(k) < files.size();
    // The first entry, greyed, stands in for an empty list.
    entry->setVisible(listed || k == 0);
    // "&" in a path is no access letter.
    if (listed) {
      // Only the file's name has its "&" doubled; the text from RecentFileMenuText is used as it
      // comes. "R&D.dlis" is set as "R&&D.dlis" and appears in the menu with a single "&".
      entry->setText(to_qt(RecentFileMenuText(k, "")) + ShownName(files[static_cast<size_t>(k)]).replace(QLatin1Char('&'), QStringLiteral("&&")));
    } else if (k == 0) {
      entry->setText(QString::fromLatin1(texts::kRecentFileItem));
    }
  }
}

// Opens another view of the same document, maximized if the active one is. The document is not
// read again.
void DlispeekWindow::NewWindow() {
  CDluDoc* document = ActiveDocument();
  if (document == nullptr) return;
  AddChild(*document, area_->activeSubWindow() != nullptr && area_->activeSubWindow()->isMaximized());
}

// Lines the minimized children up along the bottom edge from the left, in the order they were
// created: with two of width 160, the first stands at x 0 and the second at 160.
void DlispeekWindow::ArrangeIcons() {
  int x = 0;
  const int bottom = area_->viewport()->height();
  for (QMdiSubWindow* child : area_->subWindowList(QMdiArea::CreationOrder)) {
    if (!child->isMinimized()) continue;
    child->move(x, bottom - child->height());
    x += child->width();
  }
}

// Takes one view off a document that stays open. The document pointer is fetched first, because
// Forget clears it in the child and the titles still need it.
void DlispeekWindow::ChildClosed(ChildFrame* child) {
  const CDluDoc* document = child->Document();
  std::erase(children_[document], child);
  // An empty list left behind would count as an open document in ShowDocumentMenus.
  if (children_[document].empty()) children_.erase(document);
  child->Forget();
  ShowChildTitles(*document);
  ShowDocumentMenus();
}

// Numbers are given by position and only when there are several views: "run:1" and "run:2", but
// plain "run" for a single one. When the first of three closes, the other two become 1 and 2.
void DlispeekWindow::ShowChildTitles(const CDluDoc& document) {
  const auto found = children_.find(&document);
  if (found == children_.end()) return;
  const std::vector<ChildFrame*>& children = found->second;
  for (size_t k = 0; k < children.size(); ++k) {
    std::string title = document.GetTitle();
    if (children.size() > 1) title += ":" + std::to_string(k + 1);
    children[k]->setWindowTitle(ShownName(title));
  }
  ShowTitle();
}

QMdiSubWindow* DlispeekWindow::ChildOf(const CDluDoc* document) const {
  const std::vector<QMdiSubWindow*> children = ChildrenOf(document);
  return children.empty() ? nullptr : children.front();
}

// Returns a copy, so a caller can go through it while the map changes. The pointer serves only as
// a key and is not followed, so null or a closed document gives an empty list.
std::vector<QMdiSubWindow*> DlispeekWindow::ChildrenOf(const CDluDoc* document) const {
  const auto found = children_.find(document);
  if (found == children_.end()) return {};
  return std::vector<QMdiSubWindow*>(found->second.begin(), found->second.end());
}

QWidget* DlispeekWindow::ViewOf(const CDluDoc* document) const {
  QMdiSubWindow* child = ChildOf(document);
  return child != nullptr ? child->widget() : nullptr;
}

// Null when no child is active, and also when the active child's document has already gone.
CDluDoc* DlispeekWindow::ActiveDocument() {
  auto* child = dynamic_cast<ChildFrame*>(area_->activeSubWindow());
  return child != nullptr ? child->Document() : nullptr;
}

// Has to be called before exec(). Window modality blocks the dialog's parent window, where a plain
// exec() would block the whole application. F1 in Listing Options, template 132, asks for 0x20000
// + 132 = 0x20084.
void DlispeekWindow::OfferDialogHelp(QDialog& dialog, int dialog_template) {
  dialog.setWindowModality(Qt::WindowModal);
  platform::ui::on_help_key(dialog, [this, dialog_template] {
    help_.show_context(kDialogHelpBase + static_cast<unsigned long>(dialog_template));
  });
}

// The two values go in as the preselected choices and come back changed only on OK; Cancel leaves
// them as they were.
bool DlispeekWindow::RunListingOptions(int32_t& channels, int32_t& parameters) {
  CListingOptionsDlg dialog(channels, parameters, this);
  OfferDialogHelp(dialog, kListingOptionsTemplate);
  if (dialog.exec() != QDialog::Accepted) return false;
  channels = dialog.Channels();
  parameters = dialog.Parameters();
  return true;
}

bool DlispeekWindow::RunSelectTape(const std::vector<std::string>& lines, std::string& selected) {
  CSelectTapeDlg dialog(lines, this);
  OfferDialogHelp(dialog, kSelectTapeTemplate);
  if (dialog.exec() != QDialog::Accepted) return false;
  selected = dialog.Selected();
  return true;
}

void DlispeekWindow::ShowAbout() {
  CAboutDlg dialog(this);
  OfferDialogHelp(dialog, kAboutTemplate);
  dialog.exec();
}

bool DlispeekWindow::RunSaveAs(const std::string& proposed, SaveAsAnswer& answer) {
  return RunSaveDluDialog(this, proposed, answer);
}

void DlispeekWindow::DocumentOpened(CDluDoc& document) {
  // The first listing fills the area (or not, as the user last chose);
  // later ones follow the active one, as MDI programs do.
  const bool first = area_->subWindowList().isEmpty();
  AddChild(document, first && app_.Settings().get_int(texts::kSettingsSection, texts::kChildMaximizedEntry, 1) != 0);
}

// The kind of view is decided here, once per child: the edit view in edit view mode, otherwise the
// CDluView that Print can use. A later change of mode leaves children already open as they are.
void DlispeekWindow::AddChild(CDluDoc& document, bool maximize) {
  auto* child = new ChildFrame(*this, document);
  if (app_.IsEditViewMode() != 0) {
    child->setWidget(new CDluAscViewWidget(document, loop_, app_.Boxes()));
  } else {
    child->setWidget(new CDluView(document));
  }
  children_[&document].push_back(child);
  area_->addSubWindow(child);
  if (maximize) {
    child->showMaximized();
  } else {
    child->show();
  }
  // Connected after the child is first shown, so opening it does not overwrite the user's choice.
  // Only the visible, active child counts and a minimized state is passed over, so minimizing a
  // maximized listing leaves the stored 1 alone.
  connect(child, &QMdiSubWindow::windowStateChanged, this, [this, child](Qt::WindowStates, Qt::WindowStates now) {
    if (child->isVisible() && area_->activeSubWindow() == child && (now & Qt::WindowMinimized) == 0) {
      (void)app_.Settings().write_int(texts::kSettingsSection, texts::kChildMaximizedEntry,
                                      (now & Qt::WindowMaximized) != 0 ? 1 : 0);
    }
  });
  ShowChildTitles(document);
  ShowDocumentMenus();
}

void DlispeekWindow::TitleChanged(CDluDoc& document) { ShowChildTitles(document); }

// Children of either kind may be present, so each view is tried as both; the cast that does not
// fit gives null and is skipped.
void DlispeekWindow::UpdateViews(CDluDoc& document) {
  for (QMdiSubWindow* child : ChildrenOf(&document)) {
    QWidget* view = child->widget();
    if (auto* html = dynamic_cast<CDluView*>(view)) html->OnUpdate();
    if (auto* edit = dynamic_cast<CDluAscViewWidget*>(view)) edit->OnUpdate();
  }
}

void DlispeekWindow::DocumentClosing(CDluDoc& document) {
  const auto found = children_.find(&document);
  if (found == children_.end()) return;
  // Copied and taken out of the map before any child closes, so that a close running in between
  // finds the document already gone from it.
  const std::vector<ChildFrame*> children = found->second;
  children_.erase(found);
  ShowDocumentMenus();
  // A close the application asked for (the Close command) closes the
  // children too; in a child's own close this does nothing more.
  for (ChildFrame* child : children) {
    // Must come before close(): a child that still had its document would ask the application to
    // close it again from closeEvent.
    child->Forget();
    child->close();
  }
}

void DlispeekWindow::ShowTitle() {
  std::string title = texts::kFrameTitle;
  // A maximized listing's title is added by the area itself, in brackets,
  // as MDI programs show it.
  QMdiSubWindow* active = area_->activeSubWindow();
  // Without an active listing the title is the program's alone.
  CDluDoc* document = ActiveDocument();
  if (document != nullptr && !(active != nullptr && active->isMaximized())) title += " - " + document->GetTitle();
  setWindowTitle(ShownName(title));
}

namespace {

// An action can sit in a menu and on a tool bar at once; this gives the first menu among its
// holders, or null. The action itself must not be null.
QMenu* MenuHolding(const QAction* entry) {
  for (QObject* holder : entry->associatedObjects()) {
    if (auto* menu = qobject_cast<QMenu*>(holder)) return menu;
  }
  return nullptr;
}

}  // namespace

void DlispeekWindow::ShowDocumentMenus() {
  const bool withDocument = !children_.empty();
  // Acts only when the first document opens or the last one closes. Without this, each further
  // document would insert the File entries again.
  if (withDocument == documentMenus_) return;
  documentMenus_ = withDocument;
  // Menus are found through a command they hold: the Window menu by Cascade, the File menu by
  // Open. Moving either command to another menu moves this effect with it.
  if (QMenu* windowMenu = MenuHolding(action(ids::kCascade))) windowMenu->menuAction()->setVisible(withDocument);
  QMenu* fileMenu = MenuHolding(action(ids::kOpen));
  if (fileMenu == nullptr) return;
  // Taken out of the menu, not hidden: their tool bar buttons stay.
  const QList<QAction*> documentEntries = {action(ids::kClose), action(ids::kSaveAs), action(ids::kPrint)};
  if (!withDocument) {
    for (QAction* entry : documentEntries) fileMenu->removeAction(entry);
    return;
  }
  const QList<QAction*> entries = fileMenu->actions();
  const qsizetype openTape = entries.indexOf(action(ids::kOpenTape));
  // Puts the entries back right after Open Tape, in the order listed above. If it is at index 2 of
  // 6 they go before entry 3; if it is last, the null makes them go at the end.
  fileMenu->insertActions(openTape + 1 < entries.size() ? entries[openTape + 1] : nullptr, documentEntries);
}

// Prints CDluView listings only. With no active document ViewOf gives null, and for an edit view
// the cast does, so both return before document is used.
void DlispeekWindow::Print() {
  CDluDoc* document = ActiveDocument();
  auto* view = dynamic_cast<CDluView*>(ViewOf(document));
  if (view == nullptr) return;
  QPrinter printer;
  // Printing to a file proposes the listing's name where Save As starts.
  platform::ui::ProposePrintFile(printer, PrintFileProposal(document->GetInputPath(), app_.GetLastSaveFolder()));
  QPrintDialog dialog(&printer, this);
  if (dialog.exec() != QDialog::Accepted) return;
  const std::optional<std::string> failure = platform::ui::PrintAsChosen(
      printer, {document->GetInputPath()},
      [view](QPrinter& target) { platform::ui::PrintTextDocument(target, *view->document()); });
  // A value here is the text of what went wrong; an empty optional means there is nothing to
  // report.
  if (failure) app_.Boxes().warn(*failure);
}

// The listing levels are set before the window appears, and the file is opened after it, so that a
// box about a failed open has a window to stand over.
void StartWindow(CDlispeekApp& app, DlispeekWindow& window, const CDlispeekCommandLineInfo& info) {
  int32_t channels = 0;
  int32_t parameters = 0;
  app.GetListingLevels(channels, parameters);
  window.Frame().ShowListingLevels(channels, parameters);
  window.show();
  // A file that does not open is said in a box; the window stays.
  if (!info.m_strFileName.empty()) app.OpenDocumentFile(info.m_strFileName);
}

void PrepareDlispeekApplication() {
  platform::ui::set_program_identity(CDlispeekApp::kSettingsTitle,
                                     platform::ui::lettered_program_icon(QStringLiteral("DG"), QColor(178, 84, 0)));
}

// The order of the locals matters, since they are destroyed in reverse: the lister and router go
// before the window, and the window before the application object its destructor still calls.
// QApplication comes first because no widget may be created without it.
int RunWindowProgram(const CDlispeekCommandLineInfo& info, int argc, char** argv) {
  QApplication qt(argc, argv);
  PrepareDlispeekApplication();
  WindowBoxes boxes;
  CDlispeekApp app(boxes);
  app.InitSettings();
  QObject receiver;
  QtWindowLoop loop(&receiver);
  DlispeekWindow window(app, loop);
  // The boxes are needed to build the application, before there is a window, so they are told of
  // it afterwards.
  boxes.ShowOver(&window);
  ReportRouter router(app, loop);
  ListerThread lister(router);
  if (!lister.Start()) {
    std::fprintf(stderr, "%s", texts::kListerDidNotStart);
    // The event loop has not begun and the application has been given no lister, so returning is
    // enough to end the program.
    return 1;
  }
  app.SetLister(&lister);
  StartWindow(app, window, info);
  const int code = QApplication::exec();
  if (!lister.Stop()) {
    std::fprintf(stderr, "%s", texts::kListerDidNotEnd);
    // A lister that did not stop may still be using the router, the loop and the application.
    // Leaving with _Exit runs no destructors, so these are not destroyed beneath its thread.
    std::_Exit(1);
  }
  return code;
}
