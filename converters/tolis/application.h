#pragma once
// tolis's application: the batch run of a command line and its exit code.
//
// A command line with parameters (and without /interactive) converts one
// DLIS input to LIS without a window, prints its progress and ends with an
// exit code (BatchExitCode below). The batch run makes no window object and
// needs no display.

#include <iosfwd>
#include <string>
#include <vector>

#include "converters/shell/disk_space.h"
#include "converters/tolis/alias_check.h"
#include "converters/tolis/command_line.h"
#include "converters/tolis/wellio_routines.h"

namespace tolis {

// BatchExitCode: 0 converted (and the window mode); the failures, each
// after its line on standard output. 49 and 51 are not used.
enum BatchExitCode : int {
  kExitConverted = 0,
  kExitHelp = 43,
  kExitNoAlias = 44,
  kExitAliasMissingOrEmpty = 45,
  kExitInputMissing = 46,
  kExitSameName = 47,
  kExitOutputExists = 48,
  kExitNoDiskSpace = 50,
  kExitTapeWithoutOutput = 52,
  kExitConversionFailed = 53,
  kExitNotStarted = 54,
  kExitNoInput = 55,
};

// The exit code of a start that asks for the window, which this build has
// not yet.
inline constexpr int kExitNoWindow = 1;

class CTolisApp {
 public:
  // `console` takes what the batch run prints; `wellio` must outlive the
  // application.
  CTolisApp(std::ostream& console, WellioRoutines& wellio);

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
  // Prints the line and stores the code; false, the batch run's answer.
  bool End(int code, const std::string& line);
  bool Convert(const CTolisCommandLineInfo& commandLine, const std::string& input, const std::string& output,
               const std::string& log);

  std::ostream& console_;
  WellioRoutines& wellio_;
  int exitCode_ = 0;
  AliasNameList aliasNames_;
  converters::FreeSpaceQuery freeSpace_;
};

// The program: parses the words (the command line without the program's
// name) and runs them; a start that asks for the window prints so on
// `err`. The process's exit code.
int RunTolis(const std::vector<std::string>& words, std::ostream& out, std::ostream& err, WellioRoutines& wellio,
             const converters::FreeSpaceQuery& freeSpace = {});

}  // namespace tolis
