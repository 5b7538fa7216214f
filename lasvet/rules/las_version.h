#pragma once
// The version sniff that decides which certification runs, and the
// delimiter of version 3.0 data lines.

#include <string>
#include <string_view>

namespace lasvet {

// The value of the file's first line whose left-trimmed text starts with
// "VERS", read as a single-precision number by its leading part ("2.00" and
// "2" give 2). 0 when the file is missing, when a line holding "~A" or
// "~Log_Data" (anywhere) comes first, when the VERS line is not a
// well-formed parameter line, at the end of the file and on any failure.
float readLasVersion(const std::string& path);

// The delimiter a DLM value names: "COMMA" ",", "TAB" the TAB, anything
// else (empty and "SPACE" included) the blank.
std::string dlmCharacter(std::string_view value);

}  // namespace lasvet
