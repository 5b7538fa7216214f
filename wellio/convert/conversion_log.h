#pragma once
// Lines of the conversion log (only when there is one) and progress lines
// on the library's console unit, which the start routines point at the log.

#include <string>
#include <string_view>

namespace wellio {

void log_line(std::string_view line);
void console_line(std::string_view line);

// A text without its trailing blanks.
std::string_view without_trailing_blanks(std::string_view text);

}  // namespace wellio
