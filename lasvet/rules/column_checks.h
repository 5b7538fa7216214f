#pragma once
// Group 7 of the version 3.0 catalogue: the column data sections against
// their column definitions.

#include <cstdint>
#include <string>
#include <string_view>

#include "lasvet/rules/check_catalogue.h"

namespace lasvet {

// Checks 7.1 to 7.3 into slots 0 to 2, for every data section of the
// index in turn, so that the last one's findings stand:
//   7.1 the rows of its definition section (its association) against the
//       fields of its first data line: "~" + definition + " has " + n +
//       " channel descriptions while ~" + data + " has " + c + " delimited
//       channels. ";
//   7.2 every data line has as many fields as the first (checkDataLineCounts):
//       "Section " + data + ", expected " + items + " channels, found " +
//       count + ". Line was" CR LF + the line;
//   7.3 each item of the first data line against the format of its row
//       (matchesFormat): "Data column item (" + item + ") in ~" + data +
//       " @ " + first value + " wrong format {" + format + "}" CR LF.
// A section without a first data line, or one without the delimiter,
// keeps the previous section's field count, and without one the previous
// line too. Answers 1 with a finding (or no data section: the slots keep
// what the caller preset), -1 when all three are empty, 0 on a failure.
int16_t checkColumnData3(const std::string& path, GroupOutcomes& slots);

// The data lines of the section (blank and "#" lines passed over) up to the
// next title: the field count they share, -1 when there is none, or minus
// the count of the first line whose count differs from the first line's,
// which goes to `line` (trimmed, as quotedLine shows it). A line is
// counted by the field splitter with its quote option on when it holds a
// double quote or the delimiter (dlmChar, else the blank) is the blank,
// otherwise as pieces between delimiters. 0 when the section is not in the index, on a failure or for
// a count past 32767. The quote option is off afterwards.
int16_t checkDataLineCounts(const std::string& path, std::string_view sectionName, std::string& line);

}  // namespace lasvet
