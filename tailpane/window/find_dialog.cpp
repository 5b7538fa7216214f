/*
 * Collects a search text, a direction and a case choice, and hands them to the caller's search
 * function at each press of Find Next. The constructor lays out the controls and wires the button;
 * open fills in the text and brings the window forward. The search itself happens in the callback,
 * which must hold a function, since calling an empty std::function throws.
 */
#include "tailpane/window/find_dialog.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>

#include "platform/ui/help_key.h"
#include "platform/ui/qt_text.h"
#include "tailpane/viewer_commands.h"
#include "tailpane/viewer_texts.h"

namespace tailpane {

using platform::ui::to_qt;

FindDialog::FindDialog(Search search, std::function<void(unsigned long context)> help,
                       QWidget* owner)
    : dialog_(texts::kFindCaption, owner), search_(std::move(search)) {
  // Not modal, so the windows behind it still take input while it is open.
  dialog_.setModal(false);
  platform::ui::on_help_key(dialog_, [help = std::move(help)] { help(kFindDialogContext); });
  auto* layout = new QGridLayout(&dialog_);
  auto* label = new QLabel(to_qt(texts::kFindWhatLabel), &dialog_);
  auto* what = dialog_.add(find_ids::kWhat, new QLineEdit(&dialog_));
  label->setBuddy(what);
  layout->addWidget(label, 0, 0);
  layout->addWidget(what, 0, 1, 1, 2);
  layout->addWidget(
      dialog_.add(find_ids::kMatchCase, new QCheckBox(to_qt(texts::kMatchCaseLabel), &dialog_)), 1,
      0);
  auto* direction = new QGroupBox(to_qt(texts::kDirectionLabel), &dialog_);
  auto* direction_layout = new QHBoxLayout(direction);
  direction_layout->addWidget(
      dialog_.add(find_ids::kUp, new QRadioButton(to_qt(texts::kDirectionUp), direction)));
  direction_layout->addWidget(
      dialog_.add(find_ids::kDown, new QRadioButton(to_qt(texts::kDirectionDown), direction)));
  dialog_.make_radio_group({find_ids::kUp, find_ids::kDown});
  // The group goes by its first id and the choice is an index into it: 0 is Up, 1 is Down. Down is
  // therefore the starting direction.
  dialog_.set_radio_choice(find_ids::kUp, 1);
  layout->addWidget(direction, 1, 1);
  auto* next = new QPushButton(to_qt(texts::kFindNextButton), &dialog_);
  next->setDefault(true);
  auto* cancel =
      dialog_.add(platform::ui::kIdCancel, new QPushButton(to_qt(texts::kCancel), &dialog_));
  layout->addWidget(next, 0, 3);
  layout->addWidget(cancel, 1, 3, Qt::AlignTop);
  // Find Next searches and leaves the dialog open.
  QObject::connect(next, &QPushButton::clicked, &dialog_, [this] {
    const std::string what = dialog_.text(find_ids::kWhat);
    // With nothing typed the press does nothing, and the callback is not called.
    if (what.empty()) return;
    // Index 1, Down, becomes forward = true; Up becomes false.
    search_(what, dialog_.radio_choice(find_ids::kUp) == 1, dialog_.checked(find_ids::kMatchCase));
  });
}

// An empty text leaves what the field held before. Raising and activating matter when the dialog
// is already open behind another window, where show alone changes nothing.
void FindDialog::open(const std::string& what) {
  if (!what.empty()) dialog_.set_text(find_ids::kWhat, what);
  dialog_.show();
  dialog_.raise();
  dialog_.activateWindow();
}

}  // namespace tailpane
