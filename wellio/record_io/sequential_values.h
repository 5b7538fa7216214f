#pragma once
// Sequential values of the current logical record of a DLIS LU: read, skip
// or append one value of a representation code at the record's cursor,
// which then stands after it. The readers convert from the stored unit to
// the wanted unit (DLIS unit texts); the ditto unit, one double-quote
// character, as the wanted unit means no conversion.
//
// Every routine but RPPSPV refuses a LIS LU (858659, naming itself and
// "DLIS"), then checks the LU ("SLULDP": 331476, 331492); an LU without a
// current record gives 331379 under the routine's name.
//
// A reciprocal conversion (status 463986, kept) gives 1 / (f * x + o),
// computed in floating point; integers are rounded halves away from zero.

#include <cstdint>
#include <string_view>

#include "wellio/foundation/exception_code.h"
#include "wellio/foundation/export.h"
#include "wellio/foundation/fixed_text.h"

namespace wellio {

// "CANNOT CONVERT UNITS ON LOGICAL VALUE".
inline constexpr int32_t kStatusLogicalUnits = make_code(4, 137, 2);  // 0x40892

WELLIO_API void IGSDAT(const int32_t& lu, const int32_t& code, int32_t& value,
                       std::string_view stored_unit, std::string_view wanted_unit, int32_t& status);
WELLIO_API void RGSDAT(const int32_t& lu, const int32_t& code, float& value,
                       std::string_view stored_unit, std::string_view wanted_unit, int32_t& status);
void DGSDAT(const int32_t& lu, const int32_t& code, double& value, std::string_view stored_unit,
            std::string_view wanted_unit, int32_t& status);
// Numbers come formatted; a converted value replaces the text.
WELLIO_API void CGSDAT(const int32_t& lu, const int32_t& code, FixedText text,
                       std::string_view stored_unit, std::string_view wanted_unit, int32_t& status);
// Units are only compared: a conversion other than 1 and 0 is reported
// (message 137) and the logical comes back unconverted.
void LGSDAT(const int32_t& lu, const int32_t& code, int32_t& value, std::string_view stored_unit,
            std::string_view wanted_unit, int32_t& status);
// Reads n characters; a longer n than the text holds reports 198 and moves
// the cursor over all n.
void GETSD(const int32_t& lu, const int32_t& unused, const int32_t& n, FixedText text,
           int32_t& status);
void SKIPD(const int32_t& lu, const int32_t& code, int32_t& status);
void SKIPV(const int32_t& lu, const int32_t& n, const int32_t& code, int32_t& status);

WELLIO_API void IPSDAT(const int32_t& lu, const int32_t& code, const int32_t& value,
                       int32_t& status);
void RPSDAT(const int32_t& lu, const int32_t& code, const float& value, int32_t& status);
void DPSDAT(const int32_t& lu, const int32_t& code, const double& value, int32_t& status);
WELLIO_API void CPSDAT(const int32_t& lu, const int32_t& code, std::string_view text,
                       int32_t& status);
void LPSDAT(const int32_t& lu, const int32_t& code, const int32_t& value, int32_t& status);
// The length field of a text value of n characters (ASCII a UVARI; IDENT,
// UNITS and 83 one byte; other codes nothing). Compound codes: 226, set.
void PLSTRD(const int32_t& lu, const int32_t& code, const int32_t& n, int32_t& status);
void PUTSD(const int32_t& lu, const int32_t& unused, const int32_t& n, std::string_view text,
           int32_t& status);
// An IEEE special value as FSINGL (2) or FDOUBL (7): kind 0 +infinity, 1
// -infinity, 2 not a number. Other codes and kinds write nothing.
void RPPSPV(const int32_t& lu, const int32_t& code, const int32_t& kind, int32_t& status);

}  // namespace wellio
