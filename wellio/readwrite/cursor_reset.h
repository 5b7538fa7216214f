#pragma once
// Unpositioning the cursors of a context block: all six, or one level. A
// number outside the context table or a free block is "INVALID CONTEXT"
// (GDB 157), signalled under the routine's name.

#include <cstdint>

namespace wellio {

// LU, file, set, object, attribute and template cursors := -1.
void UNPOS(const int32_t& context, int32_t& status);
// One cursor := -1, by level: 1 the LU, 2 the file, 0 the set, 3 the object,
// 4 the attribute; any other level changes nothing. The cursors below the
// one reset keep their values.
void UNPOSC(const int32_t& context, const int32_t& level, int32_t& status);

}  // namespace wellio
