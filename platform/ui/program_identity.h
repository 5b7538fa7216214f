#pragma once
// What every window of a program shows as the program's own: its title and
// its icon. A window program sets them once, right after it makes its
// application object.
//
// The title is kept here, not as Qt's application display name: on X, Qt
// appends the display name to every window title it hands the window
// system ("demo.odf - ... — ..."), and the windows' titles must be exactly
// the program's texts. A message box left without a caption takes this
// title (qt_dialog_services.h). The icon becomes the application's window
// icon, so the main window and every dialog and viewer carry it.

#include <QtGui/QColor>
#include <QtGui/QIcon>

#include <string>

namespace platform::ui {

void set_program_identity(const std::string& title, const QIcon& icon);

// The title given to set_program_identity; "" before.
const std::string& program_title();

// A program icon for the programs without a picture of their own: a
// rounded tile in `colour` with `letters` (two at most read well) in white,
// drawn at 16, 32 and 48 pixels.
QIcon lettered_program_icon(const QString& letters, const QColor& colour);

}  // namespace platform::ui
