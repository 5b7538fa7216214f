#include "asciiout/window/dialog_help.h"

#include <QtGui/QKeySequence>
#include <QtGui/QShortcut>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QPushButton>

#include "platform/ui/dialog.h"

namespace asciiout {

void AddDialogHelp(platform::ui::Dialog& dialog, QDialogButtonBox& buttons, int id, std::function<void()> show) {
  QPushButton* help = dialog.add(id, new QPushButton(QStringLiteral("Help"), &dialog));
  buttons.addButton(help, QDialogButtonBox::HelpRole);
  dialog.on_command(id, std::move(show));
  auto* key = new QShortcut(QKeySequence(Qt::Key_F1), &dialog);
  key->setContext(Qt::WidgetWithChildrenShortcut);
  QObject::connect(key, &QShortcut::activated, help, &QPushButton::click);
}

}  // namespace asciiout
