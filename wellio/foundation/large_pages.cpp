/*
 * Asks the kernel to back a memory range with large pages, and counts how many ordinary pages of a
 * range are resident.
 */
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

}  // namespace

std::size_t advise_large_pages(void* start, std::size_t bytes) {
  const auto from = reinterpret_cast<std::uintptr_t>(start);
  // The start rounds up and the end down, so memory outside the range is not advised: from 0.5 to
  // 3.25 large pages, only the two from 1 to 3 are.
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
  // With 4096-byte pages, 4096 bytes starting 100 into a page touch two pages, so both are
  // counted.
  PagesHeld found{.pages = (to - from + page - 1) / page};
  std::vector<unsigned char> held(found.pages);
  if (mincore(reinterpret_cast<void*>(from), to - from, held.data()) != 0) return found;
  // Only the lowest bit of each mincore byte tells residency.
  for (const unsigned char h : held) found.held += h & 1;
  return found;
}

}  // namespace wellio
