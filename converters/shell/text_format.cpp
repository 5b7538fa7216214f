#include "converters/shell/text_format.h"

#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ostream>

#include "platform/files/terminal_text.h"

namespace converters {

namespace {

// One conversion of a format, as printf's rules read it.
struct Conversion {
  std::string spec;  // from the '%' to the conversion letter
  std::string length;  // "", "h", "hh", "l", "ll", "z", "j", "t", "L"
  char letter = '\0';
};

// The conversion that begins at format[at] (a '%'); `at` moves past it.
Conversion read_conversion(const char* format, std::size_t& at) {
  Conversion conversion;
  const std::size_t begin = at++;
  while (format[at] != '\0' && std::strchr("-+ #0", format[at]) != nullptr) ++at;
  while (format[at] != '\0' && (std::strchr("0123456789*.", format[at]) != nullptr)) ++at;
  const std::size_t length_begin = at;
  while (format[at] != '\0' && std::strchr("hlzjtL", format[at]) != nullptr) ++at;
  conversion.length.assign(format + length_begin, at - length_begin);
  conversion.letter = format[at];
  if (format[at] != '\0') ++at;
  conversion.spec.assign(format + begin, at - begin);
  return conversion;
}

// printf of one conversion with one value (after the values of its '*'s).
template <class Value>
int print_one(char* buffer, std::size_t size, const std::string& spec, const int* stars, int star_count,
              Value value) {
  if (star_count == 1) return std::snprintf(buffer, size, spec.c_str(), stars[0], value);
  if (star_count == 2) return std::snprintf(buffer, size, spec.c_str(), stars[0], stars[1], value);
  return std::snprintf(buffer, size, spec.c_str(), value);
}

template <class Value>
void append_formatted(std::string& out, const std::string& spec, const int* stars, int star_count, Value value) {
  const int length = print_one(nullptr, 0, spec, stars, star_count, value);
  if (length <= 0) return;
  const std::size_t at = out.size();
  out.resize(at + static_cast<std::size_t>(length) + 1);
  print_one(out.data() + at, static_cast<std::size_t>(length) + 1, spec, stars, star_count, value);
  out.pop_back();
}

}  // namespace

// A text argument ("%s") of the programs' texts is a name or a word, never
// lines of their own: it is quoted as a name, so that the line that holds
// it stays one line whatever the name holds.
std::string format_text(const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  std::string text;
  std::size_t at = 0;
  while (format[at] != '\0') {
    if (format[at] != '%') {
      text += format[at++];
      continue;
    }
    const Conversion conversion = read_conversion(format, at);
    int stars[2] = {0, 0};
    int star_count = 0;
    for (const char c : conversion.spec) {
      if (c == '*' && star_count < 2) stars[star_count++] = va_arg(arguments, int);
    }
    const std::string& length = conversion.length;
    switch (conversion.letter) {
      case '%':
        text += '%';
        break;
      case 's': {
        const char* value = va_arg(arguments, const char*);
        const std::string quoted = platform::quoted_name(value != nullptr ? value : "");
        append_formatted(text, conversion.spec, stars, star_count, quoted.c_str());
        break;
      }
      case 'c':
        append_formatted(text, conversion.spec, stars, star_count, va_arg(arguments, int));
        break;
      case 'd':
      case 'i':
      case 'o':
      case 'u':
      case 'x':
      case 'X':
        if (length == "ll") {
          append_formatted(text, conversion.spec, stars, star_count, va_arg(arguments, long long));
        } else if (length == "l") {
          append_formatted(text, conversion.spec, stars, star_count, va_arg(arguments, long));
        } else if (length == "z" || length == "j" || length == "t") {
          append_formatted(text, conversion.spec, stars, star_count, va_arg(arguments, std::intmax_t));
        } else {
          append_formatted(text, conversion.spec, stars, star_count, va_arg(arguments, int));
        }
        break;
      case 'f':
      case 'F':
      case 'e':
      case 'E':
      case 'g':
      case 'G':
      case 'a':
      case 'A':
        if (length == "L") {
          append_formatted(text, conversion.spec, stars, star_count, va_arg(arguments, long double));
        } else {
          append_formatted(text, conversion.spec, stars, star_count, va_arg(arguments, double));
        }
        break;
      case 'p':
        append_formatted(text, conversion.spec, stars, star_count, va_arg(arguments, void*));
        break;
      default:
        // Not a conversion printf knows: its text as it stands.
        text += conversion.spec;
        break;
    }
  }
  va_end(arguments);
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
