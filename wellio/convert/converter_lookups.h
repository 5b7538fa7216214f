#pragma once
// Small lookups both converters use while they turn one format's static
// data into the other's tables: an object's name as text, element counts,
// generated mnemonics, reductions over the objects an attribute names, the
// two representation-code maps, the name-seen table and the text of a
// LONG-NAME object. Every text result is cut at the caller's length.

#include <cstdint>
#include <string_view>

#include "wellio/foundation/fixed_text.h"

namespace wellio {

// "[origin,copy,identifier]" of the current object; blank when a part
// cannot be read.
void CVOBNM(FixedText result, const int32_t& context, int32_t& status);
// The product of the integer attribute's values (a channel's DIMENSION);
// 0 when absent or empty; 0 and status 3 when it is not integer or the
// product does not fit 32 bits.
int32_t CVPROD(const int32_t& context, std::string_view label, int32_t& status);
// The next mnemonic of a generator: the counter's digits, then the letter
// ("1A" .. "999A", "0B" ...); blank once the letter passed "Z".
void CVGNAM(FixedText result, int32_t& counter, int32_t& letter);
// Over the objects of the set type that the attribute at the context names
// (object names, element 1..references): the least value, the least sum of
// two values, the sum. Status 1 and -50000.0 (units untouched) when no
// object gives a value; else status 0, the units of the first value and
// the later values read in them.
void CVRMIN(const int32_t& context, std::string_view set_type, std::string_view label,
            const int32_t& references, const int32_t& element, float& value, FixedText units,
            int32_t& status);
void CVRMNS(const int32_t& context, std::string_view set_type, std::string_view first_label,
            std::string_view second_label, const int32_t& references, const int32_t& element,
            float& value, FixedText units, int32_t& status);
void CVRSUM(const int32_t& context, std::string_view set_type, std::string_view label,
            const int32_t& references, const int32_t& element, float& value, FixedText units,
            int32_t& status);
// The LIS code of a DLIS code (-1 none); the DLIS code of a LIS code (15
// for codes without one; 49 gives 6 under the LIS-to-DLIS option).
int32_t DLLREP(const int32_t& code);
int32_t LDDREP(const int32_t& code);
// The name-seen table: cleared; a name's slot taken (1 when it was).
void CVHCLR();
int32_t CVHSET(std::string_view name);
// Copies the source without its trailing blanks and tabs into the
// destination, at most the destination's length; the rest of the
// destination stays as it was. `copied`: the characters copied.
void CPYNTB(FixedText destination, std::string_view source, int32_t& copied);
// The descriptive text of the LONG-NAME object at the context ("Resistivity
// of Flushed Zone, A, B").
void CVLNAM(FixedText result, const int32_t& context, int32_t& status);

}  // namespace wellio
