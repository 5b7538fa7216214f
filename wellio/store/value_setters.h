#pragma once
// Storing one element (or one subfield of it) of an attribute of the
// current object: a value given as an integer, real, double, text or
// logical, converted to the attribute's code and units; a null subfield; a
// piece of a long text; a special float (infinity, NaN).
//
// Arguments: the context, the value, the label (one double quote for the
// attribute at the cursors; any other is searched from the first
// attribute, and an absent attribute may be set, which makes it present),
// the subfield (0 the primary one), the element (from 1) and the caller's
// units (one double quote: the attribute's own). A setter makes room for
// the element (the count grows, a value block is made or extended) and
// marks the element and the attribute as holding the object's own value.
//
// Refused, signalled under the front's name and nothing changed: no object
// current ("OBJECT CURSOR UNPOSITIONED", GDB 161), an element below 1
// ("ELEMENT NUMBER %I1 IS INVALID; MUST BE GREATER THAN ZERO", GDB 176), no
// attribute ("ATTRIBUTE CURSOR UNPOSITIONED", GDB 162), an invariant
// attribute ("ATTEMPT TO CHANGE INVARIANT ATTRIBUTE", GDB 155), a subfield
// the code has not ("INVALID SUBFIELD INDEX %I1 SPECIFIED FOR REPR CODE
// %I2", HIO 228). A label that is not found gives the search's status.
// Conversions: integers halves away from zero, reals to the nearest single,
// numbers into text codes as DTOC writes them, texts into numeric codes read
// with CTOD ("ERROR CONVERTING %C1 TO NUMERIC", TLS 78: the element is
// marked set and keeps its words).
//
// The exported fronts raise the label to upper case (never the one double
// quote); the bodies (SST...) take it as given.

#include <cstdint>
#include <string_view>

#include "wellio/foundation/export.h"

namespace wellio {

WELLIO_API void SETIVL(const int32_t& context, const int32_t& value, std::string_view label,
                       const int32_t& subfield, const int32_t& element, std::string_view units,
                       int32_t& status);
WELLIO_API void SETRVL(const int32_t& context, const float& value, std::string_view label,
                       const int32_t& subfield, const int32_t& element, std::string_view units,
                       int32_t& status);
void SETDVL(const int32_t& context, const double& value, std::string_view label,
            const int32_t& subfield, const int32_t& element, std::string_view units,
            int32_t& status);
// The text without its trailing blanks.
WELLIO_API void SETCVL(const int32_t& context, std::string_view text, std::string_view label,
                       const int32_t& subfield, const int32_t& element, std::string_view units,
                       int32_t& status);
// `length` characters of the text, trailing blanks kept.
WELLIO_API void SETCFVL(const int32_t& context, std::string_view text, const int32_t& length,
                        std::string_view label, const int32_t& subfield, const int32_t& element,
                        std::string_view units, int32_t& status);
void SETLVL(const int32_t& context, const int32_t& value, std::string_view label,
            const int32_t& subfield, const int32_t& element, std::string_view units,
            int32_t& status);

// Integers into UVARI are held to 0..1073741823 ("%C1 VALUE %I2 INVALID; %I3
// USED", TLS 76, signalled; the status stays 0); into ORIGIN they are
// translated into the file's numbering (IGTTOR).
void SSTIVL(const int32_t& context, const int32_t& value, std::string_view label,
            const int32_t& subfield, const int32_t& element, std::string_view units,
            int32_t& status);
void SSTRVL(const int32_t& context, const float& value, std::string_view label,
            const int32_t& subfield, const int32_t& element, std::string_view units,
            int32_t& status);
void SSTDVL(const int32_t& context, const double& value, std::string_view label,
            const int32_t& subfield, const int32_t& element, std::string_view units,
            int32_t& status);
// A text into a text code without a unit change becomes a string item of
// the file: an IDENT raised to upper case over its identifier length (cut
// to 255 characters first), any other code `length` characters (-1: without
// trailing blanks; more than 255 make a long text).
void SSTCVL(const int32_t& context, std::string_view text, const int32_t& length,
            std::string_view label, const int32_t& subfield, const int32_t& element,
            std::string_view units, int32_t& status);
// SSTCVL, or SCRTCV when `into_template`, for a text read from a file or
// copied from another object: the identifier of an object name (OBNAME,
// OBJREF, ATTREF) keeps its case, as the objects the reader makes and the
// copies keep theirs, so that a name still finds its object. Any other
// IDENT is raised as SSTCVL raises it.
void store_name_text(const int32_t& context, std::string_view text, const int32_t& length,
                     std::string_view label, const int32_t& subfield, const int32_t& element,
                     std::string_view units, bool into_template, int32_t& status);
void SSTLVL(const int32_t& context, const int32_t& value, std::string_view label,
            const int32_t& subfield, const int32_t& element, std::string_view units,
            int32_t& status);

// SSTIVL, SSTRVL, SSTDVL, SSTLVL and store_name_text (for an object) into
// the attribute a writer holds open, with the units as stored: the same
// value, statuses and reports, without finding the attribute again.
class AttributeValueWriter;
void write_integer(AttributeValueWriter& writer, const int32_t& value, const int32_t& subfield,
                   const int32_t& element, int32_t& status);
void write_real(AttributeValueWriter& writer, const float& value, const int32_t& subfield,
                const int32_t& element, int32_t& status);
void write_double(AttributeValueWriter& writer, const double& value, const int32_t& subfield,
                  const int32_t& element, int32_t& status);
void write_logical(AttributeValueWriter& writer, const int32_t& value, const int32_t& subfield,
                   const int32_t& element, int32_t& status);
void write_name_text(AttributeValueWriter& writer, std::string_view text, const int32_t& length,
                     const int32_t& subfield, const int32_t& element, int32_t& status);

// Marks a subfield of an element null ("NULL VALUE RETURNED FOR ATTRIBUTE"
// when it is read); the other subfields keep their values.
void SETNUL(const int32_t& context, std::string_view label, const int32_t& subfield,
            const int32_t& element, int32_t& status);
// Writes `count` characters of the text at character `first` of the
// element's long text, made with `total` characters when the element has
// none (a total of 0 stores a blank text, "BLANK STRING"). Only into a text
// subfield ("CANNOT STORE A LONG STRING USING SUBFIELD REP CODE %I1", GDB
// 177).
void PUTLSA(const int32_t& context, std::string_view label, const int32_t& subfield,
            const int32_t& element, const int32_t& first, const int32_t& count,
            std::string_view text, const int32_t& total, int32_t& status);
// Stores the special float a condition names: "OBJECT VALUE IS "NOT A
// NUMBER"" (GDB 122) or "REP CODE %I1 VALUE IS "NOT A NUMBER"" (HIO 183),
// +infinity (GDB 123, HIO 184), -infinity (GDB 124, HIO 185); another
// condition marks the subfield and keeps its word. Only into a real or
// double subfield ("CANNOT STORE A SPECIAL FLOAT USING SUBFIELD REP CODE
// %I1", GDB 178).
void SSTSPF(const int32_t& context, const int32_t& special, std::string_view label,
            const int32_t& subfield, const int32_t& element, int32_t& status);

// The special float code a condition names among the three given (NaN,
// +infinity, -infinity) or the decoders' (HIO 183, 184, 185); -1 for none.
int32_t special_float_named(int32_t condition, int32_t not_a_number, int32_t plus_infinity,
                            int32_t minus_infinity);

}  // namespace wellio
