// A logical file of three frame types read end to end: DEPTH (a regular
// depth index and a float), TAGS (an IDENT, then a float behind it) and FAST
// (four floats, switched off), 200 frame records taking turns, then the
// end-of-data record. NXTFRM delivers each frame into the bound variables;
// FMREAD queues the records and FMNEXT decodes each frame type's queue.

#include <gtest/gtest.h>

#include <array>
#include <algorithm>
#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "wellio/frames/channel_variables.h"
#include "wellio/frames/frame_codes.h"
#include "wellio/frames/frame_filters.h"
#include "wellio/frames/frame_flushing.h"
#include "wellio/frames/frame_reading.h"
#include "wellio/frames/tests/frame_setup.h"
#include "testsupport/rp66_codes.h"

namespace wellio {
namespace {

namespace rp66 = testsupport::rp66;
using testsupport::Bytes;

constexpr int kThreeTypeRecords = 200;

// The TAG of frame n of TAGS: 2 to 6 characters.
std::string three_type_tag(uint32_t n) { return "T" + std::string(n % 4, 'X') + std::to_string(n); }

// Flips one to three bytes of a frame record, or cuts it short.
Bytes damaged_frame_record(Bytes body, std::mt19937& random) {
  std::uniform_int_distribution<std::size_t> place(0, body.size() - 1);
  if (random() % 3 == 0) {
    body.resize(place(random));
    return body;
  }
  const int flips = 1 + static_cast<int>(random() % 3);
  for (int k = 0; k < flips; ++k) body[place(random)] ^= static_cast<uint8_t>(1 << (random() % 8));
  return body;
}

// Record k (from 0) of the file: DEPTH, TAGS and FAST in turn, each type's
// frames numbered from 1.
Bytes three_type_record(int k) {
  const auto n = static_cast<uint32_t>(k / 3 + 1);
  Bytes body;
  switch (k % 3) {
    case 0:
      body = test::frame_record_head("DEPTH", n);
      rp66::put_fdoubl(body, 1000.0 + 0.5 * (n - 1));
      rp66::put_fsingl(body, static_cast<float>(n) * 2.0F);
      break;
    case 1:
      body = test::frame_record_head("TAGS", n);
      rp66::put_ident(body, three_type_tag(n));
      rp66::put_fsingl(body, static_cast<float>(n));
      break;
    default:
      body = test::frame_record_head("FAST", n);
      for (int e = 0; e < 4; ++e) rp66::put_fsingl(body, static_cast<float>(e));
  }
  return body;
}

test::DlisUnitSpec three_type_spec() {
  test::DlisUnitSpec spec{
      .channels = {{.name = {1, 0, "DEPT"}, .code = rp66::FDOUBL, .units = "m"},
                   {.name = {1, 0, "GR"}},
                   {.name = {1, 0, "TAG"}, .code = rp66::IDENT},
                   {.name = {1, 0, "V"}},
                   {.name = {1, 0, "W"}, .dimension = {4}, .element_limit = {4}}},
      .frames = {{.name = {1, 0, "DEPTH"},
                  .channels = {{1, 0, "DEPT"}, {1, 0, "GR"}},
                  .index_type = "BOREHOLE-DEPTH",
                  .direction = "INCREASING",
                  .spacing = 0.5,
                  .spacing_units = "m"},
                 {.name = {1, 0, "TAGS"}, .channels = {{1, 0, "TAG"}, {1, 0, "V"}}},
                 {.name = {1, 0, "FAST"}, .channels = {{1, 0, "W"}}}},
      .end_of_data = rp66::ObName{1, 0, "DEPTH"}};
  for (int k = 0; k < kThreeTypeRecords; ++k) spec.frame_records.push_back(three_type_record(k));
  return spec;
}

class ThreeFrameTypesTest : public test::FrameTest {
 protected:
  void SetUp() override {
    test::FrameTest::SetUp();
    bind_all(three_type_spec(), "frames.dlis");
  }

  // Reads the unit's static data, binds the variables and switches FAST off.
  void bind_all(const test::DlisUnitSpec& spec, const std::string& name) {
    lu_ = read_unit(dlis_unit_bytes(spec), nullptr, name);
    depth_ = ftid_of(lu_, "DEPTH");
    tags_ = ftid_of(lu_, "TAGS");
    fast_ = ftid_of(lu_, "FAST");
    int32_t status = -1;
    DFCGVR(lu_, depth_, -1, -1, "DEPT", 0, &dept_, "\"", 1, 1, nullptr, 43, 1, 0, status);
    EXPECT_EQ(status, 0);
    DFCGVR(lu_, depth_, -1, -1, "GR", 0, &gr_, "\"", 1, 1, nullptr, 42, 1, 0, status);
    EXPECT_EQ(status, 0);
    DFCCVR(lu_, tags_, -1, -1, "TAG", 0, tag_.data(), static_cast<int32_t>(tag_.size()), "\"", 1,
           1, nullptr, -1, 0, status);
    EXPECT_EQ(status, 0);
    DFCGVR(lu_, tags_, -1, -1, "V", 0, &v_, "\"", 1, 1, nullptr, 42, 1, 0, status);
    EXPECT_EQ(status, 0);
    FDFILT(lu_, fast_, 0, status);
    EXPECT_EQ(status, 0);
  }

  // The variables of a frame just decoded checked against its number.
  void expect_frame(int32_t ftid, int32_t number) const {
    if (ftid == depth_) {
      EXPECT_EQ(dept_, 1000.0 + 0.5 * (number - 1)) << number;
      EXPECT_EQ(gr_, static_cast<float>(number) * 2.0F) << number;
    } else {
      ASSERT_EQ(ftid, tags_);
      EXPECT_EQ(std::string(tag_.data()), three_type_tag(static_cast<uint32_t>(number))) << number;
      EXPECT_EQ(v_, static_cast<float>(number)) << number;
    }
  }

  int32_t lu_ = 0;
  int32_t depth_ = 0;
  int32_t tags_ = 0;
  int32_t fast_ = 0;
  double dept_ = 0.0;
  float gr_ = 0.0F;
  std::array<char, 16> tag_{};
  float v_ = 0.0F;
};

TEST_F(ThreeFrameTypesTest, NxtfrmDeliversEveryFrameOfTheTypesSwitchedOn) {
  std::vector<int32_t> depth_numbers;
  std::vector<int32_t> tags_numbers;
  int32_t ftid = 0;
  int32_t number = 0;
  int32_t status = -1;
  for (int round = 0; round < kThreeTypeRecords; ++round) {
    NXTFRM(lu_, ftid, number, status);
    if (status != 0) break;
    expect_frame(ftid, number);
    (ftid == depth_ ? depth_numbers : tags_numbers).push_back(number);
  }
  EXPECT_EQ(status, 397443);
  EXPECT_EQ(ftid, 127);
  std::vector<int32_t> expected_depth(67);
  std::vector<int32_t> expected_tags(67);
  for (int32_t n = 1; n <= 67; ++n) expected_depth[n - 1] = expected_tags[n - 1] = n;
  EXPECT_EQ(depth_numbers, expected_depth);
  EXPECT_EQ(tags_numbers, expected_tags);
  EXPECT_EQ(frame_word(test::descriptor_of(lu_, fast_), fd_words::kLastFrameNumber), 0);
  // Nothing but the last frame of each type is held; a flush gives it back.
  FMFLLU(lu_, status);
  for (const int32_t d : test::descriptors_of(lu_)) {
    EXPECT_EQ(frame_word(d, fd_words::kCurrentRecord), 0);
    EXPECT_EQ(frame_word(d, fd_words::kBufferedRecords), 0);
  }
  EXPECT_EQ(test::pool_faults(), "");
}

TEST_F(ThreeFrameTypesTest, FmreadQueuesAndFmnextDecodesEachFrameType) {
  std::vector<int32_t> read;
  int32_t ftid = 0;
  int32_t status = -1;
  for (int round = 0; round <= kThreeTypeRecords; ++round) {
    FMREAD(lu_, ftid, status);
    if (status != 0) break;
    read.push_back(ftid);
  }
  EXPECT_EQ(status, 397443);
  EXPECT_EQ(ftid, 127);
  ASSERT_EQ(read.size(), 134U);
  for (std::size_t k = 0; k < read.size(); ++k) EXPECT_EQ(read[k], k % 2 == 0 ? depth_ : tags_);
  // Each queue decodes in order, whatever the other type holds.
  for (const int32_t type : {tags_, depth_}) {
    int32_t number = 0;
    int32_t decoded = 0;
    for (FMNEXT(lu_, type, number, status); status == 0; FMNEXT(lu_, type, number, status)) {
      ++decoded;
      EXPECT_EQ(number, decoded);
      expect_frame(type, number);
    }
    EXPECT_EQ(status, 397379);
    EXPECT_EQ(decoded, 67);
  }
  int32_t number = -4;
  FMNEXT(lu_, fast_, number, status);
  EXPECT_EQ(status, 397379);
  EXPECT_EQ(number, -4);
  EXPECT_EQ(test::pool_faults(), "");
}

// Units with one or two frame records cut or bit-flipped (fixed seed): every
// read ends in a status the catalogue holds, the frames after the damage
// still arrive with their values, and reading reaches the end-of-data
// record.
TEST_F(ThreeFrameTypesTest, DamagedFrameRecordsEndInStatusesAndReadingGoesOn) {
  std::mt19937 random(2404);
  int failures = 0;
  for (int round = 0; round < 40; ++round) {
    SCOPED_TRACE(round);
    test::DlisUnitSpec spec = three_type_spec();
    const int damages = 1 + static_cast<int>(random() % 2);
    int last_damaged = 0;
    for (int k = 0; k < damages; ++k) {
      const int record = static_cast<int>(random() % 60);
      last_damaged = std::max(last_damaged, record);
      spec.frame_records[static_cast<std::size_t>(record)] =
          damaged_frame_record(spec.frame_records[static_cast<std::size_t>(record)], random);
    }
    int32_t status = -1;
    CLSSU(lu_, 0, status);
    RETDLU(lu_, status);
    bind_all(spec, "damaged" + std::to_string(round) + ".dlis");
    test::signalled.clear();
    int32_t ftid = 0;
    int32_t number = 0;
    int delivered_after = 0;
    // Per frame type the number of its last frame decoded with status 0.
    std::map<int32_t, int32_t> last_good;
    for (int calls = 0; calls < 2 * kThreeTypeRecords; ++calls) {
      number = -1;
      NXTFRM(lu_, ftid, number, status);
      EXPECT_TRUE(test::in_catalogue(status) || status == frame_codes::kReportError) << status;
      if (status == 397443 || status == 66035) break;
      if (is_failure(status)) ++failures;
      if (status != 0) continue;
      // A frame past the damaged records that follows its type's previous
      // frame holds its own record's values.
      if (number > last_damaged / 3 + 2 && last_good[ftid] == number - 1) {
        expect_frame(ftid, number);
        ++delivered_after;
      }
      last_good[ftid] = number;
    }
    EXPECT_EQ(status, 397443);
    EXPECT_GT(delivered_after, 0);
    for (const test::Signalled& s : test::signalled) {
      EXPECT_TRUE(test::in_catalogue(s.code) || s.code <= 7) << s.code;
    }
    EXPECT_EQ(test::pool_faults(), "");
  }
  EXPECT_GT(failures, 0);
}

}  // namespace
}  // namespace wellio
