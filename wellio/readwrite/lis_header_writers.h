#pragma once
// LIS headers and trailers written from the header sets (lis_header_sets.h)
// to a LIS output LU, each record laid out field by field from an object
// (lis_header_layout.h): a field's text (absent: blanks) fills its slot,
// running into the gap after the LIS field when it is longer. The maximum
// physical record length written is the device's block size, not MPRL.
// Output sets no trailer sets: a trailer is its header object with NNAM in
// place of PNAM.
//
// Called in the order reel header, tape header, then for each file its
// header, its records and its trailer, then tape and reel trailer, they give
// the record sequence: reel header, tape header; for each file an
// end-of-file mark, the file header, the file's records, the file trailer,
// an end-of-file mark; then a mark, the tape trailer and the reel trailer
// (two marks in a row are one on the device).

#include <cstdint>

#include "wellio/foundation/export.h"

namespace wellio {

// The last reel (tape) header object of the LU's "LISHDR" file. A DLIS LU
// is refused ("ROUTINE %C1 CAN ONLY BE USED ON A %C2 LU", MS 418); an LU
// outside 1..32 or not open is signalled under SLULDP; those and a failure
// to write are followed by "ERROR WRITING LOGICAL REEL %C2 LU %I1" (WR 394;
// "... TAPE ...", WR 395) with a blank name, and keep their status.
WELLIO_API void WRTREL(const int32_t& lu, int32_t& status);
WELLIO_API void WRTTAP(const int32_t& lu, int32_t& status);

// The last object of the RHR (THR) set at the context, after the LU is
// flushed (WRT130 also frees the LU's frame descriptors); the FHR set at the
// context's first object, after an end-of-file mark, as the file's header:
// the LU's file count and the file's first record numbers follow it, and the
// set is marked as written to the LU. A DLIS LU is refused (MS 418); another
// failure is "ERROR PROCESSING LRT %I2 LU %I1" (WR 399) under WR132, WR130
// or WR128, and kept. WRT128 reports the name ("FILE NAME %C1 TO BE WRITTEN
// LU %I3 LRN %I4", WR 387, hidden).
void WRT132(const int32_t& context, const int32_t& lu_descriptor, int32_t& status);
void WRT130(const int32_t& context, const int32_t& lu_descriptor, int32_t& status);
void WRT128(const int32_t& context, const int32_t& lu_descriptor, int32_t& status);

// The file trailer of the last FHR object of the LU's current file (pending
// frames flushed first; then the LU flushed, an end-of-file mark and the
// device flushed); the tape trailer (after an end-of-file mark) and the reel
// trailer of the last THR and RHR objects of the LU's "LISHDR" file. No
// test of the LU's format. A failure is "ERROR WRITING END-OF-STRUCTURE LU
// %I1" (WR 393, hidden) and kept (the original design answered 0 from
// WRTFTR and WRTRTR after it, so a trailer not written passed as written).
void WRTFTR(const int32_t& lu, int32_t& status);
WELLIO_API void WRTTTR(const int32_t& lu, int32_t& status);
WELLIO_API void WRTRTR(const int32_t& lu, int32_t& status);

}  // namespace wellio
