#pragma once
// Rewriting one parameter line of a LAS file with its fields laid out in
// columns.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace lasvet {

// Replaces one field of the first well-formed line with that mnemonic in
// the section ("W", "P", "V", "C" fall back to the full names; an empty
// section means from the file's start up to a "~A" line) and lays the line
// out again. The field letter is "M", "U", "V" or "D" (another letter
// replaces none). The mnemonic and the section are upper-cased in place.
//
// Answers -1 when edited; 1 when the section is "A" or missing, the
// mnemonic empty, or no such line stands before the section's end (a line
// holding "~") or before the file's last line (which is never edited); 0
// for a missing file, a line of 19 characters or fewer (the host shows
// "Header Line Too Short to edit" unless in batch mode), a field that would
// run past column 254, and any failure.
//
// A new line as long as the old one is written over it in place, so the
// file keeps its length and line ends. A longer one replaces the line at
// the position where it was found, and the whole file is written anew with
// CR LF after every line, through a hidden file beside it that is synced
// and renamed over it: a failure leaves the LAS file as it was. The section
// index is then built again from the file, whose positions have moved.
int16_t editHeaderLine(const std::string& path, std::string& mnemonic, std::string_view field,
                       std::string_view newText, std::string& section);

// The fields (mnemonic, unit, value, description; trimmed in place) laid
// out in a line of 254 blanks: the mnemonic from column 2 (right against
// the dot when there is no room), the dot at `dotColumn`, the unit after
// it, the value from `valueColumn`, the colon at `colonColumn`, the
// description after it. Columns move right as far as the fields need. The
// line comes back without its trailing blanks; what would run past column
// 254 is lost.
std::string layoutHeaderLine(std::vector<std::string>& fields, int16_t dotColumn,
                             int16_t colonColumn, int16_t valueColumn);

}  // namespace lasvet
