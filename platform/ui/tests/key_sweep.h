#pragma once
// For window tests: every key a user may press in a grid cell, pressed one
// at a time in a cell with its editor open (or, for a cell without one, in
// the grid), the way the window system delivers it: the window's shortcuts
// are asked first, then the focus widget gets the key. After each key the
// sweep checks that the cell holds what the key makes of it, that the open
// editor and the model agree, and that the command on the key (if any, and
// unless the focused widget claimed the key for itself) ran exactly once,
// whether or not the window system has made the window active yet.
// A key that crashes ends the test case's process, so the case fails on its
// own (ctest runs every case as a process).

#include <QtCore/QDateTime>
#include <QtCore/QTimer>
#include <QtGui/QAction>
#include <QtGui/QKeyEvent>
#include <QtGui/QKeySequence>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateTimeEdit>
#include <QtWidgets/QLineEdit>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/grid_view.h"
#include "platform/ui/main_window.h"
#include "platform/ui/qt_text.h"

namespace platform::ui::test_support {

struct SweepKey {
  Qt::Key key;
  Qt::KeyboardModifiers modifiers;
  QString text;  // what the key types, as the window system gives it
  std::string name;
};

// Letters with and without Shift, with Ctrl and with Alt; digits; F1-F12;
// the moving keys; Tab and Shift+Tab; Return, Escape, Delete, Backspace,
// Insert; Shift, Ctrl and Alt alone.
inline std::vector<SweepKey> sweep_keys() {
  std::vector<SweepKey> keys;
  for (char letter = 'a'; letter <= 'z'; ++letter) {
    auto key = static_cast<Qt::Key>(Qt::Key_A + (letter - 'a'));
    char capital = static_cast<char>(letter - 'a' + 'A');
    std::string name(1, capital);
    keys.push_back({key, Qt::NoModifier, QString(QChar(letter)), name});
    keys.push_back({key, Qt::ShiftModifier, QString(QChar(capital)), "Shift+" + name});
    keys.push_back({key, Qt::ControlModifier, QString(QChar(letter - 'a' + 1)), "Ctrl+" + name});
    keys.push_back({key, Qt::AltModifier, QString(QChar(letter)), "Alt+" + name});
  }
  for (char digit = '0'; digit <= '9'; ++digit) {
    keys.push_back({static_cast<Qt::Key>(Qt::Key_0 + (digit - '0')), Qt::NoModifier,
                    QString(QChar(digit)), std::string(1, digit)});
  }
  for (int f = 1; f <= 12; ++f) {
    keys.push_back({static_cast<Qt::Key>(Qt::Key_F1 + f - 1), Qt::NoModifier, QString(),
                    "F" + std::to_string(f)});
  }
  const std::vector<SweepKey> others = {
      {Qt::Key_Left, Qt::NoModifier, QString(), "Left"},
      {Qt::Key_Right, Qt::NoModifier, QString(), "Right"},
      {Qt::Key_Up, Qt::NoModifier, QString(), "Up"},
      {Qt::Key_Down, Qt::NoModifier, QString(), "Down"},
      {Qt::Key_Home, Qt::NoModifier, QString(), "Home"},
      {Qt::Key_End, Qt::NoModifier, QString(), "End"},
      {Qt::Key_PageUp, Qt::NoModifier, QString(), "PgUp"},
      {Qt::Key_PageDown, Qt::NoModifier, QString(), "PgDn"},
      {Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"), "Tab"},
      {Qt::Key_Backtab, Qt::ShiftModifier, QString(), "Shift+Tab"},
      {Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), "Return"},
      {Qt::Key_Escape, Qt::NoModifier, QString(QChar(27)), "Escape"},
      {Qt::Key_Delete, Qt::NoModifier, QString(QChar(127)), "Delete"},
      {Qt::Key_Backspace, Qt::NoModifier, QString(QChar(8)), "Backspace"},
      {Qt::Key_Insert, Qt::NoModifier, QString(), "Insert"},
      {Qt::Key_Shift, Qt::ShiftModifier, QString(), "Shift"},
      {Qt::Key_Control, Qt::ControlModifier, QString(), "Ctrl"},
      {Qt::Key_Alt, Qt::AltModifier, QString(), "Alt"},
  };
  keys.insert(keys.end(), others.begin(), others.end());
  return keys;
}

// Counts the runs of every action of a window from its making on, until
// its end (its connections end with it).
class ActionRuns {
 public:
  explicit ActionRuns(QWidget& window) {
    for (QAction* action : window.findChildren<QAction*>()) {
      QObject::connect(action, &QAction::triggered, &counting_, [this, action] { ++runs_[action]; });
    }
  }
  void clear() { runs_.clear(); }
  int most() const {
    int most = 0;
    for (const auto& [action, runs] : runs_) most = std::max(most, runs);
    return most;
  }
  int of(const QAction* action) const {
    auto found = runs_.find(action);
    return found == runs_.end() ? 0 : found->second;
  }

 private:
  QObject counting_;
  std::map<const QAction*, int> runs_;
};

// Keeps the shortcut overrides that come up unclaimed from the window
// itself while it lives (the window would run their commands).
class OverridesKeptFromTheWindow : public QObject {
 public:
  explicit OverridesKeptFromTheWindow(QWidget& window) : window_(window) { window_.installEventFilter(this); }
  ~OverridesKeptFromTheWindow() override { window_.removeEventFilter(this); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    return watched == &window_ && event->type() == QEvent::ShortcutOverride;
  }

 private:
  QWidget& window_;
};

// Presses `key` in `window` where the window system delivers it (to the
// focused widget, else the window) and checks that it ran `command` exactly
// once and no command more often.
inline void expect_key_runs_once(QWidget& window, QKeyCombination key, const QAction* command) {
  ASSERT_NE(command, nullptr);
  ActionRuns runs(window);
  QWidget* target = window.focusWidget() != nullptr ? window.focusWidget() : &window;
  QTest::keyClick(target, key.key(), key.keyboardModifiers());
  EXPECT_EQ(runs.of(command), 1) << from_qt(QKeySequence(key).toString()) << " ran "
                                 << from_qt(command->text()) << " " << runs.of(command) << " times";
  EXPECT_LE(runs.most(), 1) << "a command ran twice";
}

// The enabled command of `window` that `key` runs unless the focused
// widget `target` claims the key (as Qt asks it, with a shortcut override,
// before the key's press); nullptr for a key of no command or one claimed.
inline QAction* command_on_key(QWidget& window, QWidget& target, const SweepKey& key) {
  if (auto* main = dynamic_cast<MainWindow*>(&window)) main->update_commands();
  const QKeySequence pressed(QKeyCombination(key.modifiers, key.key));
  QAction* command = nullptr;
  for (QAction* action : window.findChildren<QAction*>()) {
    if (action->isEnabled() && action->shortcuts().contains(pressed)) command = action;
  }
  if (command == nullptr) return nullptr;
  const OverridesKeptFromTheWindow kept(window);
  QKeyEvent override(QEvent::ShortcutOverride, key.key, key.modifiers, key.text);
  QApplication::sendEvent(&target, &override);
  return override.isAccepted() ? nullptr : command;
}

// What a key does to a cell whose editor is open.
enum class KeyEffect {
  types,        // adds its text at the end
  erases_last,  // takes the last character off
  cancels,      // ends the edit, the stored value stays
  ends,         // ends the edit; nothing was changed, so the value stays
  keeps,        // leaves the value as it is
  keeps_or_types,
  editors_own,  // the editor's or a command's own work (Ctrl+letter, a combo's list keys)
};

inline KeyEffect key_effect(const SweepKey& key, CellKind kind) {
  bool line = kind == CellKind::edit || kind == CellKind::browse_edit || kind == CellKind::spin_edit;
  bool chord = key.modifiers & (Qt::ControlModifier | Qt::AltModifier);
  switch (key.key) {
    case Qt::Key_Escape:
      return KeyEffect::cancels;
    case Qt::Key_Return:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
      return KeyEffect::ends;
    case Qt::Key_Up:
    case Qt::Key_Down:
      return line ? KeyEffect::ends : KeyEffect::editors_own;
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Delete:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_Left:
    case Qt::Key_Right:
      return line ? KeyEffect::keeps : KeyEffect::editors_own;
    case Qt::Key_Backspace:
      return line ? KeyEffect::erases_last : KeyEffect::editors_own;
    default:
      break;
  }
  if (key.modifiers & Qt::ControlModifier) return KeyEffect::editors_own;
  if (key.text.isEmpty()) return KeyEffect::keeps;
  if (!line) return KeyEffect::editors_own;
  // Qt's text fields type the letter of an Alt+letter no menu took.
  return chord ? KeyEffect::keeps_or_types : KeyEffect::types;
}

// The widget a key goes to while the editor has the focus.
inline QWidget* focus_target(QWidget* widget) {
  while (widget->focusProxy()) widget = widget->focusProxy();
  return widget;
}

// What the open editor shows, in the model's form ("" for a date picker
// that shows no date of the cell's).
inline std::string shown_text(QWidget* editor) {
  if (auto* line = qobject_cast<QLineEdit*>(editor)) return from_qt(line->text());
  if (auto* combo = qobject_cast<QComboBox*>(editor)) return from_qt(combo->currentText());
  if (auto* picker = qobject_cast<QDateTimeEdit*>(editor)) {
    return from_qt(picker->dateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
  }
  return std::string();
}

// Types `text` into the current cell as a user does: F2 opens it (at the
// end of its text), the characters follow, Enter ends the edit.
inline void type_into_current_cell(GridView& view, const QString& text) {
  QTest::keyClick(&view, Qt::Key_F2);
  QWidget* target = view.editor() != nullptr ? view.editor() : &view;
  QTest::keyClicks(target, text);
  QTest::keyClick(target, Qt::Key_Return);
}

// Presses every key of the sweep in one cell of `view`, shown in `window`.
// Before each key the cell is made current and its editor opened afresh;
// after it, anything the key opened (a menu, a dialog) is closed and an edit
// still open is dropped, so the next key starts from the same state.
inline void sweep_cell(QWidget& window, GridView& view, int row, int column) {
  GridModel& model = view.model();
  const CellKind kind = model.style(row, column).kind_or_edit();
  const bool locked = model.read_only_lock() && model.is_read_only(row, column);
  ActionRuns runs(window);
  // A command a key runs may show a dialog of its own: closed once it is up.
  QTimer closer;
  closer.setInterval(0);
  QObject::connect(&closer, &QTimer::timeout, [] {
    if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
  });
  for (const SweepKey& key : sweep_keys()) {
    SCOPED_TRACE("key " + key.name + " in cell " + std::to_string(row) + "," + std::to_string(column));
    if (model.editing()) model.cancel_edit();
    if (!window.isVisible()) window.show();
    ASSERT_GE(model.row_count(), row) << "a key before took the cell's row away";
    ASSERT_TRUE(model.set_current(row, column));
    model.begin_edit();
    QWidget* editor = view.editor();
    QWidget* target = editor ? focus_target(editor) : &view;
    target->setFocus();
    const bool editing = model.editing();
    // A key before may have stored a value (a combo's list keys choose).
    const std::string stored = model.stored_value(row, column);
    const std::string before = editing ? model.edit_text() : stored;

    const QAction* command = command_on_key(window, *target, key);
    runs.clear();
    closer.start();
    QTest::sendKeyEvent(QTest::Click, target, key.key, key.text, key.modifiers);
    closer.stop();
    while (QWidget* popup = QApplication::activePopupWidget()) popup->close();

    EXPECT_LE(runs.most(), 1) << "a command ran twice";
    if (command != nullptr) {
      EXPECT_EQ(runs.of(command), 1) << "the key's command " << from_qt(command->text()) << " ran "
                                     << runs.of(command) << " times";
    }
    const bool still_here = model.editing() && model.current() == CellPos{row, column};
    if (still_here && view.editor()) {
      std::string shown = shown_text(view.editor());
      if (kind != CellKind::date_time || !model.edit_text().empty()) {
        EXPECT_EQ(model.edit_text(), shown) << "the editor shows what the model does not hold";
      }
    }
    const std::string now = still_here ? model.edit_text() : model.stored_value(row, column);
    if (!editing) {
      if (!(key.modifiers & Qt::ControlModifier)) {
        EXPECT_EQ(now, before);
      }
      continue;
    }
    switch (key_effect(key, kind)) {
      case KeyEffect::types:
        EXPECT_TRUE(still_here);
        EXPECT_EQ(now, locked ? before : before + from_qt(key.text));
        break;
      case KeyEffect::erases_last:
        EXPECT_TRUE(still_here);
        EXPECT_EQ(now, locked || before.empty() ? before : before.substr(0, before.size() - 1));
        break;
      case KeyEffect::cancels:
      case KeyEffect::ends:
        EXPECT_FALSE(still_here);
        EXPECT_EQ(model.stored_value(row, column), stored);
        break;
      case KeyEffect::keeps:
        EXPECT_EQ(now, before);
        break;
      case KeyEffect::keeps_or_types:
        if (now != before) {
          EXPECT_EQ(now, before + from_qt(key.text));
        }
        break;
      case KeyEffect::editors_own:
        break;
    }
  }
  if (model.editing()) model.cancel_edit();
}

// Sweeps one cell of each kind the row holds (a read-only cell of a kind
// counts as a kind of its own): what a program's grid test calls. Gives the
// kinds swept whose editor opened, so a test can tell it swept an editor.
inline std::vector<CellKind> sweep_each_kind(QWidget& window, GridView& view, int row) {
  GridModel& model = view.model();
  std::vector<std::pair<CellKind, bool>> swept;
  std::vector<CellKind> edited;
  for (int column = 1; column <= model.column_count(); ++column) {
    std::pair<CellKind, bool> kind{model.style(row, column).kind_or_edit(), model.is_read_only(row, column)};
    if (std::find(swept.begin(), swept.end(), kind) != swept.end()) continue;
    swept.push_back(kind);
    sweep_cell(window, view, row, column);
    if (model.set_current(row, column) && model.begin_edit() && view.editor() != nullptr) edited.push_back(kind.first);
    if (model.editing()) model.cancel_edit();
  }
  return edited;
}

}  // namespace platform::ui::test_support
