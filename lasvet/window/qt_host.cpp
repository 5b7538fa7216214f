/*
 * Answers the rules' requests to the user with Qt. A message box request is translated into the
 * platform's icon, button and answer values, shown, and its answer translated back; the input box
 * is built here from a prompt, a line and two buttons. Boxes hold the caller until they are
 * answered, while a yield only handles the events already pending, so a user's action can arrive
 * in the middle of a run. The one state that changes between calls is whether the busy cursor is
 * set.
 */
#include "lasvet/window/qt_host.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include "lasvet/frontend/frontend_texts.h"
#include "platform/ui/dialog.h"
#include "platform/ui/program_identity.h"
#include "platform/ui/qt_text.h"

namespace lasvet {

namespace {

namespace ui = platform::ui;

// The input box's controls.
constexpr int kPromptId = 1000;
constexpr int kAnswerId = 1001;

ui::BoxIcon iconOf(BoxIcon icon) {
  switch (icon) {
    case BoxIcon::critical:
      return ui::BoxIcon::critical;
    case BoxIcon::question:
      return ui::BoxIcon::question;
    case BoxIcon::exclamation:
      return ui::BoxIcon::warning;
    case BoxIcon::information:
      return ui::BoxIcon::information;
    case BoxIcon::none:
      break;
  }
  return ui::BoxIcon::none;
}

ui::BoxButtons buttonsOf(BoxButtons buttons) {
  switch (buttons) {
    case BoxButtons::okCancel:
      return ui::BoxButtons::ok_cancel;
    case BoxButtons::yesNo:
      return ui::BoxButtons::yes_no;
    case BoxButtons::ok:
      break;
  }
  return ui::BoxButtons::ok;
}

ui::BoxAnswer uiAnswerOf(BoxAnswer answer) {
  switch (answer) {
    case BoxAnswer::cancel:
      return ui::BoxAnswer::cancel;
    case BoxAnswer::yes:
      return ui::BoxAnswer::yes;
    case BoxAnswer::no:
      return ui::BoxAnswer::no;
    case BoxAnswer::ok:
      break;
  }
  return ui::BoxAnswer::ok;
}

// The way back from uiAnswerOf; an answer other than cancel, yes or no counts as ok.
BoxAnswer answerOf(ui::BoxAnswer answer) {
  switch (answer) {
    case ui::BoxAnswer::cancel:
      return BoxAnswer::cancel;
    case ui::BoxAnswer::yes:
      return BoxAnswer::yes;
    case ui::BoxAnswer::no:
      return BoxAnswer::no;
    default:
      return BoxAnswer::ok;
  }
}

}  // namespace

QtHost::QtHost(QWidget* owner, std::function<void(int, const std::string&)> progress)
    : owner_(owner), boxes_(owner), progress_(std::move(progress)) {}

// Takes off a busy cursor still set, since the override belongs to the application and would
// outlast this host.
QtHost::~QtHost() { setMousePointer(kDefaultPointer); }

BoxAnswer QtHost::messageBox(const MessageBoxRequest& box) {
  return answerOf(boxes_.show_preferring(box.text, box.title, buttonsOf(box.buttons), iconOf(box.icon),
                                         uiAnswerOf(box.defaultAnswer)));
}

std::optional<std::string> QtHost::inputBox(const InputBoxRequest& box) {
  ui::Dialog dialog(box.title, owner_);
  auto* layout = new QVBoxLayout(&dialog);
  layout->addWidget(dialog.add(kPromptId, new QLabel(ui::to_qt(box.prompt), &dialog)));
  auto* answer = dialog.add(kAnswerId, new QLineEdit(ui::to_qt(box.defaultAnswer), &dialog));
  layout->addWidget(answer);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
  dialog.add(ui::kIdOk, buttons->button(QDialogButtonBox::Ok));
  dialog.add(ui::kIdCancel, buttons->button(QDialogButtonBox::Cancel));
  layout->addWidget(buttons);
  // The default answer starts selected, so typing replaces it.
  answer->selectAll();
  // Cancelling gives nullopt, which a caller can tell from an empty line accepted with OK.
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.text(kAnswerId);
}

void QtHost::yieldToEvents() { QCoreApplication::processEvents(); }

void QtHost::showProgress(int percent, const std::string& caption) {
  // The function may be empty, and the progress is then dropped; calling it would throw.
  if (progress_) progress_(percent, caption);
}

void QtHost::setMousePointer(int16_t pointer) {
  const bool busy = pointer == kHourglassPointer;
  // Qt stacks override cursors, so every set needs its own restore: hourglass, hourglass, default
  // must push once and pop once. Any value but the hourglass counts as the default pointer.
  if (busy == busy_) return;
  if (busy) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
  } else {
    QApplication::restoreOverrideCursor();
  }
  busy_ = busy;
}

void QtHost::showOpenWithChoice(const std::string& path) {
  QMessageBox box(QMessageBox::Information, ui::to_qt(ui::program_title()),
                  ui::to_qt(std::string(frontend_texts::kNoProgramLead)) + ui::path_to_qt(path), QMessageBox::Ok,
                  owner_);
  box.exec();
}

void QtHost::copyToClipboard(const std::string& text) { QGuiApplication::clipboard()->setText(ui::to_qt(text)); }

}  // namespace lasvet
