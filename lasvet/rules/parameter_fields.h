#pragma once
// The fields of a LAS parameter line:
//
//   MNEM.UNIT   VALUE : DESCRIPTION {FORMAT} | ASSOCIATIONS
//
// The dot is the line's first "."; the colon that ends the value is the
// last ":" of the line, unless a format holding ":" follows it (a time
// format {hh:mm}): then it is the last ":" before the format's "{". Each
// field is a pure function of the line (and of the run state's dlmChar for
// the association list).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace lasvet {

// The text before the dot, trimmed; empty without a dot.
std::string lineMnemonic(std::string_view line);

// The first word right after the dot, from the text between the dot and the
// last ":"; empty when a blank follows the dot or the line has no dot before
// a ":".
std::string lineUnit(std::string_view line);

// The 1-based position of the colon that ends the value (0 when there is
// none), and in `bracePosition` the position of the line's last "{" when it
// has a format, else 0.
int64_t lastColonPosition(std::string_view line, int64_t& bracePosition);

// The text between the unit and the value's colon, trimmed; empty unless the
// line is well-formed. A line whose only ":" stand inside its format has its
// colon before the dot: that is the runtime's "invalid procedure call"
// (FormsError 5), for the caller to handle.
std::string lineValue(std::string_view line);

// The text after the value's colon, up to the format's "{"; without a
// format after that colon, the text after the last ":" up to a "{" or "|".
// A line with a format but no ":" gives its text before the "{".
std::string lineDescription(std::string_view line);

// The text inside the first pair of braces, trimmed, cut before a ";" and
// without a leading "A" (either case): "{AF10.4;x}" gives "F10.4". Empty
// braces, or no "}" after the "{", give empty text.
std::string lineFormat(std::string_view line);

// The format as written: the text between the first "{" and the first
// "}", trimmed, with any leading "A" and ";" parts ("{AF10.4;1;2}" gives
// "AF10.4;1;2"); empty text unless a "}" follows the first "{".
std::string writtenFormat(std::string_view line);

// The trimmed text after the last "|" (empty without one) and, in `list`,
// its names: split at every dlmChar (whole when dlmChar is empty) or, with
// the blank as dlmChar, at runs of blanks through splitTrimmed. The list is
// one empty name when there is none.
std::string lineAssociations(std::string_view line, std::vector<std::string>& list);

// Mnemonic, unit, value and description into fields 0 to 3: -1 for a
// well-formed line, else 0 with all four empty. A field that cannot be
// taken stays empty and the others are still set.
int16_t parameterLineFields(std::string_view line, std::vector<std::string>& fields);

// The name of the array a version 3.0 mnemonic belongs to: the text before
// its "[" when its first "]" ends it ("NMR[2]" gives "NMR"); a name without
// both brackets comes back unchanged; any other use of brackets gives empty
// text.
std::string arrayBaseName(std::string_view mnemonic);

}  // namespace lasvet
