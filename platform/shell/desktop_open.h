#pragma once
// Opening a file or a web page with the program the desktop chose for it,
// where Windows programs asked the shell to "open" it.
//
// The target goes to xdg-open as its one argument (see process_spawn.h: no
// shell, descriptors 0 to 2 only). A path is made absolute first, so none
// can read as an option. Refused, with nothing started: a URL of another
// scheme than http or https, a path that does not exist, a regular file
// with an execute bit, and a ".desktop" file (by its name or the name of
// what a link leads to): opening those would run a program.
//
// xdg-open answers 0 when it opened the target, 3 when no tool for the
// desktop was found and 4 when the opening failed, which is what Windows
// reported as "no program is associated". It normally returns at once; one
// still running after a few seconds has started the program that shows the
// target, counts as opened and is reaped when it ends.

#include <chrono>
#include <string>

namespace platform {

enum class DesktopOpen {
  opened,
  no_program,  // no program is associated (also: no xdg-open at all)
  refused,     // nothing was started
  failed,
};

inline constexpr std::chrono::milliseconds kOpenerWaitLimit{5000};

DesktopOpen open_with_desktop(const std::string& target);

}  // namespace platform
