#pragma once
// The ELEM table: one LIS table row per element of a DLIS attribute (row
// mnemonic, object type, attribute label, element number and the value in
// its LIS code), each row named by the next mnemonic of the ELEM
// generator. No conversion step writes one; the routines are kept for
// callers that want an attribute's elements as table rows.

#include <cstdint>
#include <string_view>

namespace wellio {

// Creates an ELEM table in the output logical file, the context on it.
void DLELST(int32_t& elem_context, int32_t& status);
// Adds the rows of the attribute at the attribute context (nothing for a
// code without a LIS code); status 0, or 4 when the ELEM mnemonics ran
// out (the rows are still made, under a blank name).
void DLELEM(const int32_t& elem_context, const int32_t& attribute_context,
            std::string_view row_mnemonic, std::string_view type, std::string_view label,
            int32_t& status);

}  // namespace wellio
