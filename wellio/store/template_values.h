#pragma once
// Values of a set's template, element by element: what objects without a
// value of their own, and invariant attributes, read (value_getter.h). The
// template setters store into the template entry of the set at the set
// cursor as the object setters (value_setters.h) store into an AB, with
// these differences:
//
// - The block must stand on a set ("SET CURSOR UNPOSITIONED", GDB 160,
//   signalled); its object cursor becomes -1, so the block no longer
//   stands on an object. A label is searched from the template's first
//   attribute; without one the entry at the template cursor is the one
//   ("ATTRIBUTE CURSOR UNPOSITIONED", GDB 162, when there is none).
// - An invariant attribute takes template values within its count ("ELEMENT
//   NUMBER %I1 IS 0 OR IS GREATER THAN THE COUNT VALUE", GDB 156).
// - Only element 1 of a code of one subfield is kept inside the entry (its
//   words 8 to 10); a compound value, even of one element, and any further
//   element live in a template value block ("CANNOT ALLOCATE SPACE FOR
//   TEMPLATE VALUE BLOCK" under SCHKTE when the pool refuses).
// - A value marks the entry as holding a template value and as an
//   attribute; its count flags stay.
//
// The fronts raise the label to upper case (never the one double quote) and
// call their bodies (SCRT..), which signal under the front's name.

#include <cstdint>
#include <string_view>

#include "wellio/foundation/export.h"

namespace wellio {

WELLIO_API void CRTIVL(const int32_t& context, const int32_t& value, std::string_view label,
                       const int32_t& subfield, const int32_t& element, std::string_view units,
                       int32_t& status);
WELLIO_API void CRTRVL(const int32_t& context, const float& value, std::string_view label,
                       const int32_t& subfield, const int32_t& element, std::string_view units,
                       int32_t& status);
WELLIO_API void CRTCVL(const int32_t& context, std::string_view text, std::string_view label,
                       const int32_t& subfield, const int32_t& element, std::string_view units,
                       int32_t& status);
WELLIO_API void CRTLVL(const int32_t& context, const int32_t& value, std::string_view label,
                       const int32_t& subfield, const int32_t& element, std::string_view units,
                       int32_t& status);

void SCRTIV(const int32_t& context, const int32_t& value, std::string_view label,
            const int32_t& subfield, const int32_t& element, std::string_view units,
            int32_t& status);
void SCRTRV(const int32_t& context, const float& value, std::string_view label,
            const int32_t& subfield, const int32_t& element, std::string_view units,
            int32_t& status);
// A body of its own: the label as given.
void CRTDVL(const int32_t& context, const double& value, std::string_view label,
            const int32_t& subfield, const int32_t& element, std::string_view units,
            int32_t& status);
void SCRTCV(const int32_t& context, std::string_view text, const int32_t& length,
            std::string_view label, const int32_t& subfield, const int32_t& element,
            std::string_view units, int32_t& status);
void SCRTLV(const int32_t& context, const int32_t& value, std::string_view label,
            const int32_t& subfield, const int32_t& element, std::string_view units,
            int32_t& status);

// The template twins of PUTLSA (refusals under "PUTLSA") and SSTSPF (the
// conditions "TEMPLATE VALUE IS ..." GDB 119, 120, 121 and the decoders'
// HIO 183, 184, 185).
void SCTLSA(const int32_t& context, std::string_view label, const int32_t& subfield,
            const int32_t& element, const int32_t& first, const int32_t& count,
            std::string_view text, const int32_t& total, int32_t& status);
void SCTSPF(const int32_t& context, const int32_t& special, std::string_view label,
            const int32_t& subfield, const int32_t& element, int32_t& status);

}  // namespace wellio
