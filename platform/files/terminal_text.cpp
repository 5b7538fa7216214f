#include "platform/files/terminal_text.h"

#include <cstdint>
#include <cstdio>

namespace platform {

namespace {

constexpr std::size_t kIncomplete = static_cast<std::size_t>(-1);

// The length of the valid UTF-8 character at `at` (a shortest form of a
// scalar value, no C1 control); 0 when the bytes there are none;
// kIncomplete when the text ends inside what may still become one.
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
  for (std::size_t k = 1; k < length; ++k) {
    if (at + k == text.size()) return kIncomplete;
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

// Appends the safe form of `text` up to a character it ends inside (when
// `hold_cut_end`), and gives how many bytes it took.
std::size_t append_safe(std::string& out, std::string_view text, LineEnds line_ends, bool hold_cut_end) {
  out.reserve(out.size() + text.size());
  std::size_t at = 0;
  while (at < text.size()) {
    const auto byte = static_cast<uint8_t>(text[at]);
    if (byte >= 0x80) {
      const std::size_t length = utf8_length(text, at);
      if (length == kIncomplete && hold_cut_end) break;
      if (length != 0 && length != kIncomplete) {
        out.append(text.substr(at, length));
        at += length;
        continue;
      }
      append_escape(out, byte);
    } else if ((byte < 0x20 || byte == 0x7F) && !(line_ends == LineEnds::kept && (byte == '\n' || byte == '\t'))) {
      append_escape(out, byte);
    } else {
      out += static_cast<char>(byte);
    }
    ++at;
  }
  return at;
}

}  // namespace

void append_terminal_text(std::string& out, std::string_view text, LineEnds line_ends) {
  append_safe(out, text, line_ends, false);
}

std::string quoted_name(std::string_view name) {
  std::string out;
  append_terminal_text(out, name, LineEnds::escaped);
  return out;
}

std::string TerminalBytes::Take(std::string_view bytes) {
  std::lock_guard<std::mutex> guard(mutex_);
  held_.append(bytes);
  std::string out;
  held_.erase(0, append_safe(out, held_, LineEnds::kept, true));
  return out;
}

std::string TerminalBytes::Rest() {
  std::lock_guard<std::mutex> guard(mutex_);
  std::string out;
  append_terminal_text(out, held_, LineEnds::kept);
  held_.clear();
  return out;
}

}  // namespace platform
