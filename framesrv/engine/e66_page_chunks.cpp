// Blocks mapped from the system: aligned to huge pages, or in ordinary pages.

#include "framesrv/engine/e66_page_chunks.h"

#include <sys/mman.h>

#include "platform/memory/aligned_blocks.h"

namespace framesrv {

void* e66_MapChunk(std::size_t bytes, bool huge) {
  return platform::map_aligned_block(bytes, huge);
}

void e66_UnmapChunk(void* chunk, std::size_t bytes) { platform::unmap_aligned_block(chunk, bytes); }

void* e66_MapPages(std::size_t bytes) {
  void* block = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  return block == MAP_FAILED ? nullptr : block;
}

void e66_UnmapPages(void* block, std::size_t bytes) {
  if (block != nullptr) munmap(block, bytes);
}

}  // namespace framesrv
