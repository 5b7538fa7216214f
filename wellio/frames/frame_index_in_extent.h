#pragma once
// A frame's index value read where the record holds it. The index of a
// DLIS or LIS frame (or of a LIS record, when it is external) is a value of
// the frame type's index code at a known place of the record, mostly a
// LIS 68 or FSINGL value in the extent the cursor stands in: read there,
// it takes no positioning and no value read through the value cell.

#include <bit>
#include <cstdint>
#include <cstring>

#include "wellio/foundation/number_codecs.h"
#include "wellio/foundation/representation_codes.h"
#include "wellio/foundation/value_cell.h"
#include "wellio/record_io/record_bytes.h"

namespace wellio {

// Reads the index value at record position `position` (from 1) of the
// record `extent` holds, as positioning the cursor there (LR2POS, LRCPOS on
// a LIS unit), RPGVL
// of `code` and RPCNVD to DOUBLE read it, from the bytes of the extent the
// cursor stands in: LIS 68 values and finite FSINGL values, which take no
// report. The cursor is left after the value and the value cell holds it
// as a DOUBLE, as those leave them. False, nothing changed, for any other
// code or value, or when the extent does not hold all four bytes.
inline bool read_index_in_extent(CursorExtent& extent, int32_t code, int64_t position,
                                 double& value) {
  constexpr int32_t kFsingl = 2;
  constexpr int32_t kLis68 = 68;
  if (code != kLis68 && code != kFsingl) return false;
  const ExtentBytes held = extent.bytes();
  if (held.data == nullptr || position < held.first ||
      position + 4 > int64_t{held.first} + held.count) {
    return false;
  }
  const uint8_t* from = held.data + (position - held.first);
  float single = 0;
  if (code == kLis68) {
    single = decode_lis68(from);
  } else {
    uint32_t bits = 0;
    std::memcpy(&bits, from, sizeof bits);
    bits = __builtin_bswap32(bits);
    if ((bits & 0x7F800000u) == 0x7F800000u) return false;
    single = std::bit_cast<float>(bits);
  }
  extent.leave_cursor(static_cast<int32_t>(position + 4));
  ValueCell& cell = value_cell();
  cell.code = kInternalDouble;
  cell.set_double(single);
  value = single;
  return true;
}

}  // namespace wellio
