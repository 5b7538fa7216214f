#pragma once
// Group 9 of the version 3.0 catalogue: the array channels of the column
// definition sections. A definition line whose written format (the text
// between its first "{" and "}") begins with "A" is one element of an array
// channel, named NAME[n].

#include <cstdint>
#include <string>
#include <string_view>

#include "lasvet/rules/check_catalogue.h"

namespace lasvet {

// The n of a mnemonic "NAME[n]" (trimmed; its first "]" ends it) when it
// reads as a number, as a whole number; -1 otherwise, and for a number
// past what 64 bits hold.
int64_t arrayIndex(std::string_view mnemonic);

// Checks 9.1 to 9.5 into slots 0 to 4, definition section by definition
// section (each setting the slots afresh):
//   9.1 array elements without "[n]", each mnemonic and CR LF; such a
//       finding ends the checks, later sections are not looked at;
//   9.2 an array whose first element is not [1] ("NMR[2],", and the rest
//       of the section is not looked at), or an element out of sequence
//       (its mnemonic and CR LF);
//   9.3 an element that follows another channel after its array began;
//   9.4 an element whose format has another number of ";" parts than the
//       first element's: mnemonic, ", format was: {" format "}" CR LF;
//   9.5 an element whose unit differs from the first element's: mnemonic,
//       ", unit was: " unit ", first was: " unit CR LF.
// Each array is judged once, at its first element; an array name met in an
// earlier section is not judged again. Answers 1 with a finding (or no
// definition section: the slots keep what the caller preset), -1 without,
// 0 on a failure.
int16_t checkArrayChannels3(const std::string& path, GroupOutcomes& slots);

}  // namespace lasvet
