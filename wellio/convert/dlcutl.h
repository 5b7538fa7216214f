#pragma once
// The alias table of both converters, keyed "KIND|NAME": read from the
// user's alias file, asked for the LIS name of a DLIS object (or the DLIS
// name of a LIS mnemonic), and extended while a conversion runs (the
// DLIS-to-LIS converter notes the LIS names it gave out under its
// duplicate-name keys). A name entered without an alias holds "NULL".

#include <cstdint>
#include <string_view>

#include "wellio/foundation/fixed_text.h"

namespace wellio {

// Reads the alias file into a new table (the old one is deleted first):
// 0; -22 when the file cannot be opened (message blank); -21 at the first
// wrong line, its text in the message (cut to the message's length, blank
// padded). Entries made before a wrong line stay.
int32_t dlc_ReadAliasFile(std::string_view name, FixedText message);
// 1 and the alias (NUL-padded, cut to the buffer) when KIND|NAME or, for
// CHANNEL, ARRAY|NAME is in the table; else 0 and the buffer untouched.
int32_t dlc_LookupAlias(std::string_view kind, std::string_view name, FixedText alias);
// Enters the name without an alias: 1 when the key was there already.
int32_t dlc_EnterName(std::string_view kind, std::string_view name);
// Enters the name with its alias, and the alias under its own key when
// that is not there yet.
void dlc_EnterAlias(std::string_view kind, std::string_view name, std::string_view alias);
void dlc_ClearAliases();

}  // namespace wellio
