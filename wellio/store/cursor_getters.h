#pragma once
// What stands at the cursors of a context block: the LU number, the file's
// name, sequence number, defining origin and FID, the set's type, name and
// record type, the object's identifier, origin and copy number, and the
// label of the template attribute at the template cursor.
//
// An unpositioned cursor is signalled with the level's "... CURSOR
// UNPOSITIONED" message under the name each routine gives (IGTLT under
// CGTTYP, IGTOOR under CGTOOR, IGTOCN under CGTOCN); the number forms then
// give -1 and the text forms blanks. The text forms build their text in a
// width of their own (6, 10, 65, 4 or 255 characters) and copy it into the
// result, cut or blank-padded. A cursor that names nothing the store holds
// (or a text that cannot be read) is reported ("... SDT MAY BE CORRUPTED.",
// or GDB 179 and "INVALID CONTEXT" where a routine has no text of its own).

#include <cstdint>

#include "wellio/foundation/export.h"
#include "wellio/foundation/fixed_text.h"

namespace wellio {

// "LU NOT FOUND" (signalled) for an entry without an LU number.
WELLIO_API int32_t IGTLU(const int32_t& context, int32_t& status);
// The LU number as text; ITOC's status.
void CGTLU(FixedText result, const int32_t& context, int32_t& status);

WELLIO_API int32_t IGTFSN(const int32_t& context, int32_t& status);
// A number longer than the result leaves "CHARACTER VALUE TRUNCATED; TOO BIG
// FOR APPLICATION VARIABLE" (HIO 198) as status, without a signal, when
// nothing else was reported; so do CGTOOR and CGTOCN.
void CGTFSN(FixedText result, const int32_t& context, int32_t& status);
// A name longer than the result is signalled with HIO 198 and cut.
WELLIO_API void CGTFIL(FixedText result, const int32_t& context, int32_t& status);
// The file's defining origin (its first ORIGIN object's number), -1 while
// the file has none.
WELLIO_API int32_t IGTDOR(const int32_t& context, int32_t& status);
// The file's FID; -1 for a block that is not in use ("INVALID CONTEXT") or
// an unpositioned file.
void GTIUFN(const int32_t& context, int32_t& fid, int32_t& status);

// An unnamed set gives blanks and "BLANK STRING" (MM 91).
WELLIO_API void CGTTYP(FixedText result, const int32_t& context, int32_t& status);
WELLIO_API void CGTSNM(FixedText result, const int32_t& context, int32_t& status);
WELLIO_API int32_t IGTLT(const int32_t& context, int32_t& status);
void CGTLT(FixedText result, const int32_t& context, int32_t& status);

WELLIO_API void CGTOID(FixedText result, const int32_t& context, int32_t& status);
WELLIO_API int32_t IGTOOR(const int32_t& context, int32_t& status);
WELLIO_API void CGTOOR(FixedText result, const int32_t& context, int32_t& status);
WELLIO_API int32_t IGTOCN(const int32_t& context, int32_t& status);
WELLIO_API void CGTOCN(FixedText result, const int32_t& context, int32_t& status);

// "ATTRIBUTE CURSOR UNPOSITIONED" without a template cursor.
WELLIO_API void CGTLB(FixedText result, const int32_t& context, int32_t& status);

// A number as CGTFSN, CGTOOR, CGTOCN and CGTCT give it: blanks after a
// failure (the status as it is), else its text in 10 characters copied into
// the result, and HIO 198 as status, without a signal, when the status was 0
// and the text does not fit.
void number_in_ten(FixedText result, int32_t value, int32_t& status);

}  // namespace wellio
