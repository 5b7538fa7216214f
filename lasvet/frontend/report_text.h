#pragma once
// The certification report: the text built from a result table, and the
// log file that holds it.

#include <string>

#include "lasvet/rules/result_table.h"

namespace lasvet {

// The result table of the run state's version: resultTable3 for 3.0,
// resultTable2 for any other.
const ResultTable& runTable();

// Whether the version is one lasvet certifies: 1.2, 2.0 or 3.0.
bool isCertifiedVersion(float version);

// The report, every line ended by CR LF:
//   "LAS Certification Result for: " + lasFile
//   "Lasvet Ver: 2.1.0 Date: " + the local time as "dd-mmm-yyyy hh:mm:ss"
//   (empty line)
//   "Result: " + the verdict
//   (empty line)
// then every group with a title: its number in two digits, ": ", the title;
// each titled check after it as eight blanks, its letter (a for check 1 ...
// o for 15), ". " and its title when it passed, else "Failed: ", the letter,
// ". " and the title and a line "Errors: " + the outcome, each of its line
// ends followed by "Errors: " again. No group follows one that showed a
// failure. The verdict is "LAS file PASSED Ver " + version + " Certification"
// when no outcome of the table holds text, else "LAS file FAILS Ver " +
// version + " Certification" for versions 1.2, 2.0 and 3.0 and "LAS file
// FAILS Certification" for any other; the version is lasVersion in at most
// seven digits. Empty text when it cannot be built.
std::string buildReportText(const ResultTable& table);

// True when the file at `path` begins as a report does.
bool isLasvetReport(const std::string& path);

// Whether `path` is a lasvet report of `lasFile`: its first line names that
// file as the report names it.
bool isLasvetReportOf(const std::string& path, const std::string& lasFile);

// Replaces the file at `path` with the report of runTable() and a line end,
// through a hidden file beside it that takes its place only when written
// whole. A report takes the place only of an earlier report (a file whose
// first line is the report's first, "LAS Certification Result for: "): an
// existing file that may not be written (read-only, a folder, no regular
// file) or that is no report is refused, so a file the user named by
// mistake stays as it is. Outside batch mode the report then goes to the
// clipboard as well. False on any failure, which is recorded in
// command.log (and its line put in `failure` when given); the file and the
// clipboard stay as they were.
bool writeLogFile(const std::string& path, std::string* failure = nullptr);

}  // namespace lasvet
