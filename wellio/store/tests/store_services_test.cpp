// What the store hands down to the record layers.

#include "wellio/store/store_services.h"

#include <gtest/gtest.h>

#include "wellio/foundation/memory_pool.h"
#include "wellio/foundation/tests/library_setup.h"
#include "wellio/record_io/lu_context.h"
#include "wellio/record_io/lu_table.h"
#include "wellio/record_io/upper_layer_services.h"
#include "wellio/store/context_blocks.h"
#include "wellio/store/cursor_getters.h"
#include "wellio/store/object_creation.h"
#include "wellio/store/store_clearing.h"
#include "wellio/store/store_flags.h"
#include "wellio/store/store_search.h"
#include "wellio/store/store_state.h"
#include "wellio/store/store_walks.h"
#include "wellio/store/tests/value_fixture.h"
#include "wellio/store/typed_value_getters.h"
#include "wellio/store/value_setters.h"

namespace wellio {
namespace {

// Comparing addresses catches a service put in the wrong slot, which the compiler would accept
// wherever two routines share a signature. The second half checks that `CXTOLU` reads its cursors
// from the store's own context table.
TEST(StoreServices, TheRecordLayersReachTheStoresContextTable) {
  test::start_foundation();
  int32_t status = -1;
  GDBINI(status);
  register_store_services();
  const UpperLayerServices& services = upper_layer_services();
  EXPECT_EQ(services.context_block(5), context_block(5));
  EXPECT_EQ(services.ALLACX, &ALLACX);
  EXPECT_EQ(services.DEAACX, &DEAACX);
  EXPECT_EQ(services.SFNLU, &SFNLU);
  EXPECT_EQ(services.SINLU, &SINLU);
  EXPECT_EQ(services.SFNFIL, &SFNFIL);
  EXPECT_EQ(services.SFNSET, &SFNSET);
  EXPECT_EQ(services.SLSFIL, &SLSFIL);
  EXPECT_EQ(services.SLSOBJ, &SLSOBJ);
  EXPECT_EQ(services.SCRTOB, &SCRTOB);
  EXPECT_EQ(services.IGTDOR, &IGTDOR);
  EXPECT_EQ(services.SCLRLU, &SCLRLU);
  EXPECT_EQ(services.clear_lu_in_static_data, &clear_lu_in_static_data);
  EXPECT_EQ(services.SCGTVL, &SCGTVL);
  EXPECT_EQ(services.SSTCVL, &SSTCVL);

  int32_t lu = 0;
  GETDLU(lu, 0, status);
  // The descriptor is an index into the library pool, so the LU's words are read relative to it.
  const int32_t ld = lu_row(lu)->descriptor;
  int32_t* block = context_block(5);
  // Two different values, so that swapped LU and file cursors would show.
  block[1] = 11;
  block[2] = 12;
  CXTOLU(ld, 5, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(library_pool()[ld + lu_words::kLuCursor], 11);
  EXPECT_EQ(library_pool()[ld + lu_words::kFileCursor], 12);
  // Blocks run from 0 to `kContextFirstBlocks` - 1, which makes this the first number outside the
  // table.
  CXTOLU(ld, kContextFirstBlocks, status);
  EXPECT_EQ(status, kStatusInvalidContext);
}

// GoogleTest does not allow `TEST` and `TEST_F` in one suite, so the tests with a fixture need a
// suite name of their own.
class StoreServicesValuesTest : public test::ValueTest {};

// Both the write and the read go through the registered pointers, the way the record layers call
// them. The text comes back in a 255-character buffer and is trimmed before it is compared.
TEST_F(StoreServicesValuesTest, TheRecordLayersKeepTextValuesInTheStore) {
  const int32_t set = value_set({{"RNAM", 20}});
  const int32_t reel = object_of(set, "R");
  const UpperLayerServices& services = upper_layer_services();
  int32_t status = -1;
  services.SSTCVL(reel, "REEL-1", -1, "RNAM", 0, 1, test::kStored, status);
  EXPECT_EQ(status, 0);
  TextBuffer<255> text;
  services.SCGTVL(text.text_arg(), reel, "RNAM", 0, test::kStored, 1, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(text.trimmed(), "REEL-1");
}

}  // namespace
}  // namespace wellio
