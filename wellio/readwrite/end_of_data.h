#pragma once
// The end-of-data record that closes the frame data of one frame type on a
// DLIS output LU (RP66 indirectly formatted record type 127). Its body:
//
//   the frame's origin     UVARI (1, 2 or 4 bytes)
//   its copy number        1 byte
//   its identifier         1 byte of length, then the characters
//   the record type ended  1 byte
//
// "WRTEOD(200, 0, "F1", 0)" writes 80 C8 00 02 46 31 00.

#include <cstdint>
#include <string_view>

namespace wellio {

// Refused, nothing written: a failed LU check ("SLULDP"), a LIS LU
// ("ROUTINE %C1 CAN ONLY BE USED ON A %C2 LU", MS 418), a record type
// outside 0 to 126 ("ILLEGAL LOGICAL RECORD TYPE %I2 LU %I1", HIO 216). A
// body that cannot be built (an origin outside 0 to 2^30 - 1, a copy number
// or identifier length beyond one byte, a failed put) is reported as
// "ERROR PROCESSING LRT %I2 LU %I1" (WR 399) and the record is discarded
// instead of written (taken out of the LU's visible records, as CRIFLR does
// with an IFLR it cannot build).
void WRTEOD(const int32_t& lu, const int32_t& origin, const int32_t& copy_number,
            std::string_view frame_name, const int32_t& record_type, int32_t& status);

}  // namespace wellio
