/*
 * Checks how `GDBINI` lays out the store's two tables in the library pool, the SDT and the context
 * blocks, and how SDT rows are then taken, given back and added. The tests compare what
 * `store_state()` records with the pool's own words and sizes. There is no common fixture: a test
 * that uses the tables starts the foundation or a small pool itself before any row is taken. Two
 * tests shrink the pool to see the set-up and the growth fail.
 */
#include "wellio/store/store_state.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "wellio/foundation/memory_pool.h"
#include "wellio/foundation/object_handles.h"
#include "wellio/foundation/tests/library_setup.h"
#include "wellio/store/tests/store_fixture.h"

namespace wellio {
namespace {

TEST(StoreState, TheStartUpLaysOutEmptyTables) {
  test::start_foundation();
  int32_t status = -1;
  GDBINI(status);
  ASSERT_EQ(status, 0);
  const StoreState& s = store_state();
  int32_t* pool = library_pool();
  int32_t size = 0;

  // The state keeps both a handle and a pool index for the table; the index must agree with where
  // the memory manager says the handle's block lies.
  EXPECT_EQ(MMGMMP(pool, s.sdt_handle, 0, size, status), s.sdt_index);
  // 132 rows of 23 words make 3036 words.
  EXPECT_EQ(size, kSdtFirstRows * kSdtRowWords);
  EXPECT_EQ(s.row_count, 132);
  EXPECT_EQ(s.row_width, 23);
  EXPECT_EQ(s.next_free_row, 0);
  EXPECT_EQ(s.first_lu, -1);
  for (int32_t r = 0; r < s.row_count; ++r) {
    EXPECT_NE(pool[s.sdt_index + kSdtRowWords * r + kSdtFlagWord] & kSdtFreeFlag, 0) << r;
  }
  // Row 0 as a row just taken: -1 but for its flag and LU-mark words.
  for (int32_t w = 0; w < kSdtRowWords; ++w) {
    const int32_t word = pool[s.sdt_index + w];
    const int32_t expected = w == 18 ? kSdtFreeFlag : w == 19 || w == 21 || w == 22 ? 0 : -1;
    EXPECT_EQ(word, expected) << w;
  }

  EXPECT_EQ(MMGMMP(pool, s.context_handle, 0, size, status), s.context_index);
  EXPECT_EQ(size, kContextFirstBlocks * kContextWords);
  EXPECT_EQ(s.context_blocks, 100);
  EXPECT_EQ(s.context_words, 700);
  // Blocks 0 and 1 are reserved, so the first one to hand out is 2.
  EXPECT_EQ(s.next_free_context, 2);
  for (int32_t b = 0; b < s.context_blocks; ++b) {
    // A block in use holds its own number in word 0, and a free one holds -1.
    EXPECT_EQ(pool[s.context_index + kContextWords * b], b < 2 ? b : -1) << b;
    for (int32_t w = 1; w < kContextWords; ++w) {
      EXPECT_EQ(pool[s.context_index + kContextWords * b + w], -1);
    }
  }
  EXPECT_EQ(s.dummy_files, 1);
  EXPECT_EQ(s.fid_cursor, 1);
}

TEST(StoreState, ContextBlocksAreTheTablesWords) {
  test::start_foundation();
  EXPECT_EQ(context_block(2), nullptr);  // no table before GDBINI
  int32_t status = -1;
  GDBINI(status);
  const StoreState& s = store_state();
  EXPECT_EQ(context_block(0), library_pool() + s.context_index);
  EXPECT_EQ(context_block(99), library_pool() + s.context_index + 99 * kContextWords);
  // Besides the nearest misses, the extreme values would overflow 32 bits if multiplied by the
  // block width, so the range has to be tested before the offset is worked out.
  for (int32_t outside : {-1, 100, 1 << 20, INT32_MIN, INT32_MAX}) {
    EXPECT_EQ(context_block(outside), nullptr) << outside;
  }
}

TEST(StoreState, AFullPoolFailsTheSetUp) {
  test::start_library_signalling();
  test::ConsoleCapture console;
  // The library's pool laid out with 5000 words has no room for the SDT.
  int32_t* pool = library_pool();
  // The word count must be in place before `MMINI` lays out the pool.
  pool[2] = 5000;
  int32_t status = -1;
  MMINI(pool, kLibraryPoolWords, status);
  ASSERT_EQ(status, 0);
  GDBINI(status);
  EXPECT_EQ(status, 198147);
  // The set-up stops at the SDT, so the context table never gets a handle.
  EXPECT_EQ(store_state().context_handle, 0);
}

// A row as CRSTAI hands it out.
void expect_taken_row(int32_t row) {
  const int32_t* words = sdt_row(row);
  ASSERT_NE(words, nullptr);
  for (int32_t w = 0; w < kSdtRowWords; ++w) {
    // A taken row differs from a fresh free one in its flag word 18, which is 0 instead of
    // `kSdtFreeFlag`.
    const bool zero = w == 18 || w == 19 || w == 21 || w == 22;
    EXPECT_EQ(words[w], zero ? 0 : -1) << "row " << row << " word " << w;
  }
}

TEST(StoreRows, AreTakenLowestFirstAndTheTableGrowsByHalf) {
  test::start_foundation();
  int32_t status = -1;
  GDBINI(status);
  int32_t row = -1;
  CRSTAI(row, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(row, 0);
  expect_taken_row(0);
  // Rows 1 to 131 use up the table without making it grow.
  for (int32_t k = 1; k < 132; ++k) CRSTAI(row, status);
  EXPECT_EQ(row, 131);
  EXPECT_EQ(store_state().row_count, 132);

  CRSTAI(row, status);  // the 133rd
  EXPECT_EQ(status, 0);
  EXPECT_EQ(row, 132);
  // Half of 132 is 66, so the table grows to 198 rows.
  EXPECT_EQ(store_state().row_count, 198);
  int32_t size = 0;
  // Growth may move the table, so the recorded index is checked against the handle again.
  EXPECT_EQ(MMGMMP(library_pool(), store_state().sdt_handle, 0, size, status),
            store_state().sdt_index);
  EXPECT_EQ(size, 198 * kSdtRowWords);
  expect_taken_row(132);
  for (int32_t r = 133; r < 198; ++r) {
    EXPECT_NE(sdt_row(r)[kSdtFlagWord] & kSdtFreeFlag, 0) << r;
  }
  expect_taken_row(131);  // rows keep their words when the table moves
  EXPECT_EQ(store_state().next_free_row, 133);
  EXPECT_NE(sdt_row(197), nullptr);
  for (int32_t outside : {198, -1, INT32_MIN, INT32_MAX}) {
    EXPECT_EQ(sdt_row(outside), nullptr) << outside;
  }
}

TEST(StoreRows, RowsGivenBackAreTakenAgainLowestFirst) {
  test::start_foundation();
  int32_t status = -1;
  GDBINI(status);
  int32_t row = -1;
  for (int32_t k = 0; k < 10; ++k) CRSTAI(row, status);
  give_row_back(7);
  // Row 3 is given back after row 7 but comes out first: the lowest free row wins, not the latest
  // returned. After 3 and 7, taking goes on at 10, since rows 0 to 9 were in use.
  give_row_back(3);
  for (int32_t expected : {3, 7, 10, 11}) {
    CRSTAI(row, status);
    EXPECT_EQ(row, expected);
  }
  EXPECT_EQ(SDTFRE(5), kSdtFreeFlag);
  EXPECT_EQ(SDTUSE(5), 0);
  for (int32_t outside : {-1, 132}) {
    EXPECT_EQ(SDTFRE(outside), 0);
    EXPECT_EQ(SDTUSE(outside), 0);
  }
}

// A word carries 31 LUs, which leaves its sign bit unused: LU 31 gets bit 30 of word 21, and LU 32
// starts again at bit 0 of word 22.
TEST(StoreRows, LuMarkBitsRunThroughTwoWords) {
  EXPECT_EQ(lu_mark_word(1), 21);
  EXPECT_EQ(lu_mark_bit(1), 1);
  EXPECT_EQ(lu_mark_word(31), 21);
  EXPECT_EQ(lu_mark_bit(31), 1 << 30);
  EXPECT_EQ(lu_mark_word(32), 22);
  EXPECT_EQ(lu_mark_bit(32), 1);
}

TEST(StoreRows, ASdtThePoolCannotGrowGivesNoRow) {
  test::ConsoleCapture console;
  // 7500 words hold the start-up's tables, but not the step to 198 rows, which asks for 198 * 23 =
  // 4554 words.
  test::start_store_in_a_small_pool(7500);
  int32_t row = -1;
  int32_t status = -1;
  for (int32_t k = 0; k < 132; ++k) CRSTAI(row, status);
  CRSTAI(row, status);
  EXPECT_EQ(status, 4);
  // The failed call overwrites the 131 left by the last good one, and the table keeps its 132
  // rows.
  EXPECT_EQ(row, -1);
  EXPECT_EQ(store_state().row_count, 132);
  EXPECT_NE(console.text().find("PROBLEMS EXTENDING SDT."), std::string::npos);
}

}  // namespace
}  // namespace wellio
