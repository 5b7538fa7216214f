#include "converters/shell/output_names.h"

#include "platform/tape/tape_names.h"

namespace converters {

namespace {

// ASCII only, whatever the locale.
bool safe_in_name(unsigned char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' ||
         c == '-';
}

}  // namespace

bool IsTapeDevice(const std::string& path) { return platform::is_tape_name(path); }

std::string WithExtension(const std::string& path, std::string_view extension) {
  const std::size_t slash = path.rfind('/');
  const std::size_t dot = path.rfind('.');
  const bool has_dot = dot != std::string::npos && (slash == std::string::npos || dot > slash);
  std::string named = has_dot ? path.substr(0, dot + 1) : path + '.';
  named += extension;
  return named;
}

std::string OutputNameFromTapeName(std::string_view name) {
  std::string output;
  for (const char c : name) {
    if (c == ' ') continue;
    output += safe_in_name(static_cast<unsigned char>(c)) ? c : '_';
  }
  return output;
}

char SwitchLetter(std::string_view word) {
  if (word.empty()) return '\0';
  const bool dash = word.front() == '-';
  const bool slash = word.front() == '/' && word.find('/', 1) == std::string_view::npos;
  if (!dash && !slash) return '\0';
  if (word.size() < 2) return ' ';
  return AsciiLower(word[1]);
}

char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace converters
