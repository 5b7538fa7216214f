#pragma once
// The viewer's main window: a multi-document frame whose file windows each
// hold a TextViewWidget, the tool bar with the search combo, the status
// bar's panes, the update timer, and the dialogs. It is the application's
// ViewerHost: the logic decides, the window shows.

#include <QtGui/QKeyEvent>
#include <QtWidgets/QComboBox>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/command_table.h"
#include "platform/ui/help_service.h"
#include "platform/ui/main_window.h"
#include "platform/ui/qt_dialog_services.h"
#include "platform/ui/qt_help_service.h"
#include "platform/ui/timer_set.h"
#include "tailpane/viewer_application.h"

class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QPrinter;

namespace tailpane {

class FindDialog;
class TextViewWidget;

// What the application shows as the build's own before its first window:
// the build's title (untitled boxes take it) and the viewer's icon.
void prepare_viewer_application(Build build);

// The commands go first: the main window builds its menus from them.
struct ViewerCommands {
  explicit ViewerCommands(Build build);
  platform::ui::CommandTable commands;
};

class ViewerWindow : private ViewerCommands,
                     public platform::ui::MainWindow,
                     private ViewerHost,
                     private FrameTimers {
 public:
  explicit ViewerWindow(Build build);
  ~ViewerWindow() override;

  CScrivletApp& application() { return *application_; }
  platform::ui::CommandTable& command_table() { return commands; }
  QMdiArea* mdi_area() const { return mdi_; }
  QComboBox* search_combo() const { return search_combo_; }
  // The file window's sub-window and widget; nullptr when it has none.
  QMdiSubWindow* sub_window(int id) const;
  TextViewWidget* view_widget(int id) const;
  // Takes the logic's state into the commands, the panes, the caption and
  // the menus (done whenever the program falls idle).
  void refresh();
  // Replaces the message boxes and choosers (tests script them).
  void use_dialog_services(platform::ui::MessageBoxes& boxes, platform::ui::FileChoosers& choosers);
  platform::ui::QtHelpService& help_service() { return help_; }
  // The views' right-button menu.
  QMenu* popup_menu();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  // Whether the key runs a command of the menus (Paste aside).
  bool is_menu_key(const QKeyEvent& key);

 private:
  // ViewerHost.
  platform::ui::MessageBoxes& message_boxes() override { return *boxes_; }
  platform::ui::FileChoosers& file_choosers() override { return *choosers_; }
  platform::ui::HelpService& help() override { return help_; }
  void file_window_opened(FileWindow& window) override;
  void file_window_closing(FileWindow& window) override;
  void activate_file_window(FileWindow& window) override;
  void view_changed(FileWindow& window) override;
  void show_main_window(const FrameShowing& showing) override;
  void show_main_window_again() override;
  void hide_main_window() override;
  void show_status_text(const std::string& text) override;
  void beep() override;
  bool shift_down() override;
  void post(std::function<void()> call) override;
  void search_history_changed() override;
  void recent_files_changed() override;
  // FrameTimers.
  void start(int id, int milliseconds) override { timers_.start(id, milliseconds); }
  void stop(int id) override { timers_.stop(id); }

  void bind_window_commands();
  void rebuild_menus(bool with_file_window);
  void make_search_combo();
  void sub_window_activated(QMdiSubWindow* sub_window);
  bool close_main_window();
  void copy_selection();
  void choose_font();
  void show_options();
  // What F1 in a dialog asks for: the help at the dialog's context.
  std::function<void(unsigned long context)> dialog_help();
  void open_find_dialog();
  void print(bool preview);
  // What a print to a file never writes over: every open log, not only the
  // one printed.
  std::vector<std::string> print_inputs() const;
  QPrinter& printer();
  void tile(Qt::Orientation orientation);
  void arrange_icons();
  FileWindow* window_of(QMdiSubWindow* sub_window) const;

  platform::ui::QtMessageBoxes qt_boxes_;
  platform::ui::QtFileChoosers qt_choosers_;
  platform::ui::MessageBoxes* boxes_;
  platform::ui::FileChoosers* choosers_;
  platform::ui::QtHelpService help_;
  platform::ui::TimerSet timers_;
  QMdiArea* mdi_ = nullptr;
  QComboBox* search_combo_ = nullptr;
  // The Enter key the search bar took, while it is still being delivered.
  const QEvent* enter_taken_ = nullptr;
  std::map<int, QMdiSubWindow*> sub_windows_;
  std::vector<QAction*> recent_actions_;
  QMenu* popup_ = nullptr;
  std::unique_ptr<FindDialog> find_dialog_;
  std::unique_ptr<QPrinter> printer_;
  std::optional<bool> shown_with_file_window_;
  std::unique_ptr<CScrivletApp> application_;
};

}  // namespace tailpane
