#pragma once
// The main window of a window program: menus, keys, tool bar and prompts
// made from its command table, status-bar panes, a progress bar over the
// first pane, dropped files and a close guard.
//
// A command whose menu is "" has no menu entry: its keys and its tool bar
// button run it.
//
// A key of the table runs its command (when enabled) also before the window
// system has made the window the active one, as its shortcut does after:
// Qt matches window shortcuts only in the active window, so until then the
// window runs the command itself when the key comes up to it unclaimed by
// the focused widget (Qt's shortcut override, asked before each key press),
// and the key's press then goes nowhere, as after a shortcut; the key of a
// disabled command goes on to the focused widget, as Qt leaves it.
//
// Update handlers run when the program falls idle (the event loop is about
// to wait) and after every command; update_commands() runs them at once.

#include <QtWidgets/QMainWindow>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/command_table.h"

class QAction;
class QLabel;
class QProgressBar;
class QToolBar;

namespace platform::ui {

// A progress bar over the first status pane; the caller owns it, and its
// end removes the bar.
class StatusProgress {
 public:
  explicit StatusProgress(QProgressBar* bar) : bar_(bar) {}
  ~StatusProgress();
  StatusProgress(const StatusProgress&) = delete;
  StatusProgress& operator=(const StatusProgress&) = delete;

  void set_range(int low, int high);
  void set_step(int step) { step_ = step; }
  void step_it();  // advances by the step, wrapping to the low end past the high
  void set_position(int position);
  int position() const;
  QProgressBar* bar() const { return bar_; }

 private:
  QProgressBar* bar_;
  int step_ = 10;
};

class MainWindow : public QMainWindow {
 public:
  // Pane 0 is the message pane; each further pane is as wide as its sample
  // text and starts empty.
  MainWindow(CommandTable& commands, const std::vector<std::string>& pane_samples,
             QWidget* parent = nullptr);
  ~MainWindow() override;

  // Runs every command's update handler and shows the states.
  void update_commands();
  QAction* action(int id) const;
  QToolBar* tool_bar() const { return tool_bar_; }

  int pane_count() const { return static_cast<int>(panes_.size()); }
  // The pane's widget, to watch its clicks; nullptr past the last pane.
  QWidget* pane_widget(int pane) const;
  void set_pane_text(int pane, const std::string& text);
  std::string pane_text(int pane) const;

  // A visible progress bar over pane 0, its left edge moved right by
  // `left_offset` pixels.
  std::unique_ptr<StatusProgress> create_progress(int left_offset = 0);

  // Local files dropped on the window, in the order given.
  void set_drop_handler(std::function<void(const std::vector<std::string>&)> handler);
  // Asked when the window is to close; false keeps it open.
  void set_close_guard(std::function<bool()> may_close) { close_guard_ = std::move(may_close); }

 protected:
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QAction* make_action(const Command& command);

  CommandTable& commands_;
  std::map<int, QAction*> actions_;
  QToolBar* tool_bar_ = nullptr;
  std::vector<QLabel*> panes_;
  std::function<void(const std::vector<std::string>&)> drop_handler_;
  std::function<bool()> close_guard_;
  // Runs the enabled command on the key of an unclaimed shortcut override
  // while the window's shortcuts cannot match; true if it ran one.
  bool run_command_before_active(const QKeyEvent& key);

  // The key whose command ran before the window was active: its press,
  // which follows, is dropped (watched for with an application-wide event
  // filter while one is due).
  std::optional<QKeyCombination> press_to_drop_;
};

}  // namespace platform::ui
