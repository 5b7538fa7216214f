#pragma once
// The time elapsed since the creation of a logical file: since the
// CREATION-TIME of the ORIGIN object of the file's defining origin (the
// first ORIGIN set of the file, any name; the object of that origin, any
// copy number), taken as local time, until now (the library's clock), in a
// unit of time as DGTET gives it (the as-stored mark, one double quote,
// for seconds; a reciprocal unit such as "Hz" gives 1 / the time). The
// context is not moved.
//
// An ORIGIN set, object or CREATION-TIME the file lacks is signalled again
// under the routine's name with the search's status, and the result is 0.
// A creation time after now gives 0 with "NEGATIVE ELAPSED TIME  COMPUTED;
// 0 RETURNED" (132403).

#include <cstdint>
#include <string_view>

namespace wellio {

double DGTFET(const int32_t& context, std::string_view units, int32_t& status);
// Truncated toward zero (a reciprocal by integer division).
int32_t IGTFET(const int32_t& context, std::string_view units, int32_t& status);

}  // namespace wellio
