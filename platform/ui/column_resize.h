#pragma once
// Resizing a grid's columns with the mouse. In the header row a column's
// right border grabs within kColumnBorderGrip pixels of the pointer; dragging
// it sets the column's width, never below kMinimumColumnWidth, and a double
// click fits the column to its widest text. Widths are the model's, at
// 100 % zoom, so the zoom keeps scaling them; the view works in drawn
// (zoomed) pixels and converts here.

#include <optional>
#include <vector>

#include "platform/ui/cell_style.h"

namespace platform::ui {

inline constexpr int kColumnBorderGrip = 3;
inline constexpr int kMinimumColumnWidth = 4;

// What a cell keeps clear at each side of its text, and the side of a
// check box.
inline constexpr int kCellTextMargin = 3;
inline constexpr int kCheckBoxSide = 13;

// A column's right border where the view draws it.
struct ColumnBorder {
  int column = 0;
  int x = 0;
};

// The column whose border is nearest `x`, when one is within the grip. Of
// borders drawn at one place (columns of width 0) the first given wins, so
// with borders given left to right a column a program made 0 wide stays
// hidden.
std::optional<int> column_border_at(const std::vector<ColumnBorder>& borders, int x);

// The width at 100 % after the pointer moved `moved` drawn pixels from where
// it grabbed the border of a column `width` wide, at `zoom` percent.
int dragged_column_width(int width, int moved, int zoom);

// The width at 100 % that shows a text `text_width` wide (measured in the
// 100 % font) whole in a cell drawn as `kind`.
int fitted_cell_width(int text_width, CellKind kind);

}  // namespace platform::ui
