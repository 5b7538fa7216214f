#pragma once
// Block moves between byte buffers, word arrays, texts and pointer values.
//
// Every member moves min(source count, destination count) elements from the
// source (from its offset, where it has one) to the destination (from its
// offset) and fills the rest of the destination count with the pad. Offsets
// are in bytes and are taken only by byte buffers, texts and pointer values.
// A count or offset below 0 moves nothing and pads nothing.
//
// A text side is bounded by the text's own length: a text source gives no
// more characters than it has (the rest of the destination is padded), and a
// text destination takes no more than fits. A pointer-value side moves only
// when its whole range lies inside the pointer value's extent; otherwise the
// move does nothing at all and makes the bad-pointer-value report.

#include <cstdint>
#include <string_view>

#include "wellio/foundation/fixed_text.h"

namespace wellio {

// Bytes; the pad is the low byte of the pad argument.
void MOVBYT(const int32_t& source_count, const uint8_t* source, const int32_t& source_offset,
            const int32_t& pad, const int32_t& destination_count, uint8_t* destination,
            const int32_t& destination_offset);
void MOVBTC(const int32_t& source_count, const uint8_t* source, const int32_t& source_offset,
            const int32_t& pad, const int32_t& destination_count, FixedText destination,
            const int32_t& destination_offset);
void MOVCTB(const int32_t& source_count, std::string_view source, const int32_t& source_offset,
            const int32_t& pad, const int32_t& destination_count, uint8_t* destination,
            const int32_t& destination_offset);
void MOVBYP(const int32_t& source_count, const int32_t& source, const int32_t& source_offset,
            const int32_t& pad, const int32_t& destination_count, uint8_t* destination,
            const int32_t& destination_offset);
void MOVPTC(const int32_t& source_count, const int32_t& source, const int32_t& source_offset,
            const int32_t& pad, const int32_t& destination_count, FixedText destination,
            const int32_t& destination_offset);
void MOVBPD(const int32_t& source_count, const uint8_t* source, const int32_t& source_offset,
            const int32_t& pad, const int32_t& destination_count, const int32_t& destination,
            const int32_t& destination_offset);
void MOVCTP(const int32_t& source_count, std::string_view source, const int32_t& source_offset,
            const int32_t& pad, const int32_t& destination_count, const int32_t& destination,
            const int32_t& destination_offset);

// 32-bit words. With source count 0 it fills the destination with the pad.
void MOVWRD(const int32_t& source_count, const int32_t* source, const int32_t& pad,
            const int32_t& destination_count, int32_t* destination);
// 8-byte elements (64-bit reals).
void MOVDBL(const int32_t& source_count, const double* source, const double& pad,
            const int32_t& destination_count, double* destination);

// Narrowing: each byte is the least significant byte of a source word.
void MOVWTB(const int32_t& source_count, const int32_t* source, const int32_t& pad,
            const int32_t& destination_count, uint8_t* destination,
            const int32_t& destination_offset);
void MOVWBP(const int32_t& source_count, const int32_t* source, const int32_t& pad,
            const int32_t& destination_count, const int32_t& destination,
            const int32_t& destination_offset);

// Widening: each word is a source byte as 0..255; the pad word is the pad's
// low byte as 0..255.
void MOVBTW(const int32_t& source_count, const uint8_t* source, const int32_t& source_offset,
            const int32_t& pad, const int32_t& destination_count, int32_t* destination);
void MOVPBW(const int32_t& source_count, const int32_t& source, const int32_t& source_offset,
            const int32_t& pad, const int32_t& destination_count, int32_t* destination);

}  // namespace wellio
