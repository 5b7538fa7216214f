#include "converters/shell/terminal_text.h"

#include <cstdint>
#include <cstdio>

namespace converters {

namespace {

// The length of the valid UTF-8 character at `at` (a shortest form of a
// scalar value), or 0 when the bytes there are none.
std::size_t utf8_length(std::string_view text, std::size_t at) {
  const auto byte = [&](std::size_t k) { return static_cast<uint8_t>(text[at + k]); };
  const uint8_t first = byte(0);
  std::size_t length = 0;
  uint32_t lowest = 0;
  uint32_t value = 0;
  if (first >= 0xC2 && first <= 0xDF) {
    length = 2, lowest = 0x80, value = first & 0x1Fu;
  } else if (first >= 0xE0 && first <= 0xEF) {
    length = 3, lowest = 0x800, value = first & 0x0Fu;
  } else if (first >= 0xF0 && first <= 0xF4) {
    length = 4, lowest = 0x10000, value = first & 0x07u;
  } else {
    return 0;
  }
  if (at + length > text.size()) return 0;
  for (std::size_t k = 1; k < length; ++k) {
    if ((byte(k) & 0xC0u) != 0x80u) return 0;
    value = (value << 6) | (byte(k) & 0x3Fu);
  }
  if (value < lowest || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return 0;
  if (value >= 0x80 && value <= 0x9F) return 0;  // a C1 control
  return length;
}

void append_escape(std::string& out, uint8_t byte) {
  char escape[5];
  std::snprintf(escape, sizeof escape, "\\x%02X", byte);
  out += escape;
}

}  // namespace

std::string TerminalText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    const auto byte = static_cast<uint8_t>(text[at]);
    if (byte >= 0x80) {
      if (const std::size_t length = utf8_length(text, at); length != 0) {
        out.append(text.substr(at, length));
        at += length;
      } else {
        append_escape(out, byte);
        ++at;
      }
      continue;
    }
    if (byte < 0x20 || byte == 0x7F) {
      append_escape(out, byte);
    } else {
      out += static_cast<char>(byte);
    }
    ++at;
  }
  return out;
}

}  // namespace converters
