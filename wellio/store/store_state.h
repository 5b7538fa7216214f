#pragma once
// The static-data store's state: its static data table (SDT) and its table
// of context blocks, both objects of the library's memory pool.
//
// The SDT is one object of rows of 23 words (row r at words 23r to 23r+22);
// bit 0x1000 of a row's word 18 marks it free. The context table is one
// object of blocks of 7 words (block n at words 7n to 7n+6): word 0 is the
// block's own number while in use and -1 while free, words 1 to 6 are the
// cursors on LU, file, set, object, attribute and template entry (-1
// unpositioned). Blocks 0 and 1 are reserved.

#include <cstdint>

namespace wellio {

inline constexpr int32_t kSdtRowWords = 23;
inline constexpr int32_t kSdtFirstRows = 132;
inline constexpr int32_t kContextWords = 7;
inline constexpr int32_t kContextFirstBlocks = 100;
inline constexpr int32_t kSdtFreeFlag = 0x1000;
inline constexpr int32_t kSdtFlagWord = 18;

struct StoreState {
  int32_t sdt_handle = 0;
  int32_t sdt_index = 0;  // pool index of row 0, word 0
  int32_t row_count = 0;
  int32_t row_width = kSdtRowWords;
  int32_t next_free_row = 0;
  int32_t first_lu = -1;    // row of the first LU entry; -1 while there is none
  int32_t dummy_files = 0;  // numbers the store's dummy files
  int32_t fid_cursor = 0;
  int32_t context_handle = 0;
  int32_t context_index = 0;  // pool index of block 0, word 0
  int32_t context_blocks = 0;
  int32_t context_words = 0;
  int32_t next_free_context = 0;
};

// The store's state (all zero until GDBINI).
StoreState& store_state();

// Sets the store up once, at the library's start-up: the SDT of 132 rows,
// every row free, and the context table of 100 blocks, blocks 0 and 1
// reserved and 2 to 99 free. A failing pool allocation leaves the pool's
// status and ends the set-up.
void GDBINI(int32_t& status);

// The pool words of context block n (word 0 its number, words 1 to 6 its
// cursors), or nullptr for a number outside the table or before GDBINI.
int32_t* context_block(int32_t context);

// Marks SDT row r free and gives its new word 18.
int32_t SDTFRE(const int32_t& row);

}  // namespace wellio
