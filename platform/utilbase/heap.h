#pragma once
// Blocks that utilbase hands out (expanded message texts) come from the C
// heap; utl_Free_ gives them back.

#include <cstdint>

namespace platform {

// Releases a block utilbase allocated; null does nothing. Callers pass 1 as
// the second argument and name their module and source line, as the
// original interface asks; neither changes what is released.
void utl_Free_(void* block, int32_t count, const char* module, int32_t line);

}  // namespace platform
