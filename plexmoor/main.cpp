// plexmoor: combines single DLIS or LIS files into storage sets and
// extracts the logical files of storage sets. A command line with
// parameters (and without /w) runs one batch pipeline and ends with its
// exit code; without parameters, or with /w, the program opens its window
// where one can be shown.

#include <iostream>
#include <string>
#include <vector>

#include "platform/files/interrupt_cleanup.h"
#include "platform/files/standard_output.h"
#include "platform/ui/display_check.h"
#include "plexmoor/application.h"
#include "plexmoor/command_line.h"
#include "plexmoor/plexmoor_texts.h"
#include "plexmoor/window/window_program.h"

namespace {

// The status of a run whose results could not be written to standard output.
constexpr int kStandardOutputNotWritten = 56;

int run(int argc, char** argv) {
  plexmoor::CPlexmoorApp app;
  plexmoor::CPlexmoorCommandLineInfo commandLine(app);
  commandLine.ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  if (app.RunCommandLine(commandLine) == 0) {
    // The help and a refused command line change none of the settings.
    if (commandLine.m_bHelp != 0 || !commandLine.m_strRefusal.empty()) return app.m_nExitCode;
    return app.ExitInstance();
  }
  if (!platform::ui::has_display()) {
    std::cerr << plexmoor::texts::kNoDisplay;
    return 1;
  }
  return plexmoor::RunWindowProgram(app, commandLine, argc, argv);
}

}  // namespace

int main(int argc, char** argv) {
  // Descriptors 0, 1 and 2 are open before any file is.
  platform::keep_standard_descriptors();
  platform::install_interrupt_cleanup();
  return platform::end_standard_output("plexmoor", run(argc, argv), kStandardOutputNotWritten);
}
