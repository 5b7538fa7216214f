#pragma once
// Searching one level of the store for the first entry that matches keys,
// and GDBFND, which searches every level at once. A search leaves the block
// as the walks would leave it on the entry found; every not-found path
// leaves all seven words of the block as they were.
//
// Keys: -1 (LU, sequence number, copy, origin) any number, -77 the number
// of the entry at the cursor; a text of the substring wildcard alone any
// text, one double quote the text at the cursor, any other text a pattern
// (identifier patterns for set names, types, identifiers and labels; file
// names as 65-character patterns, case-sensitive). Mode 0 tests the entry at
// the cursor first, 1 starts at the next entry, 2 at the first; an
// unpositioned level is first positioned on its first entry, which counts as
// the start for mode 2. Other modes behave as 0.
//
// Bodies (SFN..) take keys prepared by their callers; the exported fronts
// refuse a blank text key ("VALUE %C1 IS NOT VALID FOR TYPE IDENT",
// signalled) and raise names, types, identifiers and labels to upper case.

#include <cstdint>
#include <string_view>

#include "wellio/foundation/export.h"

namespace wellio {

void SFNLU(const int32_t& context, const int32_t& lu, const int32_t& mode, int32_t& status);
void SFNFIL(const int32_t& context, const int32_t& sequence, std::string_view name,
            const int32_t& mode, int32_t& status);
void SFNSET(const int32_t& context, std::string_view name, std::string_view type,
            const int32_t& mode, int32_t& status);
// With `continue_flag` the search goes on into the file's later sets of the
// set's type.
void SFNOBJ(const int32_t& context, std::string_view identifier, const int32_t& copy_number,
            const int32_t& origin, const int32_t& continue_flag, const int32_t& mode,
            int32_t& status);
// An entry of the current set's template; an AB of the current object.
void SFNTAB(const int32_t& context, std::string_view label, const int32_t& mode, int32_t& status);
void SFNATB(const int32_t& context, std::string_view label, const int32_t& mode, int32_t& status);

// The label among the current object's ABs (`object`) or in the current
// set's template: from the cursor on (mode 0), then from the first (mode
// 2). The status is that of the last search made.
void find_label_from_cursor(int32_t context, std::string_view label, bool object,
                            int32_t& status);

WELLIO_API void FNDLU(const int32_t& context, const int32_t& lu, const int32_t& mode,
                      int32_t& status);
WELLIO_API void FNDFIL(const int32_t& context, const int32_t& sequence, std::string_view name,
                       const int32_t& mode, int32_t& status);
WELLIO_API void FNDSET(const int32_t& context, std::string_view name, std::string_view type,
                       const int32_t& mode, int32_t& status);
WELLIO_API void FNDOBJ(const int32_t& context, std::string_view identifier,
                       const int32_t& copy_number, const int32_t& origin,
                       const int32_t& continue_flag, const int32_t& mode, int32_t& status);
// The template entry and, with an object current, its AB; the status is the
// AB's then.
WELLIO_API void FNDATB(const int32_t& context, std::string_view label, const int32_t& mode,
                       int32_t& status);

// An attribute anywhere in the store, from the position after the one the
// block stands on (advance level 1 an LU, 2 a file, 0 a set, 3 an object, 4
// an attribute; other levels no step). "GDB ENTITY NOT FOUND" leaves the
// block as it was.
WELLIO_API void GDBFND(const int32_t& context, const int32_t& advance, std::string_view label,
                       std::string_view identifier, const int32_t& copy_number,
                       const int32_t& origin, std::string_view set_name, std::string_view set_type,
                       const int32_t& sequence, std::string_view file_name, const int32_t& lu,
                       int32_t& status);

}  // namespace wellio
