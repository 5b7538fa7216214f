/*
 * Keeps the spacing zones of an output in two parallel arrays, sorted by start behind the default
 * zone, and turns a step line's unit word into a unit and a fallback spacing.
 */
#include "asciicore/step_zones.h"

#include "asciicore/asciicore_texts.h"
#include "asciicore/text_rules.h"
#include "asciicore/unit_table.h"

namespace asciicore {

bool StepZones::insert(double spacing, double start) {
  if (start == kAbsentValue) {
    spacings[0] = spacing;
    starts[0] = kAbsentValue;
    default_spacing = spacing;
    if (count == 0) count = 1;
    return true;
  }
  // The default zone was dealt with above, so it can still be replaced when the arrays are full.
  if (count >= kMostStepZones) return false;
  int32_t position = count;
  if (count >= 2) {
    for (int32_t zone = 1; zone < count; ++zone) {
      if (starts[zone] == start) {
        spacings[zone] = spacing;
        return true;
      }
      if (starts[zone] > start) {
        position = zone;
        break;
      }
    }
    // Moves from the end down so that nothing is overwritten before it is copied: a new 300
    // between 200 and 500 shifts 500 first.
    for (int32_t zone = count; zone > position; --zone) {
      spacings[zone] = spacings[zone - 1];
      starts[zone] = starts[zone - 1];
    }
  }
  spacings[position] = spacing;
  starts[position] = start;
  ++count;
  if (position == 0) default_spacing = spacing;
  return true;
}

std::string step_unit_of(std::string_view word) {
  const std::string upper = upper_ascii(word);
  // Whole names come first, or "MS" would end as "M".
  if (!upper.empty() && first_row_of_las_name(upper) >= 0) return upper;
  for (std::string_view unit : {kUnitSeconds, kUnitFeet, kUnitMetres}) {
    if (!upper.empty() && upper[0] == unit[0]) return std::string(unit);
  }
  return {};
}

double default_spacing_for(std::string_view units) {
  if (units == kUnitFeet) return 0.5;
  if (units == kUnitMetres) return 0.1524;
  if (units == kUnitSeconds) return 1.0;
  return 0.0;
}

}  // namespace asciicore
