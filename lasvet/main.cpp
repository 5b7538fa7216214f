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
#include "platform/ui/display_check.h"

int main(int argc, char** argv) {
  platform::install_interrupt_cleanup();
  const std::vector<std::string> words(argv + 1, argv + argc);
  if (words.empty()) {
    if (platform::ui::has_display()) return lasvet::runWindow(argc, argv);
    // The usage follows: it says how to certify without a window.
    std::cerr << lasvet::frontend_texts::kNoDisplay;
  }
  return lasvet::runLasvet(words, std::cout, std::cerr);
}
