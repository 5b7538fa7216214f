/*
 * Hands out, frees and copies the blocks of one table in the library pool. A block whose kNumber
 * word holds its own number is in use and one holding -1 is free; the cursors are the words from
 * kLu up to kWords. The store state keeps the table's handle, index and size, and
 * next_free_context, the number the next ALLACX takes. When that number reaches context_blocks,
 * ALLACX grows the table before it allocates.
 */
#include "wellio/store/context_blocks.h"

#include <algorithm>

#include "wellio/foundation/exception_code.h"
#include "wellio/foundation/memory_pool.h"
#include "wellio/foundation/object_handles.h"
#include "wellio/foundation/signal.h"
#include "wellio/store/store_access.h"
#include "wellio/store/store_codes.h"
#include "wellio/store/store_layout.h"
#include "wellio/store/store_state.h"
#include "wellio/store/store_texts.h"

namespace wellio {
namespace {

namespace cw = context_words;

constexpr int32_t kFirstAllocatable = 2;

bool is_reserved(int32_t context) { return context == 0 || context == 1; }

bool in_use(const int32_t* block, int32_t context) { return block[cw::kNumber] == context; }

// Grows the full table by half its blocks; the new blocks are free.
bool grow_table(int32_t& status) {
  StoreState& s = store_state();
  int32_t* pool = library_pool();
  // Integer half of the present size: a table of 10 blocks gets 5 more, and numbers 10 to 14
  // become free.
  const int32_t added = s.context_blocks / 2;
  MMEXOH(pool, s.context_handle, added * kContextWords, status);
  if (is_failure(status)) {
    SIGTXT0(status, store_codes::kReportError, "ALLACX", store_texts::kCannotExtendContexts);
    return false;
  }
  int32_t size = 0;
  // The index is asked for again because extending may have moved the table. The fill must come
  // after this and before context_words grows, as the old size marks where the new words begin;
  // their -1 is what makes the new blocks free.
  s.context_index = MMGMMP(pool, s.context_handle, 0, size, status);
  std::fill_n(pool + s.context_index + s.context_words, added * kContextWords, -1);
  // The old block count is the number of the first new block, so it is taken before the count is
  // raised.
  s.next_free_context = s.context_blocks;
  s.context_blocks += added;
  s.context_words += added * kContextWords;
  return true;
}

// The first free block after `taken`, else the first from 2 up to it, else
// the number of blocks (the table is full).
int32_t next_free_after(int32_t taken) {
  const StoreState& s = store_state();
  for (int32_t n = taken + 1; n < s.context_blocks; ++n) {
    if (context_block(n)[cw::kNumber] == -1) return n;
  }
  // The block `taken` is left out of both loops because its caller has just put it in use. In a
  // table of 10 with 5 taken, the order is 6 to 9, then 2 to 4, and 10 stands for none.
  for (int32_t n = kFirstAllocatable; n < taken; ++n) {
    if (context_block(n)[cw::kNumber] == -1) return n;
  }
  return s.context_blocks;
}

// CPYCXT's copy; false after the report under CPYCXT.
bool copy_cursors(int32_t source, int32_t destination, int32_t& status) {
  const int32_t* from = context_block(source);
  int32_t* to = context_block(destination);
  if (from == nullptr || to == nullptr) {
    status = signal_invalid_context("CPYCXT");
    return false;
  }
  // One block at most is checked: copying 5 to 7 checks 5, copying 0 to 7 checks 7, and copying 0
  // to 1 checks neither.
  const int32_t checked = !is_reserved(source) ? source : destination;
  if (!is_reserved(checked) && !in_use(context_block(checked), checked)) {
    status = signal_invalid_context("CPYCXT");
    return false;
  }
  // The copy starts at kLu, so the destination's kNumber, and with it its in-use mark, is not
  // touched.
  std::copy(from + cw::kLu, from + cw::kWords, to + cw::kLu);
  return true;
}

}  // namespace

void ALLACX(const int32_t& parent, int32_t& context, int32_t& status) {
  status = 0;
  const int32_t from = parent;
  if (from != -1 && context_block(from) == nullptr) {
    status = signal_invalid_context("ALLACX");
    context = -1;
    return;
  }
  StoreState& s = store_state();
  if (s.next_free_context >= s.context_blocks && !grow_table(status)) {
    context = -1;
    return;
  }
  const int32_t n = s.next_free_context;
  // Block addresses are taken only after the table may have grown, since growing can move it; the
  // parent's address is fetched again below for the same reason.
  int32_t* block = context_block(n);
  if (from == -1) {
    std::fill(block + cw::kLu, block + cw::kWords, -1);
  } else {
    const int32_t* source = context_block(from);
    std::copy(source + cw::kLu, source + cw::kWords, block + cw::kLu);
  }
  block[cw::kNumber] = n;
  s.next_free_context = next_free_after(n);
  context = n;
}

void DEAACX(const int32_t& context, int32_t& status) {
  status = 0;
  const int32_t n = context;
  int32_t* block = context_block(n);
  if (block == nullptr || n < kFirstAllocatable || !in_use(block, n)) return;
  block[cw::kNumber] = -1;
  StoreState& s = store_state();
  // Needed only when the table was full. Otherwise next_free_context already names a free block,
  // and the search in next_free_after comes to this one in its turn.
  if (s.next_free_context >= s.context_blocks) s.next_free_context = n;
}

void CPYCXT(const int32_t& source, const int32_t& destination, int32_t& status) {
  status = 0;
  copy_cursors(source, destination, status);
}

void MOVCXT(const int32_t& source, const int32_t& destination, int32_t& status) {
  status = 0;
  const int32_t from = source;
  if (!copy_cursors(from, destination, status)) return;
  if (from > 1) {
    context_block(from)[cw::kNumber] = -1;
    // The freed source becomes the next block handed out, even if a lower one is free.
    store_state().next_free_context = from;
  }
}

void GETCXT(const int32_t& context, int32_t* cursors, int32_t& status) {
  status = 0;
  const int32_t* block = context_block(context);
  if (block == nullptr || !(is_reserved(context) || in_use(block, context))) {
    status = signal_invalid_context("GETCXT");
    return;
  }
  // The caller's array must have room for kWords - kLu words; PUTCXT reads as many.
  std::copy(block + cw::kLu, block + cw::kWords, cursors);
}

void PUTCXT(const int32_t* cursors, const int32_t& context, int32_t& status) {
  status = 0;
  int32_t* block = context_block(context);
  if (block == nullptr || !(is_reserved(context) || in_use(block, context))) {
    status = signal_invalid_context("PUTCXT");
    return;
  }
  std::copy(cursors, cursors + (cw::kWords - cw::kLu), block + cw::kLu);
}

OwnBlock::OwnBlock(int32_t parent, int32_t& status) { ALLACX(parent, block_, status); }

OwnBlock::~OwnBlock() {
  if (block_ == -1) return;
  // The status of freeing is dropped, so leaving the scope cannot overwrite the status of the
  // routine that owns the block.
  int32_t ignored = 0;
  DEAACX(block_, ignored);
}

}  // namespace wellio
