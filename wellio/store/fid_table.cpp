/*
 * Hands out file numbers and takes them back, using the two string-group tables of the library
 * pool as the record of what is in use. NXTFID follows a cursor in the store state until it runs
 * off the table, then searches for a zero entry, then enlarges both tables. It marks nothing
 * itself: a number counts as taken once a text is stored under it, and free_file_texts zeroes the
 * entries again.
 */
#include "wellio/store/fid_table.h"

#include <algorithm>

#include "wellio/foundation/exception_code.h"
#include "wellio/foundation/heap_blocks.h"
#include "wellio/foundation/memory_pool.h"
#include "wellio/foundation/moves.h"
#include "wellio/foundation/pool_layout.h"
#include "wellio/foundation/signal.h"
#include "wellio/foundation/string_items.h"
#include "wellio/store/store_codes.h"
#include "wellio/store/store_state.h"
#include "wellio/store/store_texts.h"

namespace wellio {
namespace {

using pool_layout::kChunkHeads;
using pool_layout::kGroupEntries;
using pool_layout::kLongHeads;

void report_no_growth(int32_t entries) {
  int32_t status = 0;
  SIGTXTI(status, store_codes::kCannotExtendFidTable, "NXTFID", store_texts::kCannotExtendFidTable,
          entries);
}

// Moves one table of `entries` words into a new block of `grown` words (its
// new words 0) and gives the old block back.
void move_group_table(int32_t* pool, int32_t head_word, int32_t block, int32_t entries,
                      int32_t grown) {
  // The old block is released through pool[head_word], so that word may change only after the copy
  // and the release.
  MOVWRD(entries, pool + pool[head_word], 0, grown, pool + block);
  MMRLSB(pool, pool[head_word], entries);
  pool[head_word] = block;
}

// Both tables grown to `grown` entries, or neither.
bool grow_tables(int32_t grown) {
  int32_t* pool = library_pool();
  const int32_t entries = pool[kGroupEntries];
  int32_t chunk_table = 0;
  int32_t long_table = 0;
  int32_t status = 0;
  // Both new blocks are claimed before either table moves, so a refusal of the second only has to
  // give back the first and the old tables stay valid.
  MMALMB(pool, grown, chunk_table, status);
  if (is_failure(status)) return false;
  MMALMB(pool, grown, long_table, status);
  if (is_failure(status)) {
    MMRLSB(pool, chunk_table, grown);
    return false;
  }
  move_group_table(pool, kChunkHeads, chunk_table, entries, grown);
  move_group_table(pool, kLongHeads, long_table, entries, grown);
  pool[kGroupEntries] = grown;
  return true;
}

}  // namespace

int32_t NXTFID() {
  StoreState& s = store_state();
  int32_t* pool = library_pool();
  const int32_t entries = pool[kGroupEntries];
  if (s.fid_cursor >= 0) {
    const int32_t fid = s.fid_cursor;
    // With 50 entries the cursor hands out 49 last and becomes -1; later calls search from 1.
    if (++s.fid_cursor >= entries) s.fid_cursor = -1;
    return fid;
  }
  for (int32_t fid = 1; fid < entries; ++fid) {
    if (pool[pool[kChunkHeads] + fid] == 0) return fid;
  }
  if (entries >= kMostFidEntries) {
    report_no_growth(entries + 1);
    return 0;
  }
  // Growth by half in whole numbers: 50, 75, 112, and so on, capped at kMostFidEntries.
  const int32_t grown = std::min(entries * 3 / 2, kMostFidEntries);
  if (!grow_tables(grown)) {
    report_no_growth(grown);
    return -1;
  }
  return entries + 1;
}

void free_file_texts(int32_t fid) {
  int32_t* pool = library_pool();
  if (fid < 1 || fid >= pool[kGroupEntries]) return;
  for (int32_t table : {kChunkHeads, kLongHeads}) {
    int32_t& head = pool[pool[table] + fid];
    if (head != 0) CMFRCH(head);
    // The zero in the first table is what lets the search in NXTFID find this number again.
    head = 0;
  }
  int32_t ignored = 0;
  MMFRSK(pool, fid, ignored);
}

}  // namespace wellio
