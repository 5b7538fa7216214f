#pragma once
// The window routines of lasvet's general module: the form's fonts by the
// screen's width, a form centred on the screen, a grid sized to its
// contents.

class QTreeWidget;
class QWidget;

namespace lasvet {

// setFormFonts: every widget of the form in Arial, 11 points on a screen
// wider than 1024 pixels, else 9.
void setFormFonts(QWidget& form);

// centerForm: the form in the middle of its screen.
void centerForm(QWidget& form);

// autoSizeGrid: every column as wide as its contents.
void autoSizeGrid(QTreeWidget& grid);

}  // namespace lasvet
