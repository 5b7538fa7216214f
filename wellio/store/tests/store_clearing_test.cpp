// Removing sets, files, LUs and the whole store: what goes, what the chains
// and blocks look like afterwards, and what the frame layer is told.

#include "wellio/store/store_clearing.h"

#include <gtest/gtest.h>

#include "wellio/foundation/generated_names.h"
#include "wellio/foundation/memory_codes.h"
#include "wellio/foundation/object_handles.h"
#include "wellio/foundation/pool_layout.h"
#include "wellio/foundation/string_items.h"
#include "wellio/record_io/lu_context.h"
#include "wellio/record_io/lu_release.h"
#include "wellio/record_io/record_io_codes.h"
#include "wellio/store/store_flags.h"
#include "wellio/store/tests/store_fixture.h"

namespace wellio {
namespace {

using test::cursor;
namespace cw = context_words;
namespace rw = row_words;
namespace codes = store_codes;

// What the frame layer was asked to drop: files by the block's file row,
// LUs by their descriptor.
std::vector<int32_t> dropped_files;
std::vector<int32_t> dropped_lus;

void drop_file_frames(const int32_t& context, int32_t& status) {
  dropped_files.push_back(context_block(context)[cw::kFile]);
  status = 0;
}

void drop_lu_frames(const int32_t& lu_descriptor, int32_t& status) {
  dropped_lus.push_back(lu_descriptor);
  status = 0;
}

class StoreClearingTest : public test::StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    install_frame_services({.SFMDEC = drop_lu_frames, .FMDEFF = drop_file_frames});
    dropped_files.clear();
    dropped_lus.clear();
  }

  // A file with an ORIGIN set and three channel sets of one object each; a
  // block on its file row.
  int32_t full_file(int32_t lu, int32_t sequence, std::string_view name) {
    const int32_t context = make_file(lu, sequence, name);
    EXPECT_EQ(add_origin(context, 2), 0);
    for (std::string_view set : {"S1", "S2", "S3"}) {
      make_set(context, "CHANNEL", set, {"A", "B"});
      EXPECT_EQ(add_object(context, set, 2), 0);
    }
    int32_t status = -1;
    SINSET(context, status);
    return context;
  }
  // A block on a named set of the block's file.
  static int32_t on_set(int32_t file, std::string_view name, std::string_view type) {
    const int32_t context = new_context(file);
    int32_t status = -1;
    FNDSET(context, name, type, 2, status);
    EXPECT_EQ(status, 0) << name;
    return context;
  }
  // The names of the sets of a file, in chain order.
  static std::vector<std::string> set_names(int32_t file) {
    std::vector<std::string> names;
    const int32_t x = new_context(file);
    int32_t status = 0;
    for (INISET(x, status); status == 0; NXTSET(x, status)) {
      TextBuffer<20> name;
      int32_t read = 0;
      CGTSNM(name.text_arg(), x, read);
      names.emplace_back(name.trimmed());
    }
    DEAACX(x, status);
    return names;
  }
  // The file rows of an LU, in chain order.
  static std::vector<int32_t> files_of(int32_t lu) {
    std::vector<int32_t> files;
    const int32_t x = new_context();
    int32_t status = 0;
    FNDLU(x, lu, 2, status);
    for (INIFIL(x, status); status == 0; NXTFIL(x, status)) files.push_back(cursor(x, cw::kFile));
    DEAACX(x, status);
    return files;
  }
  static bool is_free_row(int32_t row) {
    return (sdt_row(row)[rw::kFlags] & row_flags::kFree) != 0;
  }
  static int32_t fid_of(int32_t context) { return sdt_row(cursor(context, cw::kFile))[rw::kFid]; }
  static int32_t chunk_head(int32_t fid) {
    const int32_t* pool = library_pool();
    return pool[pool[pool_layout::kChunkHeads] + fid];
  }
};

TEST_F(StoreClearingTest, HeaderAndOriginSetsGoOnlyWhenForced) {
  const int32_t file = full_file(dlis_lu, 1, "F");
  const int32_t origin = on_set(file, "0", "ORIGIN");
  test::signalled.clear();
  for (int32_t context : {file, origin}) {
    int32_t status = -1;
    CLRSET(context, status);
    EXPECT_EQ(status, codes::kSetNotRemovable);
  }
  EXPECT_TRUE(test::signalled.empty());
  EXPECT_EQ(set_names(file), (std::vector<std::string>{"", "0", "S1", "S2", "S3"}));

  int32_t status = -1;
  SCLRST(origin, 1, 0, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(set_names(file), (std::vector<std::string>{"", "S1", "S2", "S3"}));
  // A FILE-HEADER set is its file.
  SCLRST(file, 1, 0, status);
  EXPECT_EQ(status, 0);
  EXPECT_TRUE(files_of(dlis_lu).empty());
  EXPECT_EQ(test::expect_store_whole().files, 0);
}

TEST_F(StoreClearingTest, ASetLeavesItsFileChainWhole) {
  const int32_t file = full_file(dlis_lu, 1, "F");
  const int32_t file_row = cursor(file, cw::kFile);
  const int32_t s2 = on_set(file, "S2", "CHANNEL");
  const int32_t s2_row = cursor(s2, cw::kSet);
  int32_t status = -1;
  // The last set: the one before it becomes the last.
  const int32_t s3 = on_set(file, "S3", "CHANNEL");
  CLRSET(s3, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(sdt_row(file_row)[rw::kLastSet], s2_row);
  EXPECT_EQ(test::cursors_of(s3),
            (test::Cursors{s3, cursor(file, cw::kLu), file_row, -1, -1, -1, -1}));
  // One in the middle.
  CLRSET(on_set(file, "S1", "CHANNEL"), status);
  EXPECT_EQ(set_names(file), (std::vector<std::string>{"", "0", "S2"}));
  CLRSET(s2, status);
  SCLRST(on_set(file, "0", "ORIGIN"), 1, 1, status);
  EXPECT_EQ(sdt_row(file_row)[rw::kLastSet], file_row);
  EXPECT_TRUE(is_free_row(s2_row));
  EXPECT_EQ(test::expect_store_whole().sets, 1);
  // A set cleared again, or none positioned.
  CLRSET(s2, status);
  EXPECT_EQ(status, codes::kSetUnpositioned);
  EXPECT_EQ(test::signalled.back().routine, "CGTTYP");
}

TEST_F(StoreClearingTest, AFileGoesWithItsTextsAndItsFid) {
  const int32_t first = full_file(dlis_lu, 1, "FIRST");
  const int32_t file = full_file(dlis_lu, 2, "SECOND");
  const int32_t fid = fid_of(file);
  ASSERT_NE(chunk_head(fid), 0);
  const int32_t file_row = cursor(file, cw::kFile);
  int32_t status = -1;
  CLRFIL(file, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(dropped_files, (std::vector<int32_t>{file_row}));
  EXPECT_EQ(chunk_head(fid), 0);
  // Its string items are free: the name is no stored text of the FID.
  MMGSH(library_pool(), "SECOND", 1, -1, fid, status);
  EXPECT_EQ(status, memory_codes::kBadSiReference);
  EXPECT_EQ(files_of(dlis_lu), (std::vector<int32_t>{cursor(first, cw::kFile)}));
  EXPECT_EQ(test::cursors_of(file),
            (test::Cursors{file, cursor(first, cw::kLu), -1, -1, -1, -1, -1}));
  // The LU's current file is its last one.
  const int32_t back = new_context();
  LUTOCX(lu_row(dlis_lu)->descriptor, back, status);
  EXPECT_EQ(cursor(back, cw::kFile), cursor(first, cw::kFile));
  test::expect_store_whole();
}

TEST_F(StoreClearingTest, AnLusOnlyFileTakesTheLuWithIt) {
  const int32_t other = full_file(lis_lu, 1, "L");
  const int32_t file = full_file(dlis_lu, 1, "ONLY");
  const int32_t entry = cursor(file, cw::kLu);
  int32_t status = -1;
  CLRFIL(file, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(test::cursors_of(file), (test::Cursors{file, entry, -1, -1, -1, -1, -1}));
  const int32_t x = new_context();
  FNDLU(x, dlis_lu, 2, status);
  EXPECT_EQ(status, codes::kLuNotFound);
  INILU(x, status);
  EXPECT_EQ(cursor(x, cw::kLu), cursor(other, cw::kLu));
  NXTLU(x, status);
  EXPECT_EQ(status, codes::kNoNextLu);
  LUTOCX(lu_row(dlis_lu)->descriptor, x, status);
  EXPECT_EQ(cursor(x, cw::kLu), -1);
  EXPECT_EQ(cursor(x, cw::kFile), -1);
  EXPECT_EQ(test::expect_store_whole().lus, 1);
}

// The LU's entry is its first file; clearing that file while later files
// remain hands the entry to the next one, at the head of the LU chain and
// in its middle.
TEST_F(StoreClearingTest, AnLusFirstFileHandsTheEntryOn) {
  const int32_t third_lu = new_lu(open_modes::kDlisOutput);
  const int32_t one = full_file(dlis_lu, 1, "ONE");
  const int32_t two = full_file(dlis_lu, 2, "TWO");
  const int32_t three = full_file(dlis_lu, 3, "THREE");
  const int32_t l1 = full_file(lis_lu, 1, "L1");
  const int32_t l2 = full_file(lis_lu, 2, "L2");
  const int32_t last = full_file(third_lu, 1, "A");
  const int32_t one_row = cursor(one, cw::kFile);
  ASSERT_EQ(store_state().first_lu, one_row);
  int32_t status = -1;
  CLRFIL(one, status);
  EXPECT_EQ(status, 0);
  const int32_t two_row = cursor(two, cw::kFile);
  EXPECT_EQ(store_state().first_lu, two_row);
  EXPECT_EQ(cursor(one, cw::kLu), two_row);
  EXPECT_EQ(sdt_row(two_row)[rw::kNextLu], cursor(l1, cw::kLu));
  EXPECT_EQ(files_of(dlis_lu), (std::vector<int32_t>{two_row, cursor(three, cw::kFile)}));
  EXPECT_TRUE(is_free_row(one_row));

  CLRFIL(l1, status);
  const int32_t l2_row = cursor(l2, cw::kFile);
  EXPECT_EQ(sdt_row(two_row)[rw::kNextLu], l2_row);
  EXPECT_EQ(sdt_row(l2_row)[rw::kNextLu], cursor(last, cw::kLu));
  EXPECT_EQ(files_of(lis_lu), (std::vector<int32_t>{l2_row}));
  const test::StoreCounts counts = test::expect_store_whole();
  EXPECT_EQ(counts.lus, 3);
  EXPECT_EQ(counts.files, 4);
}

TEST_F(StoreClearingTest, TheLisHeaderFileStays) {
  const int32_t header = make_file(lis_lu, 0, "LISHDR");
  ASSERT_EQ(add_origin(header, 2), 0);
  make_set(header, "RHR", "R", {"NAME"}, 132);
  // A second entry, as the unit's later files add theirs.
  int32_t* file_row = sdt_row(cursor(header, cw::kFile));
  int32_t status = -1;
  MMEXOH(library_pool(), file_row[rw::kOriginTable], origin_words::kEntryWords, status);
  int32_t at = 0;
  int32_t words = 0;
  ASSERT_TRUE(live_object(file_row[rw::kOriginTable], at, words));
  const std::vector<int32_t> two_entries = {2, 2, -1, lis_lu, 0, 7, -1, lis_lu, 1};
  std::copy(two_entries.begin(), two_entries.end(), library_pool() + at);
  SINSET(header, status);
  CLRFIL(header, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(files_of(lis_lu).size(), 1u);

  // Clearing the LU's last logical file leaves the header file's table with
  // its first entry, shared by all its sets.
  const int32_t file = full_file(lis_lu, 1, "L.001");
  CLRFIL(file, status);
  EXPECT_EQ(status, 0);
  OriginTable table;
  ASSERT_TRUE(origin_table_of(sdt_row(cursor(header, cw::kFile)), table));
  EXPECT_EQ(table.entries(), 1);
  EXPECT_EQ(table.at(0, origin_words::kNumber), 2);
  EXPECT_EQ(set_names(header).size(), 3u);
  test::expect_store_whole();
}

TEST_F(StoreClearingTest, AnLuGoesWithAllItsFiles) {
  const int32_t kept = full_file(lis_lu, 1, "L");
  const int32_t file = full_file(dlis_lu, 1, "ONE");
  full_file(dlis_lu, 2, "TWO");
  int32_t status = -1;
  CLRLU(file, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(test::cursors_of(file), (test::Cursors{file, -1, -1, -1, -1, -1, -1}));
  EXPECT_EQ(dropped_files.size(), 2u);
  EXPECT_EQ(dropped_lus, (std::vector<int32_t>{lu_row(dlis_lu)->descriptor}));
  EXPECT_TRUE(files_of(dlis_lu).empty());
  EXPECT_EQ(store_state().first_lu, cursor(kept, cw::kLu));
  EXPECT_EQ(test::expect_store_whole().lus, 1);
}

TEST_F(StoreClearingTest, UnpositionedOrClosedLusAreRefused) {
  const int32_t none = new_context();
  int32_t status = -1;
  CLRFIL(none, status);
  EXPECT_EQ(status, codes::kPlainFailure);
  CLRLU(none, status);
  EXPECT_EQ(status, codes::kPlainFailure);
  EXPECT_EQ(test::signalled,
            (std::vector<test::Signalled>{{codes::kFileUnpositioned, "SCLRFL", {}},
                                          {codes::kLuUnpositioned, "CLRLU", {}}}));

  // An LU released behind the store's back: nothing of it is removed.
  const int32_t file = full_file(dlis_lu, 1, "F");
  const test::StoreCounts before = test::expect_store_whole();
  LUDELU(dlis_lu, status);
  test::signalled.clear();
  CLRFIL(file, status);
  EXPECT_EQ(status, record_io_codes::kLuNotOpen);
  CLRLU(file, status);
  EXPECT_EQ(status, record_io_codes::kLuNotOpen);
  EXPECT_EQ(test::signalled.size(), 2u);
  EXPECT_EQ(test::signalled.at(0).routine, "SLULDP");
  EXPECT_EQ(test::expect_store_whole().files, before.files);
}

TEST_F(StoreClearingTest, TheWholeStoreGoesAndNamesStartAgain) {
  full_file(dlis_lu, 1, "F");
  full_file(lis_lu, 1, "L");
  TextBuffer<10> name;
  CNXTNM(name.text_arg());
  CNXTNM(name.text_arg());
  const int32_t fids = library_pool()[pool_layout::kGroupEntries];
  int32_t status = -1;
  CLRGDB(status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(store_state().first_lu, -1);
  for (int32_t r = 0; r < store_state().row_count; ++r) EXPECT_TRUE(is_free_row(r)) << r;
  for (int32_t fid = 1; fid < fids; ++fid) EXPECT_EQ(chunk_head(fid), 0) << fid;
  EXPECT_EQ(dropped_lus.size(), 2u);
  CNXTNM(name.text_arg());
  EXPECT_EQ(name.trimmed(), "50");
  // A set made now without a name gets the first generated one again.
  const int32_t file = make_file(dlis_lu, 1, "G");
  ASSERT_EQ(add_origin(file, 2), 0);
  CRTSET(file, 3, "0.X", "CHANNEL", 0, status);
  TextBuffer<10> set;
  CGTSNM(set.text_arg(), file, status);
  EXPECT_EQ(set.trimmed(), "51");
}

TEST_F(StoreClearingTest, ReleasingAnLuClearsItFromTheStore) {
  const int32_t kept = full_file(lis_lu, 1, "L");
  const int32_t file = full_file(dlis_lu, 1, "ONE");
  const int32_t fid = fid_of(file);
  full_file(dlis_lu, 2, "TWO");
  // A set of the other LU already written to the released one: a new unit
  // under the same number must not take it as written.
  const int32_t written = on_set(kept, "S1", "CHANNEL");
  int32_t status = -1;
  PUTMKL(written, dlis_lu, status);
  const int32_t blocks = test::context_blocks_in_use();
  RETDLU(dlis_lu, status);
  EXPECT_EQ(status, 0);
  EXPECT_FALSE(SETMKL(written, dlis_lu, status));
  EXPECT_EQ(dropped_lus.size(), 1u);
  EXPECT_EQ(chunk_head(fid), 0);
  EXPECT_EQ(store_state().first_lu, cursor(kept, cw::kLu));
  const test::StoreCounts counts = test::expect_store_whole();
  EXPECT_EQ(counts.lus, 1);
  EXPECT_EQ(counts.files, 1);
  EXPECT_EQ(test::context_blocks_in_use(), blocks);
}

}  // namespace
}  // namespace wellio
