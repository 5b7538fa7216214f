#include "dlispeek/window/dlispeek_window.h"

#include <QtGui/QCloseEvent>
#include <QtPrintSupport/QPrintDialog>
#include <QtPrintSupport/QPrinter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QStatusBar>
#include <QtWidgets/QToolBar>

#include <cstdio>
#include <cstdlib>

#include "dlispeek/dlispeek_texts.h"
#include "dlispeek/document.h"
#include "dlispeek/frame_commands.h"
#include "dlispeek/lister_thread.h"
#include "dlispeek/report_router.h"
#include "dlispeek/window/dlispeek_dialogs.h"
#include "dlispeek/window/dlu_views.h"
#include "platform/ui/local_loop.h"
#include "platform/ui/qt_text.h"

namespace texts = dlispeek_texts;
namespace ids = dlispeek_commands;
using platform::ui::to_qt;

void QtWindowLoop::Post(std::function<void()> call) { platform::ui::post_to_window(receiver_, std::move(call)); }

void QtWindowLoop::Quit(int exit_code) { QApplication::exit(exit_code); }

// A document's child window: its close asks the application, which refuses
// while a job of the document is queued or running.
class DlispeekWindow::ChildFrame : public QMdiSubWindow {
 public:
  ChildFrame(CDlispeekApp& app, CDluDoc& document) : app_(app), document_(&document) {
    setAttribute(Qt::WA_DeleteOnClose);
  }
  CDluDoc* Document() const { return document_; }
  // The document went (closed by the application).
  void Forget() { document_ = nullptr; }

 protected:
  void closeEvent(QCloseEvent* event) override {
    if (document_ != nullptr && !app_.CloseDocument(document_)) {
      event->ignore();
      return;
    }
    QMdiSubWindow::closeEvent(event);
  }

 private:
  CDlispeekApp& app_;
  CDluDoc* document_;
};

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
  set_close_guard([this] { return frame.CanClose(); });
  AddWindowCommands();
  frame.OnCreate();
  app_.SetViews(this);
  ShowTitle();
}

DlispeekWindow::~DlispeekWindow() {
  app_.SetViews(nullptr);
  for (auto& [document, child] : children_) child->Forget();
}

void DlispeekWindow::AddWindowCommands() {
  platform::ui::CommandTable& commands = frame.Commands();
  commands.on_command(ids::kPrint, [this] { Print(); });
  commands.on_command(ids::kExit, [this] { close(); });
  commands.on_command(ids::kToolBar, [this] { tool_bar()->setVisible(!tool_bar()->isVisible()); });
  commands.on_update(ids::kToolBar, [this](platform::ui::CommandState& state) { state.checked = tool_bar()->isVisible(); });
  commands.on_command(ids::kStatusBar, [this] { statusBar()->setVisible(!statusBar()->isVisible()); });
  commands.on_update(ids::kStatusBar, [this](platform::ui::CommandState& state) { state.checked = statusBar()->isVisible(); });
  commands.on_command(ids::kCascade, [this] { area_->cascadeSubWindows(); });
  commands.on_command(ids::kTile, [this] { area_->tileSubWindows(); });
}

QMdiSubWindow* DlispeekWindow::ChildOf(const CDluDoc* document) const {
  const auto found = children_.find(document);
  return found == children_.end() ? nullptr : found->second;
}

QWidget* DlispeekWindow::ViewOf(const CDluDoc* document) const {
  QMdiSubWindow* child = ChildOf(document);
  return child != nullptr ? child->widget() : nullptr;
}

CDluDoc* DlispeekWindow::ActiveDocument() {
  auto* child = dynamic_cast<ChildFrame*>(area_->activeSubWindow());
  return child != nullptr ? child->Document() : nullptr;
}

bool DlispeekWindow::RunListingOptions(int32_t& channels, int32_t& parameters) {
  CListingOptionsDlg dialog(channels, parameters, this);
  if (dialog.exec() != QDialog::Accepted) return false;
  channels = dialog.Channels();
  parameters = dialog.Parameters();
  return true;
}

bool DlispeekWindow::RunSelectTape(const std::vector<std::string>& lines, std::string& selected) {
  CSelectTapeDlg dialog(lines, this);
  if (dialog.exec() != QDialog::Accepted) return false;
  selected = dialog.Selected();
  return true;
}

void DlispeekWindow::ShowAbout() {
  CAboutDlg dialog(this);
  dialog.exec();
}

bool DlispeekWindow::RunSaveAs(const std::string& proposed, SaveAsAnswer& answer) {
  return RunSaveDluDialog(this, proposed, answer);
}

void DlispeekWindow::DocumentOpened(CDluDoc& document) {
  auto* child = new ChildFrame(app_, document);
  if (app_.IsEditViewMode() != 0) {
    child->setWidget(new CDluAscViewWidget(document, loop_, app_.Boxes()));
  } else {
    child->setWidget(new CDluView(document));
  }
  children_[&document] = child;
  area_->addSubWindow(child);
  child->setWindowTitle(to_qt(document.GetTitle()));
  child->show();
  ShowTitle();
}

void DlispeekWindow::TitleChanged(CDluDoc& document) {
  if (QMdiSubWindow* child = ChildOf(&document)) child->setWindowTitle(to_qt(document.GetTitle()));
  ShowTitle();
}

void DlispeekWindow::UpdateViews(CDluDoc& document) {
  QWidget* view = ViewOf(&document);
  if (auto* html = dynamic_cast<CDluView*>(view)) html->OnUpdate();
  if (auto* edit = dynamic_cast<CDluAscViewWidget*>(view)) edit->OnUpdate();
}

void DlispeekWindow::DocumentClosing(CDluDoc& document) {
  const auto found = children_.find(&document);
  if (found == children_.end()) return;
  ChildFrame* child = found->second;
  children_.erase(found);
  child->Forget();
  // A close the application asked for (the Close command) closes the
  // child too; in the child's own close this does nothing more.
  child->close();
}

void DlispeekWindow::ShowTitle() {
  std::string title = texts::kFrameTitle;
  if (CDluDoc* document = ActiveDocument()) title += " - " + document->GetTitle();
  setWindowTitle(to_qt(title));
}

void DlispeekWindow::Print() {
  auto* view = dynamic_cast<CDluView*>(ViewOf(ActiveDocument()));
  if (view == nullptr) return;
  QPrinter printer;
  QPrintDialog dialog(&printer, this);
  if (dialog.exec() == QDialog::Accepted) view->print(&printer);
}

int RunWindowProgram(const CDlispeekCommandLineInfo& info, int argc, char** argv) {
  QApplication qt(argc, argv);
  QApplication::setApplicationDisplayName(to_qt(texts::kFrameTitle));
  platform::ui::QtMessageBoxes boxes;
  CDlispeekApp app(boxes);
  app.InitSettings();
  QObject receiver;
  QtWindowLoop loop(&receiver);
  DlispeekWindow window(app, loop);
  ReportRouter router(app, loop);
  ListerThread lister(router);
  if (!lister.Start()) {
    std::fprintf(stderr, "%s", texts::kListerDidNotStart);
    return 1;
  }
  app.SetLister(&lister);
  int32_t channels = 0;
  int32_t parameters = 0;
  app.GetListingLevels(channels, parameters);
  window.Frame().ShowListingLevels(channels, parameters);
  if (!info.m_strFileName.empty() && app.OpenDocumentFile(info.m_strFileName) == nullptr) return 1;
  window.show();
  const int code = QApplication::exec();
  if (!lister.Stop()) {
    std::fprintf(stderr, "%s", texts::kListerDidNotEnd);
    std::_Exit(1);
  }
  return code;
}
