#pragma once
// Helpers of the value and codec tests: bytes on the heap of exactly their
// size (so the address sanitizer catches a read past them), native values as
// bytes, engine blocks of values and texts, one decode or encode call
// with what it left, and values printed to be compared.

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "framesrv/engine/e66_codec.h"
#include "framesrv/engine/e66_print.h"
#include "framesrv/engine/e66_repcode.h"
#include "framesrv/engine/e66_values.h"

namespace framesrv::test {

using Bytes = std::vector<uint8_t>;

template <typename T>
Bytes bytes_of(std::initializer_list<T> values) {
  Bytes bytes(values.size() * sizeof(T));
  if (!bytes.empty()) std::memcpy(bytes.data(), std::data(values), bytes.size());
  return bytes;
}

template <typename T>
T value_at(const Bytes& bytes, size_t index) {
  T value;
  std::memcpy(&value, bytes.data() + index * sizeof(T), sizeof(T));
  return value;
}

// A heap block holding exactly the given bytes (one byte when empty, which
// is never read), aligned for any native value.
class ExactBytes {
 public:
  explicit ExactBytes(const Bytes& bytes)
      : size_(bytes.size()), block_(new uint64_t[(bytes.size() + 7) / 8 + 1]) {
    if (size_ != 0) std::memcpy(block_.get(), bytes.data(), size_);
  }
  uint8_t* data() const { return reinterpret_cast<uint8_t*>(block_.get()); }
  uint32_t size() const { return static_cast<uint32_t>(size_); }
  Bytes bytes() const { return Bytes(data(), data() + size_); }

 private:
  size_t size_;
  std::unique_ptr<uint64_t[]> block_;
};

// A text in a block of its own from the engine's allocator.
inline char* engine_text(const std::string& text) {
  auto* block = static_cast<char*>(e66_AllocValues(nullptr, ASCII, 1, text.size() + 1));
  std::memcpy(block, text.c_str(), text.size() + 1);
  return block;
}

// Native values of one code in a block of the engine's, released with what
// they own.
class Values {
 public:
  Values(int32_t code, uint32_t count)
      : code_(code), count_(count), values_(e66_AllocValues(nullptr, code, count, 0)) {}
  ~Values() { e66_FreeValues(nullptr, values_, code_, count_); }
  Values(const Values&) = delete;
  Values& operator=(const Values&) = delete;

  void* data() const { return values_; }
  uint8_t* bytes() const { return static_cast<uint8_t*>(values_); }
  template <typename T>
  T& at(uint32_t index) const {
    return static_cast<T*>(values_)[index];
  }
  size_t size() const {
    return size_t{count_} * static_cast<size_t>(e66_NativeSize(nullptr, code_));
  }

 private:
  int32_t code_;
  uint32_t count_;
  void* values_;
};

struct Coded {
  int32_t result = 0;
  e66_ConvertStatus status{};
  Bytes output;
};

// Decodes `count` elements from exactly `input` into `output_size` zero
// bytes.
inline Coded decode(const Bytes& input, int32_t code, uint32_t count, int32_t output_code,
                    size_t output_size, int32_t version = 1) {
  ExactBytes in(input);
  ExactBytes out(Bytes(output_size, 0));
  Coded coded;
  coded.result = e66_Decode(nullptr, in.data(), in.size(), code, count, out.data(), output_code,
                            version, &coded.status);
  coded.output = out.bytes();
  return coded;
}

// Encodes `count` native values into exactly `room` bytes.
inline Coded encode(const Bytes& native, int32_t code, uint32_t count, int32_t output_code,
                    size_t room, int32_t pad = 0, int32_t version = 1) {
  ExactBytes in(native);
  ExactBytes out(Bytes(room, 0));
  Coded coded;
  coded.result = e66_Encode(nullptr, in.data(), code, count, out.data(), out.size(), output_code,
                            pad, version, &coded.status);
  coded.output = out.bytes();
  coded.output.resize(coded.status.outputBytes <= room ? coded.status.outputBytes : room);
  return coded;
}

// `count` elements of `code` at `values`, printed one after another, each
// followed by ';' ('-' for a text slot, or an object name's, left empty).
inline std::string printed_elements(const void* values, int32_t code, uint32_t count) {
  std::string out;
  const auto size = static_cast<size_t>(e66_NativeSize(nullptr, code));
  for (uint32_t k = 0; k < count; ++k) {
    const uint8_t* element = static_cast<const uint8_t*>(values) + k * size;
    const bool one_text = code == IDENT || code == ASCII || code == UNITS;
    const bool empty = one_text ? *reinterpret_cast<char* const*>(element) == nullptr
                       : code == OBNAME
                           ? reinterpret_cast<const e66_OBNAME*>(element)->identifier == nullptr
                           : false;
    if (empty) {
      out += "-;";
      continue;
    }
    char text[600] = "";
    e66_PrintValue(nullptr, element, code, 1, text, sizeof text, 0, 0);
    out += std::string(text) + ";";
  }
  return out;
}

}  // namespace framesrv::test
