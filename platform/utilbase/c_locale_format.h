#pragma once
// printf formatting under the C locale, for this folder's files only.

#include <cstdarg>
#include <optional>
#include <string>

namespace platform::utilbase_detail {

// The text `format` makes of `arguments`, formatted under the C locale for
// the calling thread only, so the program's locale (a decimal comma, say)
// never changes it and no other thread is disturbed; none when the format
// is refused.
std::optional<std::string> format_in_c_locale(const char* format, va_list arguments);

}  // namespace platform::utilbase_detail
