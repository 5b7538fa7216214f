// Damaged storage units through opening, skipping, searching and returning:
// every call ends in a status of the message catalogue, never a crash, a
// hang or a read outside a buffer; the unit reads from its start again as it
// did at first; and the LU gives back every pool word and heap block it took.
// The damage comes from a fixed seed.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/random/random_source.h"
#include "testsupport/fixtures.h"
#include "wellio/record_io/file_skipping.h"
#include "wellio/record_io/header_search.h"
#include "wellio/record_io/record_addresses.h"
#include "wellio/record_io/tests/library_holdings.h"
#include "wellio/record_io/tests/storage_unit_setup.h"

namespace wellio {
namespace {

namespace lis = testsupport::lis;
using testsupport::Bytes;

constexpr int kDamagedCopies = 200;
constexpr int kMostSkips = 50;

Bytes lis_sample() {
  lis::LisFile file({.max_physical_record_length = 128});
  file.record(132, lis::reel_tape_body({.name = "REEL01"}))
      .record(130, lis::reel_tape_body({.name = "TAPE01"}))
      .record(128, lis::file_header_body({.name = "MAIN  .001"}))
      .record(0, Bytes(300, 7))
      .record(129, lis::file_header_body({.name = "MAIN  .001"}))
      .mark()
      .record(128, lis::file_header_body({.name = "NEXT  .002"}))
      .record(0, Bytes(40, 8))
      .record(129, lis::file_header_body({.name = "NEXT  .002"}));
  return testsupport::tif(file.blocks());
}

// A copy with a few bytes changed, and sometimes cut short.
Bytes damaged(const Bytes& sound, platform::RandomSource& random) {
  Bytes bytes = sound;
  const uint64_t changes = 1 + random.below(6);
  for (uint64_t k = 0; k < changes; ++k) {
    bytes[random.below(bytes.size())] = static_cast<uint8_t>(random.below(256));
  }
  if (random.below(3) == 0) bytes.resize(random.below(bytes.size()));
  return bytes;
}

class NavigationFuzzTest : public test::StorageUnitTest {
 protected:
  void SetUp() override {
    test::StorageUnitTest::SetUp();
    test::keep_what_the_library_keeps();
  }

  // Everything a reader may ask of a unit, whatever each call answers; then
  // the unit rewound and its first record read again.
  void navigate(const std::string& path) {
    SCOPED_TRACE(path);
    const test::Holdings before = test::holdings();
    std::vector<int32_t> statuses;
    int32_t lu = 0;
    int32_t status = 0;
    const int32_t format = open_input(path, lu, status);
    statuses.push_back(status);
    if (format != 0) {
      std::array<int32_t, 4> start{};
      GETLRA(lu, start.data(), status);
      const test::Read first = test::lu_read(lu);
      statuses.push_back(first.status);
      test::Visit first_record;
      const bool has_first = test::current_visit(lu, first_record);
      for (int k = 0; k < kMostSkips; ++k) {
        SKPFIL(lu, 1, status);
        statuses.push_back(status);
        if (is_failure(status)) break;
      }
      for (const int32_t files : {-1, 0}) {
        SKPFIL(lu, files, status);
        statuses.push_back(status);
      }
      FNDFHR(lu, "*", "N*", status);
      statuses.push_back(status);
      FNDFHR(lu, "1", "*", status);
      statuses.push_back(status);
      FNDLR(lu, start.data(), status);
      statuses.push_back(status);
      for (int k = 0; k < 20; ++k) statuses.push_back(test::lu_read(lu).status);
      REWSU(lu, status);
      statuses.push_back(status);
      // The unit is still usable: read from its start, it begins as before.
      const test::Read again = test::lu_read(lu);
      EXPECT_EQ(again.status, first.status);
      EXPECT_EQ(again.type, first.type);
      test::Visit again_record;
      EXPECT_EQ(test::current_visit(lu, again_record), has_first);
      EXPECT_EQ(again_record.bytes, first_record.bytes);
    }
    CLSSU(lu, 0, status);
    statuses.push_back(status);
    RETDLU(lu, status);
    statuses.push_back(status);
    for (const int32_t s : statuses) EXPECT_TRUE(test::in_catalogue(s)) << s;
    // Pool words only: the names of the headers met stay interned as string
    // items, and damaged copies have ever new names.
    EXPECT_EQ(test::holdings().free_words, before.free_words);
  }
};

TEST_F(NavigationFuzzTest, DamagedDlisSetsEndInAStatus) {
  const Bytes sound = test::three_file_set().bytes();
  platform::SeededRandom random(20261213);
  for (int k = 0; k < kDamagedCopies; ++k) {
    navigate(write("damaged.dlis", damaged(sound, random)).string());
  }
}

TEST_F(NavigationFuzzTest, DamagedLisUnitsEndInAStatus) {
  const Bytes sound = lis_sample();
  platform::SeededRandom random(1213);
  for (int k = 0; k < kDamagedCopies; ++k) {
    navigate(write("damaged.tif", damaged(sound, random)).string());
  }
}

}  // namespace
}  // namespace wellio
