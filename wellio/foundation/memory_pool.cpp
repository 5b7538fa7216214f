#include "wellio/foundation/memory_pool.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

#include "wellio/foundation/exception_code.h"
#include "wellio/foundation/large_page_table.h"
#include "wellio/foundation/large_pages.h"
#include "wellio/foundation/memory_codes.h"
#include "wellio/foundation/moves.h"
#include "wellio/foundation/pool_layout.h"
#include "wellio/foundation/report_texts.h"
#include "wellio/foundation/signal.h"
#include "wellio/foundation/string_item_index.h"
#include "wellio/foundation/word_transfers.h"

namespace wellio {

using namespace pool_layout;
namespace codes = memory_codes;
namespace texts = report_texts;

int32_t* library_pool_words = nullptr;

namespace {

// The address range behind the library's pool: reserved (no memory, no
// access) when the library is loaded; the words up to `usable` are
// readable and writable, and only the pages a caller touches take memory,
// as they did in a static array. The pool lives outside the program's
// static data, so a leak checker's scan of that data no longer reads it
// (its words hold handles, never addresses).
//
// The words a growth adds take large pages (large_pages.h) when the pool
// fills densely. A growth serves the request that needed it from its front
// and the requests after it from the words after that (blocks are taken
// from the front of the free block a growth adds), so the share of pages
// touched in the part after the request, by the time the pool must grow
// again, says how the pool is being filled. That part (a thirty-second of the
// growth) keeps ordinary pages to be measured so; the rest of the growth
// takes large pages only when the part measured before was densely touched.
// A pool whose blocks are taken and barely written (large blocks of which
// only a header is touched) so holds only the pages it touches; a pattern
// that turns from dense to sparse holds at most one growth's large pages
// untouched.
struct PoolRange {
  int64_t reserved = 0;  // words
  int64_t usable = 0;    // words
  bool growable = false;
  int64_t measured_start = 0;  // words: the part in ordinary pages measured at the next growth
  int64_t measured_end = 0;
  bool dense = false;  // the verdict of the last part measured
};
PoolRange library_range;
int64_t library_refusals = 0;

constexpr int64_t kPageWords = 1024;

int64_t whole_pages(int64_t words) { return (words + kPageWords - 1) / kPageWords * kPageWords; }

// Makes the first `words` words of the range usable.
bool make_usable(int64_t words) {
  if (words <= library_range.usable) return true;
  if (words > library_range.reserved) return false;
  const int64_t pages = std::min(whole_pages(words), library_range.reserved);
  if (mprotect(library_pool_words, static_cast<std::size_t>(pages) * sizeof(int32_t),
               PROT_READ | PROT_WRITE) != 0) {
    return false;
  }
  library_range.usable = pages;
  return true;
}

// Runs before the constructors of the library's static objects, which may
// reach the pool. A system that grants less than the most asked for gives
// a smaller range (down to the start-up's size); none at all is a library
// that cannot work, as one whose static array could not be loaded.
[[gnu::constructor(101)]] void reserve_library_pool() {
  for (int64_t words = kLibraryPoolMostWords; words >= kLibraryPoolWords; words /= 2) {
    void* range = mmap(nullptr, static_cast<std::size_t>(words) * sizeof(int32_t), PROT_NONE,
                       MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (range == MAP_FAILED) continue;
    library_pool_words = static_cast<int32_t*>(range);
    library_range.reserved = words;
    if (make_usable(kLibraryPoolWords)) return;
    munmap(range, static_cast<std::size_t>(words) * sizeof(int32_t));
  }
  std::fputs("wellio: no memory for the library's pool\n", stderr);
  std::abort();
}

// A free block whose header and extent lie inside the pool.
bool sound_free_block(const int32_t* pool, int32_t block) {
  return inside_pool(pool, block, 3) && pool[block + kBlockSize] >= 3 &&
         inside_pool(pool, block, pool[block + kBlockSize]);
}

constexpr double kDenselyTouched = 0.75;
constexpr int64_t kLargePageWords = static_cast<int64_t>(kLargePageBytes / sizeof(int32_t));

// Measures the part of the last growth kept in ordinary pages: whether the
// pages that blocks were taken from were densely touched. Pages that lie
// wholly in a free block are left out (nothing was asked of them yet, as
// when a large request made the pool grow again soon); with no page taken
// the verdict before stands.
void measure_filling(const int32_t* pool) {
  const int64_t from = library_range.measured_start;
  const int64_t to = library_range.measured_end;
  if (to <= from) return;
  std::vector<std::pair<int64_t, int64_t>> free_parts;
  int64_t steps = 0;
  for (int32_t block = pool[kFreeHead]; block != 0 && steps < kWildLoopSteps;
       block = pool[block + kBlockNext], ++steps) {
    if (!sound_free_block(pool, block)) break;
    const int64_t block_end = int64_t{block} + pool[block + kBlockSize];
    if (block_end > from && block < to) {
      free_parts.emplace_back(std::max<int64_t>(block, from), std::min(block_end, to));
    }
  }
  std::sort(free_parts.begin(), free_parts.end());
  PagesHeld taken;
  const auto count = [&](int64_t part_start, int64_t part_end) {
    if (part_end <= part_start) return;
    const PagesHeld part = pages_held(
        pool + part_start, static_cast<std::size_t>(part_end - part_start) * sizeof(int32_t));
    taken.pages += part.pages;
    taken.held += part.held;
  };
  int64_t at = from;
  for (const auto& [free_start, free_end] : free_parts) {
    count(at, free_start);
    at = std::max(at, free_end);
  }
  count(at, to);
  if (taken.pages > 0) {
    library_range.dense =
        static_cast<double>(taken.held) >= kDenselyTouched * static_cast<double>(taken.pages);
  }
}

// The growth [start, end) of the library's pool, whose first `request`
// words the request that needed it takes: the thirty-second of the growth
// after them is measured at the next growth, and the rest takes large pages
// when the part measured before was densely touched and the growth holds
// several large pages.
void take_large_pages_where_dense(const int32_t* pool, int64_t start, int64_t request,
                                  int64_t end) {
  measure_filling(pool);
  const int64_t after_request = std::min(end, start + request);
  library_range.measured_start = after_request;
  library_range.measured_end =
      std::min(end, after_request + std::max((end - start) / 32, kLargePageWords));
  if (!library_range.dense || end - start < 4 * kLargePageWords) return;
  const auto advise = [](int64_t from, int64_t to) {
    advise_large_pages(library_pool_words + from,
                       static_cast<std::size_t>(to - from) * sizeof(int32_t));
  };
  advise(start, library_range.measured_start);
  advise(library_range.measured_end, end);
}

// Adds at least `words` words at the end of the library's pool as a free
// block at the head of the list: the pool grows by half its size at a time
// (in whole pages), within the reserved range. Blocks are whole 3-word
// units from the first block on, and every block and table moved into a
// block starts on one, as the handle table does: the new block starts at
// the end of the last whole unit, which takes in the 1 or 2 words MMINI left
// over, and header word 2 becomes its end.
bool grow_library_pool(int32_t* pool, int64_t words) {
  if (pool != library_pool_words || !library_range.growable) return false;
  const int64_t size = pool[kSize];
  const int64_t start = size - (size - pool[kOhTable] % 3) % 3;
  const int64_t wanted = std::max(start + words, size + size / 2);
  const int64_t limit = std::min(whole_pages(wanted), library_range.reserved);
  const int64_t end = start + (limit - start) / 3 * 3;
  if (end - start < words || !make_usable(end)) return false;
  take_large_pages_where_dense(pool, start, words, end);
  pool[kSize] = static_cast<int32_t>(end);
  MMRLSB(pool, static_cast<int32_t>(start), static_cast<int32_t>(end - start));
  return true;
}

int32_t clamp_to_word(int64_t value) {
  return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

enum class Fit { found, none, wild };

// First fit: the first free block of at least r words, and the block before it
// (kListAnchor for the head).
Fit first_fit(int32_t* pool, int64_t r, int32_t& block, int32_t& before) {
  before = kListAnchor;
  block = pool[kFreeHead];
  for (int64_t steps = 0; block != 0; ++steps) {
    if (steps >= kWildLoopSteps || !sound_free_block(pool, block)) return Fit::wild;
    if (pool[block + kBlockSize] >= r) return Fit::found;
    before = block;
    block = pool[block + kBlockNext];
  }
  return Fit::none;
}

void take_block(int32_t* pool, int32_t block, int32_t before, int32_t r) {
  if (block == pool[kExtendRest]) pool[kExtendRest] = 0;
  int32_t size = pool[block + kBlockSize];
  if (size == r) {
    unlink_free_block(pool, before, block);
    if (block == pool[kSplitRest]) pool[kSplitRest] = 0;
    return;
  }
  pool[kSplitRest] = split_free_block(pool, before, block, r);
}

// True when the walk of the hash chains below would find an item marked
// free, or stop at a link outside the table or a chain too long; false
// when it would change nothing and report nothing. The pool purges before
// every growth, and a file of many texts grows it again and again with no
// item freed: each walk then visited every entry by its chain, one wait on
// memory an entry. Here the chains are walked the same way but many at a
// time, read only, so that the waits overlap; the walk proper runs only
// when it has something to do.
bool chains_need_walk(const int32_t* pool) {
  constexpr int kLanes = 16;
  struct Lane {
    int32_t entry = 0;
    int64_t steps = 0;
  };
  const int32_t hash = pool[kHashTable];
  const int32_t buckets = pool[kBuckets];
  const int32_t handed_out = handed_out_items(pool);
  Lane lanes[kLanes];
  int32_t next_bucket = 0;
  const auto start = [&](Lane& lane) {
    lane = {};
    while (lane.entry == 0 && next_bucket < buckets) {
      lane.entry = chain_entry(pool[hash + next_bucket++]);
    }
  };
  for (Lane& lane : lanes) start(lane);
  for (bool walking = true; walking;) {
    walking = false;
    for (Lane& lane : lanes) {
      if (lane.entry == 0) continue;
      walking = true;
      if (lane.steps >= kWildLoopSteps || lane.entry < 0 || lane.entry > handed_out) return true;
      const int32_t link = pool[entry_index(pool[kSiTable], 3, lane.entry)];
      if ((link & kSiFree) != 0) return true;
      lane.entry = chain_entry(link);
      ++lane.steps;
      if (lane.entry == 0) {
        start(lane);
      } else if (lane.entry <= handed_out) {
        __builtin_prefetch(pool + entry_index(pool[kSiTable], 3, lane.entry));
      }
    }
  }
  return false;
}

void unlink_freed_string_items(int32_t* pool, int32_t& status) {
  const int32_t hash = pool[kHashTable];
  const int32_t first_level_buckets = chains_need_walk(pool) ? pool[kBuckets] : 0;
  for (int32_t bucket = 0; bucket < first_level_buckets; ++bucket) {
    int32_t previous = 0;  // entry index of the previous live entry, 0 = the bucket word
    int32_t entry = chain_entry(pool[hash + bucket]);
    for (int64_t steps = 0; entry != 0; ++steps) {
      if (steps >= kWildLoopSteps || entry < 0 || entry > handed_out_items(pool)) {
        SIGTXT0(status, codes::kReportFatal, "MMPURG", texts::kWildLoop140);
        return;
      }
      int32_t at = static_cast<int32_t>(entry_index(pool[kSiTable], 3, entry));
      int32_t next = chain_entry(pool[at]);
      if ((pool[at] & kSiFree) != 0) {
        if (previous == 0) {
          pool[hash + bucket] = next * kSiChainUnit;
        } else {
          pool[previous] = (pool[previous] & kSiLowBits) | next * kSiChainUnit;
        }
        pool[at] = kSiFree;
        pool[at + 1] = 0;
        pool[at + 2] = pool[kFreeSi];
        pool[kFreeSi] = entry;
      } else {
        previous = at;
      }
      entry = next;
    }
  }
  // The second level is in no chain: a freed item there is one marked free
  // that still has its length (an entry on the free list has none).
  const int32_t handed_out = handed_out_items(pool);
  for (int32_t entry = kFirstLevelItems + 1; entry <= handed_out; ++entry) {
    const int64_t at = entry_index(pool[kSiTable], 3, entry);
    if ((pool[at] & kSiFree) != 0 && pool[at + 1] != 0) {
      pool[at] = kSiFree;
      pool[at + 1] = 0;
      pool[at + 2] = pool[kFreeSi];
      pool[kFreeSi] = entry;
    }
  }
}

// The words of a bitmap of `span` bits. One of a sixteenth of a large page
// or more is made whole large pages, so that it takes a mapping of its own
// and gives its pages back when dropped: from the heap, its pages stayed
// resident in a hole that the next file's reading did not fill, raising the
// peak of a process that reads a file after clearing one by the bitmap's
// size. The words past the span are read as empty.
std::size_t mark_words_for(int64_t span) {
  const auto words = static_cast<std::size_t>((span + 63) / 64);
  constexpr std::size_t kPageWords = kLargePageBytes / sizeof(uint64_t);
  if (words < kPageWords / 16) return words;
  return (words + kPageWords - 1) / kPageWords * kPageWords;
}

// Hands the positions of the `count` blocks of the free list to `visit` in
// increasing order. The list was checked by the walk that counted it, and a
// list holds each block once. When the blocks lie densely (their span at
// most 32 words a block, as after clearing a file's records) each is marked
// in a bitmap of the span, a bit a word, which is then read in order: no
// sort, and a bitmap no larger than a table of the positions (but for its
// rounding to whole large pages, whose pages past the span are only read).
// Blocks spread thinly over the pool are gathered into a table of their
// number and sorted there. Either table takes large pages from
// kLargePageBytes on, so laying it out faults once a large page.
template <class Visit>
void visit_in_position_order(const int32_t* pool, int64_t count, int32_t lowest, int32_t highest,
                             Visit&& visit) {
  const int64_t span = int64_t{highest} - lowest + 1;
  if (span <= 32 * count) {
    LargePageTable<uint64_t> marks(mark_words_for(span));
    for (int32_t block = pool[kFreeHead]; block != 0; block = pool[block + kBlockNext]) {
      const auto bit = static_cast<uint64_t>(block - lowest);
      marks[bit / 64] |= uint64_t{1} << (bit % 64);
    }
    int64_t first = lowest;
    for (uint64_t word : marks) {
      for (; word != 0; word &= word - 1) {
        visit(static_cast<int32_t>(first + std::countr_zero(word)));
      }
      first += 64;
    }
    return;
  }
  LargePageTable<int32_t> blocks(static_cast<std::size_t>(count));
  int32_t* gathered = blocks.begin();
  for (int32_t block = pool[kFreeHead]; block != 0; block = pool[block + kBlockNext]) {
    *gathered++ = block;
  }
  std::sort(blocks.begin(), blocks.end());
  for (const int32_t block : blocks) visit(block);
}

// Orders the free list by position and merges neighbours. Blocks that overlap
// (a block given back twice) become their union, so that no word is handed
// out twice. Only the blocks' positions are ordered (a pool cleared after a
// large file holds millions of free blocks, and a growing array of
// positions and sizes, copied at each doubling, raised the process's peak
// by a tenth); their sizes stay in their headers until the merge has read
// them.
void order_free_list(int32_t* pool, int32_t& status) {
  pool[kSplitRest] = 0;
  pool[kExtendRest] = 0;
  // The pool cannot hold more blocks than a third of its words: a longer list
  // has gone round in circles.
  const int64_t most = std::min<int64_t>(kWildLoopSteps, pool[kSize] / 3);
  int64_t count = 0;
  int32_t lowest = 0;
  int32_t highest = 0;
  for (int32_t block = pool[kFreeHead]; block != 0; block = pool[block + kBlockNext]) {
    if (count >= most || !sound_free_block(pool, block)) {
      SIGTXT0(status, codes::kReportFatal, "MMPURG", texts::kWildLoop200);
      return;
    }
    lowest = count == 0 ? block : std::min(lowest, block);
    highest = std::max(highest, block);
    ++count;
  }
  if (count == 0) return;
  // One pass in position order: a merged block's header is written once the
  // blocks inside it have been read, and every later block starts past it.
  int32_t head = 0;
  int32_t previous = 0;
  int32_t merged = 0;
  int64_t merged_end = 0;
  const auto close_merged = [&] {
    pool[merged + kBlockSize] = static_cast<int32_t>(merged_end - merged);
    pool[merged + kBlockPrevious] = previous;
    if (previous == 0) {
      head = merged;
    } else {
      pool[previous + kBlockNext] = merged;
    }
    previous = merged;
  };
  visit_in_position_order(pool, count, lowest, highest, [&](int32_t block) {
    const int64_t end = int64_t{block} + pool[block + kBlockSize];
    if (merged != 0 && merged_end >= block) {
      merged_end = std::max(merged_end, end);
      return;
    }
    if (merged != 0) close_merged();
    merged = block;
    merged_end = end;
  });
  close_merged();
  pool[previous + kBlockNext] = 0;
  pool[kFreeHead] = head;
}

}  // namespace

void MMINI(int32_t* pool, const int32_t& default_size, int32_t& status) {
  status = 0;
  if (pool == library_pool_words) {
    library_range.growable = false;
    library_range.measured_start = 0;
    library_range.measured_end =
        std::min<int64_t>(pool[kSize] > 0 ? pool[kSize] : default_size, library_range.usable);
    library_range.dense = false;
  }
  const int32_t size = pool[kSize] > 0 ? pool[kSize] : default_size;
  const int32_t handles = pool[kOhEntries] > 0 ? pool[kOhEntries] : std::max(size / 400, 64);
  const int32_t items = pool[kSiEntries] > 0 ? pool[kSiEntries] : std::max(size / 250, 64);
  const int32_t buckets = pool[kBuckets] > 0 ? std::min(pool[kBuckets], 8191) : 2038;

  // Where every region goes. A pool that had been laid out before keeps the
  // places of its group tables.
  const bool groups_placed = pool[kChunkHeads] != 0;
  const int64_t group_entries = groups_placed ? pool[kGroupEntries] : 50;
  const int64_t chunk_heads = groups_placed ? pool[kChunkHeads] : kHeaderWords + buckets;
  const int64_t long_heads =
      pool[kLongHeads] != 0 ? pool[kLongHeads] : chunk_heads + up3(group_entries);
  const int64_t item_table = long_heads + up3(group_entries);
  const int64_t handle_table = item_table + up3(3 * static_cast<int64_t>(items));
  const int64_t first_block = handle_table + up3(2 * static_cast<int64_t>(handles));
  // The block takes what remains, rounded down to whole 3-word units: a pool
  // whose remainder is not a multiple of 3 would otherwise end in a 1- or
  // 2-word fragment, and splitting down to it would write a free-block header
  // past the pool's end.
  const int64_t block_words = (size - first_block) / 3 * 3;

  // The regions must fit, with room for one free block; the plain sum of the
  // table sizes alone would pass pools whose group tables, rounding or free
  // block lie beyond their end.
  bool fits =
      size > 2 * static_cast<int64_t>(handles) + buckets + 3 * static_cast<int64_t>(items) + 23;
  fits = fits && group_entries > 0 && group_entries <= 1023 && chunk_heads >= kHeaderWords &&
         chunk_heads + group_entries <= size && long_heads >= kHeaderWords &&
         long_heads + group_entries <= size && block_words >= 3;
  if (!fits) {
    SIGTXTI(status, codes::kPoolTooSmall, "MMINI", texts::kPoolTooSmall, size);
    return;
  }

  pool[kSize] = size;
  pool[kOhEntries] = handles;
  pool[kSiEntries] = items;
  pool[kBuckets] = buckets;
  pool[kHashTable] = kHeaderWords;
  std::fill(pool + kHeaderWords, pool + kHeaderWords + buckets, 0);

  pool[kChunkHeads] = static_cast<int32_t>(chunk_heads);
  pool[kGroupEntries] = static_cast<int32_t>(group_entries);
  std::fill(pool + chunk_heads, pool + chunk_heads + group_entries, 0);
  pool[kLongHeads] = static_cast<int32_t>(long_heads);
  std::fill(pool + long_heads, pool + long_heads + group_entries, 0);

  pool[kSiTable] = static_cast<int32_t>(item_table);
  forget_string_item_index(pool);
  for (int32_t e = 1; e <= items; ++e) {
    int64_t at = entry_index(pool[kSiTable], 3, e);
    pool[at] = kSiFree;
    pool[at + 1] = 0;
    pool[at + 2] = e < items ? e + 1 : 0;
  }
  pool[kFreeSi] = 1;
  pool[kSiUntouched] = 0;

  pool[kOhTable] = static_cast<int32_t>(handle_table);
  for (int32_t h = 1; h <= handles; ++h) {
    int64_t at = entry_index(pool[kOhTable], 2, h);
    pool[at] = kOhFree;
    pool[at + 1] = h < handles ? h + 1 : 0;
  }
  pool[kFreeOh] = 1;
  pool[kOhUntouched] = 0;

  const int32_t block = static_cast<int32_t>(first_block);
  pool[kFreeHead] = block;
  pool[block + kBlockSize] = static_cast<int32_t>(block_words);
  pool[block + kBlockNext] = 0;
  pool[block + kBlockPrevious] = 0;
  pool[kFreeAtStart] = static_cast<int32_t>(block_words);
  pool[kCachedOh] = 0;
  pool[kSplitRest] = 0;
  pool[kExtendRest] = 0;
}

void MMALMB(int32_t* pool, const int32_t& n, int32_t& index, int32_t& status) {
  status = 0;
  if (n < 1) {
    SIGTXTI(status, codes::kBadSize, "MMALMB", texts::kBadObjectSize, n);
    return;
  }
  const int64_t r = up3(n);
  bool purged = false;
  for (;;) {
    int32_t block = 0;
    int32_t before = 0;
    Fit fit = first_fit(pool, r, block, before);
    if (fit == Fit::wild) {
      SIGTXT0(status, codes::kReportFatal, "MMALMB", texts::kWildLoop200);
      return;
    }
    if (fit == Fit::found) {
      take_block(pool, block, before, static_cast<int32_t>(r));
      index = block;
      return;
    }
    if (purged) {
      if (grow_library_pool(pool, r)) continue;
      break;
    }
    purged = true;
    MMPURG(pool, status);
    if (is_failure(status)) return;
    status = SIGNL0(GETEDT(), codes::kPurgedForRoom, "MMALMB", " ");
  }
  note_pool_refusal(pool);
  SIGTXTI(status, codes::kInsufficientMemory, "MMALMB", texts::kNoBlockOfSize, n);
}

int32_t take_free_block_if_any(int32_t* pool, int64_t n) {
  const int64_t r = up3(n);
  if (n < 1 || r > INT32_MAX) return 0;
  int32_t block = 0;
  int32_t before = 0;
  if (first_fit(pool, r, block, before) != Fit::found) return 0;
  take_block(pool, block, before, static_cast<int32_t>(r));
  return block;
}

void note_pool_refusal(const int32_t* pool) {
  if (pool == library_pool_words) ++library_refusals;
}

int64_t library_pool_refusals() { return library_refusals; }

void MMRLSB(int32_t* pool, const int32_t& index, const int32_t& n) {
  const int64_t words = up3(n);
  if (n < 1 || !inside_pool(pool, index, words)) return;
  int32_t head = pool[kFreeHead];
  pool[index + kBlockSize] = static_cast<int32_t>(words);
  pool[index + kBlockNext] = head;
  pool[index + kBlockPrevious] = 0;
  if (head != 0) pool[head + kBlockPrevious] = index;
  pool[kFreeHead] = index;
}

void MMPURG(int32_t* pool, int32_t& status) {
  status = 0;
  unlink_freed_string_items(pool, status);
  if (status != 0) return;
  order_free_list(pool, status);
}

void unlink_free_block(int32_t* pool, int32_t before, int32_t block) {
  int32_t next = pool[block + kBlockNext];
  pool[before + kBlockNext] = next;
  if (next != 0) pool[next + kBlockPrevious] = before == kListAnchor ? 0 : before;
}

int32_t split_free_block(int32_t* pool, int32_t before, int32_t block, int32_t taken) {
  const int32_t rest = block + taken;
  const int32_t next = pool[block + kBlockNext];
  pool[rest + kBlockSize] = pool[block + kBlockSize] - taken;
  pool[rest + kBlockNext] = next;
  pool[rest + kBlockPrevious] = before == kListAnchor ? 0 : before;
  pool[before + kBlockNext] = rest;
  if (next != 0) pool[next + kBlockPrevious] = rest;
  return rest;
}

void move_table(int32_t* pool, int32_t old_table, int32_t new_table, int32_t entries, int32_t grown,
                int32_t width, int32_t untouched_word) {
  // The new block is written as its entries are handed out: in the library's
  // pool it takes large pages from its first whole large page on, and so
  // does the rest of the large page it ends in (the front of the free block
  // it was taken from, which the next blocks take), so a table of many
  // megabytes faults once a large page wherever its block lies (the
  // start-up's words, a measured part, a growth in ordinary pages), and its
  // pages past the last entry handed out are never touched.
  if (pool == library_pool_words) {
    const int64_t end = int64_t{new_table} + int64_t{width} * grown;
    const int64_t to = std::min(library_range.usable,
                                (end + kLargePageWords - 1) / kLargePageWords * kLargePageWords);
    advise_large_pages(pool + new_table, static_cast<std::size_t>(to - new_table) * sizeof(int32_t));
  }
  MOVWRD(width * entries, pool + old_table, 0, width * entries, pool + new_table);
  MMRLSB(pool, old_table, width * entries);
  pool[untouched_word] = grown - entries;
}

void MMPIVA(int32_t* pool, const int32_t& index, const int32_t& value, int32_t& status) {
  status = 0;
  if (index < 0 || index >= pool[kSize]) {
    status = codes::kBadOffset;
    return;
  }
  pool[index] = value;
}

void MMPDVA(int32_t* pool, const int32_t& index, const double& value, int32_t& status) {
  status = 0;
  if (index < 0 || static_cast<int64_t>(index) + 2 > pool[kSize]) {
    status = codes::kBadOffset;
    return;
  }
  DTOWRD(value, pool + index);
}

void allow_library_pool_growth() { library_range.growable = true; }

int32_t NBTOWD(const int32_t& n) { return clamp_to_word((static_cast<int64_t>(n) + 3) / 4); }

void LMMSTS(int32_t& count, int32_t& total, int32_t& largest, int32_t& status) {
  status = 0;
  count = 0;
  total = 0;
  largest = 0;
  int32_t* pool = library_pool();
  int32_t previous = 0;
  // The walk ends at a link of 0 or less, after 16,777,216 blocks, or at a link
  // that does not lead to a header inside the pool.
  for (int32_t block = pool[kFreeHead]; block > 0 && count < kWildLoopSteps;
       block = pool[block + kBlockNext]) {
    if (!inside_pool(pool, block, 3)) break;
    ++count;
    if (pool[block + kBlockPrevious] != previous) {
      SIGTXTI(status, codes::kReportError, "LMMSTS", texts::kReversePointer, count);
    }
    int32_t size = pool[block + kBlockSize];
    if (size <= 0 || size > pool[kSize]) {
      SIGTXTII(status, codes::kReportError, "LMMSTS", texts::kSizeInconsistency, count, size);
    } else {
      total += size;
      largest = std::max(largest, size);
    }
    previous = block;
  }
}

}  // namespace wellio
