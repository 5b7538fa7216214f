/*
 * Gives the Help button and the F1 key one shared route, the command under the button's id.
 */
#include "asciiout/window/dialog_help.h"

#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QPushButton>

#include "platform/ui/dialog.h"
#include "platform/ui/help_key.h"

namespace asciiout {

void AddDialogHelp(platform::ui::Dialog& dialog, QDialogButtonBox& buttons, int id, std::function<void()> show) {
  QPushButton* help = dialog.add(id, new QPushButton(QStringLiteral("Help"), &dialog));
  buttons.addButton(help, QDialogButtonBox::HelpRole);
  dialog.on_command(id, std::move(show));
  // F1 clicks the button, so disabling the button also silences the key.
  platform::ui::on_help_key(dialog, [help] { help->click(); });
}

}  // namespace asciiout
