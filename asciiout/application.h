#pragma once
// asciiout's application: the batch run of a command line and its exit code.
//
// A command line with parameters (and without /interactive) converts one
// DLIS file to LAS or delimited ASCII without a window, as an output
// description (ODF file) and the command line's overrides say, prints one
// line and ends with an exit code (below). The batch run makes no window
// object and needs no display; it drives the conversion server through its
// DLIS, LDF, convert and LAS classes.

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "asciiout/command_line.h"
#include "asciiout/server_objects.h"
#include "converters/shell/batch_paths.h"

namespace asciiout {

// The batch run's exit codes; 0 is a conversion done.
inline constexpr int kExitHelp = 1201;
inline constexpr int kExitNoDlis = 2201;
inline constexpr int kExitDlisMissing = 2202;
inline constexpr int kExitDlisNotOpened = 2203;
inline constexpr int kExitNoAscii = 2204;
inline constexpr int kExitAsciiExists = 2205;
inline constexpr int kExitNoOdf = 2206;
inline constexpr int kExitOdfMissing = 2207;
inline constexpr int kExitOdfNotRead = 2208;
inline constexpr int kExitNoIndexDirection = 2209;
inline constexpr int kExitFlipNotCreated = 2210;
inline constexpr int kExitIndexFormatError = 2211;
inline constexpr int kExitStepError = 2212;
inline constexpr int kExitStepDecimals = 2213;
// Cannot be reached: a zone's decimals are counted from its spacing printed
// with "%f", six at most.
inline constexpr int kExitZoneDecimals = 2214;
inline constexpr int kExitLasExtension = 2215;
inline constexpr int kExitStartError = 2216;
inline constexpr int kExitStopError = 2217;
// The conversion could not be started (an object not made, Initialize, a
// step zone or Start refused).
inline constexpr int kExitNotStarted = 2218;
// The conversion ended without success, or its rows could not be turned
// around into the ASCII file.
inline constexpr int kExitConversionFailed = 2219;
// A start that asks for the window where none can be shown.
inline constexpr int kExitNoWindow = 1;

class CAsciiOutApp {
 public:
  // `console` takes what the batch run prints; `objects` makes the
  // server's objects.
  CAsciiOutApp(std::ostream& console, ServerObjectMaker objects);

  // Runs what a parsed command line asks for: true when the window is to
  // be opened (no parameters, or /interactive), false when the batch run is
  // over, its exit code stored.
  bool RunBatchConversion(const CAsciiOutCommandLineInfo& commandLine);

  void SetExitCode(int code) { exitCode_ = code; }
  int ExitInstance() const { return exitCode_; }

 private:
  std::ostream& console_;
  ServerObjectMaker objects_;
  int exitCode_ = 0;
};

// What a start that asks for the window runs: the window's exit code.
using WindowRunner = std::function<int(const CAsciiOutCommandLineInfo& commandLine)>;

// The program: parses the words (the command line without the program's
// name) and runs them; a start that asks for the window runs `window`, or
// without one prints on `err` that no window can be shown. The process's
// exit code.
int RunAsciiout(const std::vector<std::string>& words, std::ostream& out, std::ostream& err,
                const ServerObjectMaker& objects = AsciicoreObjects(), const WindowRunner& window = {});

}  // namespace asciiout
