#pragma once
// LIS to DLIS, one logical file at a time: LDOPNF opens the next LIS
// logical file of the input and reads its static data into the store;
// LDCNVF makes the matching DLIS logical file (FILE-HEADER, ORIGIN, the
// sets of the tables, transients, headers and frames), writes it and
// clears both files from the store. LDXNAM loads the file's XNAM long
// names into the alias table; LDORIG makes the converter's ORIGIN, copies
// the input's and fixes the carried origin number. Statuses are converter
// status codes.

#include <cstdint>
#include <string>
#include <string_view>

#include "wellio/foundation/fixed_text.h"

namespace wellio {

void LDOPNF(const int32_t& first_file, std::string_view pattern, FixedText file_name,
            int32_t& status);
void LDCNVF(std::string_view file_name, int32_t& status);
void LDXNAM(int32_t& status);
void LDORIG(int32_t& status);

// The text value (first element, as stored) of the input file's CONS row
// of that mnemonic; empty when there is none.
std::string LDCNSV(std::string_view mnemonic);

// Puts FIELD-NAME and WELL-NAME (each only when not blank) into every
// object from the first of the context's set on, later sets of its type
// included.
void LDSFWN(const int32_t& context, std::string_view field_name, std::string_view well_name);

}  // namespace wellio
