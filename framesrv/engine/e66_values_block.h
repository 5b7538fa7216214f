#pragma once
// A values block's header (e66_values.h), and the carving of a block from
// an arena, inline where a set's reading makes each text it reads
// (e66_text_codecs.cpp): as a call it cost some 37 instructions a block.
//
// A block starts with a header that records the bytes asked for and
// whether an arena holds the block; the caller sees the bytes after it. 16
// bytes keep the values as aligned as the allocator's own blocks.

#include <cstdint>

#include "framesrv/engine/e66_msg.h"
#include "framesrv/engine/e66_value_arena.h"
#include "platform/utilbase/message_service.h"

namespace framesrv {

struct e66_ValuesBlockHeader {
  uint64_t size;
  uint64_t holder;
};
static_assert(sizeof(e66_ValuesBlockHeader) == 16);
// The holder word of a block carved from an arena (e66_value_arena.h),
// which goes with its arena, not on its own; a heap block's is 0.
constexpr uint64_t kArenaValuesBlock = 0x4172656e61426c6bull;

// The block e66_AllocValues makes of `bytes` bytes while `arena` is placed
// on this thread and no allocation hook is set, for a caller that knows
// both (a set's reading, which asked once a member): without asking again
// for each value. Raises as e66_AllocValues does. Always inline: the
// compiler left it a call (some 38 instructions) in the texts' readings.
[[gnu::always_inline]] inline void* e66_AllocValuesIn(e66_Root* ctx, e66_ValueArena* arena,
                                                      uint64_t bytes) {
  void* raw = bytes <= SIZE_MAX - sizeof(e66_ValuesBlockHeader)
                  ? arena->Allocate(sizeof(e66_ValuesBlockHeader) + bytes)
                  : nullptr;
  if (raw == nullptr) e66_Raise(ctx, platform::kUtlGenericFailure);
  static_cast<e66_ValuesBlockHeader*>(raw)->size = bytes;
  static_cast<e66_ValuesBlockHeader*>(raw)->holder = kArenaValuesBlock;
  return static_cast<unsigned char*>(raw) + sizeof(e66_ValuesBlockHeader);
}

}  // namespace framesrv
