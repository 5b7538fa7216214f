#include "platform/ui/column_resize.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/ui/browse_button.h"
#include "platform/ui/grid_zoom.h"

namespace platform::ui {

std::optional<int> column_border_at(const std::vector<ColumnBorder>& borders, int x) {
  std::optional<int> nearest;
  int nearest_distance = kColumnBorderGrip + 1;
  for (const ColumnBorder& border : borders) {
    int distance = std::abs(border.x - x);
    if (distance < nearest_distance) {
      nearest = border.column;
      nearest_distance = distance;
    }
  }
  return nearest;
}

int dragged_column_width(int width, int moved, int zoom) {
  // Rounded, not truncated, so a move back to the grab point gives the width
  // the drag started from.
  long unzoomed = std::lround(static_cast<double>(moved) * kZoomNormal / std::max(zoom, 1));
  return static_cast<int>(std::max<long>(width + unzoomed, kMinimumColumnWidth));
}

int fitted_cell_width(int text_width, CellKind kind) {
  int needed = 0;
  switch (kind) {
    case CellKind::check_box:
      needed = kCheckBoxSide + 2;
      break;
    case CellKind::browse_edit:
    case CellKind::combo:
    case CellKind::spin_edit:
      // The text ends before the browse button (or the drop-down arrow or
      // the spin buttons, drawn in the same room) and its gap.
      needed = kCellTextMargin + text_width + kBrowseButtonSize + kBrowseButtonGap;
      break;
    default:
      needed = kCellTextMargin + text_width + kCellTextMargin;
      break;
  }
  return std::max(needed, kMinimumColumnWidth);
}

}  // namespace platform::ui
