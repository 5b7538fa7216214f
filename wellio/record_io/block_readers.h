#pragma once
// Block readers: `count` elements of one representation code at the cursor
// of a logical record, delivered in order into the caller's 32-bit integers
// (RPGIBL), 32-bit reals (RPGRBL), 64-bit reals (RPGDBL), logicals 0/1
// (RPGLBL) or texts (RPGCBL). The common fixed-size codes are read in
// chunks of 64 bytes (256 packed bytes for LIS code 68) and converted in
// place; every other code goes element by element through RPGVL and is taken
// from the value cell by its class (value_blocks.h has the shared rules).
//
// `out_count` tells the elements delivered; on a failure the block stops,
// message 222 names what was done, and the failure itself is the status.
// Texts that hold no number read as 0 with "ERROR CONVERTING %C1 TO
// NUMERIC"; reals are rounded to integers halves away from zero.
//
// The V1 fronts read one value; the BP fronts take the destination as a
// pointer value (pointer_value.h) and refuse one that does not cover it.

#include <cstdint>

#include "wellio/foundation/fixed_text.h"
#include "wellio/record_io/value_blocks.h"

namespace wellio {

void RPGIBL(const int32_t& lu_descriptor, const int32_t& record, const int32_t& code,
            const int32_t& length, const int32_t& count, int32_t& out_count, int32_t* values,
            int32_t& status);
void RPGRBL(const int32_t& lu_descriptor, const int32_t& record, const int32_t& code,
            const int32_t& length, const int32_t& count, int32_t& out_count, float* values,
            int32_t& status);
void RPGDBL(const int32_t& lu_descriptor, const int32_t& record, const int32_t& code,
            const int32_t& length, const int32_t& count, int32_t& out_count, double* values,
            int32_t& status);
void RPGLBL(const int32_t& lu_descriptor, const int32_t& record, const int32_t& code,
            const int32_t& length, const int32_t& count, int32_t& out_count, int32_t* values,
            int32_t& status);
// At most texts.elements() elements are read, whatever the count.
void RPGCBL(const int32_t& lu_descriptor, const int32_t& record, const int32_t& code,
            const int32_t& length, const int32_t& count, int32_t& out_count, TextArray texts,
            int32_t& status);

void RPGIV1(const int32_t& lu_descriptor, const int32_t& record, const int32_t& code,
            const int32_t& length, int32_t& value, int32_t& status);
void RPGRV1(const int32_t& lu_descriptor, const int32_t& record, const int32_t& code,
            const int32_t& length, float& value, int32_t& status);
void RPGDV1(const int32_t& lu_descriptor, const int32_t& record, const int32_t& code,
            const int32_t& length, double& value, int32_t& status);
void RPGLV1(const int32_t& lu_descriptor, const int32_t& record, const int32_t& code,
            const int32_t& length, int32_t& value, int32_t& status);
void RPGCV1(const int32_t& lu_descriptor, const int32_t& record, const int32_t& code,
            const int32_t& length, FixedText text, int32_t& status);

void RPGIBP(const int32_t& lu_descriptor, const int32_t& record, const int32_t& code,
            const int32_t& length, const int32_t& count, int32_t& out_count, const int32_t& address,
            int32_t& status);
void RPGRBP(const int32_t& lu_descriptor, const int32_t& record, const int32_t& code,
            const int32_t& length, const int32_t& count, int32_t& out_count, const int32_t& address,
            int32_t& status);
void RPGDBP(const int32_t& lu_descriptor, const int32_t& record, const int32_t& code,
            const int32_t& length, const int32_t& count, int32_t& out_count, const int32_t& address,
            int32_t& status);
void RPGLBP(const int32_t& lu_descriptor, const int32_t& record, const int32_t& code,
            const int32_t& length, const int32_t& count, int32_t& out_count, const int32_t& address,
            int32_t& status);
void RPGCBP(const int32_t& lu_descriptor, const int32_t& record, const int32_t& code,
            const int32_t& length, const int32_t& count, int32_t& out_count,
            const int32_t& element_length, const int32_t& address, int32_t& status);

}  // namespace wellio
