#pragma once
// The LIS header and trailer records of an input LU read into the store,
// each from the LU's current record (its body from byte 1; bytes beyond a
// short record read as blanks and the record counts as failed):
//
//   RD132, RD130  a reel (tape) header: one more RHR (THR) object of the
//                 pseudo file, the LU table updated (lis_header_sets.h);
//                 the LU's frame descriptors freed.
//   RD128         a file header: "FILE NAME %C1 READ LU %I3 LRN %I4" (RD
//                 355); one more FILE-HEADER and ORIGIN object of the pseudo
//                 file, a new logical file with its FILE-HEADER, ORIGIN and
//                 FHR sets (lis_file_origin.h), on which the context stands
//                 and which becomes the LU's current file; pending frames
//                 flushed; the file's first physical and logical record
//                 numbers noted.
//   RD129         a file trailer: NNAM of the file's FHR object, and an FTR
//                 set named after the file.
//   RD131, RD133  a tape (reel) trailer: NNAM of the last THR (RHR) object,
//                 and a TTR (RTR) set in the LU's current file.
//
// The file name is the record's 10 characters without their leading blanks,
// blank-padded to 12. A failure of the record or the store is followed by
// "ERROR PROCESSING LRT %I2 LU %I1" (RD 377) with the record type, and its
// status is returned (the original design returned 0 from RD128, RD129,
// RD130 and RD132, so a header that could not be stored passed as read);
// except a file header shorter than its body, which RD128 reports and
// answers with 0: the file it names is made and opened all the same.

#include <cstdint>

namespace wellio {

void RD128(const int32_t& context, const int32_t& lu_descriptor, int32_t& status);
void RD129(const int32_t& context, const int32_t& lu_descriptor, int32_t& status);
void RD130(const int32_t& context, const int32_t& lu_descriptor, int32_t& status);
void RD131(const int32_t& context, const int32_t& lu_descriptor, int32_t& status);
void RD132(const int32_t& context, const int32_t& lu_descriptor, int32_t& status);
void RD133(const int32_t& context, const int32_t& lu_descriptor, int32_t& status);

}  // namespace wellio
