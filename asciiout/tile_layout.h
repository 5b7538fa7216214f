#pragma once
// Where the main frame puts its three child frames: the file table across
// the top quarter, the channel selection and the parameter selection
// sharing the rest, channels above parameters.

namespace asciiout {

struct FrameRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  friend bool operator==(const FrameRect&, const FrameRect&) = default;
};

struct TiledFrames {
  FrameRect fileTable;
  FrameRect channels;
  FrameRect parameters;
};

// The height of each child frame's settings strip, and its minimum.
inline constexpr int kStripHeight = 17;
inline constexpr int kStripMinimum = 5;

// The frames for a main window whose client area is `clientWidth` by
// `clientHeight` pixels, of which its tool bar and status bar take
// `barsHeight`.
TiledFrames TileChildFrames(int clientWidth, int clientHeight, int barsHeight);

}  // namespace asciiout
