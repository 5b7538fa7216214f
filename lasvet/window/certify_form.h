#pragma once
// The main window's widgets: the tool bar and menus made from the window's
// commands, the verdict banner, the tab control with the results outline
// and the detail box, and the bottom strip with the progress and the two
// option panes. They draw the state of the window's logic (CertifyWindow)
// and hand it what the user does; its host (QtHost) is the run state's while
// the form lives.

#include <memory>
#include <vector>

#include "lasvet/frontend/certify_window.h"
#include "lasvet/rules/host.h"
#include "platform/ui/file_choosers.h"
#include "platform/ui/help_service.h"

class QLabel;
class QMenu;
class QPoint;
class QPlainTextEdit;
class QProgressBar;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

namespace platform::ui {
class MainWindow;
}

namespace lasvet {

class QtHost;

// What the form uses in place of Qt's choosers, the help viewer and the
// system's printer (tests); none: those.
struct FormServices {
  platform::ui::FileChoosers* choosers = nullptr;
  platform::ui::HelpService* help = nullptr;
  ReportPrinter* printer = nullptr;
};

class CertifyForm final : public CertifyView {
 public:
  // Made as the form loads: fonts, centred, the logic's load.
  explicit CertifyForm(FormServices services = {});
  ~CertifyForm() override;
  CertifyForm(const CertifyForm&) = delete;
  CertifyForm& operator=(const CertifyForm&) = delete;

  void show();

  CertifyWindow& logic() { return *logic_; }
  platform::ui::MainWindow& window() { return *window_; }
  QLabel& banner() { return *banner_; }
  QTabWidget& tabs() { return *tabs_; }
  QTreeWidget& grid() { return *grid_; }
  QPlainTextEdit& detail() { return *detail_; }
  QProgressBar& progress() { return *progress_; }
  QLabel& wrapPane() { return *wrapPane_; }
  QLabel& logPane() { return *logPane_; }
  QMenu& popup() { return *popup_; }
  // The row of the outline an item of the grid stands for.
  QTreeWidgetItem* gridItem(int row) const;

  // CertifyView.
  void refresh() override;
  void beep() override;
  void runEnded() override;
  void showAbout() override;
  void closeWindow() override;

 private:
  class EventHook;

  void buildLayout();
  void buildMenus();
  void showProgress(int percent, const std::string& caption);
  void rebuildGrid();
  void syncGrid();
  void showPopup(const QPoint& where);

  std::unique_ptr<platform::ui::FileChoosers> ownChoosers_;
  std::unique_ptr<platform::ui::HelpService> ownHelp_;
  std::unique_ptr<ReportPrinter> ownPrinter_;
  // Parented into the window once it is made; boxes and choosers are
  // shown over it.
  QWidget* central_;
  std::unique_ptr<QtHost> host_;
  Host* previousHost_;
  std::unique_ptr<CertifyWindow> logic_;
  std::unique_ptr<platform::ui::MainWindow> window_;
  QLabel* banner_ = nullptr;
  QTabWidget* tabs_ = nullptr;
  QTreeWidget* grid_ = nullptr;
  QPlainTextEdit* detail_ = nullptr;
  QProgressBar* progress_ = nullptr;
  QLabel* wrapPane_ = nullptr;
  QLabel* logPane_ = nullptr;
  QMenu* popup_ = nullptr;
  std::unique_ptr<EventHook> eventHook_;
  std::vector<QTreeWidgetItem*> items_;
  int gridGeneration_ = -1;
  bool syncing_ = false;
};

}  // namespace lasvet
