#pragma once
// Printing a view's text: its lines page by page in the view's font, cut at
// the right margin as the view does not wrap (print_layout.h). tailpane98
// keeps margins of twice the printer's unprintable edges and, in the
// preview, draws dotted guides along them.

#include <QtCore/QRectF>
#include <QtGui/QFont>

#include "tailpane/text_buffer.h"
#include "tailpane/viewer_build.h"

class QPrinter;

namespace tailpane {

// Where the lines go, in the painter's coordinates (its origin at the
// printable area's corner), for a paper and printable rectangle in device
// pixels.
QRectF print_area(Build build, const QRectF& paper, const QRectF& printable);

// Prints every line of the text; `preview` (pages painted for the screen
// only) draws tailpane98's guides.
void print_text(QPrinter& printer, const TextBuffer& text, const QFont& font, Build build,
                bool preview);

}  // namespace tailpane
