// Damaged units walked through Rp66File as the programs walk them (fixed
// seed): cut, bit-flipped, overwritten, with bytes repeated or left out.
// Opening, every logical file's sets, object names, parameters, channels,
// frames and every frame read end whole or with a thrown or caught id of
// the library, never a crash, a hang or a read past a buffer; afterwards
// the intact unit walks as before.

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "framesrv/objects/tests/api_test_support.h"
#include "framesrv/objects/tests/unit_walk.h"

namespace framesrv::api_test {
namespace rp66_damaged_files_test {
namespace {

// Frames read from one frame type at most: a damaged count never keeps the
// walk going for long.
constexpr int kMostFrames = 10000;

// A damaged copy: cut, up to eight bits flipped, two bytes (a length, a
// code) set to any value, or a run of up to 64 bytes repeated or left out.
Bytes damaged(Bytes bytes, std::mt19937& random) {
  const auto below = [&random](std::size_t n) { return n == 0 ? 0 : random() % n; };
  const std::size_t at = below(bytes.size());
  const std::size_t end = std::min(bytes.size(), at + 1 + below(64));
  switch (below(5)) {
    case 0:
      bytes.resize(at);
      break;
    case 1:
      for (std::size_t flips = 1 + below(8); flips > 0; --flips) {
        bytes[below(bytes.size())] ^= static_cast<uint8_t>(1u << below(8));
      }
      break;
    case 2:
      bytes[at] = static_cast<uint8_t>(random());
      if (at + 1 < bytes.size()) bytes[at + 1] = static_cast<uint8_t>(random());
      break;
    case 3: {
      const Bytes run(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                      bytes.begin() + static_cast<std::ptrdiff_t>(end));
      bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(at), run.begin(), run.end());
      break;
    }
    default:
      bytes.erase(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                  bytes.begin() + static_cast<std::ptrdiff_t>(end));
  }
  return bytes;
}

class Rp66DamagedFiles : public ApiTest {};

TEST_F(Rp66DamagedFiles, EndWholeOrWithAnIdAndTheIntactUnitWalksAsBefore) {
  struct Layout {
    const char* what;
    Bytes bytes;
  };
  const std::vector<FileSpec> two_files = {FileSpec{}, FileSpec{.sequence = 2, .id = "NEXT"}};
  const Layout layouts[] = {
      {"V1", fixture_unit(1, two_files).bytes()},
      {"V1 small visible records", fixture_unit(1, two_files, 128).bytes()},
      {"V2", fixture_unit(2, two_files, 160).bytes()},
  };
  std::mt19937 random(6607);
  for (const Layout& layout : layouts) {
    SCOPED_TRACE(layout.what);
    const std::string intact_path = write_unit("intact.dlis", layout.bytes);
    const UnitWalk intact = walk_unit(intact_path, kMostFrames);
    ASSERT_EQ(intact.id, 0u) << std::hex << intact.id;
    ASSERT_EQ(intact.files, 2);
    ASSERT_GT(intact.frames_read, 0);
    int whole = 0;
    int ended_by_an_id = 0;
    for (int round = 0; round < 50; ++round) {
      const UnitWalk w =
          walk_unit(write_unit("damaged.dlis", damaged(layout.bytes, random)), kMostFrames);
      if (w.id == 0) {
        ++whole;
      } else {
        ++ended_by_an_id;
        EXPECT_TRUE(is_library_id(w.id)) << "round " << round << std::hex << " id " << w.id;
      }
    }
    EXPECT_GT(whole, 0);
    EXPECT_GT(ended_by_an_id, 0);
    EXPECT_EQ(walk_unit(intact_path, kMostFrames), intact);
  }
}

}  // namespace
}  // namespace rp66_damaged_files_test
}  // namespace framesrv::api_test
