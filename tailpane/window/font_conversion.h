#pragma once
// The settings' font record and Qt's font, both ways. Heights are pixels;
// a negative height is the character height, as the record keeps it.

#include <QtGui/QFont>

#include "tailpane/viewer_settings.h"

namespace tailpane {

QFont qt_font(const LogicalFont& font);
// The record of a font the user chose; the font dialog offers no effects,
// so the record has no underline.
LogicalFont logical_font(const QFont& font);

}  // namespace tailpane
