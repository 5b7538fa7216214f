#pragma once
// todlis's application: the batch run of a command line and its exit code.
//
// A command line with parameters (and without /interactive) converts one
// LIS input to DLIS without a window, prints its progress and its result on
// standard output, its refusals and failures on standard error, and ends
// with an exit code (converters/shell/batch_paths.h: 0, 43, 46 to 50, 52,
// 53, 55). todlis does not check that the input is LIS before converting: the
// converter's status tells. The batch run makes no window object and needs
// no display.

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "converters/shell/batch_paths.h"
#include "converters/todlis/command_line.h"
#include "converters/todlis/wellio_routines.h"

namespace todlis {

class CTodlisWinApp {
 public:
  // `console` takes the batch run's progress and result, `errors` its
  // refusals and failures; `wellio` must outlive the application.
  CTodlisWinApp(std::ostream& console, std::ostream& errors, WellioRoutines& wellio);

  // True when the window is to be opened (no parameters, or
  // /interactive), false when the batch run is over, its exit code stored.
  bool RunBatchConversion(const CTodlisCommandLineInfo& commandLine);

  void SetExitCode(int code) { exitCode_ = code; }
  int ExitInstance() const { return exitCode_; }
  void SetFreeSpaceQuery(converters::FreeSpaceQuery query) { freeSpace_ = std::move(query); }

 private:
  // Prints the line on standard error and stores the code; false, the
  // batch run's answer.
  bool End(int code, const std::string& line);

  std::ostream& console_;
  std::ostream& errors_;
  WellioRoutines& wellio_;
  int exitCode_ = 0;
  converters::FreeSpaceQuery freeSpace_;
};

// What opens the window for a command line that asks for it (none, or
// /interactive), and runs it until it closes: the process's exit code.
using WindowRun = std::function<int(const CTodlisCommandLineInfo&)>;

// The program: parses the words (the command line without the program's
// name) and runs them, the batch run or the window. `out` is standard
// output, `err` standard error. The process's exit code.
int RunTodlis(const std::vector<std::string>& words, std::ostream& out, std::ostream& err, WellioRoutines& wellio,
              const WindowRun& window, const converters::FreeSpaceQuery& freeSpace = {});

}  // namespace todlis
