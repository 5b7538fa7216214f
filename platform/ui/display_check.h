#pragma once
// Whether a window program can show a window here. Asked before any Qt
// application object is made: without a display Qt aborts the process
// while making one, so a program that cannot show its window says so and
// names its form without a window instead.

#include <string>

namespace platform::ui {

// A display is one Qt can start a platform on. QT_QPA_PLATFORM, when set,
// lists the platforms Qt tries ("wayland;xcb"): one of them must be a
// platform other than X and Wayland (offscreen, vnc ...), X with a DISPLAY
// whose server accepts a client, or Wayland with a compositor that accepts
// one. Unset, a Wayland compositor named by WAYLAND_DISPLAY that accepts a
// client, or else an answering X server, is a display. A DISPLAY or a
// WAYLAND_DISPLAY left from a closed session, or an unreachable host, is no
// display: Qt would abort. A compositor is found at WAYLAND_DISPLAY (a path,
// or a name in XDG_RUNTIME_DIR; "wayland-0" when unset). Empty values count
// as unset. Qt must also have the platform's plugin ("libqxcb.so",
// "libqwayland-...so"), as Qt looks for it: in QT_QPA_PLATFORM_PLUGIN_PATH,
// or in the "platforms" folder of a QT_PLUGIN_PATH entry, of Qt's own
// plugin folder or of the program's folder; a compositor that answers is
// no display for a Qt without its Wayland plugin.
bool has_display();

// The same, with `qt_plugins` as Qt's own plugin folder.
bool has_display(const std::string& qt_plugins);

}  // namespace platform::ui
