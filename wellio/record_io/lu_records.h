#pragma once
// The record interface of a logical unit: create records on output LUs and
// fill them, read records from input LUs and take bytes out of them, push a
// record back, write a record out, copy a record to another LU. Each
// exported routine checks the LU ("SLULDP": 331476, 331492) and its
// direction (331107, 331123), then takes the LIS or the DLIS path by the
// LU's format code.
//
// Reading (SLUREA) is where a LIS input's record sequence is checked: a
// missing reel, tape or file header is made up (type 132, 130 or 128, with
// the name "PELK-n" or "PELK  .nnn", n counting the made-up headers) and
// delivered by the next read, ahead of the record that showed it missing;
// the read that found it gives the sequence error and the made-up type.
// Every file header met is counted and entered in the LU's file-header
// position table (file_header_table.h).
//
// The S-routines and LU2CRE are the bodies, taking the LU descriptor.

#include <cstdint>
#include <string_view>

#include "wellio/foundation/export.h"
#include "wellio/foundation/fixed_text.h"

namespace wellio {

// Status words of the LU record routines (their texts are the catalogue's).
inline constexpr int32_t kStatusBytesReturned = 330786;  // severity 2
inline constexpr int32_t kStatusCannotMakeHeader = 331059;
inline constexpr int32_t kStatusErrorCreating = 331171;
inline constexpr int32_t kStatusErrorWriting = 331203;
inline constexpr int32_t kStatusErrorCopying = 331219;
inline constexpr int32_t kStatusCannotCopy = 331411;

// Output LUs.
WELLIO_API void LUCREA(const int32_t& lu, const int32_t& type, const int32_t& explicit_flag,
                       const int32_t& encrypted, int32_t& status);
// A new IFLR with its object name: ORIGIN, copy number (USHORT), IDENT.
void CRIFLR(const int32_t& lu, const int32_t& type, const int32_t& encrypted, const int32_t& origin,
            const int32_t& copy_number, std::string_view name, int32_t& status);
WELLIO_API void LUPBBL(const int32_t& lu, const int32_t& count, const int32_t* bytes,
                       int32_t& status);
// A negative count puts the whole text.
void LUPCBL(const int32_t& lu, const int32_t& count, std::string_view text, int32_t& status);
WELLIO_API void LUPPBL(const int32_t& lu, const int32_t& count, const uint8_t* buffer,
                       const int32_t& offset, int32_t& status);
WELLIO_API void LUWRIT(const int32_t& lu, int32_t& status);
// Copies the source's current record as a new record of the target (both of
// one format; a LIS file header or tape trailer gets an end-of-file mark
// before it, a LIS file trailer one after it, a DLIS FILE-HEADER one before).
WELLIO_API void LUCOPY(const int32_t& source_lu, const int32_t& target_lu, int32_t& status);

// Input LUs.
WELLIO_API void LUREAD(const int32_t& lu, int32_t& type, int32_t& explicit_flag, int32_t& encrypted,
                       int32_t& status);
// The gets: 66711 after at least one byte becomes 330786 (wanted, got, LU).
WELLIO_API void LUGBBL(const int32_t& lu, const int32_t& count, int32_t& count_out, int32_t* bytes,
                       int32_t& status);
WELLIO_API void LUGPBL(const int32_t& lu, const int32_t& count, const int32_t& offset,
                       int32_t& count_out, uint8_t* buffer, int32_t& status);
// A negative count reads as many characters as the text holds.
WELLIO_API void LUGCBL(const int32_t& lu, const int32_t& count, int32_t& count_out, FixedText text,
                       int32_t& status);
WELLIO_API void LURET(const int32_t& lu, int32_t& status);

// Bodies.
void SLUCRE(const int32_t& lu_descriptor, const int32_t& type, const int32_t& encrypted,
            int32_t& status);
void LU2CRE(const int32_t& lu_descriptor, const int32_t& type, const int32_t& explicit_flag,
            const int32_t& encrypted, int32_t& status);
void SLUWRT(const int32_t& lu_descriptor, int32_t& status);
void SLUREA(const int32_t& lu_descriptor, int32_t& type, int32_t& status);
void SLURET(const int32_t& lu_descriptor, int32_t& status);

}  // namespace wellio
