#pragma once
// Large blocks of memory straight from the system, for memory that many
// small pieces are carved from. A page of the ordinary size costs a fault
// (several microseconds on a virtual machine) the first time it is
// touched; a block asked for with huge pages, where the system offers them
// on request, faults once for each kHugePageBytes.

#include <cstddef>

namespace framesrv {

inline constexpr std::size_t kHugePageBytes = std::size_t{2} << 20;

// `bytes` (a multiple of kHugePageBytes) of fresh zeroed memory aligned to
// kHugePageBytes; with `huge`, in huge pages where the system gives them on
// request (ordinary pages where it does not), else in ordinary pages, each
// taken when first touched. Null when the memory cannot be had.
void* e66_MapChunk(std::size_t bytes, bool huge);
// A block e66_MapChunk gave, of the size asked for, given back.
void e66_UnmapChunk(void* chunk, std::size_t bytes);

}  // namespace framesrv
