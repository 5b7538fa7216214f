// Walking a unit again and again (open, read to the end, rewind, skip file
// by file, return to an address, close, release the LU) gives back every
// pool word and every heap block it took. The library's own bookkeeping
// (the pool's free words, the pointer values registered) shows what a leak
// checker cannot see: blocks that stay registered are never reported.

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "testsupport/fixtures.h"
#include "wellio/record_io/file_skipping.h"
#include "wellio/record_io/record_addresses.h"
#include "wellio/record_io/record_io_codes.h"
#include "wellio/record_io/tests/library_holdings.h"
#include "wellio/record_io/tests/storage_unit_setup.h"

namespace wellio {
namespace {

namespace lis = testsupport::lis;
using testsupport::Bytes;

class UnitWalksTest : public test::StorageUnitTest {
 protected:
  void walk(const std::string& path) {
    int32_t lu = 0;
    int32_t status = 0;
    if (open_input(path, lu, status) != 0) {
      std::array<int32_t, 4> address{};
      for (int k = 0; k < 1000; ++k) {
        const test::Read r = test::lu_read(lu);
        if (r.status == record_io_codes::kEndOfStorageSet) break;
        if (k == 3) GETLRA(lu, address.data(), status);
      }
      REWSU(lu, status);
      for (int k = 0; k < 10 && !is_failure(status); ++k) SKPFIL(lu, 1, status);
      FNDLR(lu, address.data(), status);
      test::lu_read(lu);
    }
    CLSSU(lu, 0, status);
    RETDLU(lu, status);
  }
};

// Two records with no header before them: the reader makes up a reel, a
// tape and a file header.
Bytes lis_without_headers() {
  lis::LisFile file;
  file.record(34, {}).record(34, {});
  return file.bytes();
}

// A record that goes on in a physical record which does not continue it:
// of a type no LIS record has, or longer than what follows.
Bytes lis_broken_continuation(bool type_error) {
  lis::LisFile file;
  file.record(132, lis::reel_tape_body({.name = "REEL01"}))
      .record(130, lis::reel_tape_body({.name = "TAPE01"}))
      .record(128, lis::file_header_body({.name = "MAIN  .001"}))
      .block(lis::physical_record(lis::kSuccessorContinuation,
                                  lis::logical_record(0, Bytes(20, 1))));
  if (type_error) {
    file.block(lis::physical_record(0, lis::logical_record(200, Bytes(20, 2))));
  } else {
    file.block(lis::physical_record(lis::kPredecessorContinuation, Bytes(20, 2), {.length = 300}));
  }
  file.record(0, Bytes(20, 3)).record(129, lis::file_header_body({.name = "MAIN  .001"}));
  return testsupport::tif(file.blocks());
}

TEST_F(UnitWalksTest, RepeatedWalksGiveBackEveryPoolWordAndHeapBlock) {
  struct Case {
    std::string name;
    Bytes bytes;
  };
  const Case cases[] = {
      {"set.dlis", test::three_file_set().bytes()},
      {"headers.tif", testsupport::tif(test::lis_unit().blocks())},
      {"made-up.lis", lis_without_headers()},
      {"type-error.lis", lis_broken_continuation(true)},
      {"length-error.lis", lis_broken_continuation(false)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = write(c.name, c.bytes).string();
    // The first walk fills the library-wide free lists of descriptors.
    walk(path);
    const test::Holdings before = test::holdings();
    for (int k = 0; k < 50; ++k) walk(path);
    EXPECT_EQ(test::holdings(), before);
  }
}

}  // namespace
}  // namespace wellio
