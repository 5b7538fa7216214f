/*
 * Maps control ids to widgets and turns their Qt signals into handler calls. Registering a control
 * connects a signal that fits its type to run_command, which looks the handler up when the signal
 * arrives, so handlers may be set before or after the control is added. Readers and setters go
 * through control() and cast to the type they need; an id without a fitting widget changes
 * nothing, or reads as empty, false, 0 or -1. Radio groups need their buttons registered first.
 */
#include "platform/ui/dialog.h"

#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QRadioButton>

#include "platform/ui/qt_text.h"

namespace platform::ui {

Dialog::Dialog(const std::string& caption, QWidget* parent) : QDialog(parent) {
  setWindowTitle(to_qt(caption));
  // Modal to its owner only, as the programs' dialogs were: the help its
  // Help button opens is a window of its own, which the user reads, scrolls
  // and closes while the dialog is up.
  setWindowModality(parent != nullptr ? Qt::WindowModal : Qt::ApplicationModal);
}

// Goes by id first, then by type. Buttons registered as OK or Cancel are connected to accept() or
// reject() alone, so a click on them does not run a handler set with on_command for those ids.
void Dialog::register_control(int id, QWidget* control) {
  controls_[id] = control;
  if (auto* button = qobject_cast<QAbstractButton*>(control)) {
    if (id == kIdOk) {
      connect(button, &QAbstractButton::clicked, this, &Dialog::accept);
    } else if (id == kIdCancel) {
      connect(button, &QAbstractButton::clicked, this, &Dialog::reject);
    } else if (button->isCheckable()) {
      connect(button, &QAbstractButton::toggled, this, [this, id](bool on) {
        // Choosing another radio button toggles two of them, the old one off and the new one on;
        // only the one turned on runs its command. A check box runs it both ways.
        if (on || !qobject_cast<QRadioButton*>(controls_[id])) run_command(id);
      });
    } else {
      connect(button, &QAbstractButton::clicked, this, [this, id] { run_command(id); });
    }
  } else if (auto* edit = qobject_cast<QLineEdit*>(control)) {
    // textEdited is emitted for the user's typing but not for setText, so set_text on a line edit
    // runs no command.
    connect(edit, &QLineEdit::textEdited, this, [this, id] { run_command(id); });
  } else if (auto* list = qobject_cast<QListWidget*>(control)) {
    connect(list, &QListWidget::currentRowChanged, this, [this, id] { run_command(id); });
  } else if (auto* combo = qobject_cast<QComboBox*>(control)) {
    connect(combo, &QComboBox::currentIndexChanged, this, [this, id] { run_command(id); });
  }
}

QWidget* Dialog::control(int id) const {
  auto found = controls_.find(id);
  return found == controls_.end() ? nullptr : found->second;
}

std::string Dialog::text(int id) const {
  QWidget* widget = control(id);
  if (auto* edit = qobject_cast<QLineEdit*>(widget)) return from_qt(edit->text());
  if (auto* label = qobject_cast<QLabel*>(widget)) return from_qt(label->text());
  if (auto* button = qobject_cast<QAbstractButton*>(widget)) return from_qt(button->text());
  if (auto* box = qobject_cast<QPlainTextEdit*>(widget)) return from_qt(box->toPlainText());
  if (auto* combo = qobject_cast<QComboBox*>(widget)) return from_qt(combo->currentText());
  return std::string();
}

void Dialog::set_text(int id, const std::string& text) {
  QWidget* widget = control(id);
  if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
    edit->setText(to_qt(text));
    // A text the user only reads is shown from its start (a line longer
    // than the edit would otherwise show its end alone).
    if (edit->isReadOnly()) edit->setCursorPosition(0);
  } else if (auto* label = qobject_cast<QLabel*>(widget)) label->setText(to_qt(text));
  else if (auto* button = qobject_cast<QAbstractButton*>(widget)) button->setText(to_qt(text));
  else if (auto* box = qobject_cast<QPlainTextEdit*>(widget)) box->setPlainText(to_qt(text));
  else if (auto* combo = qobject_cast<QComboBox*>(widget)) combo->setCurrentText(to_qt(text));
}

bool Dialog::checked(int id) const {
  auto* button = qobject_cast<QAbstractButton*>(control(id));
  return button && button->isChecked();
}

void Dialog::set_checked(int id, bool checked) {
  if (auto* button = qobject_cast<QAbstractButton*>(control(id))) {
    // A program's setting is not the user's command.
    QSignalBlocker quiet(button);
    // Only this button's signals are held back. A radio button it displaces in its group still
    // emits toggled(false), which the connection made in register_control ignores.
    button->setChecked(checked);
  }
}

void Dialog::show_control(int id, bool shown) {
  if (QWidget* widget = control(id)) widget->setVisible(shown);
}

void Dialog::enable_control(int id, bool enabled) {
  if (QWidget* widget = control(id)) widget->setEnabled(enabled);
}

void Dialog::make_radio_group(const std::vector<int>& ids) {
  if (ids.empty()) return;
  // An exclusive group of its own, whatever the buttons' parents, so that
  // two groups in one box do not exclude each other.
  auto* group = new QButtonGroup(this);
  for (int id : ids) {
    if (auto* button = qobject_cast<QAbstractButton*>(control(id))) group->addButton(button);
  }
  // The list is kept whole, even ids that had no button, so the indexes used by radio_choice and
  // set_radio_choice stay those of the caller's list.
  radio_groups_[ids.front()] = {ids, group};
}

int Dialog::radio_choice(int first_id) const {
  auto group = radio_groups_.find(first_id);
  if (group == radio_groups_.end()) return -1;
  const std::vector<int>& ids = group->second.ids;
  for (std::size_t i = 0; i < ids.size(); ++i) {
    if (checked(ids[i])) return static_cast<int>(i);
  }
  return -1;
}

void Dialog::set_radio_choice(int first_id, int choice) {
  auto group = radio_groups_.find(first_id);
  if (group == radio_groups_.end()) return;
  // An exclusive group keeps one button on; -1 turns them all off.
  group->second.buttons->setExclusive(false);
  const std::vector<int>& ids = group->second.ids;
  // With three buttons, choice 1 sets them off, on, off. A choice of -1 or one past the end
  // matches no index and leaves them all off.
  for (std::size_t i = 0; i < ids.size(); ++i) set_checked(ids[i], static_cast<int>(i) == choice);
  // Exclusive again before the user's next click, which could otherwise leave two buttons on.
  group->second.buttons->setExclusive(true);
}

void Dialog::clear_list(int id) {
  if (auto* list = qobject_cast<QListWidget*>(control(id))) {
    // Clearing changes the current row, which would otherwise run the list's command.
    QSignalBlocker quiet(list);
    list->clear();
  }
}

void Dialog::add_list_item(int id, const std::string& text) {
  if (auto* list = qobject_cast<QListWidget*>(control(id))) list->addItem(to_qt(text));
}

int Dialog::list_count(int id) const {
  auto* list = qobject_cast<QListWidget*>(control(id));
  return list ? list->count() : 0;
}

std::string Dialog::list_item(int id, int index) const {
  auto* list = qobject_cast<QListWidget*>(control(id));
  // item() gives null for an index outside the list, and the next line dereferences it.
  if (!list || index < 0 || index >= list->count()) return std::string();
  return from_qt(list->item(index)->text());
}

int Dialog::list_selection(int id) const {
  auto* list = qobject_cast<QListWidget*>(control(id));
  return list ? list->currentRow() : -1;
}

void Dialog::set_list_selection(int id, int index) {
  if (auto* list = qobject_cast<QListWidget*>(control(id))) {
    QSignalBlocker quiet(list);
    list->setCurrentRow(index);
  }
}

void Dialog::on_command(int id, std::function<void()> handler) { commands_[id] = std::move(handler); }

void Dialog::run_command(int id) {
  auto found = commands_.find(id);
  if (found != commands_.end() && found->second) found->second();
}

void Dialog::accept() {
  if (ok_handler_ && !ok_handler_()) return;
  // Named with its class, since a plain accept() would call this override again.
  QDialog::accept();
}

}  // namespace platform::ui
