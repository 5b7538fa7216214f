#pragma once
// Name patterns with two library-wide wildcards: KSSTR ("*" after start-up)
// matches any run of characters, KCHAR ("?") any one character. Either can
// be switched off (it then holds its off character: a blank for KSSTR, "A"
// for KCHAR, by which later calls name it) and on again. Matching is byte
// for byte; trailing blanks are no part of a pattern or a text, leading ones
// are. A pattern holds at most one KSSTR.

#include <cstdint>
#include <string_view>

#include "wellio/foundation/fixed_text.h"

namespace wellio {

// Changes the wildcard whose current character `which` names (KSSTR is
// tested first): a blank or empty `new_char`, or the wildcard's off
// character, switches it off; any other first character switches it on with
// that character. Naming neither gives status 132435.
void SETWLD(std::string_view which, std::string_view new_char, int32_t& status);

// Both settings: on/off flags and the current characters.
void GETWLD(int32_t& kss_on, int32_t& kch_on, FixedText kss_char, FixedText kch_char);

// True when the text holds a switched-on wildcard.
bool HASWLD(std::string_view text);

// True when the text matches the pattern; lengths by LENSTR (PATMAT) or
// LENID (IDPATM). A second KSSTR met while matching signals 132274 and the
// pattern does not match.
bool PATMAT(std::string_view pattern, std::string_view text, int32_t& status);
bool IDPATM(std::string_view pattern, std::string_view text, int32_t& status);

// HSHSTR's bucket (n <= 1: the identifier length), or 0 when a hashed
// character is a switched-on wildcard.
int32_t HSHPAT(std::string_view text, const int32_t& n, const int32_t& buckets);

// Back to the start-up settings: "*" and "?", both on.
void reset_wildcards();

}  // namespace wellio
