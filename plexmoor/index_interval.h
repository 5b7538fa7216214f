#pragma once
// The index interval of an extract (/a and /z): index values in a frame's
// own units turned into feet or meters (depth) or seconds (time), and the
// test whether a frame lies inside.

#include <cstddef>
#include <optional>
#include <span>
#include <string>

#include "framesrv/objects/rp66.h"

namespace plexmoor {

// What index values in `units` are divided by to give feet (`feet`) or
// meters, or seconds: "0.1 in" 120 or 393.70078, "ft" 1 or 3.28084, "m"
// 0.3048 or 1, "ms" 1000, "0.5 ms" 2000; any other units 1. Held as
// floats, as the values they divide.
float IndexDivisor(const std::string& units, bool feet);

// How the views show an index: the Unit column's text and the divisor that
// turns index values into that unit.
struct IndexScale {
  std::string unit;
  float scale = 1.0f;
};

// By the index units (exact comparison): depth units ("0.1 in" or ".1IN",
// "ft", "m") give "F" or "M" by `feet` and IndexDivisor's divisor; "s",
// "ms", "0.5 ms" or ".5MS" give "S" and 1, 1000 or 2000; any other units
// themselves and 1.
IndexScale IndexScaleOf(const std::string& units, bool feet);

// The first element of the sample at `offset` of a frame buffer, read as
// its API type says (unsigned and signed 32-bit integers, floats, doubles),
// divided by `divisor` and kept as a float; none for any other type, and
// when the buffer does not hold the element (a channel of no elements).
std::optional<float> IndexValue(std::span<const char> buffer, std::size_t offset,
                                framesrv::Rp66Repcode type, float divisor);

// True when the value lies between start and stop, both included,
// whichever of them is the larger: the interval holds the same frames
// whether the log runs up or down.
bool InIndexInterval(float value, float start, float stop);

}  // namespace plexmoor
