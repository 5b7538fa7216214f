#pragma once
// The pictures of a window's commands (its tool bar buttons and menu items):
// the desktop theme's picture of the given name, else the style's standard
// one. A tool bar button without a picture shows its text.

#include <QtWidgets/QStyle>

#include <initializer_list>

namespace platform::ui {

class MainWindow;

struct CommandPicture {
  int command;
  const char* theme_name;
  QStyle::StandardPixmap standard;
};

// Commands the window does not have are passed over.
void set_command_pictures(MainWindow& window, std::initializer_list<CommandPicture> pictures);

}  // namespace platform::ui
