#pragma once
// Questions about the current logical record of a DLIS LU: the size of the
// next value of a representation code at the cursor, and the header and
// trailer facts of the segment the cursor lies in. LIS LUs are refused.

#include <cstdint>

namespace wellio {

// The size in bytes of the next value of `code` at the record's cursor. Text
// codes read and pass over their length field and give the characters that
// follow; the variable-size integers leave the cursor where it was. -1 for
// an invalid or compound code (compound: 331299, set without a message).
int32_t SIGLSD(const int32_t& lu_descriptor, const int32_t& record, const int32_t& code,
               int32_t& status);
// SIGLSD on the LU's current record.
int32_t IGLSD(const int32_t& lu, const int32_t& code, int32_t& status);
// The cursor segment's type, length, trailing length, data bytes, pad count,
// packet size, checksum and attribute flags (1/0 for the bits 0x80, 0x40,
// 0x20, 0x10, 0x04, 0x02, 0x01, 0x08 in that order).
void GTLRSI(const int32_t& lu, int32_t& type, int32_t& segment_length, int32_t& trailing_length,
            int32_t& data_bytes, int32_t& pad_count, int32_t& packet_size, int32_t& checksum,
            int32_t* flags, int32_t& status);

}  // namespace wellio
