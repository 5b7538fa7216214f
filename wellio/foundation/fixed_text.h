#pragma once
// The library's text argument: an address and a length, blank-padded and
// never terminated. Trailing blanks are no part of a name or a value. A
// routine that gives a text fills the whole argument, cut or blank-padded.
// Texts that a routine only reads are passed as std::string_view instead.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace wellio {

class FixedText {
 public:
  FixedText(char* data, int32_t length) : data_(data), length_(length < 0 ? 0 : length) {}
  template <std::size_t N>
  FixedText(char (&array)[N]) : FixedText(array, static_cast<int32_t>(N)) {}
  FixedText(std::string& text) : FixedText(text.data(), static_cast<int32_t>(text.size())) {}

  char* data() const { return data_; }
  int32_t length() const { return length_; }
  char& operator[](int32_t i) const { return data_[i]; }

  // All characters, padding included.
  std::string_view view() const { return {data_, static_cast<std::size_t>(length_)}; }

  // The characters up to the last non-blank one.
  std::string_view trimmed() const {
    // Eight blanks at a time over the padding of a long buffer.
    constexpr uint64_t kEightBlanks = 0x2020202020202020ULL;
    std::size_t end = static_cast<std::size_t>(length_);
    for (uint64_t eight = 0; end >= 8; end -= 8) {
      std::memcpy(&eight, data_ + end - 8, 8);
      if (eight != kEightBlanks) break;
    }
    while (end > 0 && data_[end - 1] == ' ') --end;
    return {data_, end};
  }

  // Stores a text, cut to the length or blank-padded to it.
  void assign(std::string_view text) const {
    std::size_t n = std::min<std::size_t>(text.size(), static_cast<std::size_t>(length_));
    if (n > 0) std::memmove(data_, text.data(), n);
    std::fill(data_ + n, data_ + length_, ' ');
  }

  void fill(char c = ' ') const { std::fill(data_, data_ + length_, c); }

  // The characters from `first` (0-based) on, at most `count` of them.
  FixedText sub(int32_t first, int32_t count) const {
    first = std::clamp(first, 0, length_);
    return FixedText(data_ + first, std::clamp(count, 0, length_ - first));
  }

 private:
  char* data_;
  int32_t length_;
};

// A blank-padded text of fixed length that owns its characters.
template <int32_t N>
struct TextBuffer {
  char chars[N];
  TextBuffer() { std::fill(chars, chars + N, ' '); }
  explicit TextBuffer(std::string_view text) : TextBuffer() { text_arg().assign(text); }
  FixedText text_arg() { return FixedText(chars, N); }
  std::string_view view() const { return {chars, static_cast<std::size_t>(N)}; }
  std::string_view trimmed() const { return FixedText(const_cast<char*>(chars), N).trimmed(); }
};

}  // namespace wellio
