#pragma once
// The parts of a section title line and of a section's name.

#include <cstdint>
#include <string>
#include <string_view>

namespace lasvet {

// The name of a title line (trimmed text starting with "~"): the text after
// the "~" and before any "|", trimmed and cut before its first blank
// ("~Version Information" gives "Version", "~A  DEPT  GR" "A"). The
// association is the first word after the first "|" ("~Log_Data[2] |
// Log_Definition[2]" gives "Log_Definition[2]"), one blank after a bare
// "|", empty without "|". A line that is no title, or a title without name
// ("~", "~ |Curve"), gives empty text.
std::string parseSectionTitle(std::string_view line, std::string& association);

// Splits a name into its base and its index number: a name ending in "]"
// with exactly one "[" before exactly one "]" and only the digits 0-9
// between them gives that number (an empty pair gives 0) and the first
// word before the "["; a name without brackets gives its first word and
// -1. Any other use of brackets, or a number above 32767, gives empty text
// and -1 ("Log_Data[01]" 1; "Log_Data[x]", "Log_Data[1]x", "Log_Data]1["
// none).
std::string parseSectionIndex(std::string_view name, int16_t& number);

// The text before a name's first "_", then before that text's first "[".
std::string sectionRootName(std::string_view name);

}  // namespace lasvet
