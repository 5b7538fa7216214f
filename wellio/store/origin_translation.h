#pragma once
// Origin numbers are local to a logical file: each names an ORIGIN object of
// the file, and the file's origin table lists them, with the number an
// ORIGIN object asked for when it had to take another and the LU and file
// it came from. Object creation makes the entries (object_creation.h).

#include <cstdint>
#include <string_view>

namespace wellio {

// Gives every object of the first set of the context's file whose name and
// type match (as search patterns) the origin number. The context's cursors
// stay; no matching set changes nothing (status 0). An unpositioned file is
// signalled and leaves the plain status 3.
void ORGCHG(const int32_t& context, std::string_view type, std::string_view name,
            const int32_t& origin, int32_t& status);

// Marks the origin's entry in the origin table of the current set's file
// as having no number asked for (entry word 1 := -1): the last entry of
// that origin. An unpositioned set is signalled ("SET CURSOR UNPOSITIONED"
// under SCLOPR); an origin the table does not list gives the plain status 3
// without a signal.
void SCLOPR(const int32_t& context, const int32_t& origin, int32_t& status);

}  // namespace wellio
