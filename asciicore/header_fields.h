#pragma once
// What the LAS and the delimited header writers share: texts made safe for
// a header line, padding, the source name, units, names and parameter
// values as both print them, and the moment of writing.
//
// Texts from the DLIS file, the output description and the caller reach a
// header unchecked: a CR or LF in a well value would start a line (or a
// "~" section) of its own. Every such text goes through header_text.

#include <cstddef>
#include <string>
#include <string_view>

#include "asciicore/conversion.h"
#include "platform/clock/clock.h"

namespace asciicore {

// The text with every control character (CR, LF, tab, NUL, DEL ...) made a
// blank; with `also`, every such character too. A character beyond ASCII
// (a whole UTF-8 sequence) becomes "?", so a header stays plain ASCII.
std::string header_text(std::string_view text, char also = '\0');

// Blanks appended up to `width` characters; a longer text stays whole.
std::string padded(std::string text, size_t width);
// Blanks appended up to `width` characters, or cut to them.
std::string fitted(std::string text, size_t width);

// The DLIS file's name after its last "/", unless that is its first
// character.
std::string source_name(const std::string& path);

// The units of a parameter entry (RequiredUnits, else FileUnits) and of a
// column (OutputUnits, else FileUnits), spelt as headers spell units.
std::string parameter_units(const ParameterEntry& entry);
std::string column_units(const ColumnEntry& column);

// A column's name as the curve lines and the names row show it: `name`,
// "DEPT" for a first column named "TDEP", then "[element]" when asked.
std::string column_name(const std::string& name, bool first, bool with_element, int32_t element);

// A parameter entry's value by its kind: integers "%10d", singles and
// doubles converted from the file's units into the required ones and
// "%10.5f", texts as they stand, anything else empty.
std::string parameter_value(const ParameterEntry& entry);

// The local time of writing (the clock in force).
platform::LocalTime writing_time();

}  // namespace asciicore
