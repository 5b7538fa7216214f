#pragma once
// lasvet's window program: started without arguments where a window can be
// shown, it opens the main window and runs until the user closes it.

namespace lasvet {

// What the application shows as the program's own before its first window:
// its title (untitled boxes take it) and its icon.
void prepareApplication();

// The window program: the run state's tables reset, the settings loaded,
// the main window shown; its exit status when the window closes.
int runWindow(int argc, char** argv);

}  // namespace lasvet
