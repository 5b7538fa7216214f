#pragma once
// The index step of an output description: one default spacing and up to
// 99 further zones, each a spacing with the index from which it applies,
// in one unit.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace asciicore {

inline constexpr int32_t kMostStepZones = 100;

struct StepZones {
  double default_spacing = 0.0;
  std::string units;
  // Zone 0 is the default zone, its start the absent value; zones 1 to
  // count - 1 are kept sorted by their starts.
  int32_t count = 0;
  std::array<double, kMostStepZones> spacings{};
  std::array<double, kMostStepZones> starts{};

  // Enters a zone. A start that is the absent value makes the default zone
  // (and the default spacing). Otherwise a zone with the same start is
  // replaced and a new one goes before the first zone that starts later;
  // false, with nothing changed, when 100 zones are stored. While fewer
  // than two zones are stored the zone simply goes next (at 0 too, which
  // then sets the default spacing).
  bool insert(double spacing, double start);
};

// The step unit a step line's unit word gives: the word upper-cased when
// it is the LAS name of a row of the unit table ("MS", "IN"); otherwise
// "S", "F" or "M" by its first letter ("FEET" gives "F"); otherwise empty.
std::string step_unit_of(std::string_view word);

// The spacing a step of unknown size gets in `units`: 0.5 ft, the same in
// metres (0.1524), 1 s; 0 for any other unit.
double default_spacing_for(std::string_view units);

}  // namespace asciicore
