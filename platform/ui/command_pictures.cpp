/*
 * Puts an icon on the window's action for each listed command, passing the style's standard
 * picture to the theme lookup as the one to fall back on.
 */
#include "platform/ui/command_pictures.h"

#include <QtGui/QAction>
#include <QtGui/QIcon>

#include "platform/ui/main_window.h"

namespace platform::ui {

void set_command_pictures(MainWindow& window, std::initializer_list<CommandPicture> pictures) {
  for (const CommandPicture& picture : pictures) {
    if (QAction* item = window.action(picture.command)) {
      item->setIcon(QIcon::fromTheme(QString::fromLatin1(picture.theme_name),
                                     window.style()->standardIcon(picture.standard)));
    }
  }
}

}  // namespace platform::ui
