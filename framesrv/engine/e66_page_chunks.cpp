// Blocks mapped from the system, aligned to huge pages.

#include "framesrv/engine/e66_page_chunks.h"

#include "platform/memory/aligned_blocks.h"

namespace framesrv {

void* e66_MapChunk(std::size_t bytes, bool huge) {
  return platform::map_aligned_block(bytes, huge);
}

void e66_UnmapChunk(void* chunk, std::size_t bytes) { platform::unmap_aligned_block(chunk, bytes); }

}  // namespace framesrv
