// lasvet: certifies a LAS file against the LAS standard from the command
// line and ends with the status of its report (lasvet/frontend/batch_run.h);
// without arguments, where a window can be shown, it opens its main window
// (lasvet/window/window_program.h).

#include <iostream>
#include <string>
#include <vector>

#include "lasvet/frontend/batch_run.h"
#include "lasvet/frontend/frontend_texts.h"
#include "lasvet/window/window_program.h"
#include "platform/files/interrupt_cleanup.h"
#include "platform/files/standard_output.h"
#include "platform/ui/display_check.h"

namespace {

// The status of a run whose results could not be written to standard output.
constexpr int kStandardOutputNotWritten = 2;

int run(int argc, char** argv) {
  const std::vector<std::string> words(argv + 1, argv + argc);
  if (words.empty()) {
    if (platform::ui::has_display()) return lasvet::runWindow(argc, argv);
    // The usage follows: it says how to certify without a window.
    std::cerr << lasvet::frontend_texts::kNoDisplay;
  }
  return lasvet::runLasvet(words, std::cout, std::cerr);
}

}  // namespace

int main(int argc, char** argv) {
  // Descriptors 0, 1 and 2 are open before any file is.
  platform::keep_standard_descriptors();
  platform::install_interrupt_cleanup();
  return platform::end_standard_output("lasvet", run(argc, argv), kStandardOutputNotWritten);
}
