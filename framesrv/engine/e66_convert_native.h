#pragma once
// Conversions between native value arrays of two representation codes: a
// copy when the two share a native form, otherwise the converter that the
// source code's descriptor names (one routine per scalar source type, the
// FSING1 pair converter, dates to text, texts to texts). Failures are
// reported in the caller's message slot, never raised; overflow, truncation
// and loss of precision are silent.

#include <cstdint>
#include <string>

#include "framesrv/engine/e66_repcode.h"
#include "framesrv/engine/e66_values.h"

namespace framesrv {

class e66_Root;

// `count` values of code a at source into values of code b at destination;
// 1, or 0 with *message (when given) set. Source and destination may be the
// same array for the numeric codes. A scalar source fills count elements of
// b, reading count x (scalars of one b element) values; an FSING1 source
// gives two values of b's scalar type per pair.
int32_t e66_ConvertNative(e66_Root* ctx, const void* source, void* destination, int32_t a,
                          int32_t b, uint32_t count, uint32_t* message);
// The same operation; the object layer calls it by this name.
int32_t e66_ConvertValues(e66_Root* ctx, const void* source, void* destination, int32_t a,
                          int32_t b, uint32_t count, uint32_t* message);

// 1 when e66_ConvertNative(a, b) can succeed (a and b in 0 to 42).
bool conversion_supported(int32_t a, int32_t b);

// How many values of each side one counted element stands for when values of
// a convert into b: {values of a, values of b}. {1, 1} but for a scalar a
// into a pair or triple b ({2 or 3, 1}) and FSING1 into a single scalar
// ({1, 2}).
struct ConversionUnits {
  uint32_t source;
  uint32_t target;
};
ConversionUnits conversion_units(int32_t a, int32_t b);

// The text of one date and time: "Jan 02 02:03:55 1998".
std::string dtime_text(const e66_DTIME& value);

// The converters of the descriptor table.
// The scalar converter, one for each source type S (float, double, and
// the signed and unsigned integers of 8, 16 and 32 bits).
template <typename S>
int32_t convert_from(e66_Root* ctx, const void* source, void* destination, int32_t b,
                     uint32_t count, uint32_t* message);
e66_ConverterFunction convert_fsing1_pairs;
e66_ConverterFunction convert_dtime_to_text;
e66_ConverterFunction convert_texts;

}  // namespace framesrv
