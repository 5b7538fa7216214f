/*
 * Splits a browse cell into button and text: for a cell from 0,0 to 100,20 the button spans 83 to
 * 97 across and 3 to 17 down, and the text ends at 83.
 */
#include "platform/ui/browse_button.h"

#include <algorithm>

namespace platform::ui {

PixelRect browse_button_rect(const PixelRect& cell) {
  PixelRect button;
  button.right = cell.right - kBrowseButtonGap;
  button.left = button.right - kBrowseButtonSize;
  button.top = cell.top + std::max((cell.height() - kBrowseButtonSize) / 2, 0);
  button.bottom = button.top + kBrowseButtonSize;
  // Clipped to the cell.
  button.left = std::max(button.left, cell.left);
  button.right = std::min(button.right, cell.right);
  button.bottom = std::min(button.bottom, cell.bottom);
  // A cell 2 wide from 0 gives right -1 and left 0, so right is raised to 0 to avoid a negative
  // width.
  if (button.right < button.left) button.right = button.left;
  if (button.bottom < button.top) button.bottom = button.top;
  return button;
}

PixelRect browse_text_rect(const PixelRect& cell) {
  PixelRect text = cell;
  text.right = std::max(cell.left, cell.right - (kBrowseButtonSize + kBrowseButtonGap));
  return text;
}

}  // namespace platform::ui
