#pragma once
// The codecs of texts, dates and records of several parts: IDENT, ASCII,
// UNITS, DTIME, OBNAME, OBJREF, ATTREF, TIDENT, TUNORM, TASCII and BINARY,
// and the validation of date records. They follow the codec contract of the
// descriptor table (e66_repcode.h).
//
// Decoded texts and data blocks go into the output's slots: a null slot gets
// a new block; a block already there is written into when it is large
// enough, else released and replaced.

#include <cstdint>

#include "framesrv/engine/e66_numeric_codecs.h"

namespace framesrv {

class e66_ValueArena;

class e66_Root;
struct e66_DTIME;

e66_CodecFunction text_codec;
e66_CodecFunction dtime_codec;
e66_CodecFunction record_codec;
e66_CodecFunction binary_codec;

// The direct path of the codes a set's attributes mostly hold (IDENT, UNITS,
// ASCII, UVARI, ORIGIN, OBNAME) decoded into their own code: up to `count`
// elements from `available` bytes at `in` into `out`, each read as the codec
// reads it, while each is whole there. Answers the elements decoded and
// their bytes in *used; 0 for any other code and where the first element is
// not whole, so that the codec's call goes on from the first element this
// one left (a cut or damaged element reports as it reports it). Texts
// whose slots are empty come from `texts` when given (e66_AllocValuesIn:
// the arena placed on this thread, no allocation hook set), else as
// e66_AllocValues gives them.
uint32_t e66_DecodeWhole(e66_Root* ctx, const uint8_t* in, uint64_t available, int32_t code,
                         uint32_t count, void* out, int32_t version, uint64_t* used,
                         e66_ValueArena* texts = nullptr);

// e66_DecodeWhole's reading of one text (IDENT, UNITS, ASCII) into *slot,
// without its count and code's questions (a set's attributes mostly hold
// one text): the element's bytes, or 0, nothing read, when it is not whole.
uint64_t e66_DecodeOneText(e66_Root* ctx, const uint8_t* in, uint64_t available, int32_t code,
                           char** slot, e66_ValueArena* texts);

// Corrects out-of-range fields of `count` date records in place, each with
// the warning InvalidDTIMEValue notified on ctx: a month outside 1 to 12 and
// a day outside 1 to 31 become 1; an hour above 23, a minute or second above
// 59 become 0. Year, time zone and milliseconds are not checked. Dates read
// from a unit give its name (null for none), which ends each printed
// warning.
void e66_ValidateDTIME(e66_Root* ctx, e66_DTIME* records, uint32_t count, const char* unit_name);

}  // namespace framesrv
