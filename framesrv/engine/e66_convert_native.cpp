#include "framesrv/engine/e66_convert_native.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <type_traits>

#include "framesrv/engine/e66_message_ids.h"
#include "framesrv/engine/e66_texts.h"

namespace framesrv {
namespace {

enum class Kind {
  kNone,     // no conversion between the two
  kCopy,     // the same native form: values are copied
  kConvert,  // the source code's converter runs
};

bool is_text_code(int32_t code) { return code == IDENT || code == ASCII || code == UNITS; }

bool is_numeric_type(int32_t type) { return type >= kNativeFloat32 && type <= kNativeUint32; }

int32_t scalar_size(int32_t type) {
  switch (type) {
    case kNativeFloat32:
      return 4;
    case kNativeFloat64:
      return 8;
    case kNativeInt8:
    case kNativeUint8:
      return 1;
    case kNativeInt16:
    case kNativeUint16:
      return 2;
    default:
      return 4;
  }
}

// Two record codes whose native records are the same structure.
bool same_record(int32_t a, int32_t b) {
  auto form = [](int32_t code) {
    switch (code) {
      case IRNORM:
        return static_cast<int32_t>(RNORM);
      case IRLONG:
        return static_cast<int32_t>(RLONG);
      case TASCII:
        return static_cast<int32_t>(TIDENT);
      default:
        return code;
    }
  };
  return form(a) == form(b);
}

// The scalar converter serves the codes of NUMBER_CLASS.
bool is_scalar_converter(int32_t a) {
  return repcode_info(a).repcodeClass == NUMBER_CLASS && repcode_info(a).convert != nullptr;
}

// Codes of one native type copy when their values have the same size; a
// scalar and a pair or triple of that type convert through the scalar's
// converter. Different record codes do not convert unless their records are
// the same structure (copying one record layout as another would misread
// its texts as pointers).
Kind conversion_kind(int32_t a, int32_t b) {
  const e66_RepcodeInfo& from = repcode_info(a);
  const e66_RepcodeInfo& to = repcode_info(b);
  if (e66_NeedsConversion(nullptr, a, b) == 0) {
    if (from.nativeType == kNativeRecord) return same_record(a, b) ? Kind::kCopy : Kind::kNone;
    if (from.nativeSize == to.nativeSize) return Kind::kCopy;
  }
  if (from.convert == nullptr) return Kind::kNone;
  return Kind::kConvert;
}

bool converter_accepts(int32_t a, int32_t b) {
  const e66_ConverterRoutine routine = repcode_info(a).convert;
  const int32_t type = repcode_info(b).nativeType;
  if (is_scalar_converter(a)) return repcode_multiplicity(b) > 0 && is_numeric_type(type);
  if (routine == convert_fsing1_pairs) return is_numeric_type(type);
  return is_text_code(b);  // dates and texts convert to texts only
}

void set_message(uint32_t* message, uint32_t id) {
  if (message != nullptr) *message = id;
}

// One scalar on its way: a floating value or an integer, as read.
struct Scalar {
  bool floating;
  double real;
  int64_t integer;
};

template <typename S>
Scalar read_scalar(const unsigned char* p) {
  S value;
  std::memcpy(&value, p, sizeof value);
  if constexpr (std::is_floating_point_v<S>) {
    return Scalar{true, static_cast<double>(value), 0};
  } else {
    return Scalar{false, 0.0, static_cast<int64_t>(value)};
  }
}

// Truncation toward zero; a NaN, an infinity or a magnitude of 2^63 or more
// gives 0 (a C cast of those is undefined).
int64_t truncate_real(double value) {
  if (!std::isfinite(value) || std::fabs(value) >= 9223372036854775808.0) return 0;
  return static_cast<int64_t>(value);
}

// Rounds to the nearest float32; magnitudes past the largest float32 by half
// an ulp or more become infinities, as the IEEE conversion does.
float narrow_real(double value) {
  constexpr double kOverflow = 340282356779733661637539395458142568448.0;  // 2^128 - 2^103
  if (std::isfinite(value) && std::fabs(value) >= kOverflow) {
    return std::signbit(value) ? -HUGE_VALF : HUGE_VALF;
  }
  return static_cast<float>(value);
}

template <typename T>
void store(unsigned char* p, T value) {
  std::memcpy(p, &value, sizeof value);
}

// Integer targets keep the low bits of the 64-bit value.
void write_scalar(unsigned char* p, int32_t type, const Scalar& value, bool status_rule) {
  if (type == kNativeFloat32) {
    store(p, value.floating ? narrow_real(value.real) : static_cast<float>(value.integer));
    return;
  }
  if (type == kNativeFloat64) {
    store(p, value.floating ? value.real : static_cast<double>(value.integer));
    return;
  }
  const auto bits =
      static_cast<uint64_t>(value.floating ? truncate_real(value.real) : value.integer);
  switch (type) {
    case kNativeInt8:
    case kNativeUint8: {
      auto byte = static_cast<uint8_t>(bits);
      if (status_rule && byte != 0) byte = 1;
      store(p, byte);
      return;
    }
    case kNativeInt16:
    case kNativeUint16:
      store(p, static_cast<uint16_t>(bits));
      return;
    default:
      store(p, static_cast<uint32_t>(bits));
      return;
  }
}

template <typename S>
constexpr int32_t native_type_of() {
  if constexpr (std::is_same_v<S, float>) return kNativeFloat32;
  if constexpr (std::is_same_v<S, double>) return kNativeFloat64;
  if constexpr (std::is_same_v<S, int8_t>) return kNativeInt8;
  if constexpr (std::is_same_v<S, int16_t>) return kNativeInt16;
  if constexpr (std::is_same_v<S, int32_t>) return kNativeInt32;
  if constexpr (std::is_same_v<S, uint8_t>) return kNativeUint8;
  if constexpr (std::is_same_v<S, uint16_t>) return kNativeUint16;
  return kNativeUint32;
}

// n scalars of type S into n scalars of `type`. Widening runs from the last
// value to the first, so source and destination may be one array.
template <typename S>
void convert_run(const void* source, void* destination, int32_t type, uint64_t n,
                 bool status_rule) {
  const auto* from = static_cast<const unsigned char*>(source);
  auto* to = static_cast<unsigned char*>(destination);
  const uint64_t to_size = static_cast<uint64_t>(scalar_size(type));
  auto one = [&](uint64_t i) {
    const unsigned char* in = from + i * sizeof(S);
    unsigned char* out = to + i * to_size;
    if (type == native_type_of<S>() && !status_rule) {
      std::memmove(out, in, sizeof(S));  // bit for bit: NaN payloads stay
      return;
    }
    write_scalar(out, type, read_scalar<S>(in), status_rule);
  };
  if (sizeof(S) < to_size) {
    for (uint64_t i = n; i > 0; --i) one(i - 1);
  } else {
    for (uint64_t i = 0; i < n; ++i) one(i);
  }
}

}  // namespace

bool conversion_supported(int32_t a, int32_t b) {
  if (a < 1 || a >= kRepcodeCount || b < 1 || b >= kRepcodeCount) return false;
  switch (conversion_kind(a, b)) {
    case Kind::kNone:
      return false;
    case Kind::kCopy:
      return true;
    case Kind::kConvert:
      return converter_accepts(a, b);
  }
  return false;
}

ConversionUnits conversion_units(int32_t a, int32_t b) {
  if (conversion_kind(a, b) != Kind::kConvert) return {1, 1};
  const e66_ConverterRoutine routine = repcode_info(a).convert;
  const int32_t scalars = repcode_multiplicity(b);
  if (routine == convert_fsing1_pairs)
    return scalars >= 2 ? ConversionUnits{1, 1} : ConversionUnits{1, 2};
  if (is_scalar_converter(a) && scalars > 1) {
    return {static_cast<uint32_t>(scalars), 1};
  }
  return {1, 1};
}

int32_t e66_ConvertNative(e66_Root* ctx, const void* source, void* destination, int32_t a,
                          int32_t b, uint32_t count, uint32_t* message) {
  if (a < 1 || a >= kRepcodeCount) {
    set_message(message, E66::InvalidInputRepcode);
    return 0;
  }
  if (b < 1 || b >= kRepcodeCount) {
    set_message(message, E66::InvalidOutputRepcode);
    return 0;
  }
  switch (conversion_kind(a, b)) {
    case Kind::kNone:
      set_message(message, E66::NoConversion);
      return 0;
    case Kind::kCopy:
      if (source == destination) return 1;
      // Values that own storage are copied deeply, BINARY's data blocks
      // included: a byte copy would leave two arrays owning one block.
      if (repcode_info(b).copy != nullptr) {
        e66_CopyValues(ctx, destination, source, b, count, 1);
      } else if (count != 0) {
        std::memmove(destination, source,
                     uint64_t{count} * static_cast<uint64_t>(repcode_info(b).nativeSize));
      }
      return 1;
    case Kind::kConvert:
      break;
  }
  return repcode_info(a).convert(ctx, source, destination, b, count, message);
}

int32_t e66_ConvertValues(e66_Root* ctx, const void* source, void* destination, int32_t a,
                          int32_t b, uint32_t count, uint32_t* message) {
  return e66_ConvertNative(ctx, source, destination, a, b, count, message);
}

template <typename S>
int32_t convert_from(e66_Root*, const void* source, void* destination, int32_t b, uint32_t count,
                     uint32_t* message) {
  const int32_t scalars = repcode_multiplicity(b);
  const int32_t type = repcode_info(b).nativeType;
  if (scalars == 0 || !is_numeric_type(type)) {
    set_message(message, E66::NoConversion);
    return 0;
  }
  convert_run<S>(source, destination, type, uint64_t{count} * static_cast<uint64_t>(scalars),
                 b == STATUS);
  return 1;
}

template int32_t convert_from<float>(e66_Root*, const void*, void*, int32_t, uint32_t, uint32_t*);
template int32_t convert_from<double>(e66_Root*, const void*, void*, int32_t, uint32_t, uint32_t*);
template int32_t convert_from<int8_t>(e66_Root*, const void*, void*, int32_t, uint32_t, uint32_t*);
template int32_t convert_from<int16_t>(e66_Root*, const void*, void*, int32_t, uint32_t, uint32_t*);
template int32_t convert_from<int32_t>(e66_Root*, const void*, void*, int32_t, uint32_t, uint32_t*);
template int32_t convert_from<uint8_t>(e66_Root*, const void*, void*, int32_t, uint32_t, uint32_t*);
template int32_t convert_from<uint16_t>(e66_Root*, const void*, void*, int32_t, uint32_t,
                                        uint32_t*);
template int32_t convert_from<uint32_t>(e66_Root*, const void*, void*, int32_t, uint32_t,
                                        uint32_t*);

// Both members of each pair, in order, into b's scalar type; b's class is
// not consulted and STATUS keeps the low byte as it is.
int32_t convert_fsing1_pairs(e66_Root*, const void* source, void* destination, int32_t b,
                             uint32_t count, uint32_t* message) {
  const int32_t type = repcode_info(b).nativeType;
  if (!is_numeric_type(type)) {
    set_message(message, E66::NoConversion);
    return 0;
  }
  convert_run<float>(source, destination, type, uint64_t{count} * 2, false);
  return 1;
}

// Each record becomes its text in the destination's text slot. The
// destination is an array of text slots (null, or texts to write into),
// never the records' own array.
int32_t convert_dtime_to_text(e66_Root* ctx, const void* source, void* destination, int32_t b,
                              uint32_t count, uint32_t* message) {
  if (!is_text_code(b) || source == destination) {
    set_message(message, E66::NoConversion);
    return 0;
  }
  const auto* records = static_cast<const e66_DTIME*>(source);
  auto* slots = static_cast<char**>(destination);
  for (uint64_t i = 0; i < count; ++i) {
    const std::string text = dtime_text(records[i]);
    char* block = ensure_text(ctx, &slots[i], b, text.size() + 1);
    std::memcpy(block, text.c_str(), text.size() + 1);
  }
  return 1;
}

// Each destination slot that holds another text than its source slot gets a
// deep copy by b's rule (an identifier is cut at its first blank and upper
// cased); slots that share a text are left alone, so converting in place
// changes nothing.
int32_t convert_texts(e66_Root* ctx, const void* source, void* destination, int32_t b,
                      uint32_t count, uint32_t* message) {
  if (!is_text_code(b)) {
    set_message(message, E66::NoConversion);
    return 0;
  }
  const e66_CopyRoutine copy = repcode_info(b).copy;
  const auto* from = static_cast<char* const*>(source);
  auto* to = static_cast<char**>(destination);
  for (uint64_t i = 0; i < count; ++i) {
    if (from[i] != to[i]) copy(ctx, &to[i], &from[i], 1);
  }
  return 1;
}

std::string dtime_text(const e66_DTIME& value) {
  const char* month =
      value.month >= 1 && value.month <= 12 ? kMonthNames[value.month - 1] : kUnknownMonthText;
  char text[64];
  std::snprintf(text, sizeof text, kDateTimeFormat, month, unsigned{value.day},
                unsigned{value.hour}, unsigned{value.minute}, unsigned{value.second},
                1900u + value.year);
  return text;
}

}  // namespace framesrv
