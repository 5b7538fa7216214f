#pragma once
// The grid's zoom, a percentage. Zooming in and out steps by 12/10 and 10/12
// in integer arithmetic, within the limits the views' commands enable: in
// while below 300, out while above 40. From 100 zooming in gives 120, 144,
// 172, 206, 247, 296, 355; zooming out 83, 69, 57, 47, 39.

namespace platform::ui {

inline constexpr int kZoomNormal = 100;

inline bool can_zoom_in(int zoom) { return zoom < 300; }
inline bool can_zoom_out(int zoom) { return zoom > 40; }
inline bool can_zoom_normal(int zoom) { return zoom != kZoomNormal; }

// The next zoom; the zoom unchanged where its command is disabled.
inline int zoomed_in(int zoom) { return can_zoom_in(zoom) ? zoom * 12 / 10 : zoom; }
inline int zoomed_out(int zoom) { return can_zoom_out(zoom) ? zoom * 10 / 12 : zoom; }

}  // namespace platform::ui
