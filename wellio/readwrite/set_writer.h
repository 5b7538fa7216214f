#pragma once
// Writing sets of the store to an output LU: one set (WRTSET), every set of
// a file from the context's set on (WRTFIL), and the replacement and
// redundant copies of a set already written (WRTRST, WRTCST). A DLIS LU
// gets one explicitly formatted record per set (GENWRT,
// set_record_writer.h); a LIS LU gets the records of the LIS writer that
// matches the set's type (the LIS dispatch below). Writing never removes a
// set from the store; it marks it as written to the LU.
//
// The LIS dispatch, for a set of type
//   "RTR", "TTR", "FTR", "CHANNEL", "FILE-HEADER", "ORIGIN"  no record (0)
//   "TR"      text records           "RHR", "THR", "FHR"  reel, tape and
//   "47DU"    type-47 records                              file headers
//   "FRAME"   data format specifications (the frame layer's WRTFRM)
//   any other an information table (W734)
// (lis_writer_routines.h). A writer of "TR", "FHR", "47DU", "FRAME" or a
// table that fails (severity above 2) is followed by "ERROR WRITING SET %C2
// TYPE %C3 LU %I1" (WR 397) under WRTSET; its status is returned. The LU
// must be a LIS LU ("ROUTINE %C1 CAN ONLY BE USED ON A %C2 LU", MS 418),
// pass the LU check ("SLULDP") and be open ("LU %I1 NOT OPEN" under
// WRTSET); the context's file becomes the LU's current file.

#include <cstdint>

#include "wellio/foundation/export.h"

namespace wellio {

// The set at the context's set cursor.
WELLIO_API void WRTSET(const int32_t& context, const int32_t& lu, int32_t& status);

// The sets of the context's file from its set cursor (the file's first set
// when it has none) to the last, the context's set cursor moving through
// them. On a LIS LU the FRAME sets come last: every other set in store
// order, then every FRAME set of the file, so that the data format
// specifications follow the headers and tables. Every set is written; the
// status is the most severe failure among them (the original design
// answered 0 whatever failed), 0 when none failed.
WELLIO_API void WRTFIL(const int32_t& context, const int32_t& lu, int32_t& status);

// The set again as a replacement set (role 6) or a redundant set (role 5),
// after it has been written to the LU: "SET %C1 TYPE %C2 MUST BE WRITTEN
// BEFORE %C3 COPY CAN BE WRITTEN" (WR 403) otherwise. A replacement set
// needs a name: "REPLACEMENT SET %C1 HAS NO NAME %C2" (GDB 166) otherwise.
// Nothing written after a refusal.
void WRTRST(const int32_t& context, const int32_t& lu, int32_t& status);
void WRTCST(const int32_t& context, const int32_t& lu, int32_t& status);

}  // namespace wellio
