#pragma once
// Memory in the system's large pages, for tables and ranges that are
// touched densely. An ordinary page costs a fault the first time it is
// touched (several microseconds on a virtual machine, and a miss in the
// address cache on every later reach into a table spread over many of
// them); a large page faults once for kLargePageBytes. Where the system
// gives large pages only on request, these ask; where it gives none, the
// memory takes ordinary pages as any other does. A large page is held
// whole once one of its bytes is touched, so they are asked for only where
// nearly every byte will be.

#include <cstddef>

#include "platform/memory/aligned_blocks.h"

namespace wellio {

inline constexpr std::size_t kLargePageBytes = platform::kLargePageBytes;

// Asks for large pages over the whole large pages that lie inside
// [start, start + bytes); the bytes before the first and after the last keep
// ordinary pages. Gives the bytes asked for (0 when no large page lies
// inside or the system refuses).
std::size_t advise_large_pages(void* start, std::size_t bytes);

// The ordinary pages that [start, start + bytes) touches, and how many of
// them hold memory, i.e. have been touched (none when the system does not
// say).
struct PagesHeld {
  std::size_t pages = 0;
  std::size_t held = 0;
};
PagesHeld pages_held(const void* start, std::size_t bytes);

// Blocks of zeroed memory aligned to kLargePageBytes, in whole large pages:
// platform::map_aligned_block (platform/memory/aligned_blocks.h).

}  // namespace wellio
