#include "converters/shell/text_format.h"

#include <cstdarg>
#include <cstdio>
#include <ostream>

namespace converters {

std::string format_text(const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  va_list again;
  va_copy(again, arguments);
  int length = std::vsnprintf(nullptr, 0, format, arguments);
  va_end(arguments);
  std::string text(length > 0 ? static_cast<size_t>(length) : 0, '\0');
  if (length > 0) std::vsnprintf(text.data(), text.size() + 1, format, again);
  va_end(again);
  return text;
}

void PrintLine(std::ostream& stream, std::string_view text) {
  if (text.empty()) return;
  std::string lines;
  lines.reserve(text.size() + 1);
  const auto end_line = [&lines] {
    while (!lines.empty() && lines.back() == ' ') lines.pop_back();
    lines += '\n';
  };
  for (const char c : text) {
    if (c == '\n') {
      end_line();
    } else {
      lines += c;
    }
  }
  if (!text.ends_with('\n')) end_line();
  stream << lines;
}

}  // namespace converters
