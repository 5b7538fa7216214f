#pragma once
// lasvet's start and its unattended certification: the program's argument
// words name a LAS file and a log file; the file is certified without a
// window, the report goes into the log file, every problem into command.log,
// and the program ends with a status.

#include <iosfwd>
#include <string>
#include <vector>

#include "lasvet/frontend/report_text.h"

namespace lasvet {

// Exit statuses. A run that wrote no report, or whose report is not the
// whole story (a failed write, an error after the file checks' report),
// never ends with 0 or 1.
inline constexpr int kStatusPassed = 0;   // the report written says PASSED
inline constexpr int kStatusFails = 1;    // the report written says FAILS
inline constexpr int kStatusTrouble = 2;  // anything else; command.log says why

// The program: `words` are its arguments (without the program's name).
// Resets the run state (keeping its host) and loads the settings. No words:
// the usage on `err` and kStatusTrouble (the program opens its main window
// instead where one can be shown, lasvet/window/window_program.h). A help
// switch: the usage on `out` and kStatusPassed. Otherwise batch mode: the
// record "Command line :" + the words joined with blanks, then the checks
// of the command line, each failure a command.log record and kStatusTrouble
// (a bad command line also prints the usage on `err`):
//   fewer than two fields: "Error: VB Error in main: Subscript out of
//     range. Error #9"; more than two; an unknown switch;
//   the LAS file is no regular file, or its file name does not end in its
//     first ".las" (letters folded);
//   the log file is the LAS file (letters folded, or the same file);
//   the log file cannot be made: recorded, and the LAS file's path with the
//     extension "log" is taken, and tested too, and `err` tells where the
//     report went.
// A report replaces only an earlier report (writeLogFile), the named log
// file too: any other file there ends the run with kStatusTrouble.
// Then doBatchMode.
//
// With a switch whose first letter is 3 the run converts instead (a T, C or
// L switch without it, or T with C, is a bad command line): one or two
// fields, the LAS file (checked as above) and the version 3.0 file, by
// default the LAS file's path up to the last "." of its file name and
// "_ver3.las". The version 3.0 file must be named ".las" and be another
// file than the LAS file; its report goes to its path with the extension
// "log", which must be a file that can be made or an earlier report; a
// version 3.0 LAS file is refused. The LAS file is certified as above into
// that report when it FAILS; when it PASSES it is converted
// (convertToVersion3, T the TAB and C the comma delimiter, L the "~Log_..."
// titles) and the version 3.0 file is certified into the report in turn. A
// run interrupted before that report is written removes the version 3.0
// file it wrote. kStatusFails when either
// report FAILS, kStatusPassed when the last PASSES; a failed conversion is
// kStatusTrouble.
//
// Every record after the command line's is told on `err` too ("lasvet: "
// and its message); with kStatusTrouble `err` then names command.log, and
// after a conversion it names the version 3.0 file and its report.
int runLasvet(const std::vector<std::string>& words, std::ostream& out, std::ostream& err);

// Which reports doBatchMode writes: every one, or only one that FAILS (a
// conversion's first certification: the file that PASSES is converted, and
// the converted file's report takes the name, so that no run stopped
// between the two leaves the first file's report under it).
enum class WrittenReports { every, failingOnly };

// Certifies lasFile into logFile: the file checks (a failure is written as
// the report at once, and a version 3.0 file ends there), the version sniff
// (0 or a version other than 1.2, 2.0 and 3.0 is recorded and ends the
// run), the sequence of the version, and the report, which replaces only
// an earlier report. The status of the last report written (kStatusPassed
// too when `written` kept a PASSED report back), kStatusTrouble when none
// was written, when a write failed and when the sequence did not end.
int doBatchMode(WrittenReports written = WrittenReports::every);

// True when a report can be written at the path, which is left as it was:
// an existing regular file that may be written without changing it (a
// folder or other file is refused), or a new file that is made (never over
// another) and removed again. A refusal's reason from the system (a full
// disk, a denied write) goes to `failure` when it is given.
bool testLogPath(const std::string& path, std::string* failure = nullptr);

}  // namespace lasvet
