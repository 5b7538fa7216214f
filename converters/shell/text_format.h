#pragma once
// printf-style formatting into a std::string, for the pieces' texts with
// placeholders.

#include <string>

namespace converters {

std::string format_text(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace converters
