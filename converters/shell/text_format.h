#pragma once
// printf-style formatting into a std::string, for the pieces' texts with
// placeholders; and the batch runs' way of printing a text as a line.

#include <iosfwd>
#include <string_view>
#include <string>

namespace converters {

std::string format_text(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Prints `text` with a line end after it unless it ends with one already
// (many of the programs' texts do not), so a shell's prompt never lands on
// a program's last line. No line ends in blanks: several texts put a blank
// before their inner line ends ("... file %s \n to ..."), which are
// dropped. An empty text prints nothing.
void PrintLine(std::ostream& stream, std::string_view text);

}  // namespace converters
