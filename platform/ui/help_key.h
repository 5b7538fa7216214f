#pragma once
// F1 anywhere in a dialog asks for the dialog's help, as its Help button
// does (or, for a dialog without one, as its owner shows the topic).

#include <QtGui/QKeySequence>
#include <QtGui/QShortcut>
#include <QtWidgets/QWidget>

#include <functional>
#include <utility>

namespace platform::ui {

inline void on_help_key(QWidget& dialog, std::function<void()> show_help) {
  auto* key = new QShortcut(QKeySequence(Qt::Key_F1), &dialog);
  key->setContext(Qt::WidgetWithChildrenShortcut);
  QObject::connect(key, &QShortcut::activated, &dialog, std::move(show_help));
}

}  // namespace platform::ui
