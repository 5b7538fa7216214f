#pragma once
// What the codecs share: filling the status record, a block of values that
// is released on every way out, and the frame of the codecs whose external
// elements have a fixed size.

#include <algorithm>
#include <cstdint>

#include "framesrv/engine/e66_codec.h"
#include "framesrv/engine/e66_convert_native.h"
#include "framesrv/engine/e66_message_ids.h"
#include "framesrv/engine/e66_repcode.h"
#include "framesrv/engine/e66_values.h"

namespace framesrv {

inline void set_status(e66_ConvertStatus* status, uint64_t input_bytes, uint64_t output_bytes,
                       uint64_t elements, uint32_t message) {
  if (status == nullptr) return;
  status->inputBytes = input_bytes;
  status->outputBytes = output_bytes;
  status->elements = static_cast<uint32_t>(elements);
  status->message = message;
}

// Values from e66_AllocValues, released with the block (elements included)
// when it goes.
class ValuesBlock {
 public:
  ValuesBlock(e66_Root* ctx, int32_t code, uint64_t count, uint64_t bytes)
      : ctx_(ctx),
        code_(code),
        count_(static_cast<uint32_t>(count)),
        values_(e66_AllocValues(ctx, code, count_, bytes)) {}
  ~ValuesBlock() { e66_FreeValues(ctx_, values_, code_, count_); }
  ValuesBlock(const ValuesBlock&) = delete;
  ValuesBlock& operator=(const ValuesBlock&) = delete;

  unsigned char* bytes() const { return static_cast<unsigned char*>(values_); }

 private:
  e66_Root* ctx_;
  int32_t code_;
  uint32_t count_;
  void* values_;
};

inline uint64_t native_size(int32_t code) {
  return static_cast<uint64_t>(repcode_info(code).nativeSize);
}

// True when values of a are values of b as they stand.
inline bool same_native_form(int32_t a, int32_t b) {
  return a == b ||
         (e66_NeedsConversion(nullptr, a, b) == 0 && repcode_info(a).nativeType != kNativeRecord &&
          repcode_info(a).nativeSize == repcode_info(b).nativeSize);
}

// The frame of a codec whose external code has a fixed element size:
// `external` is the code of the bytes, `other` the code of the native values
// asked for (decoding) or given (encoding).
//
// decode(in, out, n): n external elements at `in` into n native values of
// `external` at `out`, from the last to the first (so `out` may widen `in`
// in place). encode(in, out, n): n native values of `external` into n
// external elements; answers the last warning or 1.
//
// The count is cut to what the available bytes hold. Values decoded into
// another code are converted afterwards: in the caller's output when it is
// large enough, else through a temporary block; values encoded from another
// code are converted into a temporary block first. A conversion that is not
// supported leaves everything untouched and ends with NoConversion.
template <typename Decode, typename Encode>
int32_t run_fixed_codec(e66_Root* ctx, int32_t external, int32_t direction, void* source,
                        void* destination, uint32_t available, uint32_t count, int32_t other,
                        e66_ConvertStatus* status, Decode decode, Encode encode) {
  const bool decoding = direction == kDecode;
  const int32_t from = decoding ? external : other;
  const int32_t to = decoding ? other : external;
  const bool same = same_native_form(external, other);
  if (!same && !conversion_supported(from, to)) {
    set_status(status, 0, 0, 0, E66::NoConversion);
    return 0;
  }
  const ConversionUnits units = same ? ConversionUnits{1, 1} : conversion_units(from, to);
  const uint64_t external_per = decoding ? units.source : units.target;
  const uint64_t native_per = decoding ? units.target : units.source;
  const uint64_t external_size = static_cast<uint64_t>(repcode_info(external).externalSize);
  const uint64_t elements = std::min<uint64_t>(count, available / (external_per * external_size));
  const uint64_t n = elements * external_per;  // external elements
  const uint64_t external_bytes = n * external_size;
  const uint64_t native_bytes = elements * native_per * native_size(other);
  const uint64_t own_native_bytes = n * native_size(external);
  auto* in = static_cast<unsigned char*>(source);
  auto* out = static_cast<unsigned char*>(destination);
  uint32_t message = 1;
  if (elements == 0) {
    set_status(status, 0, 0, 0, message);
    return 1;
  }
  if (decoding) {
    if (same) {
      decode(in, out, n);
    } else if (own_native_bytes <= native_bytes) {
      decode(in, out, n);
      e66_ConvertNative(ctx, out, out, external, other, static_cast<uint32_t>(elements), &message);
    } else {
      ValuesBlock own(ctx, external, 0, own_native_bytes);
      decode(in, own.bytes(), n);
      e66_ConvertNative(ctx, own.bytes(), out, external, other, static_cast<uint32_t>(elements),
                        &message);
    }
    set_status(status, external_bytes, native_bytes, elements, message);
    return 1;
  }
  if (same) {
    message = encode(in, out, n);
  } else {
    ValuesBlock own(ctx, external, 0, own_native_bytes);
    e66_ConvertNative(ctx, in, own.bytes(), other, external, static_cast<uint32_t>(elements),
                      &message);
    message = encode(own.bytes(), out, n);
  }
  set_status(status, native_bytes, external_bytes, elements, message);
  return 1;
}

}  // namespace framesrv
