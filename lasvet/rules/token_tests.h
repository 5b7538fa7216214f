#pragma once
// Which characters the fields of a LAS parameter line may hold. Each test
// trims its field and answers -1 (legal) or 0. The first four take their
// version 3.0 rule only when the run state's lasVersion is exactly 3.0, the
// 1.2/2.0 rule otherwise.

#include <cstdint>
#include <string>
#include <string_view>

namespace lasvet {

inline constexpr int16_t kLegal = -1;
inline constexpr int16_t kIllegal = 0;

// 1.2/2.0: not empty, no blank, "." or ":". 3.0: none of comma, blank,
// TAB, ".", ":", "{", "}", "|", ";"; brackets only as a suffix "[n]" with n
// a whole number of 0 or more ("GR[1]", "GR[01]"; not "GR[]", "GR[-1]",
// "GR[1]X", "[1]", "GR]").
int16_t isLegalMnemonic(std::string_view mnemonic);

// Empty is legal. 1.2/2.0: no TAB, blank or ":". 3.0: also no "{", "}",
// "|" or ";".
int16_t isLegalUnit(std::string_view unit);

// 1.2/2.0: always. 3.0: no "{", "}", "|" or ";".
int16_t isLegalValue(std::string_view value);

// Trims the caller's description in place, whatever the answer. 1.2/2.0:
// always legal. 3.0: no TAB, "{", "}", "|" or ";".
int16_t isLegalDescription(std::string& description);

// The association list after a line's last "|" (every version): no "{",
// "}" or ";", and of blank, comma and TAB only the run state's dlmChar may
// separate its names. A line without "|" passes.
int16_t isLegalAssociationList(std::string_view line);

}  // namespace lasvet
