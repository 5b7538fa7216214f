// Reading DLIS frames: the record loop, its end statuses, frame numbers and
// the shift of positions when a frame number grows, filters and flushing.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "wellio/frames/frame_filters.h"
#include "wellio/frames/frame_flushing.h"
#include "wellio/frames/frame_index_values.h"
#include "wellio/frames/frame_reading.h"
#include "wellio/frames/tests/frame_setup.h"
#include "wellio/record_io/record_layer_codes.h"
#include "testsupport/rp66_codes.h"

namespace wellio {
namespace {

namespace rp66 = testsupport::rp66;
using testsupport::Bytes;

// The body of a frame record of "F1" (origin 1, copy 0): its number and one
// FSINGL value.
Bytes reading_frame_body(uint32_t number, float value, std::string_view frame = "F1") {
  Bytes body = test::frame_record_head(frame, number);
  rp66::put_fsingl(body, value);
  return body;
}

class FrameReadingTest : public test::FrameTest {
 protected:
  // A unit with frame types F1 and F2 of one FSINGL channel each; the frame
  // records given, then an end-of-data record.
  int32_t reading_unit(const std::vector<Bytes>& frames) {
    return read_unit(
        test::DlisUnitSpec{.channels = {{.name = {1, 0, "A"}}, {.name = {1, 0, "B"}}},
                           .frames = {{.name = {1, 0, "F1"}, .channels = {{1, 0, "A"}}},
                                      {.name = {1, 0, "F2"}, .channels = {{1, 0, "B"}}}},
                           .frame_records = frames,
                           .end_of_data = rp66::ObName{1, 0, "F1"}});
  }
};

TEST_F(FrameReadingTest, NxtfrmReadsFramesAndEndsWithTheEndOfDataStatus) {
  const int32_t lu = reading_unit({reading_frame_body(1, 1.5F), reading_frame_body(2, 2.5F),
                                   reading_frame_body(4, 3.5F)});
  const int32_t f1 = ftid_of(lu, "F1");
  std::vector<int32_t> numbers;
  int32_t ftid = 0;
  int32_t number = -1;
  int32_t status = 0;
  for (int k = 0; k < 3; ++k) {
    NXTFRM(lu, ftid, number, status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(ftid, f1);
    numbers.push_back(number);
  }
  EXPECT_EQ(numbers, (std::vector<int32_t>{1, 2, 4}));
  ASSERT_FALSE(test::signalled.empty());
  EXPECT_EQ(test::signalled.back().code, 397282);
  EXPECT_EQ(test::signalled.back().args, (std::vector<std::string>{
                                             std::to_string(lu), std::to_string(f1), "4", "3"}));
  NXTFRM(lu, ftid, number, status);
  EXPECT_EQ(status, 397443);
  EXPECT_EQ(ftid, 127);
  EXPECT_EQ(number, 4);
}

TEST_F(FrameReadingTest, FmnextWithNothingQueuedLeavesTheFrameNumber) {
  const int32_t lu = reading_unit({reading_frame_body(1, 1.5F)});
  const int32_t f1 = ftid_of(lu, "F1");
  const int32_t f2 = ftid_of(lu, "F2");
  int32_t ftid = 0;
  int32_t status = -1;
  FMREAD(lu, ftid, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(ftid, f1);
  int32_t number = 77;
  FMNEXT(lu, f2, number, status);
  EXPECT_EQ(status, 397379);
  EXPECT_EQ(number, 77);
  FMNEXT(lu, f1, number, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(number, 1);
}

TEST_F(FrameReadingTest, AFilteredFrameTypeIsNeverReturnedAndItsQueueIsReleased) {
  const int32_t lu = reading_unit({reading_frame_body(1, 1.0F, "F2"), reading_frame_body(1, 1.5F),
                                   reading_frame_body(2, 2.0F, "F2")});
  const int32_t f1 = ftid_of(lu, "F1");
  const int32_t f2 = ftid_of(lu, "F2");
  int32_t ftid = 0;
  int32_t status = -1;
  FMREAD(lu, ftid, status);
  EXPECT_EQ(ftid, f2);
  FDFILT(lu, f2, 0, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(frame_word(test::descriptor_of(lu, f2), fd_words::kBufferedRecords), 0);
  int32_t number = -1;
  NXTFRM(lu, ftid, number, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(ftid, f1);
  NXTFRM(lu, ftid, number, status);
  EXPECT_EQ(status, 397443);
  EXPECT_EQ(test::pool_faults(), "");
}

TEST_F(FrameReadingTest, PositionsShiftWhenTheFrameNumberGrows) {
  std::vector<Bytes> frames;
  for (uint32_t n = 1; n <= 130; ++n) frames.push_back(reading_frame_body(n, 0.0F));
  const int32_t lu = reading_unit(frames);
  const int32_t f1 = ftid_of(lu, "F1");
  int32_t status = -1;
  FMBFMP(lu, f1, status);
  const int32_t d = test::descriptor_of(lu, f1);
  const int32_t sf = test::subfield_of(test::entry_of(d, 1), 1);
  const int32_t before = frame_word(sf, sf_words::kPosition);
  int32_t ftid = 0;
  int32_t number = 0;
  for (int k = 0; k < 128; ++k) NXTFRM(lu, ftid, number, status);
  EXPECT_EQ(number, 128);
  EXPECT_EQ(frame_word(sf, sf_words::kPosition), before + 1);
  EXPECT_EQ(frame_word(sf, sf_words::kPositionCopy), before + 1);
}

TEST_F(FrameReadingTest, ReadingOnAnOutputLuIsRefused) {
  const int32_t lu = lis_output_unit("out.lis");
  int32_t ftid = 5;
  int32_t number = 0;
  int32_t status = 0;
  NXTFRM(lu, ftid, number, status);
  EXPECT_EQ(status, 331123);
  FMREAD(lu, ftid, status);
  EXPECT_EQ(status, 331123);
  EXPECT_EQ(ftid, 5);
}

TEST_F(FrameReadingTest, DlisFrameRoutinesRefuseLisLus) {
  int32_t file = -1;
  const int32_t in = lis_input_unit(&file);
  const int32_t out = lis_output_unit("out.lis");
  int32_t status = 0;
  int32_t bytes = -1;
  int32_t required = -1;
  FMCFS(in, 1, bytes, required, status);
  EXPECT_EQ(status, record_layer_codes::kOnlyOnFormat);
  FMPEOD(out, 1, status);
  EXPECT_EQ(status, record_layer_codes::kOnlyOnFormat);
  std::vector<std::string> routines;
  for (const test::Signalled& s : test::signals(record_layer_codes::kOnlyOnFormat)) {
    routines.push_back(s.routine);
    EXPECT_EQ(s.args, (std::vector<std::string>{s.routine, "DLIS"}));
  }
  EXPECT_EQ(routines, (std::vector<std::string>{"FMCFS", "FMPEOD"}));
  FDEMPT(in, status);
  EXPECT_EQ(status, 0);
  FDEMPT(out, status);
  EXPECT_EQ(status, 331123);
}

}  // namespace
}  // namespace wellio
