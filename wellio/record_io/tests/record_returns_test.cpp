// Returns to record addresses (GETLRA, then FNDLR) on disk files and tape
// images: every record a reader met is found again as it was, also where
// counting records from elsewhere lands on another one: more records than
// 16 bits count, a file header that is not the first record of its visible
// record, records before the first file header, LIS records after a mark,
// LIS headers made up by the reader.

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "platform/tape/sim_tape.h"
#include "testsupport/fixtures.h"
#include "wellio/record_io/disk_read_buffer.h"
#include "wellio/record_io/file_skipping.h"
#include "wellio/record_io/record_addresses.h"
#include "wellio/record_io/tests/storage_unit_setup.h"

namespace wellio {
namespace {

namespace dlis = testsupport::dlis;
namespace lis = testsupport::lis;
using testsupport::Block;
using testsupport::Bytes;

enum class Medium { kDisk, kTape };

std::string medium_name(const ::testing::TestParamInfo<Medium>& info) {
  return info.param == Medium::kDisk ? "Disk" : "Tape";
}

class RecordReturnsTest : public test::StorageUnitTest,
                          public ::testing::WithParamInterface<Medium> {
 protected:
  // The blocks as a unit of the medium: a disk file (TIF when the blocks
  // hold marks, which other disk forms leave out) or a tape image.
  std::string unit(const std::string& name, const std::vector<Block>& blocks) {
    if (GetParam() == Medium::kDisk) {
      const bool marks = std::any_of(blocks.begin(), blocks.end(), [](const Block& b) {
        return b.mark;
      });
      return write(name, marks ? testsupport::tif(blocks) : testsupport::unencapsulated(blocks))
          .string();
    }
    platform::SimTape tape(path(name).string());
    EXPECT_TRUE(tape.open(platform::TapeMode::read_write).ok());
    for (const Block& b : blocks) {
      EXPECT_TRUE((b.mark ? tape.write_file_marks(1) : tape.write_block(b.data)).ok());
    }
    tape.close();
    return "sim:" + path(name).string();
  }

  int32_t open(const std::string& unit_name) {
    int32_t lu = 0;
    int32_t status = -1;
    EXPECT_NE(open_input(unit_name, lu, status), 0);
    EXPECT_LE(severity_of(status), 2);
    return lu;
  }
};

// DLIS: two files in one visible record, the second header after an IFLR of
// the first.
std::vector<Block> header_inside_a_visible_record() {
  dlis::DlisFile file({.max_visible_record_length = 8192});
  file.label();
  test::add_dlis_file(file, 1, "FIRST", 2);
  test::add_dlis_file(file, 2, "SECOND", 2);
  return file.blocks();
}

// DLIS: records before the first file header.
std::vector<Block> records_before_the_first_header() {
  dlis::DlisFile file({.max_visible_record_length = 512});
  file.label().iflr(0, Bytes(30, 1)).eflr(3, Bytes(20, 2)).iflr(0, Bytes(30, 3));
  test::add_dlis_file(file, 1, "FIRST", 2);
  return file.blocks();
}

// LIS without reel, tape and file headers, and a second file without its
// header after a file trailer: the reader makes four headers up.
std::vector<Block> lis_made_up_headers() {
  lis::LisFile file({.max_physical_record_length = 64});
  file.record(34, {})
      .record(34, Bytes(100, 1))
      .record(0, Bytes(20, 2))
      .record(129, lis::file_header_body({.name = "PELK  .003"}))
      .record(0, Bytes(20, 3));
  return file.blocks();
}

TEST_P(RecordReturnsTest, EveryRecordReadIsFoundAgain) {
  struct Case {
    std::string name;
    std::vector<Block> blocks;
  };
  const Case cases[] = {
      {"header-inside.dlis", header_inside_a_visible_record()},
      {"before-header.dlis", records_before_the_first_header()},
      // A tape trailer and a reel trailer after the last mark, still counted
      // to the second file.
      {"trailers.lis", test::lis_unit().blocks()},
      {"made-up.lis", lis_made_up_headers()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int32_t lu = open(unit(c.name, c.blocks));
    const std::vector<test::Visit> visits = test::read_visits(lu);
    ASSERT_GT(visits.size(), 5u);
    // From the last record to the first: each return goes back past the
    // records before.
    for (auto v = visits.rbegin(); v != visits.rend(); ++v) EXPECT_EQ(test::return_to(lu, *v), *v);
    // And forward again from the first.
    for (const test::Visit& v : visits) EXPECT_EQ(test::return_to(lu, v), v);
    int32_t status = 0;
    CLSSU(lu, 0, status);
    RETDLU(lu, status);
  }
}

// Three DLIS files of frames of 1 to 3,000 bytes, several of the disk
// reader's read-ahead buffers long.
std::vector<Block> long_three_files() {
  dlis::DlisFile file({.max_visible_record_length = 8192});
  file.label();
  std::mt19937 random(1414);
  std::uniform_int_distribution<size_t> size(1, 3000);
  for (uint32_t f = 1; f <= 3; ++f) {
    file.eflr(0, dlis::file_header_body(f, "FILE" + std::to_string(f)))
        .eflr(1, dlis::origin_body({{}}));
    for (uint32_t k = 0; k < 200; ++k) {
      Bytes body(size(random));
      for (size_t b = 0; b < body.size(); ++b) body[b] = static_cast<uint8_t>(f * 41 + k * 7 + b);
      file.iflr(0, body);
    }
  }
  return file.blocks();
}

TEST_P(RecordReturnsTest, ReturnsLandAnywhereInAUnitLongerThanTheReadAhead) {
  const std::vector<Block> blocks = long_three_files();
  ASSERT_GT(testsupport::unencapsulated(blocks).size(), 3 * DiskReadBuffer::kCapacity);
  const int32_t lu = open(unit("long.dlis", blocks));
  const std::vector<test::Visit> visits = test::read_visits(lu);
  ASSERT_EQ(visits.size(), 606u);
  // Records behind and ahead of the bytes read ahead and inside them, in a
  // fixed order; reading on after a return meets the record that followed.
  std::vector<size_t> order(visits.size());
  std::iota(order.begin(), order.end(), size_t{0});
  std::shuffle(order.begin(), order.end(), std::mt19937(14));
  order.resize(120);
  for (const size_t k : order) {
    SCOPED_TRACE(k);
    EXPECT_EQ(test::return_to(lu, visits[k]), visits[k]);
    if (k + 1 == visits.size()) continue;
    ASSERT_EQ(test::lu_read(lu).status, 0);
    test::Visit next;
    ASSERT_TRUE(test::current_visit(lu, next));
    int32_t status = -1;
    GETLRA(lu, next.address.data(), status);
    EXPECT_EQ(next, visits[k + 1]);
  }
  int32_t status = 0;
  CLSSU(lu, 0, status);
  RETDLU(lu, status);
}

TEST_P(RecordReturnsTest, MadeUpHeadersAreFoundAgainUnderTheirNames) {
  const int32_t lu = open(unit("made-up.lis", lis_made_up_headers()));
  const std::vector<test::Visit> visits = test::read_visits(lu);
  std::vector<int32_t> types;
  for (const test::Visit& v : visits) types.push_back(v.type);
  EXPECT_EQ(types, (std::vector<int32_t>{132, 130, 128, 34, 34, 0, 129, 128, 0}));
  // The second file header made up, named by the fourth header made up.
  EXPECT_EQ(std::string(visits[7].bytes.begin(), visits[7].bytes.begin() + 10), "PELK  .004");
  EXPECT_EQ(test::return_to(lu, visits[7]), visits[7]);
  EXPECT_EQ(test::return_to(lu, visits[0]), visits[0]);
  EXPECT_EQ(test::return_to(lu, visits[8]), visits[8]);
}

TEST_F(RecordReturnsTest, FilesAreSkippedToAHeaderInsideAVisibleRecord) {
  const auto name = write("header-inside.dlis", testsupport::unencapsulated(
                                                    header_inside_a_visible_record()));
  int32_t lu = 0;
  int32_t status = -1;
  open_input(name.string(), lu, status);
  const std::vector<test::Visit> visits = test::read_visits(lu);
  ASSERT_EQ(visits.size(), 8u);
  const test::Visit& second_header = visits[4];
  ASSERT_EQ(second_header.type, 0);
  ASSERT_EQ(second_header.explicit_flag, 1);
  SKPFIL(lu, -1, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(test::next_header(lu).second, "FIRST");
  SKPFIL(lu, 1, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(test::next_header(lu).second, "SECOND");
  EXPECT_EQ(test::lu_read(lu).status, 0);
  test::Visit found;
  EXPECT_TRUE(test::current_visit(lu, found));
  found.address = second_header.address;
  EXPECT_EQ(found, second_header);
  EXPECT_EQ(at(ld(lu), lu_words::kFilesMet), 2);
}

Bytes big_endian(uint32_t n) {
  return {static_cast<uint8_t>(n >> 24), static_cast<uint8_t>(n >> 16),
          static_cast<uint8_t>(n >> 8), static_cast<uint8_t>(n)};
}

TEST_P(RecordReturnsTest, RecordNumbersPastSixteenBitsLeadBackToTheirRecords) {
  constexpr uint32_t kFrames = 70000;
  dlis::DlisFile file({.max_visible_record_length = 8192});
  file.label().eflr(0, dlis::file_header_body(1, "FRAMES")).eflr(1, dlis::origin_body({{}}));
  for (uint32_t k = 1; k <= kFrames; ++k) file.iflr(0, big_endian(k));
  const int32_t lu = open(unit("frames.dlis", file.blocks()));
  ASSERT_EQ(test::lu_read(lu).type, 0);
  ASSERT_EQ(test::lu_read(lu).type, 1);
  std::vector<test::Visit> wanted;
  for (uint32_t k = 1; k <= kFrames; ++k) {
    ASSERT_EQ(test::lu_read(lu).status, 0);
    if (k == 465 || k == 66001 || k == kFrames) {
      test::Visit v;
      ASSERT_TRUE(test::current_visit(lu, v));
      int32_t status = -1;
      GETLRA(lu, v.address.data(), status);
      wanted.push_back(v);
    }
  }
  ASSERT_EQ(wanted.size(), 3u);
  // Frames 465 and 66,001 share the low 16 bits of their record numbers.
  EXPECT_EQ(wanted[0].address[2], wanted[1].address[2]);
  EXPECT_EQ(test::return_to(lu, wanted[1]).bytes, big_endian(66001));
  EXPECT_EQ(test::lu_read(lu).status, 0);
  test::Visit next;
  EXPECT_TRUE(test::current_visit(lu, next));
  EXPECT_EQ(next.bytes, big_endian(66002));
  EXPECT_EQ(test::return_to(lu, wanted[0]).bytes, big_endian(465));
  EXPECT_EQ(test::return_to(lu, wanted[2]).bytes, big_endian(kFrames));
}

INSTANTIATE_TEST_SUITE_P(Media, RecordReturnsTest,
                         ::testing::Values(Medium::kDisk, Medium::kTape), medium_name);

}  // namespace
}  // namespace wellio
