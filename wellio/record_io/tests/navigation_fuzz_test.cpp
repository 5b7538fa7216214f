// Damaged storage units through opening, skipping, searching and returning:
// every call ends in a status, never a crash, a hang or a read outside a
// buffer. The damage comes from a fixed seed.

#include <gtest/gtest.h>

#include <string>

#include "platform/random/random_source.h"
#include "testsupport/fixtures.h"
#include "wellio/record_io/file_skipping.h"
#include "wellio/record_io/header_search.h"
#include "wellio/record_io/record_addresses.h"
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
  // Everything a reader may ask of a unit, whatever each call answers.
  void navigate(const std::string& path) {
    int32_t lu = 0;
    int32_t status = 0;
    if (open_input(path, lu, status) != 0) {
      std::array<int32_t, 4> start{};
      GETLRA(lu, start.data(), status);
      for (int k = 0; k < kMostSkips; ++k) {
        SKPFIL(lu, 1, status);
        if (is_failure(status)) break;
      }
      SKPFIL(lu, -1, status);
      SKPFIL(lu, 0, status);
      FNDFHR(lu, "*", "N*", status);
      FNDFHR(lu, "1", "*", status);
      FNDLR(lu, start.data(), status);
      for (int k = 0; k < 20; ++k) test::lu_read(lu);
      REWSU(lu, status);
      test::lu_read(lu);
    }
    CLSSU(lu, 0, status);
    RETDLU(lu, status);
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
