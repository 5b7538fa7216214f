/*
 * Turns names, units, values and paths into text for a written header. Units are cleaned by
 * header_text and then respelled, the units asked for winning over the file's own when both are
 * stated.
 */
#include "asciicore/header_fields.h"

#include "asciicore/asciicore_texts.h"
#include "asciicore/text_rules.h"
#include "asciicore/unit_spelling.h"
#include "framesrv/objects/rp66.h"

namespace asciicore {

std::string header_text(std::string_view text, char also) {
  std::string safe;
  safe.reserve(text.size());
  for (size_t k = 0; k < text.size(); ++k) {
    const char c = text[k];
    const auto byte = static_cast<unsigned char>(c);
    // The bytes C3 A9 give one "?"; a lone E9 before a plain letter gives "?" and keeps the
    // letter.
    if (byte >= 0x80) {
      // A header is plain ASCII: a character beyond it (a UTF-8 sequence,
      // its continuation bytes with it, or a byte of another code page)
      // becomes one "?".
      if (byte >= 0xc0) {
        while (k + 1 < text.size() && (static_cast<unsigned char>(text[k + 1]) & 0xc0) == 0x80) ++k;
      }
      safe += '?';
    } else if (byte < 0x20 || byte == 0x7f || (also != '\0' && c == also)) {
      // Line breaks and tabs end here too, so a value stays on one line; `also` adds one more
      // character to blank, and '\0' adds none.
      safe += ' ';
    } else {
      safe += c;
    }
  }
  return safe;
}

// Text longer than width is left whole, where fitted cuts it: "DEPTH" at width 3 stays "DEPTH"
// here and becomes "DEP" there.
std::string padded(std::string text, size_t width) {
  if (text.size() < width) text.append(width - text.size(), ' ');
  return text;
}

std::string fitted(std::string text, size_t width) {
  text.resize(width, ' ');
  return text;
}

std::string source_name(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  // "/data/a.las" gives "a.las", while "/a.las", whose only slash is the first character, stays
  // whole.
  return slash == std::string::npos || slash == 0 ? path : path.substr(slash + 1);
}

std::string parameter_units(const ParameterEntry& entry) {
  return fix_unit_spelling(
      header_text(entry.RequiredUnits.empty() ? entry.FileUnits : entry.RequiredUnits));
}

std::string column_units(const ColumnEntry& column) {
  return fix_unit_spelling(
      header_text(column.OutputUnits.empty() ? column.FileUnits : column.OutputUnits));
}

std::string column_name(const std::string& name, bool first, bool with_element, int32_t element) {
  // Only the first column is renamed; the same name further on is kept, cleaned like the others.
  std::string shown = first && name == kTimeDepthName ? std::string(kDepthName) : header_text(name);
  if (with_element) shown += "[" + std::to_string(element) + "]";
  return shown;
}

std::string parameter_value(const ParameterEntry& entry) {
  switch (entry.ValueKind) {
    case framesrv::Rp66ULong:
    case framesrv::Rp66SLong:
      // Integers are printed without unit conversion, which the two real kinds below go through.
      return printed(kIntegerValueLayout, framesrv::Rp66OleVarToInt(entry.Value));
    case framesrv::Rp66Float:
      return printed(kRealValueLayout,
                     ConvertByTablePosition(entry.FromUnit, entry.ToUnit,
                                            framesrv::Rp66OleVarToFloat(entry.Value)));
    case framesrv::Rp66Double:
      return printed(kRealValueLayout,
                     ConvertByTablePosition(entry.FromUnit, entry.ToUnit,
                                            framesrv::Rp66OleVarToDouble(entry.Value)));
    case framesrv::Rp66String: {
      std::string text;
      framesrv::Rp66OleVarToCString(text, entry.Value);
      return text;
    }
    default:
      // A kind not listed above gives an empty text, not an error.
      return {};
  }
}

platform::LocalTime writing_time() {
  return platform::current_clock().local_now().value_or(platform::LocalTime());
}

}  // namespace asciicore
