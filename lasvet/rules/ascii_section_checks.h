#pragma once
// Group 7 of the version 1.2/2.0 catalogue: the data section's records
// against the curve definitions, its place in the file and its line
// lengths.

#include <cstdint>
#include <string>

#include "lasvet/rules/check_catalogue.h"

namespace lasvet {

// Checks 7.1 to 7.4 into outcomes 0 to 3, for each data section of the
// index in order:
//   7.1 its curve section (the entry's association) defines as many
//       channels as a record has fields (`fieldsPerRecord`); a difference
//       ends the checks;
//   7.2 every record (one line under WRAP "NO", else `linesPerRecord` lines
//       joined with blanks) has that many blank-separated fields; the first
//       record that differs is shown, and a record holding "~" ends the
//       section;
//   7.4 under WRAP "NO" with doWrap on, no line is longer than 254
//       characters; otherwise no line is longer than 78, whatever doWrap;
//   7.3 (only when no finding ended the checks) the file's last section
//       is named "A...".
//
// Answers -1, 1 with a finding, 0 on a failure: a data section that cannot
// be looked up, a file that ends inside a wrapped record, a read failure,
// and fewer than 1 line per record with a WRAP value other than "NO".
int16_t checkAsciiSection(const std::string& path, const std::string& wrapValue, int16_t linesPerRecord,
                          int16_t fieldsPerRecord, GroupOutcomes& slots);

}  // namespace lasvet
