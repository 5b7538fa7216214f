#pragma once
// Header sections loaded into tables, the lookup of one parameter's value,
// and the index parameters of the ~Well section.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "lasvet/rules/text_table.h"

namespace lasvet {

// One row per well-formed line of the section (found by seekSection; "W",
// "P", "V" and "C" fall back to "Well", "Parameter", "Version" and "Curve"):
// columns 0 to 3 the mnemonic, unit, value and description, in capitals.
// The table keeps its number of columns (at least four). Reading stops at
// the section's first empty line or at a line holding "~". Answers -1; 0
// when the section is missing (one empty row) or on a failure (the rows
// read so far stay).
int16_t readSectionTable(TextTable& table, const std::string& path, std::string_view name);

// The section's body (readSectionText) as six columns: a row per line that
// has a "." after its first character and before its last ":", comments
// left out, in the file's letter case: mnemonic, unit, value, description,
// format, association text. Row 0 column 0 lists the legal mnemonics, each
// followed by a blank, after a blank. TABs read as blanks unless dlmChar is
// the TAB. Answers -1, or 1 for a missing or empty section (one empty
// row). Failures reach the caller.
int16_t readSectionLines(const std::string& path, TextTable& table, std::string_view name);

// Whether a line of a section's body makes a row of readSectionLines
// (after its TABs were made blanks there): not blank, no comment, and a "."
// after its first character and before its last ":".
bool isSectionRow(std::string_view line);

// readSectionLines, and in `rowLines` element r - 1 the line of row r.
int16_t readSectionLines(const std::string& path, TextTable& table, std::string_view name,
                         std::vector<std::string>& rowLines);

// The value (column 2) of the first row from row 1 on whose mnemonic is
// `mnemonic`; one blank when there is none.
std::string tableValueOf(const TextTable& table, std::string_view mnemonic);

// The trimmed value of the first line with that mnemonic from the section's
// body start (the file's start when the section is not in the index) to a
// line starting with "~A" or the end of the file; the unit goes to `unit`.
// In a version 1.2 file a "W" section's parameters other than STRT, STOP,
// STEP and NULL keep their information in the description, which is taken
// instead. A "~A" line first gives one blank and the status "NOT"; the end
// of the file or a failure give empty text.
std::string getParamValue(const std::string& path, std::string_view mnemonic,
                          std::string_view section, std::string& status, std::string& unit);

// Value and unit (columns 0 and 1, in capitals) of STRT, STOP, STEP and
// NULL (rows 0 to 3) from the section "W" to the first line holding "~".
// Answers "DEPT", whatever was found; empty text after a failure.
std::string readWellIndexValues(const std::string& path, TextTable& table);

}  // namespace lasvet
