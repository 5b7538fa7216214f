#pragma once
// The viewer's pictures, drawn here: the program's icon, the tool bar's
// buttons and the sixteen frames the About box turns through.

#include <QtGui/QIcon>
#include <QtGui/QPixmap>

namespace tailpane {

QIcon program_icon();
// The tool bar button of a command; a null icon for a command without one.
QIcon command_icon(int id);
inline constexpr int kAboutFrames = 16;
QPixmap about_frame(int index);

}  // namespace tailpane
