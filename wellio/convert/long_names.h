#pragma once
// The LIS name of a DLIS object: its own name, the alias the alias file
// gives it, or a generated mnemonic when the name is too long or already
// taken in the output logical file. Every name that is not the plain DLIS
// name is recorded in an XNAM table of the output file.

#include <cstdint>
#include <string_view>

#include "wellio/foundation/fixed_text.h"

namespace wellio {

// 1 when the object was recorded in the XNAM table, 0 when its LIS name is
// its DLIS name; status 0 or 16 (the XNAM mnemonics ran out).
int32_t DLXNAM(const int32_t& long_name_context, std::string_view object_type,
               const int32_t& origin, const int32_t& copy_number, std::string_view dlis_name,
               std::string_view duplicate_key, const int32_t& maximum_length, FixedText lis_name,
               int32_t& status);
// Creates an XNAM table in the output logical file, the context on it.
void DLXNST(const int32_t& long_name_context, int32_t& status);

}  // namespace wellio
