#pragma once
// The main window's placement, kept between runs in the profile value
// "WindowPos" of the section "Settings" as ten numbers:
//
//   flags,show command,min x,min y,max x,max y,left,top,right,bottom
//
// (the format "%u,%u,%d,%d,%d,%d,%d,%d,%d,%d"): flags 2 when the window was
// maximised, else 0; the show command; the minimised and maximised
// positions; the normal rectangle. Everything here works on plain numbers:
// the window layer reads the placement from its window and hands in the
// screen's size.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/registry/profile.h"

namespace converters {

struct WindowPoint {
  int x = 0;
  int y = 0;
  friend bool operator==(const WindowPoint&, const WindowPoint&) = default;
};

struct WindowRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  friend bool operator==(const WindowRect&, const WindowRect&) = default;
};

// The flag of a window to be restored maximised.
inline constexpr uint32_t kRestoreToMaximized = 2;
// Show commands as they are stored.
inline constexpr uint32_t kShowNormal = 1;
inline constexpr uint32_t kShowMinimized = 2;
inline constexpr uint32_t kShowMaximized = 3;

struct WindowPlacement {
  uint32_t length = 44;  // the size of the stored record, kept as it was
  uint32_t flags = 0;
  uint32_t show_command = kShowNormal;
  WindowPoint min_position;
  WindowPoint max_position;
  WindowRect normal;
  friend bool operator==(const WindowPlacement&, const WindowPlacement&) = default;
};

// Reads "WindowPos"; false, the placement untouched, when the value is
// missing or does not begin with ten numbers in the format.
bool LoadWindowPlacement(const platform::registry::Profile& profile, WindowPlacement& placement);
// Writes the placement with flags 2 when the window is maximised, else 0;
// the profile's answer.
long SaveWindowPlacement(const platform::registry::Profile& profile, WindowPlacement placement, bool maximized);

// The main window's first rectangle: the saved normal rectangle, or else
// 770 x 400 centred on the screen, or 600 x 400 at (40, 80) on a screen at
// most 770 pixels wide. Only the rectangle is used, not the saved flags or
// show command.
WindowRect InitialFrameRect(const platform::registry::Profile& profile, int screen_width, int screen_height);

}  // namespace converters
