#pragma once
// For window tests: answers the print dialogs the next call shows as a user
// who prints to a file does, typing its name into the dialog's file field.

#include <QtGui/QAction>
#include <QtPrintSupport/QPrintDialog>
#include <QtPrintSupport/QPrintPreviewDialog>
#include <QtWidgets/QLineEdit>

#include <gtest/gtest.h>

#include <string>

#include "platform/ui/qt_text.h"
#include "platform/ui/tests/when_shown.h"

namespace platform::ui::test_support {

// The print dialog gets `target` in its file field and is accepted.
inline void print_dialog_answers_file(const std::string& target) {
  when_shown<QPrintDialog>([target](QPrintDialog& dialog) {
    auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("filename"));
    ASSERT_NE(name, nullptr);
    name->setText(path_to_qt(target));
    QMetaObject::invokeMethod(&dialog, "accept");
  });
}

// The print preview's own Print is clicked; its print dialog gets `target`.
inline void print_preview_answers_file(const std::string& target) {
  when_shown<QPrintPreviewDialog>([target](QPrintPreviewDialog& preview) {
    for (QAction* action : preview.findChildren<QAction*>()) {
      if (action->text() != QStringLiteral("Print")) continue;
      print_dialog_answers_file(target);
      action->trigger();
      return;
    }
    ADD_FAILURE() << "the preview has no Print";
    preview.reject();
  });
}

}  // namespace platform::ui::test_support
