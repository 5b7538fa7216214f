#pragma once
// plexmoor's window program: started without parameters or with the window
// switch where a window can be shown, it opens the main window, runs the
// window's start-up and runs until the user closes it.

namespace plexmoor {

class CPlexmoorApp;
class CPlexmoorCommandLineInfo;

// What the application shows as the program's own before its first window:
// its title (untitled boxes take it) and its icon.
void PreparePlexmoorApplication();

// The main window shown and started with the command line's settings; the
// program's exit code once it closed. SIGTERM and SIGINT close the window
// as its Close command does (the close guard may keep it open).
int RunWindowProgram(CPlexmoorApp& app, const CPlexmoorCommandLineInfo& commandLine, int argc,
                     char** argv);

}  // namespace plexmoor
