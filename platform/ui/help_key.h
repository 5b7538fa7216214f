#pragma once
// F1 anywhere in a dialog asks for the dialog's help, as its Help button
// does (or, for a dialog without one, as its owner shows the topic).
//
// Qt's shortcuts wait until the window system has made the dialog active;
// an F1 typed before that reaches the dialog as a plain key that none of
// its controls took, and asks for the help all the same.

#include <QtCore/QEvent>
#include <QtCore/QObject>
#include <QtGui/QKeyEvent>
#include <QtGui/QKeySequence>
#include <QtGui/QShortcut>
#include <QtWidgets/QWidget>

#include <functional>
#include <utility>

namespace platform::ui {

class HelpKeyBeforeActive : public QObject {
 public:
  HelpKeyBeforeActive(QWidget& dialog, std::function<void()> show_help)
      : QObject(&dialog), dialog_(dialog), show_help_(std::move(show_help)) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != &dialog_ || event->type() != QEvent::KeyPress) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->keyCombination() != QKeyCombination(Qt::Key_F1)) return false;
    show_help_();
    return true;
  }

 private:
  QWidget& dialog_;
  std::function<void()> show_help_;
};

inline void on_help_key(QWidget& dialog, std::function<void()> show_help) {
  auto* key = new QShortcut(QKeySequence(Qt::Key_F1), &dialog);
  key->setContext(Qt::WidgetWithChildrenShortcut);
  QObject::connect(key, &QShortcut::activated, &dialog, show_help);
  dialog.installEventFilter(new HelpKeyBeforeActive(dialog, std::move(show_help)));
}

}  // namespace platform::ui
