#pragma once
// For window tests: answers the print dialogs the next call shows as a user
// who prints to a file does, typing its name into the dialog's file field.

#include <QtGui/QAction>
#include <QtPrintSupport/QPrintDialog>
#include <QtPrintSupport/QPrintPreviewDialog>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QSpinBox>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "platform/ui/qt_text.h"
#include "platform/ui/tests/when_shown.h"

namespace platform::ui::test_support {

// What a user sets in the print dialog besides the file.
struct PrintChoices {
  int copies = 1;
  bool collate = true;
  bool last_page_first = false;
};

// The print dialog gets `target` in its file field, and `choices` in its
// copies, collation and reverse order when given, and is accepted.
inline void print_dialog_answers(const std::string& target, std::optional<PrintChoices> choices) {
  when_shown<QPrintDialog>([target, choices](QPrintDialog& dialog) {
    auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("filename"));
    ASSERT_NE(name, nullptr);
    name->setText(path_to_qt(target));
    if (choices) {
      auto* copies = dialog.findChild<QSpinBox*>(QStringLiteral("copies"));
      auto* collate = dialog.findChild<QCheckBox*>(QStringLiteral("collate"));
      auto* reverse = dialog.findChild<QCheckBox*>(QStringLiteral("reverse"));
      ASSERT_NE(copies, nullptr);
      ASSERT_NE(collate, nullptr);
      ASSERT_NE(reverse, nullptr);
      copies->setValue(choices->copies);
      collate->setChecked(choices->collate);
      reverse->setChecked(choices->last_page_first);
    }
    QMetaObject::invokeMethod(&dialog, "accept");
  });
}

inline void print_dialog_answers_file(const std::string& target) {
  print_dialog_answers(target, std::nullopt);
}

inline void print_dialog_answers_file(const std::string& target, PrintChoices choices) {
  print_dialog_answers(target, choices);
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

// The file the print dialog that `call` shows proposes in its file field;
// the dialog is cancelled.
inline std::string print_file_proposed_by(const std::function<void()>& call) {
  std::string shown;
  when_shown<QPrintDialog>([&shown](QPrintDialog& dialog) {
    auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("filename"));
    if (name != nullptr) shown = path_from_qt(name->text());
    dialog.reject();
  });
  call();
  return shown;
}

// The same for the print dialog of the preview that `call` shows (its own
// Print); the preview is closed after it.
inline std::string preview_print_file_proposed_by(const std::function<void()>& call) {
  std::string shown;
  when_shown<QPrintPreviewDialog>([&shown](QPrintPreviewDialog& preview) {
    for (QAction* action : preview.findChildren<QAction*>()) {
      if (action->text() == QStringLiteral("Print")) shown = print_file_proposed_by([action] { action->trigger(); });
    }
    preview.reject();
  });
  call();
  return shown;
}

}  // namespace platform::ui::test_support
