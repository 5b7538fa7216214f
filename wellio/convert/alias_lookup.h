#pragma once
// The alias file of the DLIS-to-LIS converter: read once by DLINIT into the
// library's alias table, failures told in the conversion log.

#include <cstdint>
#include <string_view>

namespace wellio {

// Reads the alias file (a name in double quotes loses them): 0, -22 when it
// cannot be opened, -21 when a line cannot be processed.
void RALIAS(std::string_view name, int32_t& status);

}  // namespace wellio
