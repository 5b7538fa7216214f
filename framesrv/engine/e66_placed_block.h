#pragma once
// The byte blocks a frame's reading goes through at full speed: the file
// device's read-ahead, the bindings' visible records, the storage sets'
// logical-record buffers and the window held records are read back
// through. Each begins at a fixed place within a 4 KiB page of its own
// kind, whatever the heap gave before it. A load that follows a store
// whose address differs from it by a multiple of 4 KiB waits for that store
// on this processor family; where the heap put these blocks (which moved
// with everything allocated before them, down to the length of a file's
// path) changed one reading's time by up to a quarter. At fixed places
// the blocks stand at least 512 bytes apart within their pages, whatever
// came before.

#include <cstddef>
#include <cstdint>
#include <memory>

namespace framesrv {

// Where a block begins within its page: a multiple of 64 bytes (a cache
// line), one kind's blocks all alike.
enum class e66_PagePlace : uint32_t {
  read_ahead = 128,
  other_buffer = 640,
  visible_record = 1152,
  record_buffer = 2176,
  file_window = 3200,
};

// Gives a placed block back: the page it began in is the allocation's
// start.
struct e66_PlacedBlockFree {
  void operator()(uint8_t* bytes) const noexcept;
};

using e66_PlacedBlock = std::unique_ptr<uint8_t[], e66_PlacedBlockFree>;

// A block of `bytes` bytes (at least one), not set, beginning at `place`
// within its page; null when the memory cannot be had. A block of 2 MiB or
// more is mapped from the system in large pages where it gives them.
e66_PlacedBlock e66_AllocatePlaced(std::size_t bytes, e66_PagePlace place);

}  // namespace framesrv
