#pragma once
// Where the browse button of a browse-button cell sits: 14 x 14 pixels, its
// right edge 3 pixels inside the cell's, centred vertically but never above
// the cell's top, clipped to the cell. The cell's text keeps the rest, less
// the button and a 3-pixel gap.

namespace platform::ui {

// Right and bottom are exclusive.
struct PixelRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  friend bool operator==(const PixelRect&, const PixelRect&) = default;
  int width() const { return right - left; }
  int height() const { return bottom - top; }
  bool contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
};

inline constexpr int kBrowseButtonSize = 14;
inline constexpr int kBrowseButtonGap = 3;

PixelRect browse_button_rect(const PixelRect& cell);
PixelRect browse_text_rect(const PixelRect& cell);

}  // namespace platform::ui
