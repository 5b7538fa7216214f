#include "wellio/foundation/large_pages.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <vector>

namespace wellio {

namespace {

std::size_t ordinary_page_bytes() {
  static const auto bytes = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
  return bytes;
}

std::size_t whole_large_pages(std::size_t bytes) {
  return (bytes + kLargePageBytes - 1) / kLargePageBytes * kLargePageBytes;
}

}  // namespace

std::size_t advise_large_pages(void* start, std::size_t bytes) {
  const auto from = reinterpret_cast<std::uintptr_t>(start);
  const std::uintptr_t first = (from + kLargePageBytes - 1) & ~(kLargePageBytes - 1);
  const std::uintptr_t last = (from + bytes) & ~(kLargePageBytes - 1);
  if (last <= first) return 0;
  if (madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE) != 0) return 0;
  return last - first;
}

PagesHeld pages_held(const void* start, std::size_t bytes) {
  const std::size_t page = ordinary_page_bytes();
  const auto from = reinterpret_cast<std::uintptr_t>(start) & ~(page - 1);
  const auto to = reinterpret_cast<std::uintptr_t>(start) + bytes;
  if (bytes == 0) return {};
  PagesHeld found{.pages = (to - from + page - 1) / page};
  std::vector<unsigned char> held(found.pages);
  if (mincore(reinterpret_cast<void*>(from), to - from, held.data()) != 0) return found;
  for (const unsigned char h : held) found.held += h & 1;
  return found;
}

void* map_large_page_block(std::size_t bytes) {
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
  advise_large_pages(block, block_bytes);
  return block;
}

void unmap_large_page_block(void* block, std::size_t bytes) {
  if (block != nullptr) munmap(block, whole_large_pages(bytes));
}

}  // namespace wellio
