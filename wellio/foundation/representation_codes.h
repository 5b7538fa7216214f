#pragma once
// The representation-code table and the questions the library asks about a
// code: element size, internal code, precision, subfields, names and the
// mapping between DLIS and LIS codes.
//
// Codes: 1 to 27 the DLIS codes, 41 to 46 the internal codes (the class in
// which a value is held), 49 to 86 the LIS-side codes, 128 to 255 one-byte
// codes (one unsigned byte held as an integer; no table row). A code is valid
// when it is a one-byte code or a table row with an internal code; every
// other code (0, negatives, 87 to 127, above 255, the empty rows) is not.

#include <array>
#include <cstdint>
#include <string_view>

#include "wellio/foundation/exception_code.h"
#include "wellio/foundation/export.h"
#include "wellio/foundation/fixed_text.h"

namespace wellio {

// Internal codes.
inline constexpr int32_t kInternalInteger = 41;
inline constexpr int32_t kInternalReal = 42;
inline constexpr int32_t kInternalDouble = 43;
inline constexpr int32_t kInternalText = 44;
inline constexpr int32_t kInternalLogical = 45;
inline constexpr int32_t kInternalCompound = 46;

inline constexpr int32_t kLastTableCode = 86;
inline constexpr int32_t kMaxSubfields = 8;

// Status words of the table routines.
inline constexpr int32_t kStatusIllegalRepCode = make_code(5, 224, 3);       // 0x50E03
inline constexpr int32_t kStatusInvalidSubfield = make_code(5, 228, 3);      // 0x50E43
inline constexpr int32_t kStatusNotCompound = make_code(5, 195, 2);          // 0x50C32
inline constexpr int32_t kStatusNoConversion = make_code(5, 180, 1);         // 0x50B41
inline constexpr int32_t kStatusDateTimeConversion = make_code(11, 389, 2);  // 0xB1852

// One row of the table.
struct RepCodeRow {
  int32_t size;       // bytes of one element in a record; -1 variable; 0 no such code
  int32_t internal;   // internal code 41 to 46; -1 no such code
  int32_t precision;  // bits
  int32_t primary;    // subfield standing for the whole value; -1 none
  int32_t subfields;
  int32_t unpacked;    // 32-bit words of one element in the unpacked value form
  int32_t equivalent;  // DLIS rows: the LIS code; LIS rows: the DLIS code; 0 none
  std::array<int32_t, kMaxSubfields> subfield_codes;  // compound DLIS codes only
  std::string_view name;
};

// The rows of codes 1 to 86 (empty rows included).
extern const std::array<RepCodeRow, kLastTableCode> kRepCodeTable;

// The row of a code 1 to 86 (empty rows included), nullptr for other codes.
// Inline: the set reader and the value routines ask it for every value.
inline const RepCodeRow* rep_code_row(int32_t code) {
  if (code < 1 || code > kLastTableCode) return nullptr;
  return &kRepCodeTable[static_cast<std::size_t>(code - 1)];
}

inline bool is_one_byte_code(int32_t code) { return code >= 128 && code <= 255; }

// Size in bytes of one element (-1 variable); invalid codes give 1.
int32_t RPS(const int32_t& code, int32_t& status);
// A fixed-size LIS code: 49, 50, 56, 65, 66, 68, 70, 73, 77, 78, 79, 80.
bool RPISLF(const int32_t& code);
// The validity rule above.
bool RPISVL(const int32_t& code);
// Internal code of the code (subfield 0) or of one of its subfields.
int32_t RPGIRP(const int32_t& code, const int32_t& subfield, int32_t& status);
int32_t RPPRE(const int32_t& code, int32_t& status);
// 2^-precision.
double RPEPS(const int32_t& code, int32_t& status);
WELLIO_API int32_t IGNOSF(const int32_t& code, int32_t& status);
int32_t IGPRSF(const int32_t& code, int32_t& status);
// Representation code of a subfield; 0 asks for the primary subfield.
int32_t IGSFRC(const int32_t& code, const int32_t& subfield, int32_t& status);
int32_t RPGGSZ(const int32_t& code, int32_t& status);
// Word offset of a subfield in the unpacked value. The subfield comes first.
int32_t RPGGSO(const int32_t& subfield, const int32_t& code, int32_t& status);
// 1-based index of the subfield whose name the pattern matches.
WELLIO_API int32_t IGTSFI(const int32_t& code, std::string_view name, int32_t& status);
// Name of the code; one-byte codes are named RPC128 to RPC255. The status
// stays as it was for a valid code.
void CGTSRC(FixedText result, const int32_t& code, int32_t& status);
// Name of a subfield of a compound code; 0 names the primary subfield.
void CGTSFN(FixedText result, const int32_t& code, const int32_t& subfield, int32_t& status);
// LIS code for a DLIS code, and DLIS code for a LIS code.
int32_t RPMAP(const int32_t& code, int32_t& status);
int32_t RPDMAP(const int32_t& code, int32_t& status);

}  // namespace wellio
