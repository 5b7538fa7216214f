#include "platform/memory/aligned_blocks.h"

#include <sys/mman.h>

#include <cstdint>

namespace platform {

std::size_t whole_large_pages(std::size_t bytes) {
  return (bytes + kLargePageBytes - 1) / kLargePageBytes * kLargePageBytes;
}

void* map_aligned_block(std::size_t bytes, bool large_pages) {
  // A mapping starts on an ordinary page: one large page more is mapped and
  // what lies outside the aligned block given back.
  const std::size_t block_bytes = whole_large_pages(bytes);
  const std::size_t mapped = block_bytes + kLargePageBytes;
  void* range = mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (range == MAP_FAILED) return nullptr;
  const auto start = reinterpret_cast<std::uintptr_t>(range);
  const std::uintptr_t aligned = (start + kLargePageBytes - 1) & ~(kLargePageBytes - 1);
  const std::size_t before = aligned - start;
  const std::size_t after = mapped - before - block_bytes;
  if (before > 0) munmap(range, before);
  if (after > 0) munmap(reinterpret_cast<void*>(aligned + block_bytes), after);
  void* block = reinterpret_cast<void*>(aligned);
  // Refused where the system has no large pages to give: the block then
  // takes ordinary pages.
  if (large_pages) madvise(block, block_bytes, MADV_HUGEPAGE);
  return block;
}

void unmap_aligned_block(void* block, std::size_t bytes) {
  if (block != nullptr) munmap(block, whole_large_pages(bytes));
}

}  // namespace platform
