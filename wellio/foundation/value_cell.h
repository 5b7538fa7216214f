#pragma once
// The value cell: the library's one static cell that carries a single value
// between the representation-code routines and their callers, and its
// conversion from the class of one representation code to that of another.
//
// The value field is 8 bytes: a 32-bit integer, a logical or a 32-bit real in
// its first 4 bytes, a 64-bit real in all 8, or two 32-bit words (a DTIME
// element). The text is blank-filled after the value's characters.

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
  char text[kTextLength] = {};

  constexpr ValueCell() { clear_text(); }

  int32_t integer() const { return load<int32_t>(0); }
  void set_integer(int32_t v) { store(v, 0); }
  float real() const { return load<float>(0); }
  void set_real(float v) { store(v, 0); }
  double double_value() const { return load<double>(0); }
  void set_double(double v) { store(v, 0); }
  // Word 0 or 1 of the value.
  int32_t word(int index) const { return load<int32_t>(4 * index); }
  void set_word(int index, int32_t v) { store(v, 4 * index); }

  FixedText text_arg() { return FixedText(text, kTextLength); }
  std::string_view text_view() const { return {text, static_cast<std::size_t>(kTextLength)}; }
  constexpr void clear_text() { std::fill(std::begin(text), std::end(text), ' '); }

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
