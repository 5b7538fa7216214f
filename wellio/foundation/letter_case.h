#pragma once
// Upper-case copies with which names are normalised before they are stored
// or compared. Only a to z are raised; every other byte stays.

#include <cstdint>
#include <string>
#include <string_view>

#include "wellio/foundation/fixed_text.h"

namespace wellio {

// The text into `result` (cut or blank-padded), a to z raised.
void UPCASE(FixedText result, std::string_view text);

// The text into `result` (cut or blank-padded) with a to z raised over the
// first m characters: m = n when 0 <= n < 255, else the identifier length
// of the text.
void UPCASN(std::string_view text, const int32_t& n, FixedText result);

// The whole text with a to z raised: how names from a file are compared
// with names from a table or a user (both sides raised).
std::string raised_text(std::string_view text);

}  // namespace wellio
