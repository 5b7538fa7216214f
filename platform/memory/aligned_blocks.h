#pragma once
// Blocks of memory straight from the system, aligned to large pages, for
// tables and arenas that many small pieces are carved from. An ordinary
// page costs a fault (several microseconds on a virtual machine) the first
// time it is touched; a block asked to take large pages, where the system
// gives them on request, faults once for each kLargePageBytes.

#include <cstddef>

namespace platform {

inline constexpr std::size_t kLargePageBytes = std::size_t{2} << 20;

// `bytes` rounded up to whole large pages.
std::size_t whole_large_pages(std::size_t bytes);

// `bytes`, rounded up to whole large pages, of fresh zeroed memory aligned
// to kLargePageBytes; with `large_pages`, asked to take large pages (where
// the system has none to give it takes ordinary pages, as any memory
// does), else in ordinary pages. Every page is taken when first touched.
// Null when the system refuses the memory.
void* map_aligned_block(std::size_t bytes, bool large_pages);
// A block map_aligned_block gave, with the bytes asked for there.
void unmap_aligned_block(void* block, std::size_t bytes);

}  // namespace platform
