#pragma once
// Names of units: the name of an index, the description of a unit (standard
// expression, factor, offset, group), the LIS equivalent of a DLIS unit and
// the DLIS equivalent of a LIS unit, and the definition of units at run time.
// Text results are cut or blank-padded to the caller's texts.

#include <cstdint>
#include <string_view>

#include "wellio/foundation/export.h"
#include "wellio/foundation/fixed_text.h"

namespace wellio {

// The name of a unit index: the symbol (for a row without symbol its
// definition, row 1 blank), the mnemonic, or an added unit's name (status
// 463905). Index 0, or one beyond the added units, gives a blank name and
// 464035 (set without a message).
void UNITOC(FixedText result, const int32_t& index, int32_t& status);

// Describes a unit of kind 1 (LIS) or 2 (DLIS): its standard expression,
// factor, offset and group name (blank for NODIM). An added unit gives
// 463905, the gauge units "PSIG" and "KPAG" give 463921; another kind is
// signalled as 858739.
WELLIO_API void UNGUNI(std::string_view unit, const int32_t& kind, FixedText standard,
                       double& factor, double& offset, FixedText group, int32_t& status);

// The LIS mnemonic of a DLIS unit: the mnemonic that owns its row (or whose
// definition is an added unit's text); blank for a blank text. An unknown
// unit is signalled as 464003, one without equivalent as 463970.
WELLIO_API void UNGLIS(FixedText result, std::string_view unit, int32_t& status);

// The DLIS symbol (or definition) of a LIS unit; blank for a blank text. An
// unknown unit is signalled as 464003. "PSIG" and "KPAG" give 463921: the
// equivalent names the absolute unit.
WELLIO_API void UNGDLS(FixedText result, std::string_view unit, int32_t& status);

// Defines, or redefines in place (signalled as 463889), an added unit of
// kind 2 (DLIS) or any other kind (LIS) as the expression of the definition
// plus an extra offset; a new unit gives 463937. A name that is a static
// symbol or mnemonic (or, for DLIS, a definition that is a row's) is refused
// with 463954. Definition mode 0 refuses definitions that do not evaluate.
void UNADLS(std::string_view name, const int32_t& kind, std::string_view definition,
            const double& offset, const int32_t& mode, int32_t& status);

// UNADLS with definition mode 0 for kind 2 and 1 for any other kind.
void UNADDU(std::string_view name, const int32_t& kind, std::string_view definition,
            const double& offset, int32_t& status);

}  // namespace wellio
