// dlispeek: lists DLIS and LIS inputs (disk files, TIF images, tape
// drives) as HTML verification listings or QVF listings. With the flag
// "os" and a list file it lists every pair of the list and ends with its
// exit code, without a window; otherwise it opens its window (with the
// file the command line names, if any) where one can be shown.

#include <iostream>
#include <string>
#include <vector>

#include "dlispeek/batch_program.h"
#include "dlispeek/command_line.h"
#include "dlispeek/dlispeek_texts.h"
#include "dlispeek/window/dlispeek_window.h"
#include "platform/files/interrupt_cleanup.h"
#include "platform/files/standard_output.h"
#include "platform/ui/display_check.h"

namespace {

// The status of a run whose results could not be written to standard output.
constexpr int kStandardOutputNotWritten = 1;

int run(int argc, char** argv) {
  CDlispeekCommandLineInfo info;
  info.ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  // The help is printed whatever else the line holds, as in the suite's
  // other programs.
  if (info.m_bHelp != 0) {
    std::cout << dlispeek_texts::kUsage << std::flush;
    return 0;
  }
  if (!info.m_refused.empty() || !info.m_missing.empty()) {
    for (const std::string& word : info.m_refused) std::cerr << dlispeek_texts::kRefusedWord << word << '\n';
    if (!info.m_missing.empty()) std::cerr << dlispeek_texts::kProgramPrefix << info.m_missing << '\n';
    std::cerr << dlispeek_texts::kSeeUsage;
    return 1;
  }
  if (info.m_bBatch != 0) return RunBatchProgram(info);
  if (!platform::ui::has_display()) {
    std::cerr << "dlispeek: there is no display to show the window on; a batch runs with -os LIST.\n";
    return 1;
  }
  return RunWindowProgram(info, argc, argv);
}

}  // namespace

int main(int argc, char** argv) {
  // Descriptors 0, 1 and 2 are open before any file is.
  platform::keep_standard_descriptors();
  // A listing written through a temporary copy leaves none behind on Ctrl-C.
  platform::install_interrupt_cleanup();
  return platform::end_standard_output("dlispeek", run(argc, argv), kStandardOutputNotWritten);
}
