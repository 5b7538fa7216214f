#include "platform/utilbase/heap.h"

#include <cstdlib>

namespace platform {

void utl_Free_(void* block, int32_t /*count*/, const char* /*module*/, int32_t /*line*/) {
  std::free(block);
}

}  // namespace platform
