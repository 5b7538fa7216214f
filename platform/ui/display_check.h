#pragma once
// Whether a window program can show a window here. Asked before any Qt
// application object is made: without a display Qt aborts the process
// while making one, so a program that cannot show its window says so and
// names its form without a window instead.

namespace platform::ui {

// QT_QPA_PLATFORM names a platform other than X (offscreen, wayland ...);
// or WAYLAND_DISPLAY is set; or DISPLAY is set and its X server accepts a
// client (a DISPLAY left from a closed session or an unreachable host is no
// display: Qt would abort). Empty values count as unset.
bool has_display();

}  // namespace platform::ui
