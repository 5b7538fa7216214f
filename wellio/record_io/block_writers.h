#pragma once
// Block writers: `count` of the caller's values written in order as elements
// of one representation code at the cursor of a logical record, from 32-bit
// integers (RPPIBL), logicals (RPPLBL, their integer values), 32-bit reals
// (RPPRBL), 64-bit reals (RPPDBL) or texts (RPPCBL). The common fixed-size
// codes are written in chunks of 64 bytes (256 packed bytes for the LIS
// floats 49 and 68, FSHORT included); every other code goes element by
// element through the value cell and RPPVL (value_blocks.h has the shared
// rules).
//
// Values out of range for the code are written in range and reported:
// bytes keep their low 8 bits, SNORM saturates (message 190), UVARI is
// clipped (message 76). On success the status is the most severe warning met
// (messages 76 excepted); a failed write stops the block with message 223
// and its own failure as the status.
//
// The V1 fronts write one value; the BP fronts take the source as a pointer
// value (pointer_value.h) and refuse one that does not cover it.

#include <cstdint>
#include <string_view>

#include "wellio/record_io/value_blocks.h"

namespace wellio {

void RPPIBL(const int32_t& lu_descriptor, const int32_t& record, const int32_t& code,
            const int32_t& length, const int32_t& count, const int32_t* values, int32_t& status);
void RPPLBL(const int32_t& lu_descriptor, const int32_t& record, const int32_t& code,
            const int32_t& length, const int32_t& count, const int32_t* values, int32_t& status);
void RPPRBL(const int32_t& lu_descriptor, const int32_t& record, const int32_t& code,
            const int32_t& length, const int32_t& count, const float* values, int32_t& status);
void RPPDBL(const int32_t& lu_descriptor, const int32_t& record, const int32_t& code,
            const int32_t& length, const int32_t& count, const double* values, int32_t& status);
// `length`: characters written for every element; negative: each element's
// own length without trailing blanks and NULs (IDENT: the identifier rule).
// At most texts.elements() elements are written, whatever the count.
void RPPCBL(const int32_t& lu_descriptor, const int32_t& record, const int32_t& code,
            const int32_t& length, const int32_t& count, TextArray texts, int32_t& status);

void RPPIV1(const int32_t& lu_descriptor, const int32_t& record, const int32_t& code,
            const int32_t& length, const int32_t& value, int32_t& status);
void RPPLV1(const int32_t& lu_descriptor, const int32_t& record, const int32_t& code,
            const int32_t& length, const int32_t& value, int32_t& status);
void RPPRV1(const int32_t& lu_descriptor, const int32_t& record, const int32_t& code,
            const int32_t& length, const float& value, int32_t& status);
void RPPDV1(const int32_t& lu_descriptor, const int32_t& record, const int32_t& code,
            const int32_t& length, const double& value, int32_t& status);
void RPPCV1(const int32_t& lu_descriptor, const int32_t& record, const int32_t& code,
            const int32_t& length, std::string_view text, int32_t& status);

void RPPIBP(const int32_t& lu_descriptor, const int32_t& record, const int32_t& code,
            const int32_t& length, const int32_t& count, const int32_t& address, int32_t& status);
void RPPLBP(const int32_t& lu_descriptor, const int32_t& record, const int32_t& code,
            const int32_t& length, const int32_t& count, const int32_t& address, int32_t& status);
void RPPRBP(const int32_t& lu_descriptor, const int32_t& record, const int32_t& code,
            const int32_t& length, const int32_t& count, const int32_t& address, int32_t& status);
void RPPDBP(const int32_t& lu_descriptor, const int32_t& record, const int32_t& code,
            const int32_t& length, const int32_t& count, const int32_t& address, int32_t& status);
void RPPCBP(const int32_t& lu_descriptor, const int32_t& record, const int32_t& code,
            const int32_t& length, const int32_t& count, const int32_t& element_length,
            const int32_t& address, int32_t& status);

}  // namespace wellio
