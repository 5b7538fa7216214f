#include "wellio/frames/dlis_blocks_across_extents.h"

#include <array>
#include <cstring>
#include <span>

#include "wellio/frames/channel_storage_cache.h"
#include "wellio/frames/frame_layout.h"
#include "wellio/frames/packed_elements.h"
#include "wellio/record_io/record_descriptors.h"

namespace wellio {
namespace {

namespace xw = extent_words;
namespace rw = lr_words;

// The bytes of a block: how many, and the size of each value reversed (0
// for raw bytes); 0 bytes for a binding the step does not move.
struct BlockShape {
  int64_t bytes = 0;
  int32_t count = 0;
  int32_t reversed_size = 0;
};

// As move_block_into_known_storage tells the two kinds apart.
BlockShape block_shape(int32_t binding) {
  const int32_t flags = frame_word(binding, cv_words::kFlags);
  if ((flags & cv_flags::kContiguous) == 0) return {};
  if ((flags & cv_flags::kOneByteSame) != 0) {
    const int32_t bytes = frame_word(binding, cv_words::kBlockBytes);
    return bytes < 1 ? BlockShape{} : BlockShape{bytes, bytes, 0};
  }
  if ((flags & cv_flags::kMultiByteSame) == 0) return {};
  const int32_t size = frame_word(binding, cv_words::kElementSize);
  const int32_t per_frame = frame_word(binding, cv_words::kPerFrame);
  if ((size != 2 && size != 4) || per_frame < 1) return {};
  return {int64_t{per_frame} * size, per_frame, size};
}

// The data bytes of extent x from its record offset `offset` on, `count`
// of them, where its physical record's buffer holds them; nullptr when the
// buffer does not hold them all.
const uint8_t* extent_bytes_at(int32_t x, int64_t offset, int64_t count) {
  const std::span<const uint8_t> buffer = record_buffer(at(x, xw::kRecord));
  if (offset < 0 || offset + count > static_cast<int64_t>(buffer.size())) return nullptr;
  return buffer.data() + offset;
}

}  // namespace

bool move_block_across_extents(int32_t lu_descriptor, int32_t record, int32_t binding,
                               int32_t position) {
  const int32_t ld = lu_descriptor;
  const int32_t r = record;
  if (ld == 0 || r == 0 || is_output_lu(ld) || is_lis_lu(ld)) return false;
  const BlockShape shape = block_shape(binding);
  if (shape.bytes < 1) return false;
  const int32_t c = at(r, rw::kCursorExtent);
  const int32_t n = c == 0 ? 0 : at(c, xw::kLink);
  if (n == 0 || !has(c, xw::kAttributes, segment_bits::kSuccessor)) return false;
  // LR2POS moves the cursor forward within its extent (DLIS input extents
  // hold their data limit's bytes).
  // (In 64 bits: words of a damaged record may be anything.)
  const int64_t first = at(c, xw::kPosition);
  const int32_t cursor = at(r, rw::kCursorPosition);
  if (position < 1 || position < cursor || position > first + at(c, xw::kDataLimit) - 1) {
    return false;
  }
  // The gets read the extent's data bytes from there, then, the record
  // going on (NLRLX), the next extent's from its start.
  const int64_t offset = int64_t{at(r, rw::kCursorOffset)} + (int64_t{position} - cursor);
  const int64_t next_first = first + at(c, xw::kDataBytes);
  const int64_t in_first = next_first - position;
  const int64_t in_next = shape.bytes - in_first;
  if (in_first < 1 || in_next < 1 || in_next > at(n, xw::kDataBytes)) return false;
  const uint8_t* head = extent_bytes_at(c, offset, in_first);
  const uint8_t* tail = extent_bytes_at(n, at(n, xw::kDataStart), in_next);
  if (head == nullptr || tail == nullptr) return false;
  uint8_t* to = known_channel_variable_bytes(binding, shape.bytes).bytes;
  if (to == nullptr) return false;

  if (shape.reversed_size == 0) {
    std::memcpy(to, head, static_cast<std::size_t>(in_first));
    std::memcpy(to + in_first, tail, static_cast<std::size_t>(in_next));
  } else {
    // The values wholly in the first extent, the one cut between the two
    // (its bytes put together first), and the rest from the next extent.
    const int32_t size = shape.reversed_size;
    const auto whole = static_cast<int32_t>(in_first / size);
    const auto cut = static_cast<int32_t>(in_first % size);
    reverse_elements(head, to, whole, size);
    int32_t done = whole;
    const uint8_t* rest = tail;
    if (cut != 0) {
      std::array<uint8_t, 4> joined{};
      std::memcpy(joined.data(), head + int64_t{whole} * size, static_cast<std::size_t>(cut));
      std::memcpy(joined.data() + cut, tail, static_cast<std::size_t>(size - cut));
      reverse_elements(joined.data(), to + int64_t{whole} * size, 1, size);
      rest += size - cut;
      ++done;
    }
    reverse_elements(rest, to + int64_t{done} * size, shape.count - done, size);
  }
  at(n, xw::kPosition) = static_cast<int32_t>(next_first);
  at(r, rw::kCursorExtent) = n;
  at(r, rw::kCursorOffset) = at(n, xw::kDataStart) + static_cast<int32_t>(in_next);
  at(r, rw::kCursorPosition) = position + static_cast<int32_t>(shape.bytes);
  at(r, rw::kCursorPrn) = at(at(n, xw::kRecord), pr_words::kNumberSinceHeader);
  return true;
}

}  // namespace wellio
