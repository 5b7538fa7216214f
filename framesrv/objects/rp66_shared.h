#pragma once
// What the API's and the object model's sources share: printf texts into
// strings, object names as texts, numbers truncated toward zero, trailing
// blanks removed, engine text blocks.

#include <charconv>
#include <cmath>
#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>

#include "framesrv/engine/e66_repcode.h"
#include "framesrv/engine/e66_values.h"

namespace framesrv {

// The printf text of format and the arguments, whatever its length.
inline std::string format_text(const char* format, ...) __attribute__((format(printf, 1, 2)));
inline std::string format_text(const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  va_list again;
  va_copy(again, arguments);
  const int length = std::vsnprintf(nullptr, 0, format, arguments);
  va_end(arguments);
  std::string text(length > 0 ? static_cast<std::size_t>(length) : 0, '\0');
  if (length > 0) std::vsnprintf(text.data(), text.size() + 1, format, again);
  va_end(again);
  return text;
}

// The room the numbers' part of an object name's text takes at most: two
// numbers of up to eleven characters, each followed by a blank.
inline constexpr std::size_t kObnameNumbersRoom = 24;

// The numbers' part of an object name's text ("origin copy ", the numbers
// as %d writes them) into out (kObnameNumbersRoom characters): its end.
inline char* obname_numbers(char* out, uint32_t origin, uint32_t copy) {
  char* end = std::to_chars(out, out + 11, static_cast<int32_t>(origin)).ptr;
  *end++ = ' ';
  end = std::to_chars(end, end + 11, static_cast<int32_t>(copy)).ptr;
  *end++ = ' ';
  return end;
}

// An object name as the API shows it: origin, copy number and identifier
// (null: none), the numbers as %d writes them, one blank between. Made
// without the printf family, which took a sixth of reading a large file's
// static data.
inline std::string obname_text(uint32_t origin, uint32_t copy, std::string_view identifier) {
  char numbers[kObnameNumbersRoom];
  char* end = obname_numbers(numbers, origin, copy);
  std::string text;
  text.reserve(static_cast<std::size_t>(end - numbers) + identifier.size());
  text.append(numbers, end);
  text.append(identifier);
  return text;
}
inline std::string obname_text(uint32_t origin, uint32_t copy, const char* identifier) {
  return obname_text(origin, copy,
                     identifier != nullptr ? std::string_view(identifier) : std::string_view());
}

// An object name's text with its identifier as the record holds it
// (trailing blanks kept), written in room (grown when short, its contents
// otherwise left as they are: the name's characters are the view). A
// channel's name text is made by it, and a FRAME's CHANNELS name is looked
// up among the channels by it: "GR  " names the channel "GR  ", not "GR".
inline std::string_view obname_held_text(std::string& room, uint32_t origin, uint32_t copy,
                                         std::string_view identifier) {
  if (room.size() < kObnameNumbersRoom + identifier.size()) {
    room.resize(kObnameNumbersRoom + identifier.size());
  }
  char* const text = room.data();
  char* end = obname_numbers(text, origin, copy);
  if (!identifier.empty()) std::memcpy(end, identifier.data(), identifier.size());
  end += identifier.size();
  return {text, static_cast<std::size_t>(end - text)};
}

// An object name's text as a value of a name shows it: obname_held_text
// without its trailing blanks.
inline std::string_view obname_value_text(std::string& room, uint32_t origin, uint32_t copy,
                                          const char* identifier) {
  const std::string_view held = obname_held_text(
      room, origin, copy, identifier != nullptr ? std::string_view(identifier) : std::string_view());
  return held.substr(0, held.find_last_not_of(' ') + 1);
}

// A number truncated toward zero; NaN is 0, and numbers beyond the range
// of int32_t are its nearest end (a plain cast of them is undefined).
inline int32_t truncate_to_int(double value) {
  if (std::isnan(value)) return 0;
  if (value <= static_cast<double>(std::numeric_limits<int32_t>::min())) {
    return std::numeric_limits<int32_t>::min();
  }
  if (value >= static_cast<double>(std::numeric_limits<int32_t>::max())) {
    return std::numeric_limits<int32_t>::max();
  }
  return static_cast<int32_t>(value);
}

// text without its trailing blanks.
inline std::string without_trailing_blanks(std::string_view text) {
  const std::size_t end = text.find_last_not_of(' ');
  return std::string(end == std::string_view::npos ? std::string_view() : text.substr(0, end + 1));
}

// A text block from the engine holding the characters and a NUL, as
// attributes take texts (a typed text put takes the block over).
inline char* engine_text(e66_Root* ctx, std::string_view text) {
  auto* block = static_cast<char*>(e66_AllocValues(ctx, ASCII, 0, text.size() + 1));
  if (!text.empty()) std::memcpy(block, text.data(), text.size());
  block[text.size()] = '\0';
  return block;
}

}  // namespace framesrv
