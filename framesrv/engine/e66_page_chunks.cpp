// Blocks mapped from the system, aligned to huge pages.

#include "framesrv/engine/e66_page_chunks.h"

#include <sys/mman.h>

#include <cstdint>

namespace framesrv {

void* e66_MapChunk(std::size_t bytes, bool huge) {
  // A mapping starts on an ordinary page: one huge page more is mapped and
  // what lies outside the aligned block given back.
  const std::size_t mapped = bytes + kHugePageBytes;
  void* range = mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (range == MAP_FAILED) return nullptr;
  const auto start = reinterpret_cast<std::uintptr_t>(range);
  const std::uintptr_t aligned = (start + kHugePageBytes - 1) & ~(kHugePageBytes - 1);
  const std::size_t before = aligned - start;
  const std::size_t after = mapped - before - bytes;
  if (before > 0) munmap(range, before);
  if (after > 0) munmap(reinterpret_cast<void*>(aligned + bytes), after);
  void* chunk = reinterpret_cast<void*>(aligned);
  // Refused where the system has no huge pages to give: the block then
  // takes ordinary pages, as any memory does.
  if (huge) madvise(chunk, bytes, MADV_HUGEPAGE);
  return chunk;
}

void e66_UnmapChunk(void* chunk, std::size_t bytes) { munmap(chunk, bytes); }

}  // namespace framesrv
