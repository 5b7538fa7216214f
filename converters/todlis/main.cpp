// todlis: converts LIS files to DLIS. A command line with parameters (and
// without /interactive) converts one input without a window and ends with
// its exit code (converters/todlis/application.h); otherwise the window
// opens.

#include <iostream>
#include <string>
#include <vector>

#include "converters/todlis/application.h"
#include "converters/todlis/todlis_program.h"
#include "converters/todlis/todlis_texts.h"
#include "converters/window/converter_window.h"
#include "platform/files/interrupt_cleanup.h"
#include "platform/files/standard_output.h"
#include "platform/ui/display_check.h"

namespace {

// The status of a run whose results could not be written to standard output.
constexpr int kStandardOutputNotWritten = 56;

int run(int argc, char** argv) {
  todlis::WellioRoutines wellio;
  const int code = todlis::RunTodlis(
      std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr, wellio,
      [&](const todlis::CTodlisCommandLineInfo& commandLine) {
        if (!platform::ui::has_display()) {
          std::cerr << todlis::texts::kNoDisplay;
          return 1;
        }
        return converters::RunConverterWindow(
            argc, argv, todlis::TodlisWindowTraits(),
            [&](converters::ViewHost& host) {
              return std::make_unique<todlis::TodlisWindow>(host, std::cout, wellio, commandLine);
            });
      });
  return code;
}

}  // namespace

int main(int argc, char** argv) {
  // Descriptors 0, 1 and 2 are open before any file is.
  platform::keep_standard_descriptors();
  platform::install_interrupt_cleanup();
  return platform::end_standard_output("todlis", run(argc, argv), kStandardOutputNotWritten);
}
