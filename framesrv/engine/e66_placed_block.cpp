#include "framesrv/engine/e66_placed_block.h"

#include <cstdlib>
#include <cstring>
#include <limits>

#include "platform/memory/aligned_blocks.h"

namespace framesrv {
namespace {

constexpr std::uintptr_t kPageBytes = 4096;

// A block of at least this many bytes (a large record's buffer) is mapped
// in large pages: filled, every ordinary page of it would cost a fault of
// its own (several microseconds on a virtual machine, where a large page
// faults once for 512 of them).
constexpr std::size_t kLargePagesFrom = platform::kLargePageBytes;

// The first bytes of a block's first page, in front of the block (every
// place is past them): how many bytes were mapped for it, or 0 for a block
// from the heap.
using MappedBytes = std::uint64_t;
static_assert(static_cast<std::size_t>(e66_PagePlace::read_ahead) >= sizeof(MappedBytes));

}  // namespace

void e66_PlacedBlockFree::operator()(uint8_t* bytes) const noexcept {
  if (bytes == nullptr) return;
  const auto address = reinterpret_cast<std::uintptr_t>(bytes);
  auto* start = reinterpret_cast<uint8_t*>(address & ~(kPageBytes - 1));
  MappedBytes mapped = 0;
  std::memcpy(&mapped, start, sizeof mapped);
  if (mapped != 0) {
    platform::unmap_aligned_block(start, mapped);
  } else {
    std::free(start);
  }
}

e66_PlacedBlock e66_AllocatePlaced(std::size_t bytes, e66_PagePlace place) {
  const auto offset = static_cast<std::size_t>(place);
  const std::size_t wanted = bytes > 0 ? bytes : 1;
  if (wanted > std::numeric_limits<std::size_t>::max() - offset - kPageBytes) return nullptr;
  // aligned_alloc asks a multiple of the alignment.
  const std::size_t total = (offset + wanted + kPageBytes - 1) / kPageBytes * kPageBytes;
  MappedBytes mapped = 0;
  uint8_t* start = nullptr;
  if (total >= kLargePagesFrom) {
    start = static_cast<uint8_t*>(platform::map_aligned_block(total, true));
    if (start != nullptr) mapped = total;
  }
  if (start == nullptr) start = static_cast<uint8_t*>(std::aligned_alloc(kPageBytes, total));
  if (start == nullptr) return nullptr;
  std::memcpy(start, &mapped, sizeof mapped);
  return e66_PlacedBlock(start + offset);
}

}  // namespace framesrv
