#pragma once
// Passing a routine's failure on under the caller's name.

#include <cstdint>
#include <string_view>

#include "wellio/foundation/export.h"

namespace wellio {

// True when the catalogue text of the code's message takes arguments (%I,
// %C, %R, %D, %H, %O); false for a code beyond the catalogue.
WELLIO_API bool message_takes_arguments(int32_t code);

// Signals `status` again under `routine` and gives the handler's result, as
// SIGNL0 does, when its message takes no arguments. A message that takes
// them was reported with its values where the failure arose; signalled again
// without them, its placeholders came out raw ("... SI TABLE TO %I1"), so
// the status is passed on as it is.
WELLIO_API int32_t resignal(int32_t status, std::string_view routine);

}  // namespace wellio
