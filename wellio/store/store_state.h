#pragma once
// The static-data store's state: its static data table (SDT) and its table
// of context blocks, both objects of the library's memory pool, and the
// counters the store keeps (store_layout.h gives the words of both tables).
//
// Rows are handed out lowest first; a taken row is -1 everywhere but its
// flag and LU-mark words (18, 19, 21, 22), which are 0. Bit 0x1000 of word 18
// marks a free row. The SDT grows by half its rows when none is free. Context
// blocks 0 and 1 are reserved; blocks from 2 on are handed out by ALLACX
// (context_blocks.h).

#include <cstdint>

#include "wellio/foundation/memory_pool.h"
#include "wellio/store/store_layout.h"

namespace wellio {

inline constexpr int32_t kSdtRowWords = row_words::kWords;
inline constexpr int32_t kSdtFirstRows = 132;
inline constexpr int32_t kContextWords = context_words::kWords;
inline constexpr int32_t kContextFirstBlocks = 100;
inline constexpr int32_t kSdtFreeFlag = row_flags::kFree;
inline constexpr int32_t kSdtFlagWord = row_words::kFlags;

struct StoreState {
  int32_t sdt_handle = 0;
  int32_t sdt_index = 0;  // pool index of row 0, word 0
  int32_t row_count = 0;
  int32_t row_width = kSdtRowWords;
  int32_t next_free_row = 0;
  int32_t first_lu = -1;    // row of the first LU entry; -1 while there is none
  int32_t dummy_files = 0;  // numbers the store's dummy files
  int32_t fid_cursor = 0;   // the next FID in order; -1 once they are searched for
  int32_t context_handle = 0;
  int32_t context_index = 0;  // pool index of block 0, word 0
  int32_t context_blocks = 0;
  int32_t context_words = 0;
  int32_t next_free_context = 0;
};

// The store's state (all zero until GDBINI). Read inline by context_block
// and sdt_row, which the store's routines ask for every cursor and row they
// check.
extern StoreState the_store_state;
inline StoreState& store_state() { return the_store_state; }

// Sets the store up once, at the library's start-up: the SDT of 132 rows,
// every row free, and the context table of 100 blocks, blocks 0 and 1
// reserved and 2 to 99 free. A failing pool allocation leaves the pool's
// status and ends the set-up.
void GDBINI(int32_t& status);

// 0 <= n < count in one unsigned compare (a count is never negative, so a
// negative n wraps above it).
inline bool below_count(int32_t n, int32_t count) {
  return static_cast<uint32_t>(n) < static_cast<uint32_t>(count);
}
// A table's words inside the pool, which are never at address 0: said to
// the compiler, so that the callers' tests for nullptr after an inline
// look-up fold into the look-up's own range test.
inline int32_t* never_null(int32_t* words) {
  if (words == nullptr) __builtin_unreachable();
  return words;
}

// The pool words of context block n (word 0 its number, words 1 to 6 its
// cursors), or nullptr for a number outside the table or before GDBINI.
inline int32_t* context_block(int32_t context) {
  const StoreState& s = the_store_state;
  if (!below_count(context, s.context_blocks) || s.context_index == 0) return nullptr;
  return never_null(library_pool() + s.context_index + kContextWords * context);
}

// The 23 words of SDT row r, or nullptr for a row outside the table. The
// SDT moves when CRSTAI grows it: take the words again after taking a row.
inline int32_t* sdt_row(int32_t row) {
  const StoreState& s = the_store_state;
  if (!below_count(row, s.row_count) || s.sdt_index == 0) return nullptr;
  return never_null(library_pool() + s.sdt_index + kSdtRowWords * row);
}

// Takes the next free row (growing the SDT when none is free) and makes it
// a taken row. A table the pool cannot grow is reported ("PROBLEMS
// EXTENDING SDT.") and gives no row (-1).
void CRSTAI(int32_t& row, int32_t& status);

// Mark a row free or in use and give its new word 18; a row outside the
// table is left alone (0).
int32_t SDTFRE(const int32_t& row);
int32_t SDTUSE(const int32_t& row);

// Gives back a row taken for a set that was not made: free again, and the
// next one CRSTAI hands out unless a lower row is free.
void give_row_back(int32_t row);
// Gives a row back when the builder it was taken for made no set in it
// (its template word is still -1).
void give_row_back_unless_built(int32_t row);

}  // namespace wellio
