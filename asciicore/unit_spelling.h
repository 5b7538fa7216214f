#pragma once
// The spelling of a unit in the headers the server writes, and in the axis
// the DLIS class describes: trailing blanks removed, then "0.1 in",
// "ohm.m" and "in" (exact letter case) spelt ".1IN", "OHMM" and "IN"; any
// other unit stays as it is.

#include <string>
#include <string_view>

namespace asciicore {

std::string fix_unit_spelling(std::string_view unit);

}  // namespace asciicore
