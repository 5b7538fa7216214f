#pragma once
// The two-letter codes of the country names a LAS header's country line
// knows: 266 rows of a code and one name each (a code with several names
// has a row per name), looked up in table order. The data are in
// country_codes.cpp.

#include <string>
#include <string_view>

namespace asciicore {

// The code of the first row whose name equals `name` when both are
// upper-cased (ASCII letters); empty for a name no row has, and for an
// empty name.
std::string country_code(std::string_view name);

}  // namespace asciicore
