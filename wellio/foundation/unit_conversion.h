#pragma once
// Unit indexes and the conversion between units.
//
// A unit index names one unit: 1 to 565 a static unit row (DLIS), above 565
// an added DLIS unit (565 + record), -1 to -565 a static LIS mnemonic, below
// -565 an added LIS unit, 0 none. A conversion gives a factor and an offset:
// a source value x becomes x * factor + offset in the target unit; status
// 463986 says that the units are reciprocal and 1 / (x * factor) is meant.
// The no-conversion unit, one double-quote character, converts to and from
// everything with 1 and 0.

#include <cstdint>
#include <string_view>

#include "wellio/foundation/added_units.h"
#include "wellio/foundation/export.h"

namespace wellio {

// What a unit index names: name, definition, factor, offset and group as an
// added unit's record holds them, and its kind. `name` is the mnemonic, the
// symbol (for a row without symbol its definition, except row 1) or the
// added unit's name.
struct UnitFacts : AddedUnit {
  bool lis = false;
  bool added = false;
};

// The facts of an index; false with 464035 (set without a message) for 0 or
// an index beyond the added units.
bool unit_facts(int32_t index, UnitFacts& facts, int32_t& status);

// The index of a unit text of kind 2 (DLIS), 1 (LIS) or 0 (DLIS first, then
// LIS). A text no table holds but that evaluates is added as a new unit
// (signalled as 463937). 0 when the text cannot be resolved (464051).
// For LIS the text is taken from its first non-blank character and its first
// four characters are the key; an unknown LIS unit is asked of the handlers
// first (464071, a query: a zero answer retries the look-up, so a handler
// may define the unit meanwhile).
int32_t UNCTOI(std::string_view text, const int32_t& kind, int32_t& status);

// The index of a unit text asked of values held in the units `held`. Asked
// of LIS units (a negative index), a text that is a LIS mnemonic or an added
// LIS unit means that unit ("F" feet, "S" seconds, "MN" minutes, where DLIS
// would read farad, siemens and meganewton); such a text is looked up
// only: nothing is added or signalled. Any other text, and every text asked
// of DLIS units or none, is UNCTOI's with `kind`.
int32_t asked_unit_index(std::string_view text, int32_t held, int32_t kind, int32_t& status);

// Factor and offset from the source unit to the target unit. Units of
// different groups that are not reciprocal are signalled (464019) and keep
// 1 and 0.
void UNICVT(const int32_t& target, const int32_t& source, double& factor, double& offset,
            int32_t& status);

// The same for two unit texts, each looked up as DLIS and then as LIS.
WELLIO_API void UNUCVT(std::string_view target, std::string_view source, double& factor,
                       double& offset, int32_t& status);

// The same, the source being the units of values held in LIS units: a LIS
// mnemonic or added LIS unit name is that LIS unit ("F" feet, "S" seconds,
// where DLIS would read farad and siemens), as asked_unit_index takes it;
// any other source text, and the target, are looked up as UNUCVT does.
WELLIO_API void UNLCVT(std::string_view target, std::string_view lis_source, double& factor,
                       double& offset, int32_t& status);

}  // namespace wellio
