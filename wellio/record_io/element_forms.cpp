/*
 * Converts between record bytes, held one to an int32_t word, and native integers and reals, and
 * brings values into the range of a narrower type. The readers assemble unsigned bits first and
 * reinterpret them as signed or real last; the writers take the same steps backwards. The settle
 * functions run after a decoder: its status alone decides whether the value passes or is signalled
 * and replaced.
 */
#include "wellio/record_io/element_forms.h"

#include <bit>
#include <cmath>
#include <limits>

#include "wellio/foundation/number_codecs.h"
#include "wellio/foundation/signal.h"

namespace wellio {
namespace {

// Only the low 8 bits of a word count, so a byte held as -1 reads as 0xFF.
uint32_t byte_at(const int32_t* bytes, int i) { return static_cast<uint32_t>(bytes[i]) & 0xFFu; }

// The signalled replacement of a special value; `kind` is the decoder's
// status (NaN, +infinity or -infinity).
int32_t signal_special(int32_t kind, const int32_t& code, std::string_view routine) {
  return SIGNLI(GETEDT(), kind, routine, "I ", code);
}

bool is_special(int32_t decoded) {
  return decoded == kStatusNotANumber || decoded == kStatusPlusInfinity ||
         decoded == kStatusMinusInfinity;
}

template <class T>
T replacement(int32_t decoded) {
  // Whatever is neither NaN nor +infinity is taken as -infinity, so callers must test is_special
  // first.
  if (decoded == kStatusNotANumber) return T{0};
  const T largest = std::numeric_limits<T>::max();
  return decoded == kStatusPlusInfinity ? largest : -largest;
}

}  // namespace

int32_t read_signed8(const int32_t* bytes) { return static_cast<int8_t>(byte_at(bytes, 0)); }

// The cast to 16 bits extends the sign: bytes FF FE give -2, where read_unsigned16 gives 65534.
int32_t read_signed16(const int32_t* bytes) {
  return static_cast<int16_t>(byte_at(bytes, 0) << 8 | byte_at(bytes, 1));
}

int32_t read_unsigned16(const int32_t* bytes) {
  return static_cast<int32_t>(byte_at(bytes, 0) << 8 | byte_at(bytes, 1));
}

int32_t read_word32(const int32_t* bytes) {
  return static_cast<int32_t>(byte_at(bytes, 0) << 24 | byte_at(bytes, 1) << 16 |
                              byte_at(bytes, 2) << 8 | byte_at(bytes, 3));
}

// Shifting the unsigned copy keeps negative values well defined: -2 is stored as FF FE, each word
// in 0..255.
void write_16(int32_t value, int32_t* bytes) {
  const auto v = static_cast<uint32_t>(value);
  bytes[0] = static_cast<int32_t>((v >> 8) & 0xFFu);
  bytes[1] = static_cast<int32_t>(v & 0xFFu);
}

void write_32(int32_t value, int32_t* bytes) {
  const auto v = static_cast<uint32_t>(value);
  for (int i = 0; i < 4; ++i) bytes[i] = static_cast<int32_t>((v >> (24 - 8 * i)) & 0xFFu);
}

// Bytes 00 00 3F 80 give the word 3F800000, which read_lis80 takes as 1.0.
int32_t read_swapped_word(const int32_t* bytes) {
  return static_cast<int32_t>(byte_at(bytes, 2) << 24 | byte_at(bytes, 3) << 16 |
                              byte_at(bytes, 0) << 8 | byte_at(bytes, 1));
}

void write_swapped_word(int32_t word, int32_t* bytes) {
  const auto v = static_cast<uint32_t>(word);
  bytes[0] = static_cast<int32_t>((v >> 8) & 0xFFu);
  bytes[1] = static_cast<int32_t>(v & 0xFFu);
  bytes[2] = static_cast<int32_t>((v >> 24) & 0xFFu);
  bytes[3] = static_cast<int32_t>((v >> 16) & 0xFFu);
}

float read_lis80(const int32_t* bytes) {
  return std::bit_cast<float>(static_cast<uint32_t>(read_swapped_word(bytes)));
}

void write_lis80(float value, int32_t* bytes) {
  write_swapped_word(std::bit_cast<int32_t>(value), bytes);
}

// The low word comes first, so 1.0 (3FF00000 00000000) is stored as 00 00 00 00 00 00 3F F0.
double read_lis69(const int32_t* bytes) {
  const auto low = static_cast<uint32_t>(read_swapped_word(bytes));
  const auto high = static_cast<uint32_t>(read_swapped_word(bytes + 4));
  return std::bit_cast<double>(uint64_t{high} << 32 | low);
}

void write_lis69(double value, int32_t* bytes) {
  const auto bits = std::bit_cast<uint64_t>(value);
  write_swapped_word(static_cast<int32_t>(static_cast<uint32_t>(bits)), bytes);
  write_swapped_word(static_cast<int32_t>(static_cast<uint32_t>(bits >> 32)), bytes + 4);
}

int32_t nearest_integer(double value) {
  if (std::isnan(value)) return 0;
  const double r = std::round(value);
  // Both bounds are exact in a double and are tested before the cast, which is undefined outside
  // the 32-bit range; infinities end here too.
  if (r >= 2147483647.0) return std::numeric_limits<int32_t>::max();
  if (r <= -2147483648.0) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(r);
}

float nearest_single(double value) {
  // A value exactly on this limit would round to even, hence to infinity, so the test includes it.
  // Smaller values above the largest single still round down to it in the plain cast.
  constexpr double kRoundsToInfinity = 0x1.ffffffp127;  // largest single + half its spacing
  if (std::isfinite(value) && std::fabs(value) >= kRoundsToInfinity) {
    return value < 0 ? -std::numeric_limits<float>::max() : std::numeric_limits<float>::max();
  }
  // NaN and infinities skip the clamp and pass through unchanged.
  return static_cast<float>(value);
}

float settle_ieee_single(float value, int32_t decoded, const int32_t& code,
                         std::string_view routine, int32_t& status) {
  if (!is_special(decoded)) return value;
  status = signal_special(decoded, code, routine);
  return replacement<float>(decoded);
}

double settle_ieee_double(double value, int32_t decoded, const int32_t& code,
                          std::string_view routine, int32_t& status) {
  if (!is_special(decoded)) return value;
  status = signal_special(decoded, code, routine);
  return replacement<double>(decoded);
}

// Special values are replaced at single precision directly, so +infinity gives the largest float.
// Clamping a finite value in nearest_single raises no signal and leaves status as it was.
float settle_ieee_double_as_single(double value, int32_t decoded, const int32_t& code,
                                   std::string_view routine, int32_t& status) {
  if (!is_special(decoded)) return nearest_single(value);
  status = signal_special(decoded, code, routine);
  return replacement<float>(decoded);
}

}  // namespace wellio
