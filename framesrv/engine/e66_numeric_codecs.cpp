#include "framesrv/engine/e66_numeric_codecs.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <memory>

#include "framesrv/engine/e66_byte_order.h"
#include "framesrv/engine/e66_codec_frame.h"

namespace framesrv {
namespace {

int32_t external_code(int32_t sourceCode, int32_t direction, int32_t targetCode) {
  return direction == kDecode ? sourceCode : targetCode;
}

int32_t other_code(int32_t sourceCode, int32_t direction, int32_t targetCode) {
  return direction == kDecode ? targetCode : sourceCode;
}

uint32_t float_bits(const unsigned char* p) {
  float value;
  std::memcpy(&value, p, 4);
  return std::bit_cast<uint32_t>(value);
}

void store_float_bits(unsigned char* p, uint32_t bits) {
  const float value = std::bit_cast<float>(bits);
  std::memcpy(p, &value, 4);
}

// Native integers of 1, 2 or 4 bytes in this machine's order.
uint32_t load_native(const unsigned char* p, int bytes) {
  switch (bytes) {
    case 1:
      return *p;
    case 2: {
      uint16_t value;
      std::memcpy(&value, p, 2);
      return value;
    }
    default: {
      uint32_t value;
      std::memcpy(&value, p, 4);
      return value;
    }
  }
}

void store_native(unsigned char* p, uint32_t value, int bytes) {
  switch (bytes) {
    case 1:
      *p = static_cast<uint8_t>(value);
      return;
    case 2: {
      const auto half = static_cast<uint16_t>(value);
      std::memcpy(p, &half, 2);
      return;
    }
    default:
      std::memcpy(p, &value, 4);
      return;
  }
}

// FSHORT: a 12-bit two's-complement mantissa M (first byte and the high
// nibble of the second) and a 4-bit exponent E (low nibble); M x 2^(E - 11).
float fshort_value(const uint8_t* p) {
  const int32_t mantissa = static_cast<int32_t>((uint32_t{p[0]} << 4 | p[1] >> 4) << 20) >> 20;
  const int32_t exponent = p[1] & 0x0F;
  return static_cast<float>(std::ldexp(static_cast<double>(mantissa), exponent - 11));
}

// The 13 low bits of the 25-bit two's-complement significand are dropped,
// so positive values truncate toward zero and negative ones toward minus
// infinity. Values too large for FSHORT clamp to its largest or most
// negative value.
uint32_t put_fshort(uint8_t* p, uint32_t bits) {
  const bool negative = (bits >> 31) != 0;
  const uint32_t exponent = bits >> 23 & 0xFF;
  const uint32_t fraction = bits & 0x7FFFFF;
  auto clamp = [&](uint32_t message) {
    p[0] = negative ? 0x80 : 0x7F;
    p[1] = negative ? 0x0F : 0xFF;
    return message;
  };
  if ((bits & 0x7FFFFFFF) == 0 || (exponent != 255 && exponent <= 115)) {
    p[0] = p[1] = 0;
    return 1;
  }
  if (exponent == 255) {
    if (fraction != 0) {
      p[0] = p[1] = 0;
      return E66::NANEncountered;
    }
    return clamp(E66::ExponentRange);
  }
  uint32_t significand = fraction | 0x800000;
  const int32_t k = static_cast<int32_t>(exponent) - 126;
  uint32_t field = 0;
  if (k < 0) {
    significand >>= -k;
  } else if (k > 15) {
    return clamp(E66::NumberRange);
  } else {
    field = static_cast<uint32_t>(k);
  }
  if (negative) significand = ~significand + 1;
  p[0] = static_cast<uint8_t>(significand >> 17);
  p[1] = static_cast<uint8_t>((significand >> 13 & 0x0F) << 4 | field);
  return 1;
}

// IBM System/360 single: sign, 7-bit exponent of 16 biased by 64, 24-bit
// fraction. Unnormalised fractions (a leading hexadecimal zero) are valid
// IBM values and are normalised like the others.
uint32_t isingl_to_ieee(uint32_t ibm) {
  const uint32_t sign = ibm & 0x80000000;
  const uint32_t fraction = ibm & 0xFFFFFF;
  if (fraction == 0) return sign;
  const int32_t zeros = std::countl_zero(fraction) - 8;
  const int32_t exponent = 4 * static_cast<int32_t>(ibm >> 24 & 0x7F) - 130 - zeros;
  if (exponent < 1) return sign;
  if (exponent > 254) return sign | 0x7F800000;
  return sign | static_cast<uint32_t>(exponent) << 23 | (fraction << zeros & 0x7FFFFF);
}

// The significand is rounded half up in magnitude when it moves to a
// hexadecimal boundary. Zeros and subnormals pass as they are; infinities
// and NaNs become the largest IBM magnitude.
uint32_t ieee_to_isingl(uint32_t bits) {
  const uint32_t sign = bits & 0x80000000;
  const uint32_t exponent = bits >> 23 & 0xFF;
  if (exponent == 0) return bits;
  if (exponent == 255) return sign | 0x7FFFFFFF;
  const uint32_t c = exponent + 130;
  const uint32_t ibm_exponent = (c + 3) / 4;
  const uint32_t d = c % 4;
  uint32_t significand = (bits & 0x7FFFFF) | 0x800000;
  if (d != 0) significand = (significand + (1u << (3 - d))) >> (4 - d);
  return sign | ibm_exponent << 24 | significand;
}

// VAX F: w holds the sign in bit 31, the exponent biased by 128 in bits 30
// to 23 and the fraction after a hidden leading one behind the binary point;
// the bytes stand as two little-endian 16-bit words, the high word first.
// VAX exponents 1 and 2 hold what IEEE keeps as subnormals.
uint32_t vsingl_to_ieee(uint32_t w) {
  const uint32_t sign = w & 0x80000000;
  const uint32_t exponent = w >> 23 & 0xFF;
  const uint32_t fraction = w & 0x7FFFFF;
  if (exponent == 0) return 0;
  if (exponent == 1) return sign | (fraction | 0x800000) >> 2;
  if (exponent == 2) return sign | (fraction | 0x800000) >> 1;
  return sign | (exponent - 2) << 23 | fraction;
}

// IEEE magnitudes of 2^127 and more have no VAX form: they become the
// largest VAX magnitude (NumberRange), as infinities do (ExponentRange); a
// NaN becomes zero (NANEncountered).
uint32_t ieee_to_vsingl(uint32_t bits, uint32_t* message) {
  const uint32_t sign = bits & 0x80000000;
  const uint32_t exponent = bits >> 23 & 0xFF;
  const uint32_t fraction = bits & 0x7FFFFF;
  if ((bits & 0x7FFFFFFF) == 0) return 0;
  if (exponent == 255 && fraction != 0) {
    *message = E66::NANEncountered;
    return 0;
  }
  if (exponent >= 254) {
    *message = exponent == 255 ? E66::ExponentRange : E66::NumberRange;
    return sign | 0x7FFFFFFF;
  }
  if (exponent != 0) return sign | (exponent + 2) << 23 | fraction;
  if ((fraction & 0x400000) != 0) return sign | 2u << 23 | (fraction << 1 & 0x7FFFFF);
  if ((fraction & 0x200000) != 0) return sign | 1u << 23 | (fraction << 2 & 0x7FFFFF);
  return 0;
}

// A fixed-size codec whose element routines work one element at a time.
// Decoding runs from the last element so an output may widen its input in
// place.
template <typename DecodeOne, typename EncodeOne>
int32_t run_elementwise(e66_Root* ctx, int32_t sourceCode, int32_t direction, void* source,
                        void* destination, uint32_t available, uint32_t count, int32_t targetCode,
                        e66_ConvertStatus* status, DecodeOne decode_one, EncodeOne encode_one) {
  const int32_t external = external_code(sourceCode, direction, targetCode);
  const uint64_t external_size = static_cast<uint64_t>(repcode_info(external).externalSize);
  const uint64_t own_size = native_size(external);
  auto decode = [&](const unsigned char* in, unsigned char* out, uint64_t n) {
    for (uint64_t i = n; i > 0; --i) {
      decode_one(in + (i - 1) * external_size, out + (i - 1) * own_size);
    }
  };
  auto encode = [&](const unsigned char* in, unsigned char* out, uint64_t n) {
    uint32_t message = 1;
    for (uint64_t i = 0; i < n; ++i) {
      encode_one(in + i * own_size, out + i * external_size, &message);
    }
    return message;
  };
  return run_fixed_codec(ctx, external, direction, source, destination, available, count,
                         other_code(sourceCode, direction, targetCode), status, decode, encode);
}

}  // namespace

uint32_t uvari_size(uint32_t value) { return value < 0x80 ? 1 : value < 0x4000 ? 2 : 4; }

int32_t put_uvari(uint8_t* p, uint32_t value) {
  if (value < 0x80) {
    p[0] = static_cast<uint8_t>(value);
  } else if (value < 0x4000) {
    store_be(p, 0x8000 | value, 2);
  } else if (value < 0x40000000) {
    store_be(p, 0xC0000000 | value, 4);
  } else {
    store_be(p, 0xFFFFFFFF, 4);
    return 0;
  }
  return 1;
}

// FSINGL ... ULONG, FRATIO, DRATIO: the elements are their native scalars
// in big-endian order.
int32_t swap_only_codec(e66_Root* ctx, int32_t sourceCode, int32_t direction, void* source,
                        void* destination, uint32_t available, uint32_t count, int32_t targetCode,
                        int32_t, int32_t, e66_ConvertStatus* status) {
  const int32_t external = external_code(sourceCode, direction, targetCode);
  const uint64_t external_size = static_cast<uint64_t>(repcode_info(external).externalSize);
  // Arrays that overlap only in part are moved first, then reversed.
  auto copy = [&](const unsigned char* in, unsigned char* out, uint64_t n) {
    const uint64_t bytes = n * external_size;
    if (out == in || out + bytes <= in || in + bytes <= out) {
      e66_CopySwapped(out, in, static_cast<uint32_t>(n), external);
      return;
    }
    std::memmove(out, in, bytes);
    e66_SwapBytes(out, static_cast<uint32_t>(n), external);
  };
  auto decode = [&](const unsigned char* in, unsigned char* out, uint64_t n) { copy(in, out, n); };
  auto encode = [&](const unsigned char* in, unsigned char* out, uint64_t n) {
    copy(in, out, n);
    return uint32_t{1};
  };
  return run_fixed_codec(ctx, external, direction, source, destination, available, count,
                         other_code(sourceCode, direction, targetCode), status, decode, encode);
}

int32_t fshort_codec(e66_Root* ctx, int32_t sourceCode, int32_t direction, void* source,
                     void* destination, uint32_t available, uint32_t count, int32_t targetCode,
                     int32_t, int32_t, e66_ConvertStatus* status) {
  return run_elementwise(
      ctx, sourceCode, direction, source, destination, available, count, targetCode, status,
      [](const unsigned char* in, unsigned char* out) {
        const float value = fshort_value(in);
        std::memcpy(out, &value, 4);
      },
      [](const unsigned char* in, unsigned char* out, uint32_t* message) {
        const uint32_t warning = put_fshort(out, float_bits(in));
        if (warning != 1) *message = warning;
      });
}

int32_t isingl_codec(e66_Root* ctx, int32_t sourceCode, int32_t direction, void* source,
                     void* destination, uint32_t available, uint32_t count, int32_t targetCode,
                     int32_t, int32_t, e66_ConvertStatus* status) {
  return run_elementwise(
      ctx, sourceCode, direction, source, destination, available, count, targetCode, status,
      [](const unsigned char* in, unsigned char* out) {
        store_float_bits(out, isingl_to_ieee(load_be(in, 4)));
      },
      [](const unsigned char* in, unsigned char* out, uint32_t*) {
        store_be(out, ieee_to_isingl(float_bits(in)), 4);
      });
}

int32_t vsingl_codec(e66_Root* ctx, int32_t sourceCode, int32_t direction, void* source,
                     void* destination, uint32_t available, uint32_t count, int32_t targetCode,
                     int32_t, int32_t, e66_ConvertStatus* status) {
  return run_elementwise(
      ctx, sourceCode, direction, source, destination, available, count, targetCode, status,
      [](const unsigned char* in, unsigned char* out) {
        store_float_bits(out, vsingl_to_ieee(load_le(in, 2) << 16 | load_le(in + 2, 2)));
      },
      [](const unsigned char* in, unsigned char* out, uint32_t* message) {
        const uint32_t w = ieee_to_vsingl(float_bits(in), message);
        store_le(out, w >> 16, 2);
        store_le(out + 2, w & 0xFFFF, 2);
      });
}

// STATUS keeps 0 and makes any other byte 1; LOGICL keeps 0 and FF (-1) and
// makes any other byte 1. Encoding writes every nonzero value as 1.
int32_t status_codec(e66_Root* ctx, int32_t sourceCode, int32_t direction, void* source,
                     void* destination, uint32_t available, uint32_t count, int32_t targetCode,
                     int32_t, int32_t, e66_ConvertStatus* status) {
  const bool logical = external_code(sourceCode, direction, targetCode) == LOGICL;
  return run_elementwise(
      ctx, sourceCode, direction, source, destination, available, count, targetCode, status,
      [logical](const unsigned char* in, unsigned char* out) {
        *out = *in == 0 || (logical && *in == 0xFF) ? *in : 1;
      },
      [](const unsigned char* in, unsigned char* out, uint32_t*) { *out = *in != 0 ? 1 : 0; });
}

// ISNORM, ISLONG, IUNORM, IULONG: as their big-endian kin, little-endian.
int32_t little_endian_codec(e66_Root* ctx, int32_t sourceCode, int32_t direction, void* source,
                            void* destination, uint32_t available, uint32_t count,
                            int32_t targetCode, int32_t, int32_t, e66_ConvertStatus* status) {
  const int bytes = repcode_info(external_code(sourceCode, direction, targetCode)).externalSize;
  return run_elementwise(
      ctx, sourceCode, direction, source, destination, available, count, targetCode, status,
      [bytes](const unsigned char* in, unsigned char* out) {
        store_native(out, load_le(in, bytes), bytes);
      },
      [bytes](const unsigned char* in, unsigned char* out, uint32_t*) {
        store_le(out, load_native(in, bytes), bytes);
      });
}

// RNORM, RLONG: numerator SNORM or SLONG, denominator UNORM or ULONG;
// IRNORM, IRLONG the same little-endian.
int32_t ratio_codec(e66_Root* ctx, int32_t sourceCode, int32_t direction, void* source,
                    void* destination, uint32_t available, uint32_t count, int32_t targetCode,
                    int32_t, int32_t, e66_ConvertStatus* status) {
  const int32_t external = external_code(sourceCode, direction, targetCode);
  const bool little = external == IRNORM || external == IRLONG;
  const int half = repcode_info(external).externalSize / 2;
  auto load = [little, half](const unsigned char* p) {
    return little ? load_le(p, half) : load_be(p, half);
  };
  auto put = [little, half](unsigned char* p, uint32_t value) {
    little ? store_le(p, value, half) : store_be(p, value, half);
  };
  return run_elementwise(
      ctx, sourceCode, direction, source, destination, available, count, targetCode, status,
      [&](const unsigned char* in, unsigned char* out) {
        // The native record is the two integers in this machine's order.
        store_native(out, load(in), half);
        store_native(out + half, load(in + half), half);
      },
      [&](const unsigned char* in, unsigned char* out, uint32_t*) {
        put(out, load_native(in, half));
        put(out + half, load_native(in + half, half));
      });
}

// UVARI and ORIGIN: 1, 2 or 4 bytes by the top bits of the first byte. The
// call stops before the first element that is not all within the input or
// does not fit the output.
int32_t uvari_codec(e66_Root* ctx, int32_t sourceCode, int32_t direction, void* source,
                    void* destination, uint32_t available, uint32_t count, int32_t targetCode,
                    int32_t, int32_t, e66_ConvertStatus* status) {
  const int32_t external = external_code(sourceCode, direction, targetCode);
  const int32_t other = other_code(sourceCode, direction, targetCode);
  const bool decoding = direction == kDecode;
  const bool same = same_native_form(external, other);
  if (!same && !conversion_supported(decoding ? external : other, decoding ? other : external)) {
    set_status(status, 0, 0, 0, E66::NoConversion);
    return 0;
  }
  const ConversionUnits units = same       ? ConversionUnits{1, 1}
                                : decoding ? conversion_units(external, other)
                                           : conversion_units(other, external);
  const uint64_t external_per = decoding ? units.source : units.target;
  const uint64_t native_per = decoding ? units.target : units.source;
  // Every element takes a byte at least.
  const uint64_t most = std::min<uint64_t>(count, available / external_per);
  uint32_t message = 1;
  if (most == 0) {
    set_status(status, 0, 0, 0, message);
    return 1;
  }
  auto* in = static_cast<unsigned char*>(source);
  auto* out = static_cast<unsigned char*>(destination);
  uint64_t elements = 0;
  uint64_t bytes = 0;  // external bytes of whole elements
  if (decoding) {
    const uint64_t own_bytes = most * external_per * 4;
    const bool in_place = same || own_bytes <= most * native_per * native_size(other);
    std::unique_ptr<ValuesBlock> own;
    if (!in_place) own = std::make_unique<ValuesBlock>(ctx, external, 0, own_bytes);
    unsigned char* values = in_place ? out : own->bytes();
    uint64_t position = 0;
    for (uint64_t i = 0; i < most * external_per; ++i) {
      const uint32_t length = uvari_length(in + position, available - position);
      if (length == 0) break;
      store_native(values + i * 4, uvari_value(in + position), 4);
      position += length;
      if ((i + 1) % external_per == 0) {
        elements = (i + 1) / external_per;
        bytes = position;
      }
    }
    if (!same && elements != 0) {
      e66_ConvertNative(ctx, values, out, external, other, static_cast<uint32_t>(elements),
                        &message);
    }
    set_status(status, bytes, elements * native_per * native_size(other), elements, message);
    return 1;
  }
  const unsigned char* values = in;
  std::unique_ptr<ValuesBlock> own;
  if (!same) {
    own = std::make_unique<ValuesBlock>(ctx, external, 0, most * external_per * 4);
    e66_ConvertNative(ctx, in, own->bytes(), other, external, static_cast<uint32_t>(most),
                      &message);
    values = own->bytes();
  }
  uint64_t position = 0;
  for (uint64_t i = 0; i < most * external_per; ++i) {
    const uint32_t value = load_native(values + i * 4, 4);
    const uint32_t length = uvari_size(value);
    if (length > available - position) break;
    if (put_uvari(out + position, value) == 0) message = E66::UVARIOverflow;
    position += length;
    // Bytes of a pair or triple cut short are written but not counted.
    if ((i + 1) % external_per == 0) {
      elements = (i + 1) / external_per;
      bytes = position;
    }
  }
  set_status(status, elements * native_per * native_size(other), bytes, elements, message);
  return 1;
}

}  // namespace framesrv
