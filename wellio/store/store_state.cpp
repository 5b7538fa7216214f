#include "wellio/store/store_state.h"

#include <algorithm>

#include "wellio/foundation/exception_code.h"
#include "wellio/foundation/memory_pool.h"
#include "wellio/foundation/object_handles.h"

namespace wellio {
namespace {

// The caller flags the store gives its tables (kept in the handle entry).
constexpr int32_t kTableFlags = 0x22000000;

StoreState state;

// Pool index of word w of SDT row r.
int32_t sdt_word(int32_t r, int32_t w) { return state.sdt_index + kSdtRowWords * r + w; }

}  // namespace

StoreState& store_state() { return state; }

int32_t* context_block(int32_t context) {
  if (state.context_index == 0 || context < 0 || context >= state.context_blocks) return nullptr;
  return library_pool() + state.context_index + kContextWords * context;
}

int32_t SDTFRE(const int32_t& row) {
  int32_t& flags = library_pool()[sdt_word(row, kSdtFlagWord)];
  flags |= kSdtFreeFlag;
  return flags;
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
  // as a row just taken: -1 everywhere but its flag and LU-mark words.
  std::fill_n(pool + state.sdt_index, kSdtFirstRows * kSdtRowWords, 0);
  std::fill_n(pool + sdt_word(0, 0), kSdtRowWords, -1);
  for (int32_t w : {18, 19, 21, 22}) pool[sdt_word(0, w)] = 0;
  for (int32_t r = 0; r < kSdtFirstRows; ++r) SDTFRE(r);

  MMALOH(pool, kContextFirstBlocks * kContextWords, kTableFlags, state.context_handle, status);
  if (is_failure(status)) return;
  state.context_index = MMGMMP(pool, state.context_handle, 0, size, status);
  state.context_blocks = kContextFirstBlocks;
  state.context_words = kContextFirstBlocks * kContextWords;
  std::fill_n(pool + state.context_index, state.context_words, -1);
  pool[state.context_index] = 0;
  pool[state.context_index + kContextWords] = 1;
  state.next_free_context = 2;

  state.dummy_files = 1;
  state.fid_cursor = 1;
}

}  // namespace wellio
