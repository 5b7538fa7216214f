// The record layers with the store registered: opening, reading, skipping
// and releasing units use its context blocks and give every one back, and
// the layers reach blocks of a table that has grown.

#include <gtest/gtest.h>

#include "wellio/record_io/lu_context.h"
#include "wellio/record_io/tests/storage_unit_setup.h"
#include "wellio/store/context_blocks.h"
#include "wellio/store/store_services.h"
#include "wellio/store/store_state.h"

namespace wellio {
namespace {

// Runs the record layers with the store registered as their upper layer, to check that context
// blocks are borrowed, given back and reached correctly. SetUp initialises the store with GDBINI
// and then registers its services. One test opens, reads, skips and releases units and counts the
// blocks left in use; the other grows the block table and passes cursors between blocks and an LU.
class RecordLayersWithStoreTest : public test::StorageUnitTest {
 protected:
  void SetUp() override {
    StorageUnitTest::SetUp();
    int32_t status = -1;
    GDBINI(status);
    ASSERT_EQ(status, 0);
    register_store_services();
  }
  static int32_t blocks_in_use() {
    int32_t used = 0;
    for (int32_t n = 0; n < store_state().context_blocks; ++n) {
      // Word 0 of a block in use holds the block's own number, so a mismatch means the block is
      // not counted.
      if (context_block(n)[0] == n) ++used;
    }
    return used;
  }
};

TEST_F(RecordLayersWithStoreTest, UnitsAreReadAndReleasedWithoutKeepingBlocks) {
  const auto dlis = write("set.dlis", test::three_file_set().bytes());
  const auto lis = write("unit.tif", testsupport::tif(test::lis_unit().blocks()));
  for (const auto& name : {dlis, lis}) {
    int32_t lu = 0;
    int32_t status = -1;
    const int32_t format = open_input(name.string(), lu, status);
    EXPECT_FALSE(is_failure(status)) << name;
    EXPECT_EQ(format, name == dlis ? 2 : 1);
    const std::vector<test::Visit> visits = test::read_visits(lu);
    EXPECT_FALSE(visits.empty());
    // After the rewind, skipping one file must leave fewer visits than the full read but still
    // some, so both units need more than one file.
    REWSU(lu, status);
    EXPECT_EQ(status, 0);
    SKPFIL(lu, 1, status);
    const std::size_t rest = test::read_visits(lu).size();
    EXPECT_GT(rest, 0u) << name;
    EXPECT_LT(rest, visits.size()) << name;
    RETDLU(lu, status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(blocks_in_use(), 2);
  }
  int32_t lu = new_lu(open_modes::kLisOutput);
  std::array<int32_t, 6> parameters = test::input_parameters();
  int32_t format = -1;
  int32_t status = -1;
  OPENSU(lu, parameters.data(), path("out.lis").string(), "", format, status);
  EXPECT_EQ(status, 0);
  RETDLU(lu, status);
  EXPECT_EQ(blocks_in_use(), 2);
  // With the input and output LUs all released, the store's chain of LUs is empty again.
  EXPECT_EQ(store_state().first_lu, -1);
}

TEST_F(RecordLayersWithStoreTest, TheLayersReachBlocksOfAGrownTable) {
  int32_t context = -1;
  int32_t status = -1;
  for (int32_t k = 0; k < 130; ++k) ALLACX(-1, context, status);
  ASSERT_EQ(store_state().context_blocks, 150);
  EXPECT_EQ(upper_layer_services().context_block(context), context_block(context));
  const int32_t cursors[6] = {4, 5, -1, -1, -1, -1};
  PUTCXT(cursors, context, status);
  const int32_t lu = new_lu(0);
  CXTOLU(ld(lu), context, status);
  EXPECT_EQ(status, 0);
  int32_t copy = -1;
  ALLACX(-1, copy, status);
  LUTOCX(ld(lu), copy, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(context_block(copy)[1], 4);
  EXPECT_EQ(context_block(copy)[2], 5);
  // Block numbers start at 0, so the table size itself is the first number past the end.
  CXTOLU(ld(lu), store_state().context_blocks, status);
  EXPECT_EQ(status, kStatusInvalidContext);
}

}  // namespace
}  // namespace wellio
