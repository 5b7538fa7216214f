#pragma once
// The main window of a window program: menus, keys, tool bar and prompts
// made from its command table, status-bar panes, a progress bar over the
// first pane, dropped files and a close guard.
//
// A command whose menu is "" has no menu entry: its keys and its tool bar
// button run it.
//
// Update handlers run when the program falls idle (the event loop is about
// to wait) and after every command; update_commands() runs them at once.

#include <QtWidgets/QMainWindow>

#include <functional>
#include <map>
#include <memory>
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

 private:
  QAction* make_action(const Command& command);

  CommandTable& commands_;
  std::map<int, QAction*> actions_;
  QToolBar* tool_bar_ = nullptr;
  std::vector<QLabel*> panes_;
  std::function<void(const std::vector<std::string>&)> drop_handler_;
  std::function<bool()> close_guard_;
};

}  // namespace platform::ui
