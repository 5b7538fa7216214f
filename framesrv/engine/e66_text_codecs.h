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

class e66_Root;
struct e66_DTIME;

e66_CodecFunction text_codec;
e66_CodecFunction dtime_codec;
e66_CodecFunction record_codec;
e66_CodecFunction binary_codec;

// Corrects out-of-range fields of `count` date records in place, each with
// the warning InvalidDTIMEValue notified on ctx: a month outside 1 to 12 and
// a day outside 1 to 31 become 1; an hour above 23, a minute or second above
// 59 become 0. Year, time zone and milliseconds are not checked.
void e66_ValidateDTIME(e66_Root* ctx, e66_DTIME* records, uint32_t count);

}  // namespace framesrv
