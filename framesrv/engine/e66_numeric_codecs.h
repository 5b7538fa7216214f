#pragma once
// The codecs of the numeric codes: IEEE and the big-endian integers (one
// shared byte-reversing codec), FSHORT, IBM and VAX singles, UVARI and
// ORIGIN, STATUS and LOGICL, the little-endian integers and the ratios. Each
// follows the codec contract of the descriptor table (e66_repcode.h); the
// routine serves the external code of the call.

#include <cstdint>

#include "framesrv/engine/e66_repcode.h"

namespace framesrv {

e66_CodecFunction swap_only_codec;
e66_CodecFunction fshort_codec;
e66_CodecFunction isingl_codec;
e66_CodecFunction vsingl_codec;
e66_CodecFunction uvari_codec;
e66_CodecFunction status_codec;
e66_CodecFunction little_endian_codec;
e66_CodecFunction ratio_codec;

// Used by the text and record codecs for their length fields, origins and
// copy numbers, and for every frame's number: defined here so that they are
// inlined where a record's header is read. The byte length (1, 2 or 4) of
// the UVARI at p, of which `available` bytes are there; 0 when not all of it
// is.
inline uint32_t uvari_length(const uint8_t* p, uint64_t available) {
  if (available == 0) return 0;
  const uint32_t length = (p[0] & 0x80) == 0 ? 1 : (p[0] & 0x40) == 0 ? 2 : 4;
  return length <= available ? length : 0;
}
// The UVARI's value (its bytes must be there). Inlined everywhere: left to
// the compiler, a frame's header read it through a call.
[[gnu::always_inline]] inline uint32_t uvari_value(const uint8_t* p) {
  if ((p[0] & 0x80) == 0) return p[0];
  if ((p[0] & 0x40) == 0) return (uint32_t{p[0]} << 8 | p[1]) & 0x3FFF;
  return (uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | p[3]) & 0x3FFFFFFF;
}
// The bytes a value takes as UVARI: 1, 2 or 4 (an overflowing value too).
uint32_t uvari_size(uint32_t value);
// Writes the value (uvari_size bytes); 0 when it overflows (written as FF FF
// FF FF, the largest value a reader finds), else 1.
int32_t put_uvari(uint8_t* p, uint32_t value);

}  // namespace framesrv
