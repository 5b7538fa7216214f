#pragma once
// The count, representation code and units of an attribute named by label:
// the current object's AB when an object is current, else the template
// entry of the current set. The label one double quote names the attribute
// at the cursor; any other label is searched from the cursor on and then
// from the first attribute, and the block's cursors end on the attribute
// found.
//
// What an object's attribute took from its template or from the default is
// given with an information status: "TEMPLATE VALUE RETURNED FOR ATTRIBUTE"
// (GDB 111) or "DEFAULT VALUE RETURNED FOR ATTRIBUTE" (GDB 109), the
// template cursor then standing on the same label. A default count is 1,
// default units are blank. An attribute that is not there gives "ATTRIBUTE
// NOT FOUND" (an absent one "ABSENT VALUE INDICATED FOR ATTRIBUTE") with
// the failure value: count 0, code -1, units index 0, units blank.
//
// The exported fronts raise the label to upper case (never the one double
// quote); the bodies take it as given.

#include <cstdint>
#include <string_view>

#include "wellio/foundation/export.h"
#include "wellio/foundation/fixed_text.h"

namespace wellio {

int32_t SIGTCT(const int32_t& context, std::string_view label, int32_t& status);
// The representation code (a template's default code is reported as the
// default too).
int32_t SIGTRP(const int32_t& context, std::string_view label, int32_t& status);
// The units text, 255 characters at most. Units added at run time are
// non-standard: "ATTRIBUTE UNITS VALUE IS NON-STANDARD" (GDB 113) for an
// object's own units, "TEMPLATE UNITS VALUE IS NON-STANDARD" (GDB 112) for a
// template's.
void SCGTUT(FixedText result, const int32_t& context, std::string_view label, int32_t& status);
// The units index (0 for default units); the template cursor is not moved
// for an object's attribute.
int32_t IGTUIX(const int32_t& context, std::string_view label, int32_t& status);

WELLIO_API int32_t IGTCT(const int32_t& context, std::string_view label, int32_t& status);
// The count as text, as CGTOOR gives a number (blanks after a failure).
WELLIO_API void CGTCT(FixedText result, const int32_t& context, std::string_view label,
                      int32_t& status);
WELLIO_API int32_t IGTLRP(const int32_t& context, std::string_view label, int32_t& status);
// The code's name ("FSINGL", "KIRPC", "RPC49" ...; "UNKNOWN" for a code
// without one and for the failure value), in 10 characters.
WELLIO_API void CGTLRP(FixedText result, const int32_t& context, std::string_view label,
                       int32_t& status);
// The internal code (41 to 46) of the attribute's code; a code without one
// is signalled ("ILLEGAL REPRESENTATION CODE %I1", HIO 224, under IGTIRP)
// and gives -1, as does a failure of the body (its status kept).
WELLIO_API int32_t IGTIRP(const int32_t& context, std::string_view label, int32_t& status);
// The units text cut or blank-padded to the result.
WELLIO_API void CGTUT(FixedText result, const int32_t& context, std::string_view label,
                      int32_t& status);

}  // namespace wellio
