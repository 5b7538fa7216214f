// FIDs of files held at once, the growth of the FID tables, and their limit.

#include "wellio/store/fid_table.h"

#include <gtest/gtest.h>

#include "wellio/foundation/pool_layout.h"
#include "wellio/store/tests/store_fixture.h"

namespace wellio {
namespace {

using test::cursor;

class FidTableTest : public test::StoreTest {
 protected:
  static int32_t fid_of(int32_t context) {
    int32_t fid = 0;
    int32_t status = -1;
    GTIUFN(context, fid, status);
    EXPECT_EQ(status, 0);
    return fid;
  }
  static int32_t group_entries() { return library_pool()[pool_layout::kGroupEntries]; }
};

TEST_F(FidTableTest, TheFiftiethFileGrowsTheTablesAndFreeFidsComeNext) {
  for (int32_t k = 1; k <= 49; ++k) {
    EXPECT_EQ(fid_of(make_file(dlis_lu, k, "F" + std::to_string(k))), k);
  }
  EXPECT_EQ(group_entries(), 50);
  const int32_t fiftieth = make_file(dlis_lu, 50, "F50");
  EXPECT_EQ(fid_of(fiftieth), 51);
  EXPECT_EQ(group_entries(), 75);
  EXPECT_EQ(store_state().fid_cursor, -1);
  EXPECT_EQ(fid_of(make_file(dlis_lu, 51, "F51")), 50);
  EXPECT_EQ(fid_of(make_file(dlis_lu, 52, "F52")), 52);

  // The texts of the files kept their groups through the move.
  TextBuffer<65> name;
  int32_t status = -1;
  CGTFIL(name.text_arg(), make_file(dlis_lu, 53, "F53"), status);
  EXPECT_EQ(name.trimmed(), "F53");
  const int32_t first = test::StoreTest::new_context();
  INILU(first, status);
  INIFIL(first, status);
  CGTFIL(name.text_arg(), first, status);
  EXPECT_EQ(name.trimmed(), "F1");
  test::expect_store_whole();
}

TEST_F(FidTableTest, FreedTextsMakeTheirFidFreeAgain) {
  for (int32_t k = 1; k <= 49; ++k) make_file(dlis_lu, k, "F" + std::to_string(k));
  free_file_texts(7);
  EXPECT_EQ(library_pool()[library_pool()[pool_layout::kChunkHeads] + 7], 0);
  EXPECT_EQ(NXTFID(), 7);
}

TEST_F(FidTableTest, AtTheLimitAFileGetsNoFidAndGoesAgain) {
  const int32_t file = make_file(dlis_lu, 1, "FIRST");
  // Every FID taken, the tables grown to their largest size on the way.
  int32_t* pool = library_pool();
  const auto take_every_fid = [pool] {
    for (int32_t fid = 1; fid < group_entries(); ++fid) {
      int32_t& head = pool[pool[pool_layout::kChunkHeads] + fid];
      if (head == 0) head = -fid;  // a mark only: nothing here is ever freed
    }
  };
  store_state().fid_cursor = -1;
  while (group_entries() < kMostFidEntries) {
    take_every_fid();
    NXTFID();
  }
  take_every_fid();
  test::signalled.clear();
  int32_t row = -1;
  const int32_t context = start_file(dlis_lu, row);
  int32_t status = -1;
  build_file_header_set(context, dlis_lu, 2, "SECOND", row, status);
  EXPECT_EQ(status, store_codes::kCannotExtendFidTable);
  EXPECT_NE(console.text().find("INSUFFICIENT MM TO EXTEND FID TABLE TO 1024"), std::string::npos);
  EXPECT_NE(sdt_row(row)[row_words::kFlags] & row_flags::kFree, 0);
  EXPECT_EQ(cursor(context, context_words::kFile), -1);
  EXPECT_EQ(sdt_row(cursor(file, context_words::kFile))[row_words::kNextFile], -1);
  EXPECT_EQ(test::expect_store_whole().files, 1);
  // The row is the next one handed out.
  int32_t again = -1;
  CRSTAI(again, status);
  EXPECT_EQ(again, row);
  // The marks go again, before the process ends and the heap is looked at.
  for (int32_t fid = 1; fid < kMostFidEntries; ++fid) {
    int32_t& head = pool[pool[pool_layout::kChunkHeads] + fid];
    if (head < 0) head = 0;
  }
}

}  // namespace
}  // namespace wellio
