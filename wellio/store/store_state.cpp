/*
 * Builds the static data table and the context table in the memory pool and hands out the rows of
 * the first. GDBINI must run first, since it sets the pool indexes through which rows and blocks
 * are found. CRSTAI takes the row at next_free_row, then scans for the next one; a next_free_row
 * equal to row_count means a full table.
 */
#include "wellio/store/store_state.h"

#include <algorithm>

#include "wellio/foundation/exception_code.h"
#include "wellio/foundation/memory_pool.h"
#include "wellio/foundation/object_handles.h"
#include "wellio/foundation/signal.h"
#include "wellio/store/store_codes.h"
#include "wellio/store/store_texts.h"

namespace wellio {
StoreState the_store_state;

namespace {

StoreState& state = the_store_state;

// Pool index of word w of SDT row r.
int32_t sdt_word(int32_t r, int32_t w) { return state.sdt_index + kSdtRowWords * r + w; }

// A taken row: -1 but for its flag and LU-mark words.
void make_taken(int32_t r) {
  int32_t* pool = library_pool();
  // Zeroing the flag word after the fill also clears the free bit, so a row taken here needs no
  // SDTUSE.
  std::fill_n(pool + sdt_word(r, 0), kSdtRowWords, -1);
  for (int32_t w :
       {row_words::kFlags, row_words::kContents, row_words::kLuMarks, row_words::kLuMarks + 1}) {
    pool[sdt_word(r, w)] = 0;
  }
}

// Rows [from, to) zeroed and free.
void make_free(int32_t from, int32_t to) {
  int32_t* pool = library_pool();
  std::fill(pool + sdt_word(from, 0), pool + sdt_word(to, 0), 0);
  for (int32_t r = from; r < to; ++r) pool[sdt_word(r, kSdtFlagWord)] = kSdtFreeFlag;
}

int32_t lowest_free_row() {
  const int32_t* pool = library_pool();
  for (int32_t r = 0; r < state.row_count; ++r) {
    if ((pool[sdt_word(r, kSdtFlagWord)] & kSdtFreeFlag) != 0) return r;
  }
  // No free row: the count itself makes the next CRSTAI grow the table.
  return state.row_count;
}

}  // namespace

int32_t SDTFRE(const int32_t& row) {
  int32_t* words = sdt_row(row);
  if (words == nullptr) return 0;
  return words[kSdtFlagWord] |= kSdtFreeFlag;
}

int32_t SDTUSE(const int32_t& row) {
  int32_t* words = sdt_row(row);
  if (words == nullptr) return 0;
  return words[kSdtFlagWord] &= ~kSdtFreeFlag;
}

void give_row_back(int32_t row) {
  if (sdt_row(row) == nullptr) return;
  SDTFRE(row);
  // With next_free_row at 7, giving back row 3 lowers it to 3, while giving back row 9 leaves it
  // at 7.
  state.next_free_row = std::min(state.next_free_row, row);
}

void give_row_back_unless_built(int32_t row) {
  const int32_t* words = sdt_row(row);
  if (words != nullptr && words[row_words::kTemplate] == -1) give_row_back(row);
}

void CRSTAI(int32_t& row, int32_t& status) {
  status = 0;
  row = -1;
  int32_t* pool = library_pool();
  if (state.next_free_row >= state.row_count) {
    // A full table of 132 rows gains 66: row 132 is handed out, row_count becomes 198 and
    // next_free_row 133. If the pool refuses, the counters stay as they were and the next call
    // tries again.
    const int32_t added = state.row_count / 2;
    MMEXOH(pool, state.sdt_handle, added * kSdtRowWords, status);
    if (is_failure(status)) {
      SIGTXT0(status, store_codes::kReportFault, "CRSTAI", store_texts::kCannotExtendSdt);
      return;
    }
    int32_t size = 0;
    // Extending can move the table, so its index is fetched again before any new row is written.
    state.sdt_index = MMGMMP(pool, state.sdt_handle, 0, size, status);
    make_free(state.row_count, state.row_count + added);
    state.next_free_row = state.row_count;
    state.row_count += added;
  }
  row = state.next_free_row;
  make_taken(row);
  state.next_free_row = lowest_free_row();
}

void GDBINI(int32_t& status) {
  status = 0;
  int32_t* pool = library_pool();
  int32_t size = 0;

  state.row_count = kSdtFirstRows;
  state.row_width = kSdtRowWords;
  MMALOH(pool, kSdtFirstRows * kSdtRowWords, kTableFlags, state.sdt_handle, status);
  if (is_failure(status)) return;
  state.sdt_index = MMGMMP(pool, state.sdt_handle, 0, size, status);
  state.first_lu = -1;
  state.next_free_row = 0;
  // The pool hands out blocks as they are; the rows start from zero, and row 0
  // as a row just taken.
  make_free(0, kSdtFirstRows);
  make_taken(0);
  // SDTFRE finds the row through sdt_row, so row_count and sdt_index must be set by now.
  SDTFRE(0);

  MMALOH(pool, kContextFirstBlocks * kContextWords, kTableFlags, state.context_handle, status);
  if (is_failure(status)) return;
  state.context_index = MMGMMP(pool, state.context_handle, 0, size, status);
  state.context_blocks = kContextFirstBlocks;
  state.context_words = kContextFirstBlocks * kContextWords;
  // A block's first word holds its own number; -1 there leaves it unused, and only blocks 0 and 1
  // are numbered here.
  std::fill_n(pool + state.context_index, state.context_words, -1);
  pool[state.context_index] = 0;
  pool[state.context_index + kContextWords] = 1;
  state.next_free_context = 2;

  state.dummy_files = 1;
  state.fid_cursor = 1;
}

}  // namespace wellio
