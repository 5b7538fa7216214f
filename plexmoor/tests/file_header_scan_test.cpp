// The combine's quick count of an input's logical files: it answers for
// plain V1 units on disk only, and where it answers, framesrv's own count
// (NextLogicalFile to the end) is never more and never fails, also over a
// sweep of cut and bit-flipped units.

#include "plexmoor/file_header_scan.h"

#include <gtest/gtest.h>

#include <optional>

#include "platform/random/random_source.h"
#include "plexmoor/tests/lis_fixtures.h"

namespace plexmoor {
namespace {

using test::PlexmoorTest;
using testsupport::Bytes;

// framesrv's count, as the combine made it for every input before: the
// logical files NextLogicalFile finds, or nullopt when the reading throws.
std::optional<int> framesrv_count(const std::string& path) {
  try {
    framesrv::Rp66File probe;
    int files = 0;
    if (probe.Open(path.c_str(), framesrv::Rp66File::Read, "", 0, nullptr) == 1) {
      files = 1;
      while (probe.NextLogicalFile() == 1) ++files;
    }
    return files;
  } catch (const framesrv::e66_Exception&) {
    return std::nullopt;
  }
}

Bytes one_file() { return test::storage_unit({test::depth_log(1, "A.1", 300000, 60, 200)}).bytes(); }

Bytes two_files() {
  return test::storage_unit({test::depth_log(1, "A.1", 300000, 60, 200),
                             test::depth_log(2, "B.2", 400000, 60, 200)})
      .bytes();
}

class FileHeaderScanTest : public PlexmoorTest {};

TEST_F(FileHeaderScanTest, AnswersForPlainUnitsOnDiskOnly) {
  const Bytes one = one_file();
  Bytes trailing_zeros = one;
  trailing_zeros.resize(one.size() + 8, 0);
  struct Case {
    const char* name;
    Bytes bytes;
    std::optional<int> expected;
  };
  const std::vector<Case> cases = {
      {"one logical file", one, 1},
      {"two logical files", two_files(), 2},
      {"cut inside a visible record", Bytes(one.begin(), one.end() - 300), std::nullopt},
      {"zeros behind the last visible record", trailing_zeros, std::nullopt},
      {"label alone", Bytes(one.begin(), one.begin() + 80), 0},
      {"shorter than a label", Bytes(one.begin(), one.begin() + 40), std::nullopt},
      {"empty", Bytes(), std::nullopt},
      {"a LIS file", test::lis_unit({test::lis_depth_log("MAIN  .001")}).bytes(), std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = folder_.write("unit.dlis", c.bytes).string();
    EXPECT_EQ(ScanFileHeaders(path), c.expected);
    if (c.expected) {
      EXPECT_EQ(framesrv_count(path), c.expected);
    }
  }
}

TEST_F(FileHeaderScanTest, LeavesToFramesrvWhatMayStillGrowOrIsNoFile) {
  const std::string path = folder_.write("unit.dlis", one_file()).string();
  // A writer's marker beside it: framesrv's reader would wait for the rest.
  folder_.write("unit.dlis_smf", Bytes{'R', 'W', 'W', 'v', '1', '.', '0', '\n'});
  EXPECT_EQ(ScanFileHeaders(path), std::nullopt);
  EXPECT_EQ(ScanFileHeaders(write_tape("unit.tape", test::storage_unit(
                                                        {test::depth_log(1, "A.1")}))),
            std::nullopt);
  EXPECT_EQ(ScanFileHeaders(path_of("missing.dlis")), std::nullopt);
}

TEST_F(FileHeaderScanTest, FramesrvNeverFindsMoreWhereTheScanAnswers) {
  platform::SeededRandom random(72);
  int answered_damaged = 0;
  for (const Bytes& whole : {one_file(), two_files()}) {
    for (int round = 0; round < 150; ++round) {
      SCOPED_TRACE(round);
      Bytes damaged = whole;
      if (round % 3 == 0) {
        damaged.resize(80 + random.below(whole.size() - 80));
      } else {
        for (int flips = 0; flips < 1 + round % 4; ++flips) {
          damaged[random.below(damaged.size())] ^= static_cast<uint8_t>(1u << random.below(8));
        }
      }
      const std::string path = folder_.write("damaged.dlis", damaged).string();
      const std::optional<int> scanned = ScanFileHeaders(path);
      if (!scanned) continue;
      if (damaged != whole) ++answered_damaged;
      const std::optional<int> counted = framesrv_count(path);
      ASSERT_TRUE(counted.has_value()) << "scan " << *scanned;
      EXPECT_LE(*counted, *scanned);
    }
  }
  // Flips in frame data leave a unit plain: the sweep tried the rule.
  EXPECT_GT(answered_damaged, 0);
}

}  // namespace
}  // namespace plexmoor
