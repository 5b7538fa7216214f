#include "wellio/foundation/object_handles.h"

#include <algorithm>
#include <bit>

#include "wellio/foundation/exception_code.h"
#include "wellio/foundation/memory_codes.h"
#include "wellio/foundation/memory_pool.h"
#include "wellio/foundation/moves.h"
#include "wellio/foundation/pool_layout.h"
#include "wellio/foundation/report_texts.h"
#include "wellio/foundation/signal.h"
#include "wellio/foundation/word_transfers.h"

namespace wellio {

using namespace pool_layout;
namespace codes = memory_codes;
namespace texts = report_texts;

namespace {

int32_t entry_of(const int32_t* pool, int32_t oh) {
  return static_cast<int32_t>(entry_index(pool[kOhTable], 2, oh));
}

// A handle in 1 .. table size; otherwise the report under `routine`.
bool known_handle(const int32_t* pool, int32_t oh, std::string_view routine, int32_t& status) {
  if (oh >= 1 && oh <= pool[kOhEntries]) return true;
  SIGTXTI(status, codes::kBadOhReference, routine, texts::kBadOhReference, oh);
  return false;
}

// A known handle whose entry is in use (one never handed out is free).
bool live_handle(const int32_t* pool, int32_t oh, std::string_view routine, int32_t& status) {
  if (!known_handle(pool, oh, routine, status)) return false;
  if (oh <= handed_out_handles(pool) && (pool[entry_of(pool, oh)] & kOhFree) == 0) return true;
  SIGTXTI(status, codes::kOhIsFree, routine, texts::kOhIsFree, oh);
  return false;
}

bool valid_size(int64_t n, std::string_view routine, int32_t& status) {
  if (n >= 1 && n <= kMaxObjectWords) return true;
  int32_t shown = static_cast<int32_t>(std::clamp<int64_t>(n, INT32_MIN, INT32_MAX));
  SIGTXTI(status, codes::kBadSize, routine, texts::kBadObjectSize, shown);
  return false;
}

void cache(int32_t* pool, int32_t oh, int32_t data, int32_t size) {
  pool[kCachedOh] = oh;
  pool[kCachedData] = data;
  pool[kCachedSize] = size;
}

void set_size(int32_t* pool, int32_t entry, int32_t size) {
  pool[entry] = (pool[entry] & ~kOhSizeBits) | size;
}

// Grows the handle table by half into a new block.
bool grow_handle_table(int32_t* pool, int32_t& status) {
  const int32_t entries = pool[kOhEntries];
  const int32_t grown = static_cast<int32_t>(
      std::clamp<int64_t>(static_cast<int64_t>(entries) * 3 / 2, entries + 1, INT32_MAX / 2));
  int32_t table = 0;
  MMALMB(pool, 2 * grown, table, status);
  if (is_failure(status)) {
    SIGTXTI(status, codes::kCannotExtendOhTable, "MMALOH", texts::kCannotExtendOh, grown);
    return false;
  }
  status = SIGNLI(GETEDT(), codes::kOhAllocationExtended, "MMALOH", "I ", grown);
  move_table(pool, pool[kOhTable], table, entries, grown, 2, kOhUntouched);
  pool[kOhEntries] = grown;
  pool[kOhTable] = table;
  return true;
}

// A free handle, from the list of freed ones or else the first never handed
// out; 0 when there is none.
int32_t take_handle(int32_t* pool) {
  const int32_t h = pool[kFreeOh];
  if (h != 0) {
    pool[kFreeOh] = pool[entry_of(pool, h) + 1];
    return h;
  }
  if (pool[kOhUntouched] <= 0) return 0;
  --pool[kOhUntouched];
  return handed_out_handles(pool);
}

// Looks for the free block that starts at `block`; gives the block before it
// in the list (kListAnchor for the head).
enum class Search { found, absent, wild };
Search find_free_block(const int32_t* pool, int32_t block, int32_t& before) {
  if (block == pool[kExtendRest] || block == pool[kSplitRest]) {
    int32_t previous = pool[block + kBlockPrevious];
    before = previous == 0 ? kListAnchor : previous;
    return Search::found;
  }
  before = kListAnchor;
  int64_t steps = 0;
  for (int32_t at = pool[kFreeHead]; at != 0; at = pool[at + kBlockNext]) {
    if (++steps > kWildLoopSteps || !inside_pool(pool, at, 3)) return Search::wild;
    if (at == block) return Search::found;
    before = at;
  }
  return Search::absent;
}

// Takes the front `need` words of the free block at `block` for an object that
// ends right before it.
void take_front(int32_t* pool, int32_t block, int32_t before, int32_t need) {
  if (block == pool[kSplitRest]) pool[kSplitRest] = 0;
  if (pool[block + kBlockSize] > need) {
    pool[kExtendRest] = split_free_block(pool, before, block, need);
    return;
  }
  unlink_free_block(pool, before, block);
  if (block == pool[kExtendRest]) pool[kExtendRest] = 0;
}

// The pool index of `words` words from `offset` of the object, through the
// cache or MMGMMP; -1 after the report of a bad handle or offset, which shows
// `shown` as the offset.
int64_t locate(int32_t* pool, int32_t oh, int64_t offset, int32_t words, std::string_view routine,
               int64_t shown, int32_t& status) {
  status = 0;
  if (oh == 0 || oh != pool[kCachedOh]) {
    int32_t size = 0;
    if (MMGMMP(pool, oh, 0, size, status) == 0) return -1;
  }
  const int64_t index = pool[kCachedData] + offset;
  if (offset < 0 || offset + words > pool[kCachedSize] || index + words > pool[kSize]) {
    int32_t offset_shown = static_cast<int32_t>(std::clamp<int64_t>(shown, INT32_MIN, INT32_MAX));
    SIGTXTII(status, codes::kBadOffset, routine, texts::kBadOffsetIntoOh, offset_shown, oh);
    return -1;
  }
  return index;
}

}  // namespace

void MMALOH(int32_t* pool, const int32_t& n, const int32_t& flags, int32_t& oh, int32_t& status) {
  status = 0;
  if (!valid_size(n, "MMALOH", status)) return;
  if (pool[kFreeOh] == 0 && pool[kOhUntouched] <= 0 && !grow_handle_table(pool, status)) return;
  const bool from_freed = pool[kFreeOh] != 0;
  const int32_t h = take_handle(pool);
  const int32_t entry = entry_of(pool, h);
  const int32_t kept_flags = flags & kOhAllocationFlags;
  if (n == 1) {
    pool[entry] = kept_flags | kOhOneWord | 1;
    pool[entry + 1] = 0;
    cache(pool, h, entry + 1, 1);
    oh = h;
    return;
  }
  // The table's growth signalled above stays the caller's status unless the
  // block's claim has a signal of its own.
  const int32_t grown_status = status;
  int32_t data = 0;
  MMALMB(pool, n, data, status);
  if (is_failure(status)) {
    // The handle goes back where it came from (its entry's link is still
    // there): a failed allocation leaves the tables as they were.
    if (from_freed) {
      pool[kFreeOh] = h;
    } else {
      ++pool[kOhUntouched];
    }
    pool[kCachedOh] = 0;
    return;
  }
  if (status == 0) status = grown_status;
  pool[entry] = kept_flags | n;
  pool[entry + 1] = data;
  cache(pool, h, data, n);
  oh = h;
}

bool claim_objects_together(int32_t* pool, std::span<const int32_t> sizes, int32_t flags,
                            std::span<int32_t> handles, std::span<int32_t> indices) {
  const std::size_t count = sizes.size();
  if (count == 0 || handles.size() < count || indices.size() < count) return false;
  // The sizes checked and the free handles read off their list (then taken
  // from those never handed out) in one pass; the list's head and the count
  // move only once the block is taken.
  const int32_t table = pool[kOhTable];
  const int32_t entries = pool[kOhEntries];
  int64_t words = 0;
  int32_t h = pool[kFreeOh];
  int32_t untouched = pool[kOhUntouched];
  for (std::size_t k = 0; k < count; ++k) {
    const int32_t n = sizes[k];
    if (n < 2 || n > kMaxObjectWords) return false;
    words += up3(n);
    if (h != 0) {
      if (h < 1 || h > entries) return false;
      handles[k] = h;
      h = pool[entry_index(table, 2, h) + 1];
    } else if (untouched > 0) {
      handles[k] = entries - untouched + 1;
      --untouched;
    } else {
      return false;
    }
  }
  int32_t data = take_free_block_if_any(pool, words);
  if (data == 0) return false;
  pool[kFreeOh] = h;
  pool[kOhUntouched] = untouched;
  const int32_t kept_flags = flags & kOhAllocationFlags;
  for (std::size_t k = 0; k < count; ++k) {
    int32_t* entry = pool + entry_index(table, 2, handles[k]);
    entry[0] = kept_flags | sizes[k];
    entry[1] = data;
    indices[k] = data;
    data += static_cast<int32_t>(up3(sizes[k]));
  }
  cache(pool, handles[count - 1], indices[count - 1], sizes[count - 1]);
  return true;
}

void MMEXOH(int32_t* pool, const int32_t& oh, const int32_t& n, int32_t& status) {
  status = 0;
  if (!known_handle(pool, oh, "MMEXOH", status)) return;
  if (!valid_size(n, "MMEXOH", status)) return;
  if (!live_handle(pool, oh, "MMEXOH", status)) return;
  const int32_t entry = entry_of(pool, oh);
  const int32_t old = pool[entry] & kOhSizeBits;
  // The size lives in 24 bits; a total beyond them would spill into the flags.
  if (!valid_size(static_cast<int64_t>(old) + n, "MMEXOH", status)) return;
  const int32_t total = old + n;

  if ((pool[entry] & kOhOneWord) != 0) {
    int32_t data = 0;
    MMALMB(pool, total, data, status);
    if (is_failure(status)) return;
    pool[data] = pool[entry + 1];
    pool[entry] &= ~kOhOneWord;
    pool[entry + 1] = data;
    set_size(pool, entry, total);
    cache(pool, oh, data, total);
    return;
  }

  const int32_t data = pool[entry + 1];
  const int32_t need = static_cast<int32_t>(up3(total) - up3(old));
  if (need == 0) {
    set_size(pool, entry, total);
    cache(pool, oh, data, total);
    return;
  }

  const int32_t after = static_cast<int32_t>(data + up3(old));
  int32_t before = kListAnchor;
  Search search = find_free_block(pool, after, before);
  if (search == Search::wild) {
    SIGTXT0(status, codes::kReportFatal, "MMEXOH", texts::kWildLoop100);
    return;
  }
  if (search == Search::found && pool[after + kBlockSize] >= need) {
    take_front(pool, after, before, need);
    set_size(pool, entry, total);
    cache(pool, oh, data, total);
    return;
  }

  int32_t moved = 0;
  MMALMB(pool, total, moved, status);
  if (is_failure(status)) return;
  MOVWRD(old, pool + data, 0, old, pool + moved);
  MMRLSB(pool, data, static_cast<int32_t>(up3(old)));
  pool[entry + 1] = moved;
  set_size(pool, entry, total);
  cache(pool, oh, moved, total);
}

void MMDEOH(int32_t* pool, const int32_t& oh, int32_t& status) {
  status = 0;
  if (!live_handle(pool, oh, "MMDEOH", status)) return;
  if (pool[kCachedOh] == oh) pool[kCachedOh] = 0;
  const int32_t entry = entry_of(pool, oh);
  if ((pool[entry] & kOhOneWord) == 0) MMRLSB(pool, pool[entry + 1], pool[entry] & kOhSizeBits);
  pool[entry] |= kOhFree;
  pool[entry + 1] = pool[kFreeOh];
  pool[kFreeOh] = oh;
}

void MMOHSF(int32_t* pool, const int32_t& oh, const int32_t& flags, int32_t& status) {
  status = 0;
  if (!known_handle(pool, oh, "MMOHSF", status)) return;
  pool[entry_of(pool, oh)] |= flags & kOhAllocationFlags;
}

void MMOHCF(int32_t* pool, const int32_t& oh, const int32_t& flags, int32_t& status) {
  status = 0;
  if (!known_handle(pool, oh, "MMOHCF", status)) return;
  pool[entry_of(pool, oh)] &= ~(flags & kOhAllocationFlags);
}

int32_t MMGMMP(int32_t* pool, const int32_t& oh, const int32_t& flags, int32_t& size,
               int32_t& status) {
  status = 0;
  // A freed handle has no data: it is reported as free instead of giving the
  // free-list link in its entry as if it were a data index.
  if (!live_handle(pool, oh, "MMGMMP", status)) {
    size = 0;
    return 0;
  }
  const int32_t entry = entry_of(pool, oh);
  pool[entry] |= flags & kOhLookupFlags;
  int32_t data = (pool[entry] & kOhOneWord) != 0 ? entry + 1 : pool[entry + 1];
  cache(pool, oh, data, pool[entry] & kOhSizeBits);
  size = pool[kCachedSize];
  return data;
}

int64_t object_words(int32_t* pool, int32_t oh, int64_t offset, int32_t words,
                     std::string_view routine, int32_t& status) {
  return locate(pool, oh, offset, words, routine, offset, status);
}

void warn_if_locked(int32_t* pool, int32_t oh, int32_t offset, std::string_view routine,
                    int32_t& status) {
  if ((pool[entry_of(pool, oh)] & kOhLocked) != 0) {
    SIGTXTII(status, codes::kWriteToLockedOh, routine, texts::kWriteToLockedOh, oh, offset);
  }
}

int32_t MMGIVL(int32_t* pool, const int32_t& oh, const int32_t& offset, int32_t& status) {
  int64_t at = object_words(pool, oh, offset, 1, "MMGIVL", status);
  return at < 0 ? 0 : pool[at];
}

float MMGRVL(int32_t* pool, const int32_t& oh, const int32_t& offset, int32_t& status) {
  int64_t at = object_words(pool, oh, offset, 1, "MMGRVL", status);
  return at < 0 ? 0.0f : std::bit_cast<float>(pool[at]);
}

double MMGDVL(int32_t* pool, const int32_t& oh, const int32_t& offset, int32_t& status) {
  int64_t at = object_words(pool, oh, offset, 2, "MMGDVL", status);
  return at < 0 ? 0.0 : WRDTOD(pool + at);
}

int32_t MMGBVL(int32_t* pool, const int32_t& oh, const int32_t& byte_offset, int32_t& status) {
  // A negative byte offset would pass the word test (-1 / 4 is 0), so it is
  // refused as a bad offset here.
  int64_t word = byte_offset < 0 ? -1 : byte_offset / 4;
  int64_t at = locate(pool, oh, word, 1, "MMGBVL", byte_offset, status);
  if (at < 0) return 0;
  return static_cast<int32_t>((static_cast<uint32_t>(pool[at]) >> (8 * (byte_offset % 4))) & 0xFF);
}

void MMPIVL(int32_t* pool, const int32_t& oh, const int32_t& offset, const int32_t& value,
            int32_t& status) {
  int64_t at = object_words(pool, oh, offset, 1, "MMPIVL", status);
  if (at < 0) return;
  warn_if_locked(pool, oh, offset, "MMPIVL", status);
  pool[at] = value;
}

void MMPDVL(int32_t* pool, const int32_t& oh, const int32_t& offset, const double& value,
            int32_t& status) {
  int64_t at = object_words(pool, oh, offset, 2, "MMPDVL", status);
  if (at < 0) return;
  warn_if_locked(pool, oh, offset, "MMPDVL", status);
  DTOWRD(value, pool + at);
}

}  // namespace wellio
