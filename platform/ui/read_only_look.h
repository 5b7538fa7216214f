#pragma once
// The look of an editor that cannot be edited, in grids and dialogs alike:
// it lies in the colour of what it stands on (a read-only cell's interior,
// a dialog's face) instead of an editable field's white, and its text stays
// readable there, also where the editor is disabled (which would grey it).
// A line of text given the look shows the start of its text.

#include <QtGui/QColor>

class QWidget;

namespace platform::ui {

// How far two colours stand apart, 1 (the same) to 21 (black on white).
double contrast(const QColor& one, const QColor& other);

// The text colour asked for when it reads well on `fill` (4.5:1 the least),
// else black or white, whichever reads better.
QColor readable_on(const QColor& fill, const QColor& text);

// Gives `editor` the read-only look on `ground` with its text in `ink`
// (made readable on the ground), or, with `read_only` false, the look it
// inherits.
void show_read_only(QWidget& editor, bool read_only, const QColor& ground, const QColor& ink);

// The same on a dialog's face: its window colour and text colour.
void show_read_only(QWidget& editor, bool read_only);

}  // namespace platform::ui
