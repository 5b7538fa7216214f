#pragma once
// Group 4 of the version 3.0 catalogue: every line judged by the grammar of
// its section. Data sections must use the delimiter on each data line and
// hold at least one; the lines of parameter-line sections (~Version,
// ~Well, ~Curve, ~Parameter, *_Definition, *_Parameter) must have the shape
// MNEM.UNIT VALUE : DESCRIPTION {FORMAT} | ASSOCIATIONS with legal fields,
// braces and bars; any other section holds no lines.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "lasvet/rules/check_catalogue.h"

namespace lasvet {

// The findings about one line, checks 4.1 to 4.10 in elements 0 to 9.
using LineFindings = std::array<std::string, 10>;

// Checks 4.1 to 4.11 into slots 0 to 10.
//
// First the data sections' lines: a first data line without the delimiter
// (dlmChar, as the line is read) gives "No Delimiters found in section " +
// name, a later one "No delimiters found in section " + name, and a data
// line after a blank or comment line that follows the first data line "
// Comment or blank line within Column Data lines in section " + name; the
// last of these in the file is check 4.10, and then the routine answers 1
// with the other slots as the caller preset them.
//
// Otherwise every line of every other section goes through
// checkLineTokens3, each finding becoming an entry of its check: the
// finding ("Mnem :", "Unit :", "Value:" or "Desc :" before those of 4.1 to
// 4.4), " ( in ~" (" (  in ~" for 4.8) + section + ")", CR LF, the trimmed
// line, CR LF. Check 4.11 is CR LF + "No Data lines found in section " +
// name when no data section of the file holds a data line (the last data
// section named; with no data section the slot keeps the caller's text).
// Check 4.9 never has a finding.
//
// Answers -1 when all eleven slots are empty, 1 otherwise, 0 on a failure
// (the slots as they stood).
int16_t checkLineGrammar3(const std::string& path, GroupOutcomes& slots);

// The findings about one line of the named section (an index name, "[n]"
// allowed). A failure while judging leaves the findings made until then.
void checkLineTokens3(std::string_view line, std::string_view sectionName, LineFindings& findings);

// The kind of the first index entry of that name (letters folded); -1 when
// there is none.
int16_t sectionKindOf(std::string_view name);

}  // namespace lasvet
