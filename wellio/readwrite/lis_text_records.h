#pragma once
// LIS records whose body is one line of text (operator command and response
// input, system output to the operator, comments), and raw user records
// written straight to the device (the software end-of-file mark of a disk
// unit).
//
// A text record's body is the caller's text without its trailing blanks and
// NULs, no length field, no padding; an all-blank text gives an empty body.
// The record is written when the routine returns: nothing stays pending on
// the LU. A DLIS LU is refused ("ROUTINE %C1 CAN ONLY BE USED ON A %C2 LU",
// MS 418, naming the routine and "LIS"); an LU outside 1..32 or not open is
// signalled under SLULDP; a record that cannot be made or written is
// followed by "ERROR PROCESSING LRT %I2 LU %I1" (WR 399) with the record
// type, and the failing step's status stays.

#include <cstdint>
#include <string_view>

namespace wellio {

// Record types 224, 225, 227, 232 and 234.
void WRTOC(const int32_t& lu, std::string_view text, int32_t& status);
void WRTOR(const int32_t& lu, std::string_view text, int32_t& status);
void WRTSO(const int32_t& lu, std::string_view text, int32_t& status);
void WRTFC(const int32_t& lu, std::string_view text, int32_t& status);
void WRTCC(const int32_t& lu, std::string_view text, int32_t& status);

// `count` bytes (the low 8 bits of each word) as one physical record of an
// output LU, past the record layers: a logical record pending on the LU is
// neither flushed nor written first. Refused: an input LU ("OPERATION NOT
// PERMISSABLE ON INPUT LU %I1", HIO 214), a count above the device's block
// size (WR 400), a count below 14 on a tape (WR 401); the device layer
// refuses a count below 1 on a disk.
void WRUREC(const int32_t& lu, const int32_t* bytes, const int32_t& count, int32_t& status);

// The 4-byte software end-of-file mark FF FF FF FF as one physical record
// of a disk unit; a tape is refused ("WILL NOT WRITE SOFTWARE EOF TO MAG
// TAPE DEVICE, LU %I1", W7 354).
void W7SEOF(const int32_t& lu, int32_t& status);

}  // namespace wellio
