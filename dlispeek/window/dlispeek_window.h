#pragma once
// dlispeek's main window on the window layer: the menus, keys, tool bar and
// the level panes made from CMainFrame's command table, the documents'
// child windows in a multiple-document area (each with its HTML or edit
// view), the dialogs, and the queued calls of the lister's reports. It is
// the FrameWindow of the frame's logic and the application's
// DocumentViews: the logic decides, the window shows and forwards.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "dlispeek/application.h"
#include "dlispeek/help/dlispeek_help_book.h"
#include "dlispeek/main_frame.h"
#include "dlispeek/window_loop.h"
#include "platform/ui/help_service.h"
#include "platform/ui/main_window.h"
#include "platform/ui/qt_dialog_services.h"
#include "platform/ui/qt_help_service.h"

class QDialog;
class QMdiArea;
class QMdiSubWindow;
class QWidget;

// The window thread's loop as Qt runs it.
class QtWindowLoop final : public WindowLoop {
 public:
  explicit QtWindowLoop(QObject* receiver) : receiver_(receiver) {}
  void Post(std::function<void()> call) override;
  void Quit(int exit_code) override;

 private:
  QObject* receiver_;
};

struct DlispeekFrameLogic {
  DlispeekFrameLogic(CDlispeekApp& app, FrameWindow& window) : frame(app, window) {}
  CMainFrame frame;
};

class DlispeekWindow : private FrameWindow,
                       private DocumentViews,
                       private DlispeekFrameLogic,
                       public platform::ui::MainWindow {
 public:
  // `choosers` replaces the Qt ones (tests script them). The window
  // becomes the application's DocumentViews until it goes.
  DlispeekWindow(CDlispeekApp& app, WindowLoop& loop, platform::ui::FileChoosers* choosers = nullptr);
  ~DlispeekWindow() override;

  CMainFrame& Frame() { return frame; }
  QMdiArea* Area() const { return area_; }
  // The first child window of a document; null when it has none.
  QMdiSubWindow* ChildOf(const CDluDoc* document) const;
  // Every child window of a document, in the order opened (New Window
  // adds one).
  std::vector<QMdiSubWindow*> ChildrenOf(const CDluDoc* document) const;
  QWidget* ViewOf(const CDluDoc* document) const;
  platform::ui::QtHelpService& HelpRequests() { return help_; }

 private:
  class ChildFrame;

  // FrameWindow.
  void SetPaneText(int pane, const std::string& text) override { set_pane_text(pane, text); }
  CDluDoc* ActiveDocument() override;
  bool RunListingOptions(int32_t& channels, int32_t& parameters) override;
  bool RunSelectTape(const std::vector<std::string>& lines, std::string& selected) override;
  void ShowAbout() override;
  bool RunSaveAs(const std::string& proposed, SaveAsAnswer& answer) override;
  platform::ui::FileChoosers& Choosers() override { return *choosers_; }
  platform::ui::HelpService& Help() override { return help_; }
  // DocumentViews.
  void DocumentOpened(CDluDoc& document) override;
  void TitleChanged(CDluDoc& document) override;
  void UpdateViews(CDluDoc& document) override;
  void DocumentClosing(CDluDoc& document) override;
  void RecentFilesChanged() override;

  void AddWindowCommands();
  // F1 in the dialog opens the help at the dialog's section. The dialog
  // blocks only this window, so the help can be read while it is open.
  void OfferDialogHelp(QDialog& dialog, int dialog_template);
  // A child window with a view of the document; `maximize` as it opens.
  void AddChild(CDluDoc& document, bool maximize);
  // Window > New Window: another view of the active document.
  void NewWindow();
  // Window > Arrange Icons: the minimized children in a row along the
  // area's bottom.
  void ArrangeIcons();
  // A child window went: the document's other views are titled again.
  void ChildClosed(ChildFrame* child);
  // Titles of the document's views: its title, and ":1", ":2" ... when it
  // has more than one.
  void ShowChildTitles(const CDluDoc& document);
  void ShowTitle();
  // The menus as the design has them without a listing (no Close, Save As
  // or Print, no Window menu) or with one; the tool bar keeps its buttons.
  void ShowDocumentMenus();
  void Print();

  CDlispeekApp& app_;
  WindowLoop& loop_;
  platform::ui::QtFileChoosers qtChoosers_;
  platform::ui::FileChoosers* choosers_;
  platform::ui::QtHelpService help_{DlispeekHelpBook(), CDlispeekApp::kSettingsTitle};
  QMdiArea* area_ = nullptr;
  std::map<const CDluDoc*, std::vector<ChildFrame*>> children_;
  bool documentMenus_ = true;  // as the menus are built
};

// The window program's start once its lister runs: the levels in their
// panes, the window shown, and the file of the command line opened and
// listed (how other programs and the desktop start dlispeek).
void StartWindow(CDlispeekApp& app, DlispeekWindow& window, const CDlispeekCommandLineInfo& info);

// What the application shows as the program's own before its first window:
// the application's title "DLIS Glimmet" (untitled boxes take it; the main
// window's caption has the frame's longer title) and the program's icon.
void PrepareDlispeekApplication();

// The window program: the lister started (within its limit), the file of
// the command line opened, the window shown until the user closes it;
// the program's exit code.
int RunWindowProgram(const CDlispeekCommandLineInfo& info, int argc, char** argv);
