#pragma once
// tolis's application: the batch run of a command line and its exit code.
//
// A command line with parameters (and without /interactive) converts one
// DLIS input to LIS without a window, prints its progress and its result on
// standard output, its refusals and failures on standard error, and ends
// with an exit code (BatchExitCode below). The batch run makes no window
// object and needs no display.

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "converters/shell/batch_paths.h"
#include "converters/tolis/alias_check.h"
#include "converters/tolis/command_line.h"
#include "converters/tolis/wellio_routines.h"

namespace tolis {

// tolis's own exit codes beside the shared ones (converters/shell/
// batch_paths.h: 0, 43, 46 to 50, 52, 53, 55); 51 is not used.
inline constexpr int kExitNoAlias = 44;
inline constexpr int kExitAliasMissingOrEmpty = 45;
inline constexpr int kExitNotStarted = 54;

class CTolisApp {
 public:
  // `console` takes the batch run's progress and result, `errors` its
  // refusals and failures; `wellio` must outlive the application.
  CTolisApp(std::ostream& console, std::ostream& errors, WellioRoutines& wellio);

  // Runs what a parsed command line asks for: true when the window is to
  // be opened (no parameters, or /interactive), false when the batch run is
  // over, its exit code stored.
  bool RunBatchConversion(const CTolisCommandLineInfo& commandLine);

  void SetExitCode(int code) { exitCode_ = code; }
  int ExitInstance() const { return exitCode_; }

  AliasNameList& aliasNames() { return aliasNames_; }
  // How the free-space check learns the free space (tests answer for
  // themselves).
  void SetFreeSpaceQuery(converters::FreeSpaceQuery query) { freeSpace_ = std::move(query); }

 private:
  // Prints the line on standard error and stores the code; false, the
  // batch run's answer.
  bool End(int code, const std::string& line);
  // The conversion of `paths`' input into its output, its log the one
  // claimed for the run.
  bool Convert(const CTolisCommandLineInfo& commandLine, converters::BatchPaths& paths);

  std::ostream& console_;
  std::ostream& errors_;
  WellioRoutines& wellio_;
  int exitCode_ = 0;
  AliasNameList aliasNames_;
  converters::FreeSpaceQuery freeSpace_;
};

// What opens the window for a command line that asks for it (none, or
// /interactive), and runs it until it closes: the process's exit code.
using WindowRun = std::function<int(const CTolisCommandLineInfo&)>;

// The program: parses the words (the command line without the program's
// name) and runs them, the batch run or the window. `out` is standard
// output, `err` standard error. The process's exit code.
int RunTolis(const std::vector<std::string>& words, std::ostream& out, std::ostream& err, WellioRoutines& wellio,
             const WindowRun& window, const converters::FreeSpaceQuery& freeSpace = {});

}  // namespace tolis
