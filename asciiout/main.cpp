// asciiout: converts DLIS files to LAS and delimited ASCII. A command line
// with parameters (and without /interactive) converts one file without a
// window and ends with its exit code (asciiout/application.h); without
// parameters, or with /interactive, the program opens its window where one
// can be shown.

#include <iostream>
#include <string>
#include <vector>

#include "asciiout/application.h"
#include "asciiout/asciiout_texts.h"
#include "asciiout/window/asciiout_window.h"
#include "platform/files/interrupt_cleanup.h"
#include "platform/files/standard_output.h"
#include "platform/ui/display_check.h"

namespace {

// The status of a run whose results could not be written to standard output.
constexpr int kStandardOutputNotWritten = 172;

int run(int argc, char** argv) {
  const int code = asciiout::RunAsciiout(
      std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr, asciiout::AsciicoreObjects(),
      [argc, argv](const asciiout::CAsciiOutCommandLineInfo& commandLine) {
        if (!platform::ui::has_display()) {
          std::cerr << asciiout::texts::kNoWindow;
          return asciiout::kExitNoWindow;
        }
        return asciiout::RunAsciioutWindow(commandLine, argc, argv);
      });
  return code;
}

}  // namespace

int main(int argc, char** argv) {
  // Descriptors 0, 1 and 2 are open before any file is.
  platform::keep_standard_descriptors();
  platform::install_interrupt_cleanup();
  return platform::end_standard_output("asciiout", run(argc, argv), kStandardOutputNotWritten);
}
