#pragma once
// The memory pool: one array of 32-bit words that holds all of the library's
// state that is not a fixed table. It is laid out as a 23-word header, the
// string-item hash table, the two string-group tables, the string-item table,
// the object-handle table and then blocks. Every block, free or taken, is a
// multiple of 3 words; a free block carries its size and the links of the
// doubly linked free list in its first three words, a taken block is all data
// and is described by its object handle (object_handles.h).
//
// Every routine takes the pool as its first argument; the library has exactly
// one, library_pool(). The status word is set to 0 on entry.

#include <cstdint>

#include "wellio/foundation/export.h"

namespace wellio {

// The library's pool: 4,096,000 words laid out by the start-up, in an
// address range reserved for kLibraryPoolMostWords when the library is
// loaded (less when the system grants less). The pool never moves: its
// words, and pointers to them, stay where they are as it grows.
inline constexpr int32_t kLibraryPoolWords = 4096000;
inline constexpr int32_t kLibraryPoolMostWords = 1 << 30;
// Reached through library_pool(), which is inline: the record layers go
// through it for every descriptor word they touch.
extern int32_t* library_pool_words;
inline int32_t* library_pool() { return library_pool_words; }

// Lets the library's pool grow (start_foundation, after its MMINI): when no
// block fits even after a compaction, MMALMB adds words at the pool's end
// (header word 2 grows) up to the reserved range, so a small file takes no
// more memory than before and a large one is not refused. MMINI of the
// library's pool (a test's small layout) makes its size fixed again; other
// pools never grow.
void allow_library_pool_growth();

// Lays out an empty pool of header word 2 words (the default size when word 2
// is not above 0). A pool too small for its tables and one free block is
// refused with a fatal direct report (198325).
void MMINI(int32_t* pool, const int32_t& default_size, int32_t& status);

// Takes a block of up3(n) words from the free list (first fit) and gives its
// index. When nothing fits the pool is compacted once (signalled as 198033),
// then the library's pool grows when it may, before the failure 198147 is
// reported.
void MMALMB(int32_t* pool, const int32_t& n, int32_t& index, int32_t& status);

// The requests the library's pool has refused (MMALMB's 198147, the
// string-item table at its most), counted so that a reader can tell a file
// the pool cannot hold from an object it refuses for what the object is.
WELLIO_API int64_t library_pool_refusals();
void note_pool_refusal(const int32_t* pool);

// Puts a block of up3(n) words back at the head of the free list; neighbours
// are merged only by MMPURG. A block that does not lie inside the pool is not
// taken.
void MMRLSB(int32_t* pool, const int32_t& index, const int32_t& n);

// Compaction: unlinks the string items marked free from their hash chains into
// the free-entry list, and orders the free list by position, merging
// neighbouring blocks.
void MMPURG(int32_t* pool, int32_t& status);

// Stores a word, or a 64-bit real in two words (low half first), at an absolute
// pool index. An index outside the pool stores nothing and gives 198244.
void MMPIVA(int32_t* pool, const int32_t& index, const int32_t& value, int32_t& status);
void MMPDVA(int32_t* pool, const int32_t& index, const double& value, int32_t& status);

// Words that hold n bytes.
int32_t NBTOWD(const int32_t& n);

// Steps shared by the pool's own routines, the object handles and the string
// items. `before` is the block before `block` in the free list, kListAnchor
// for the head.
// The first free block of at least up3(n) words taken as MMALMB takes it,
// without compacting or growing the pool when none fits: 0 then (and for a
// free list that does not hold together, which MMALMB reports).
int32_t take_free_block_if_any(int32_t* pool, int64_t n);
// Takes a free block out of the list.
void unlink_free_block(int32_t* pool, int32_t before, int32_t block);
// Takes the front `taken` words of a free block; the rest stays free in its
// place in the list. Gives the rest's index.
int32_t split_free_block(int32_t* pool, int32_t before, int32_t block, int32_t taken);
// Moves a table of `entries` entries of `width` words from `old_table` into
// the block `new_table` of `grown` entries and gives the old table's words
// back. The new entries are not written: the header word `untouched_word`
// counts them as never handed out. In the library's pool the whole large
// pages inside the new block take large pages.
void move_table(int32_t* pool, int32_t old_table, int32_t new_table, int32_t entries, int32_t grown,
                int32_t width, int32_t untouched_word);

// Report on the library's pool: number of free blocks, free words in all and
// the largest free block; inconsistent links and sizes are reported.
WELLIO_API void LMMSTS(int32_t& count, int32_t& total, int32_t& largest, int32_t& status);

}  // namespace wellio
