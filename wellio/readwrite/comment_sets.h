#pragma once
// COMMENT and MESSAGE sets made from a caller's arguments in the context's
// file and written at once (a DLIS SCRIPT record, type 6; a COMMENT on a
// LIS LU also as a LIS comment record). The set stays in the store; the
// caller removes it (CLRSET) when it was made only to be written.
//
// The set is unnamed, of record type 6, with the caller's creation flag
// (a non-zero flag makes the DLIS record encrypted); its one object has the
// file's defining origin, copy number 0 and the next generated identifier
// (CNXTID). When the store refuses the set, an attribute or the object,
// nothing more is made or written and that status is returned (the
// original design went on: a refused set left the context on the file's
// previous set, which then took the attribute, the object and its value).

#include <cstdint>
#include <string_view>

#include "wellio/foundation/export.h"

namespace wellio {

// A COMMENT set of one attribute "TEXT" (ASCII, count 1, no units) holding
// the text without its trailing blanks. The context's LU decides the
// format: on a LIS LU the text goes to the LIS comment writer, kind 0 a
// record of type 232, any other kind 234, and the set is marked written
// when that succeeds (severity at most 2); on a DLIS LU the set is written
// with GENWRT. The status is the writer's.
WELLIO_API void WRTCMT(const int32_t& context, const int32_t& lu, const int32_t& kind,
                       std::string_view text, const int32_t& creation_flag, int32_t& status);

// A MESSAGE set with, in this order and count 1: "TYPE" (IDENT) for message
// type 0 "SYSTEM", 1 "RESPONSE" or 2 "COMMAND"; "TIME" in the time units
// for time type 1 (DTIME, the date and time now in the library's time zone)
// or 2 (ULONG, the time since the file's creation, IGTFET); "BOREHOLE-DEPTH"
// (depth type 0) or "VERTICAL-DEPTH" (1), VSINGL in the depth units,
// holding the depth; "TEXT" (ASCII) holding the text without its trailing
// blanks. A message, time or depth type outside these (-1 asks for no time
// and no depth) is signalled, "BAD %C1 ARGUMENT %I2" (GEN 428) under
// WRTMSG, and its attribute left out; the set is still made and written
// with GENWRT, and the status is the worse of the two. A MESSAGE is a DLIS
// set: on a LIS LU GENWRT refuses it (MS 418) and it stays unwritten.
void WRTMSG(const int32_t& context, const int32_t& lu, const int32_t& message_type,
            const int32_t& time_type, std::string_view time_units, const int32_t& depth_type,
            const float& depth, std::string_view depth_units, std::string_view text,
            const int32_t& creation_flag, int32_t& status);

}  // namespace wellio
