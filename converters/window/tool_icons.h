#pragma once
// The pictures of the converter windows' tool bar buttons: the desktop's
// icon theme's where it has one, else the style's own or one drawn here.

#include <QtGui/QIcon>

#include "converters/view/converter_program.h"

class QStyle;

namespace converters {

QIcon ToolBarIcon(ToolIcon icon, const QStyle& style);

// The program's own icon, told apart by what the program writes: tolis
// LIS ("DL" on blue), todlis DLIS ("LD" on green).
QIcon ProgramIcon(const ProgramTraits& traits);

}  // namespace converters
