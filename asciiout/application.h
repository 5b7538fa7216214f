#pragma once
// asciiout's application: the batch run of a command line and its exit code.
//
// A command line with parameters (and without /interactive) converts one
// DLIS file to LAS or delimited ASCII without a window, as an output
// description (ODF file) and the command line's overrides say, and ends
// with an exit code (below): the success line on standard output, a fault
// on standard error as "asciiout: error <code>: " and its text. The batch
// run makes no window object and needs no display; it drives the
// conversion server through its DLIS, LDF, convert and LAS classes. The
// output is written under a temporary name beside it ("<ascii>Temp") and
// given its name only when the run succeeded.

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
// The conversion made its rows and the output is in place, but frames of
// the input were passed over for a damaged index (a warning says how
// many): not the plain success of 0. (2220 would be the status 172 of
// standard output not written.)
inline constexpr int kExitFramesPassedOver = 2221;
// A start that asks for the window where none can be shown.
inline constexpr int kExitNoWindow = 1;
// A command line that cannot be one: an unknown switch, a switch without
// its value, a value it does not know, a stray word.
inline constexpr int kExitUsage = 2;

// What a shell sees of an exit code: its low 8 bits. The codes above give
// statuses that are all different (1201 is 177, 2201 to 2219 are 153 to
// 171, 2221 is 173) and above the usage status.
constexpr int ShellStatus(int code) { return code & 0xFF; }

// The exit codes and what they mean, in the order /help and the usage
// notes list them.
struct ExitCodeMeaning {
  int code;
  const char* meaning;
};
inline constexpr ExitCodeMeaning kExitCodeMeanings[] = {
    {0, "converted"},
    {kExitNoWindow, "no display to show the window on"},
    {kExitUsage, "a bad command line"},
    {kExitHelp, "help printed"},
    {kExitNoDlis, "no /dlis"},
    {kExitDlisMissing, "the /dlis file does not exist"},
    {kExitDlisNotOpened, "the /dlis file is not a DLIS file"},
    {kExitNoAscii, "no /ascii"},
    {kExitAsciiExists, "the /ascii file exists already"},
    {kExitNoOdf, "no /odf"},
    {kExitOdfMissing, "the /odf file does not exist"},
    {kExitOdfNotRead, "the /odf file cannot be read"},
    {kExitNoIndexDirection, "the index direction could not be read"},
    {kExitFlipNotCreated, "the temporary file could not be made"},
    {kExitIndexFormatError, "a bad /indexformat"},
    {kExitStepError, "a bad /step"},
    {kExitStepDecimals, "a step of more than 9 decimals"},
    {kExitZoneDecimals, "a step zone of more than 9 decimals"},
    {kExitLasExtension, "a LAS style with an extension other than .las"},
    {kExitStartError, "a bad /start, or /start greater than /stop"},
    {kExitStopError, "a bad /stop"},
    {kExitNotStarted, "the conversion could not be started"},
    {kExitConversionFailed, "the conversion failed"},
    {kExitFramesPassedOver, "converted, but frames whose index is damaged were passed over"},
};

class CAsciiOutApp {
 public:
  // `out` takes the batch run's results, `err` its faults and warnings;
  // `objects` makes the server's objects.
  CAsciiOutApp(std::ostream& out, std::ostream& err, ServerObjectMaker objects);

  // Runs what a parsed command line asks for: true when the window is to
  // be opened (no parameters, or /interactive), false when the batch run is
  // over, its exit code stored.
  bool RunBatchConversion(const CAsciiOutCommandLineInfo& commandLine);

  void SetExitCode(int code) { exitCode_ = code; }
  int ExitInstance() const { return exitCode_; }

 private:
  std::ostream& out_;
  std::ostream& err_;
  ServerObjectMaker objects_;
  int exitCode_ = 0;
};

// What a start that asks for the window runs: the window's exit code.
using WindowRunner = std::function<int(const CAsciiOutCommandLineInfo& commandLine)>;

// The program: parses the words (the command line without the program's
// name) and runs them; a start that asks for the window runs `window`, or
// without one prints on `err` that no window can be shown. The process's
// exit status (ShellStatus of the exit code).
int RunAsciiout(const std::vector<std::string>& words, std::ostream& out, std::ostream& err,
                const ServerObjectMaker& objects = AsciicoreObjects(), const WindowRunner& window = {});

}  // namespace asciiout
