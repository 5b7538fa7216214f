#pragma once
// Group 4 of the version 1.2/2.0 catalogue: the lines of the header
// sections, the data section's lines, and the data's wrap structure
// against the WRAP value.

#include <cstdint>
#include <string>

#include "lasvet/rules/check_catalogue.h"

namespace lasvet {

// Checks 4.1 to 4.7 into outcomes 0 to 6. Outcomes 0 to 4 list one entry
// per offending line (a line end, the message, a line end, the line as
// read): header lines with an illegal, missing or blank-holding mnemonic
// (4.1), an illegal unit, value or description (4.2 to 4.4), a TAB (shown as
// "<Tab>") or no parameter shape (4.5); comment, blank and TAB lines of the
// data section (4.5). 4.6: a data section title with nothing after it.
// 4.7: the wrap structure (scanWrapStructure) against `wrapValue`.
//
// The lines before the first title line are judged as header lines. Then
// the section index is walked in order with one reader: each data, header,
// curve and parameter entry moves the reader to its own body and reads to
// the next title line; other sections are skipped, and so is ~Other (~O),
// whose free text no delimiter rule covers. (The original design read a
// header entry's lines from wherever the reader stood, so each judged the
// body before its own and the body of the last header section before the
// data was never read: a file could pass on lines nobody looked at.)
//
// A line is quoted as quotedLine (long_lines.h) shows it.
//
// The wrap scan's lines and fields per record go to the caller (left as
// they were unless the scan answered 1 or 2). Answers -1, 1 with a finding,
// 0 on a failure (the outcomes as they stood).
int16_t checkLineStructure2(const std::string& path, std::string wrapValue, int16_t& linesPerRecord,
                            int16_t& fieldsPerRecord, GroupOutcomes& slots);

}  // namespace lasvet
