/*
 * Drops a unit's trailing spaces, then replaces it if it exactly equals one of three known
 * spellings.
 */
#include "asciicore/unit_spelling.h"

#include "asciicore/asciicore_texts.h"

namespace asciicore {

std::string fix_unit_spelling(std::string_view unit) {
  const size_t end = unit.find_last_not_of(' ');
  // A unit of spaces alone becomes empty.
  unit = end == std::string_view::npos ? std::string_view() : unit.substr(0, end + 1);
  for (const UnitSpelling& fixed : {kTenthInch, kOhmMetre, kInch}) {
    if (unit == fixed.file_unit) return fixed.spelling;
  }
  return std::string(unit);
}

}  // namespace asciicore
