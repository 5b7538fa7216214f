#pragma once
// The value cell: the library's one static cell that carries a single value
// between the representation-code routines and their callers, and its
// conversion from the class of one representation code to that of another.
//
// The value field is 8 bytes: a 32-bit integer, a logical or a 32-bit real in
// its first 4 bytes, a 64-bit real in all 8, or two 32-bit words (a DTIME
// element). The text is blank-filled after the value's characters. Every
// writer of the text goes through text_arg(), which keeps count of how far
// the text may hold characters, so clearing it blanks only those.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <string_view>

#include "wellio/foundation/exception_code.h"
#include "wellio/foundation/fixed_text.h"

namespace wellio {

// A conversion the cell cannot make (to or from a compound value).
inline constexpr int32_t kStatusUnknownConversion = make_code(5, 236, 4);  // 0x50EC4

struct ValueCell {
  static constexpr int32_t kTextLength = 4096;

  unsigned char value[8] = {};
  int32_t code = 0;    // the representation code the value belongs to
  int32_t length = 0;  // characters of a text value, bytes of a UVARI read

  constexpr ValueCell() { std::fill(std::begin(text_), std::end(text_), ' '); }

  int32_t integer() const { return load<int32_t>(0); }
  void set_integer(int32_t v) { store(v, 0); }
  float real() const { return load<float>(0); }
  void set_real(float v) { store(v, 0); }
  double double_value() const { return load<double>(0); }
  void set_double(double v) { store(v, 0); }
  // Word 0 or 1 of the value.
  int32_t word(int index) const { return load<int32_t>(4 * index); }
  void set_word(int index, int32_t v) { store(v, 4 * index); }

  // The text's first `width` characters, to be written: every character
  // handed out counts as written until the text is cleared.
  FixedText text_arg(int32_t width = kTextLength) {
    width = std::clamp(width, 0, kTextLength);
    written_ = std::max(written_, width);
    return FixedText(text_, width);
  }
  // After a writer of the first `width` characters that left blank all of
  // them from `used` on: only those before `used` count as written, unless
  // characters past `width` were written before it.
  void text_written(int32_t width, int32_t used) {
    if (written_ <= width) written_ = std::clamp(used, 0, width);
  }
  std::string_view text_view() const { return {text_, static_cast<std::size_t>(kTextLength)}; }
  std::string_view text_view(int32_t count) const {
    return {text_, static_cast<std::size_t>(std::clamp(count, 0, kTextLength))};
  }
  // Blanks the text from its character `first` (0-based) on: only the
  // characters written since they were last blanked, for a number read
  // after a text is the cell's most common use.
  void blank_text_from(int32_t first) {
    if (written_ <= first) return;
    std::fill(text_ + std::max(first, 0), text_ + written_, ' ');
    written_ = std::max(first, 0);
  }
  void clear_text() { blank_text_from(0); }

 private:
  template <class T>
  T load(int offset) const {
    T v;
    std::memcpy(&v, value + offset, sizeof v);
    return v;
  }
  template <class T>
  void store(T v, int offset) {
    std::memcpy(value + offset, &v, sizeof v);
  }

  char text_[kTextLength] = {};
  // The text's characters from here on are blank.
  int32_t written_ = 0;
};

// The library's cell.
ValueCell& value_cell();

// Converts the cell's value from the internal code of its current code to
// that of `new_code`; `precision` is the number of significant bits a real
// keeps when it becomes text.
void RPCNV(const int32_t& precision, const int32_t& new_code, int32_t& status);
// RPCNV with the precision of the cell's current code.
void RPCNVD(const int32_t& new_code, int32_t& status);

}  // namespace wellio
