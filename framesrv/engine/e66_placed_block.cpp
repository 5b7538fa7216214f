#include "framesrv/engine/e66_placed_block.h"

#include <cstdlib>
#include <limits>

namespace framesrv {
namespace {

constexpr std::uintptr_t kPageBytes = 4096;

}  // namespace

void e66_PlacedBlockFree::operator()(uint8_t* bytes) const noexcept {
  if (bytes == nullptr) return;
  const auto address = reinterpret_cast<std::uintptr_t>(bytes);
  std::free(reinterpret_cast<void*>(address & ~(kPageBytes - 1)));
}

e66_PlacedBlock e66_AllocatePlaced(std::size_t bytes, e66_PagePlace place) {
  const auto offset = static_cast<std::size_t>(place);
  const std::size_t wanted = bytes > 0 ? bytes : 1;
  if (wanted > std::numeric_limits<std::size_t>::max() - offset - kPageBytes) return nullptr;
  // aligned_alloc asks a multiple of the alignment.
  const std::size_t total = (offset + wanted + kPageBytes - 1) / kPageBytes * kPageBytes;
  auto* start = static_cast<uint8_t*>(std::aligned_alloc(kPageBytes, total));
  if (start == nullptr) return nullptr;
  return e66_PlacedBlock(start + offset);
}

}  // namespace framesrv
