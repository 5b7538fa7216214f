// plexmoor: combines single DLIS or LIS files into storage sets and
// extracts the logical files of storage sets. A command line with
// parameters (and without /w) runs one batch pipeline and ends with its
// exit code; the window is not part of this build.

#include <iostream>
#include <string>
#include <vector>

#include "plexmoor/application.h"
#include "plexmoor/command_line.h"
#include "plexmoor/plexmoor_texts.h"

int main(int argc, char** argv) {
  plexmoor::CPlexmoorApp app;
  plexmoor::CPlexmoorCommandLineInfo commandLine(app);
  commandLine.ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  if (app.RunCommandLine(commandLine) != 0) {
    std::cerr << plexmoor::texts::kNoWindow;
    return 1;
  }
  return app.ExitInstance();
}
