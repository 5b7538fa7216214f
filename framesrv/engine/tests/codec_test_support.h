#pragma once
// Helpers of the codec tests: bytes on the heap of exactly their size (so
// the address sanitizer catches a read past them), native values as bytes,
// and one decode or encode call with what it left.

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <vector>

#include "framesrv/engine/e66_codec.h"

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

}  // namespace framesrv::test
