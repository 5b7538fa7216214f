#pragma once
// The checks tolis's and todlis's batch runs make of their input, output
// and log before converting, in order, each failure a line on standard
// error and an exit code; and the names they derive: the output from the
// input, the conversion log from the output (or, for a tape output, the
// input).

#include <iosfwd>
#include <string>

#include "converters/shell/batch_log.h"
#include "converters/shell/disk_space.h"
#include "converters/shell/output_claim.h"

namespace converters {

// The exit codes both programs share (BatchExitCode).
inline constexpr int kExitConverted = 0;
inline constexpr int kExitHelp = 43;
inline constexpr int kExitInputMissing = 46;
inline constexpr int kExitSameName = 47;
inline constexpr int kExitOutputExists = 48;
// A word of the command line the program does not take (RefusedWord).
inline constexpr int kExitCommandLineRefused = 49;
inline constexpr int kExitNoDiskSpace = 50;
inline constexpr int kExitTapeWithoutOutput = 52;
inline constexpr int kExitConversionFailed = 53;
inline constexpr int kExitNoInput = 55;

// A program's own lines for the checks ("%s" takes the path), and what its
// log refusals call the input and the output.
struct BatchPathTexts {
  const char* no_input;
  const char* input_missing;
  const char* tape_without_output;
  const char* output_exists;
  const char* input_role;
  const char* output_role;
};

struct BatchPaths {
  std::string input;
  std::string output;
  std::string log;
  // The output on disk claimed for this run.
  OutputClaim output_claim;
  // The log claimed for this run (its file beside the name made).
  BatchLog log_file;
};

// No input: 55. A disk input or output whose name the converter would cut
// (ConverterCutsName): 49. A disk input that does not open for reading: 46, with
// `input_missing` or the true reason (UnopenedFileLine). An output
// given that is the input's very text: 47; none given: a tape input 52,
// else the input with `extension`. A disk output is claimed for the run
// (OutputClaim): 48 when something stands under its name or another
// running process is writing it (its file beside the name is named).
// Both on disk: the free-space check (its lines go to `progress` when it
// lets the run go on, else to `errors`), 50 when it says stop. Then the
// log: `log` as given, else the output's name (the input's for a tape
// output) with the extension "log", and its check against the input, the
// `alias` file (none when empty) and the output (CheckLogPath: 47, 48), and
// its claim (BatchLog::Claim: 48 while another run writes a log of that
// name, 50 when a `log` given cannot be written). An output or log name
// that ends in "/": 50. 0 when `paths` is filled.
int CheckBatchPaths(const std::string& input, const std::string& output, const std::string& log,
                    const std::string& alias, const char* extension, const BatchPathTexts& texts,
                    std::ostream& progress, std::ostream& errors, const FreeSpaceQuery& free_space,
                    BatchPaths& paths);

}  // namespace converters
