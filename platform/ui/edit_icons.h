#pragma once
// The tool bar pictures of Cut, Copy and Paste: the desktop's icon theme's
// where it has them, else drawn here (Qt's styles have no standard picture
// for them, and a button without one shows its text).

#include <QtGui/QIcon>

namespace platform::ui {

QIcon cut_icon();
QIcon copy_icon();
QIcon paste_icon();

}  // namespace platform::ui
