#pragma once
// Units between the value routines' callers and an attribute's values. The
// units one double quote ask for values as they are stored; any other text
// is looked up in the unit tables. A conversion is made in extended
// precision from the value as stored, its reciprocal too, so that the
// caller's rounding is the only one.

#include <cstdint>
#include <string_view>

namespace wellio {

// True for the units one double quote.
bool is_as_stored(std::string_view units);

// A value in units a becomes factor * value + offset in units b, or the
// reciprocal of that when the units are reciprocal.
struct UnitChange {
  double factor = 1.0;
  double offset = 0.0;
  bool reciprocal = false;

  // False for the change that changes nothing.
  bool needed() const { return factor != 1.0 || offset != 0.0 || reciprocal; }
  // The value changed; a reciprocal of 0 is 0.
  long double applied(long double value) const;
};

// The change between two units indexes (UNICVT, 0 a unit none): none when
// either is 0 or both are the same. False with the unit tables' status.
bool change_between(int32_t from, int32_t to, UnitChange& change, int32_t& status);

// The change from the units of the attribute at the block's cursors (read
// with the units kind the core getter gave) into `units`, looked up as DLIS
// and then as LIS units (asked of LIS units, a LIS unit first:
// asked_unit_index); none for the as-stored units. False with the
// status of the step that failed.
bool change_to_units(int32_t context, std::string_view units, int32_t kind, UnitChange& change,
                     int32_t& status);

}  // namespace wellio
