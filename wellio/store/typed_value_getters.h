#pragma once
// One element (or one subfield of it) of an attribute as an integer,
// logical, real, double or text, read through the core getter
// (value_getter.h) and converted from the stored code and units.
//
// Arguments: the context, the label (one double quote for the attribute at
// the cursors), the subfield (0 the primary one), units and the element
// (from 1). The units one double quote ask for the value as it is stored;
// any other units text is looked up (DLIS units first, then LIS units) and
// the value converted from the attribute's units into it. Unit conversions
// are made in extended precision from the value as stored, a reciprocal one
// in floating point too, and the result is rounded once: integers halves
// away from zero, reals to the nearest single (a finite value beyond the
// single range gives the largest single of its sign).
//
// Every failure gives the zero result of the type (0, false, 0.0, blanks)
// and the failing status; a null value gives it with "NULL VALUE RETURNED
// FOR ATTRIBUTE" (GDB 110). A value delivered keeps the core getter's
// status: 0, "TEMPLATE VALUE RETURNED FOR ATTRIBUTE" (GDB 111), "DEFAULT
// VALUE RETURNED FOR ATTRIBUTE" (GDB 109, the zero result), a special
// float's warning. A text that does not read as a number where a number is
// asked for is "ERROR CONVERTING %C1 TO NUMERIC" (TLS 78).
//
// The exported fronts raise the label to upper case (never the one double
// quote); the bodies (S...) take it as given.

#include <cstdint>
#include <string_view>

#include "wellio/foundation/export.h"
#include "wellio/foundation/fixed_text.h"

namespace wellio {

WELLIO_API int32_t IGTVL(const int32_t& context, std::string_view label, const int32_t& subfield,
                         std::string_view units, const int32_t& element, int32_t& status);
WELLIO_API float RGTVL(const int32_t& context, std::string_view label, const int32_t& subfield,
                       std::string_view units, const int32_t& element, int32_t& status);
WELLIO_API double DGTVL(const int32_t& context, std::string_view label, const int32_t& subfield,
                        std::string_view units, const int32_t& element, int32_t& status);
// The text cut or blank-padded to the result. A text cut shorter than its
// non-blank characters gives "CHARACTER VALUE TRUNCATED; TOO BIG FOR
// APPLICATION VARIABLE" (HIO 198, unsignalled) when the status was 0; a
// blank text gives status 0.
WELLIO_API void CGTVL(FixedText result, const int32_t& context, std::string_view label,
                      const int32_t& subfield, std::string_view units, const int32_t& element,
                      int32_t& status);
// Units other than the attribute's (unless they convert with factor 1 and
// offset 0) are signalled, "CANNOT CONVERT UNITS ON LOGICAL VALUE" (GDB 137,
// under LGTVL), and the value is given unconverted with SLGTVL's status.
int32_t LGTVL(const int32_t& context, std::string_view label, const int32_t& subfield,
              std::string_view units, const int32_t& element, int32_t& status);

int32_t SIGTVL(const int32_t& context, std::string_view label, const int32_t& subfield,
               std::string_view units, const int32_t& element, int32_t& status);
// True is 1.
int32_t SLGTVL(const int32_t& context, std::string_view label, const int32_t& subfield,
               const int32_t& element, int32_t& status);
float SRGTVL(const int32_t& context, std::string_view label, const int32_t& subfield,
             std::string_view units, const int32_t& element, int32_t& status);
double SDGTVL(const int32_t& context, std::string_view label, const int32_t& subfield,
              std::string_view units, const int32_t& element, int32_t& status);
// Numbers as ITOC, RTOC and DTOC write them, texts as stored (255
// characters at most). Blank units are the units as stored too. A text
// converted between units that does not read as a number is signalled
// (TLS 78 under SCGTVL) and kept.
void SCGTVL(FixedText result, const int32_t& context, std::string_view label,
            const int32_t& subfield, std::string_view units, const int32_t& element,
            int32_t& status);

// The length of an element: of its text (long texts included; 0 for no
// text), or the byte size of the subfield's code (-1 variable). The default
// gives 0 with GDB 109; a status of the length lookup ("BLANK STRING")
// replaces the getter's.
int32_t IGTSL(const int32_t& context, std::string_view label, const int32_t& subfield,
              const int32_t& element, int32_t& status);
// `count` characters of a text element from character `first` (from 1)
// into `text` (blank-padded), and the text's whole length; for the long
// texts CGTVL cannot give whole. Fewer characters than asked for give
// "NUMBER OF CHARACTERS RETRIEVED IS LESS THAN REQUESTED" (MM 92). A
// negative count is signalled ("INVALID %C1 ARGUMENT", MS 423, with
// "NCHAR"), as is a subfield that holds no text ("REPRESENTATION CODE %C1
// IS NOT VALID IN THIS CONTEXT", HIO 229), whose word is no string item.
void GETLSA(const int32_t& context, std::string_view label, const int32_t& subfield,
            const int32_t& element, const int32_t& first, const int32_t& count, FixedText text,
            int32_t& length, int32_t& status);

}  // namespace wellio
