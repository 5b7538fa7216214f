#pragma once
// The general routines that act on the window or the desktop: the busy
// pointer and opening a file with the desktop's program.

#include <cstdint>
#include <string>

namespace lasvet {

// Hands the pointer (kHourglassPointer before long work, kDefaultPointer
// after it) to the host.
void setMousePointer(int16_t pointer);

// Opens the file (or web page) with the program the desktop associates with
// it. When there is none, the host is asked to show its open-with choice;
// every other outcome is ignored.
void shellOpenFile(const std::string& path);

}  // namespace lasvet
