#pragma once
// Whether a window program can show a window here. Asked before any Qt
// application object is made: without a display Qt aborts the process
// while making one, so a program that cannot show its window says so and
// names its form without a window instead.

namespace platform::ui {

// DISPLAY, WAYLAND_DISPLAY or QT_QPA_PLATFORM is set and not empty.
bool has_display();

}  // namespace platform::ui
