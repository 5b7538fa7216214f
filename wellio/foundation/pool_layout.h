#pragma once
// The layout of the memory pool's words, shared by the pool, its object
// handles and the string items. The pool is an array of 32-bit words indexed
// from 0; every position it stores is such an index, 0 meaning none (words 0
// to 22 are the header).

#include <cstdint>

namespace wellio::pool_layout {

// Header words.
inline constexpr int32_t kHeaderWords = 23;
inline constexpr int32_t kSize = 2;           // pool size in words
inline constexpr int32_t kFreeHead = 3;       // head of the free-block list
inline constexpr int32_t kOhTable = 4;        // start of the OH table
inline constexpr int32_t kFreeOh = 5;         // first free OH
inline constexpr int32_t kOhEntries = 6;      // entries of the OH table
inline constexpr int32_t kHashTable = 7;      // start of the SI hash table (23)
inline constexpr int32_t kBuckets = 8;        // hash buckets
inline constexpr int32_t kSiTable = 9;        // start of the SI table
inline constexpr int32_t kFreeSi = 10;        // first free SI entry
inline constexpr int32_t kSiEntries = 11;     // entries of the SI table
inline constexpr int32_t kChunkHeads = 12;    // SB chain head of each string group
inline constexpr int32_t kLongHeads = 13;     // long-string list head of each string group
inline constexpr int32_t kGroupEntries = 14;  // entries of each of the two group tables
inline constexpr int32_t kCachedOh = 15;      // cached OH (0 = none)
inline constexpr int32_t kCachedData = 16;    // pool index of the cached OH's data
inline constexpr int32_t kCachedSize = 17;    // size in words of the cached OH
inline constexpr int32_t kSplitRest = 18;     // free block left by the last split
inline constexpr int32_t kExtendRest = 19;    // free block left by the last in-place extension
inline constexpr int32_t kFreeAtStart = 20;   // free words right after the layout
// A grown OH or SI table copies the old entries only: the entries at its end
// that were never handed out are neither written nor chained, and count as
// free. These words hold how many there are (0 in a table laid out whole).
inline constexpr int32_t kOhUntouched = 21;  // OH entries never handed out
inline constexpr int32_t kSiUntouched = 22;  // SI entries never handed out

// A free block starts with its size, the next and the previous free block.
inline constexpr int32_t kBlockSize = 0;
inline constexpr int32_t kBlockNext = 1;
inline constexpr int32_t kBlockPrevious = 2;
// The free list's head link is word 3, which is where the next-link of a block
// at index 2 would lie: walking "from block 2" unlinks the head like any other.
inline constexpr int32_t kListAnchor = 2;

// OH entry: word 0 size and flags, word 1 data index (or the data word of a
// one-word object, or the next free OH of a free entry).
inline constexpr int32_t kOhSizeBits = 0xFFFFFF;
inline constexpr int32_t kOhOneWord = 0x4000000;
inline constexpr int32_t kOhLocked = 0x8000000;
inline constexpr int32_t kOhFree = 0x40000000;
inline constexpr int32_t kOhAllocationFlags = 0x38000000;  // MMALOH, MMOHSF, MMOHCF
inline constexpr int32_t kOhLookupFlags = 0x30000000;      // MMGMMP
inline constexpr int32_t kMaxObjectWords = 0xFFFFFF;

// SI entry: word 0 links and flags, word 1 length, word 2 text or its address
// (the next free entry of a free one).
inline constexpr int32_t kSiChainUnit = 8192;  // entry numbers sit above bit 13
inline constexpr int32_t kSiLowBits = 0x1FFF;
inline constexpr int32_t kSiOutside = 0x1000;
inline constexpr int32_t kSiLong = 0x800;
inline constexpr int32_t kSiFree = 0x400;
inline constexpr int32_t kSiGroupBits = 0x3FF;
// Entries 1 to 262,143 (the first level) have handles entry x 8192 + bucket
// and sit in their bucket's chain. Entries beyond (the second level) take the
// handles whose low 13 bits lie at or above the pool's bucket count, which
// no first-level handle has, and are in no chain (a link word holds no entry
// number above the first level's).
inline constexpr int32_t kFirstLevelItems = 262143;

// A walk over a list longer than this is a list that has gone round in circles.
inline constexpr int64_t kWildLoopSteps = 16777216;

// Every block is a multiple of 3 words, so any leftover can hold a free header.
constexpr int64_t up3(int64_t n) { return (n + 2) / 3 * 3; }

// Index of entry h (from 1) of a table of `width`-word entries starting at `table`.
constexpr int64_t entry_index(int32_t table, int32_t width, int64_t h) {
  return table + width * (h - 1);
}

// The entry number in a hash-chain link word or a bucket word.
constexpr int32_t chain_entry(int32_t link) {
  return static_cast<int32_t>(static_cast<uint32_t>(link) >> 13);
}

// The entries a table has handed out at some time: 1 to this; those beyond
// are free and their words not written.
inline int32_t handed_out_handles(const int32_t* pool) {
  return pool[kOhEntries] - pool[kOhUntouched];
}
inline int32_t handed_out_items(const int32_t* pool) {
  return pool[kSiEntries] - pool[kSiUntouched];
}

// True when words [index, index + words) lie in the pool beyond the header.
inline bool inside_pool(const int32_t* pool, int64_t index, int64_t words) {
  return index >= kHeaderWords && words >= 0 && index + words <= pool[kSize];
}

}  // namespace wellio::pool_layout
