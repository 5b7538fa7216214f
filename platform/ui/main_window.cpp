/*
 * Turns a command table into one QAction per command id, shared by its menu entry, tool bar button
 * and keys, so its enabled and checked state is set in one place. Triggering an action runs the
 * command through the table and then refreshes the actions; the event dispatcher refreshes them
 * again before it waits. A key that comes before the window is active takes another path: event()
 * runs its command from the shortcut override, and eventFilter() swallows the press that follows.
 * Panes, progress, drops and closing do not depend on the commands.
 */
#include "platform/ui/main_window.h"

#include <QtCore/QAbstractEventDispatcher>
#include <QtCore/QMimeData>
#include <QtCore/QUrl>
#include <QtGui/QAction>
#include <QtGui/QCloseEvent>
#include <QtGui/QDragEnterEvent>
#include <QtGui/QDropEvent>
#include <QtGui/QGuiApplication>
#include <QtGui/QKeyEvent>
#include <QtGui/QKeySequence>
#include <QtGui/QWindow>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QStatusBar>
#include <QtWidgets/QToolBar>

#include "platform/ui/qt_text.h"

namespace platform::ui {

// The bar is also a child of the status bar, so this object must end before its window does, or
// the bar would be deleted twice.
StatusProgress::~StatusProgress() { delete bar_; }

void StatusProgress::set_range(int low, int high) { bar_->setRange(low, high); }

// With range 0 to 100 and step 10, 95 goes to 105, which is 5 past the end, and so to 5. Exactly
// 100 is kept as a full bar; the step after it gives 10.
void StatusProgress::step_it() {
  int next = bar_->value() + step_;
  bar_->setValue(next > bar_->maximum() ? bar_->minimum() + (next - bar_->maximum()) : next);
}

void StatusProgress::set_position(int position) { bar_->setValue(position); }

int StatusProgress::position() const { return bar_->value(); }

// The table is held by reference and must outlive the window.
MainWindow::MainWindow(CommandTable& commands, const std::vector<std::string>& pane_samples,
                       QWidget* parent)
    : QMainWindow(parent), commands_(commands) {
  for (const std::string& menu_text : commands_.menus()) {
    // Commands of the menu "" have keys and tool bar buttons only.
    QMenu* menu = menu_text.empty() ? nullptr : menuBar()->addMenu(to_qt(menu_text));
    for (const CommandTable::Entry& entry : commands_.entries()) {
      if (entry.menu != menu_text) continue;
      if (entry.id == 0) {
        if (menu) menu->addSeparator();
      } else if (const Command* command = commands_.find(entry.id)) {
        QAction* action = make_action(*command);
        if (menu) menu->addAction(action);
      }
    }
  }
  tool_bar_ = addToolBar(QString());
  tool_bar_->setMovable(false);
  for (int id : commands_.tool_bar()) {
    if (id == 0) {
      tool_bar_->addSeparator();
    } else if (const Command* command = commands_.find(id)) {
      // A command that is already in a menu gets the same action back here, so both places show
      // one state.
      tool_bar_->addAction(make_action(*command));
    }
  }

  auto* message = new QLabel(statusBar());
  statusBar()->addWidget(message, 1);
  panes_.push_back(message);
  // Pane 0 is the stretching label made above, so the first sample is not read and an empty list
  // still leaves a message pane.
  for (std::size_t i = 1; i < pane_samples.size(); ++i) {
    auto* pane = new QLabel(statusBar());
    pane->setAlignment(Qt::AlignCenter);
    pane->setMinimumWidth(pane->fontMetrics().horizontalAdvance(to_qt(pane_samples[i])) + 8);
    statusBar()->addPermanentWidget(pane);
    panes_.push_back(pane);
  }

  // aboutToBlock comes just before the event loop waits. Naming this window as the context ends
  // the connection with the window.
  if (auto* dispatcher = QAbstractEventDispatcher::instance()) {
    connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, [this] { update_commands(); });
  }
  update_commands();
}

MainWindow::~MainWindow() = default;

QAction* MainWindow::make_action(const Command& command) {
  auto found = actions_.find(command.id);
  // A second action with the same keys would make the shortcut ambiguous, and Qt would then
  // trigger neither.
  if (found != actions_.end()) return found->second;
  // The menu shows the text after "\t" as the key, bound or not.
  auto* action = new QAction(to_qt(command.text), this);
  QString label = to_qt(menu_label(command.text)).trimmed();
  action->setIconText(QString(label).remove(QLatin1Char('&')));
  QList<QKeySequence> keys;
  for (const std::string& key : command.keys) {
    keys.append(QKeySequence(to_qt(key), QKeySequence::PortableText));
  }
  action->setShortcuts(keys);
  if (!command.prompt.empty()) {
    action->setStatusTip(to_qt(prompt_status(command.prompt)));
    action->setToolTip(to_qt(prompt_tooltip(command.prompt)));
  }
  int id = command.id;
  connect(action, &QAction::triggered, this, [this, id] {
    commands_.run(id);
    // Qt flips the mark of a checkable action when it is triggered; this sets it back to what the
    // command's state says.
    update_commands();
  });
  addAction(action);  // keys work while the menus are closed
  actions_[id] = action;
  return action;
}

void MainWindow::update_commands() {
  for (auto& [id, action] : actions_) {
    CommandState state = commands_.state(id);
    action->setEnabled(state.enabled);
    // A state without a checked value belongs to a command that shows no mark. An action once made
    // checkable stays so and is only unchecked. setChecked() does not emit triggered, so no
    // command runs from here.
    if (state.checked) {
      action->setCheckable(true);
      action->setChecked(*state.checked);
    } else if (action->isCheckable()) {
      action->setChecked(false);
    }
  }
}

bool MainWindow::event(QEvent* event) {
  // Accepting the override tells Qt that the key is taken, so it sends an ordinary key press next
  // instead of trying shortcuts; that press is the one eventFilter() waits for.
  if (event->type() == QEvent::ShortcutOverride && run_command_before_active(*static_cast<QKeyEvent*>(event))) {
    event->accept();
    return true;
  }
  return QMainWindow::event(event);
}

bool MainWindow::run_command_before_active(const QKeyEvent& key) {
  // Qt matches the window's shortcuts once the window system has given it
  // the focus: from then on they run the commands.
  if (isActiveWindow() || (windowHandle() != nullptr && QGuiApplication::focusWindow() == windowHandle())) return false;
  const QKeySequence pressed(key.keyCombination());
  for (auto& [id, action] : actions_) {
    // The pressed key is a sequence of one key, so a shortcut made of several keys in a row does
    // not match here.
    if (!action->shortcuts().contains(pressed)) continue;
    update_commands();
    // A disabled command's key goes on to the focused widget, as Qt leaves
    // it in the active window.
    if (!action->isEnabled()) return false;
    // The filter goes on once and stays until a press reaches this window; another early key
    // before then only replaces the key awaited.
    if (!press_to_drop_) qApp->installEventFilter(this);
    press_to_drop_ = key.keyCombination();
    action->trigger();
    return true;
  }
  return false;
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  // Qt hands a press to the QWindow first and then to the focused widget. The QWindow is no
  // QWidget, so that delivery passes and the wait goes on, as it does for presses in other
  // windows. The first press at a widget of this window ends the wait, and is dropped only if it
  // is the awaited key.
  if (!press_to_drop_ || event->type() != QEvent::KeyPress) return QMainWindow::eventFilter(watched, event);
  auto* receiver = qobject_cast<QWidget*>(watched);
  if (receiver == nullptr || receiver->window() != this) return false;
  const bool dropped = static_cast<QKeyEvent*>(event)->keyCombination() == *press_to_drop_;
  press_to_drop_.reset();
  qApp->removeEventFilter(this);
  return dropped;
}

QAction* MainWindow::action(int id) const {
  auto found = actions_.find(id);
  return found == actions_.end() ? nullptr : found->second;
}

void MainWindow::set_pane_text(int pane, const std::string& text) {
  if (pane >= 0 && pane < pane_count()) panes_[pane]->setText(to_qt(text));
}

QWidget* MainWindow::pane_widget(int pane) const {
  return pane >= 0 && pane < pane_count() ? panes_[pane] : nullptr;
}

std::string MainWindow::pane_text(int pane) const {
  return pane >= 0 && pane < pane_count() ? from_qt(panes_[pane]->text()) : std::string();
}

std::unique_ptr<StatusProgress> MainWindow::create_progress(int left_offset) {
  auto* bar = new QProgressBar(statusBar());
  // The bar lies in no layout: it takes the pane's place as it is now and does not follow later
  // resizing. Moving the left edge keeps the right one, so a pane 400 wide with an offset of 60
  // gives a bar 340 wide.
  QRect area = panes_[0]->geometry();
  area.setLeft(area.left() + left_offset);
  bar->setGeometry(area);
  bar->setTextVisible(false);
  bar->setRange(0, 100);
  bar->setValue(0);
  bar->show();
  bar->raise();
  return std::make_unique<StatusProgress>(bar);
}

void MainWindow::set_drop_handler(std::function<void(const std::vector<std::string>&)> handler) {
  drop_handler_ = std::move(handler);
  // An empty handler turns dropping off again.
  setAcceptDrops(static_cast<bool>(drop_handler_));
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
  // Without this acceptance Qt sends no drop. Links of other kinds are accepted too and are left
  // out in dropEvent().
  if (drop_handler_ && event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event) {
  if (!drop_handler_) return;
  std::vector<std::string> paths;
  for (const QUrl& url : event->mimeData()->urls()) {
    if (url.isLocalFile()) paths.push_back(path_from_qt(url.toLocalFile()));
  }
  event->acceptProposedAction();
  if (!paths.empty()) drop_handler_(paths);
}

void MainWindow::closeEvent(QCloseEvent* event) {
  // With no guard set the window closes freely.
  if (close_guard_ && !close_guard_()) {
    event->ignore();
    return;
  }
  QMainWindow::closeEvent(event);
}

}  // namespace platform::ui
