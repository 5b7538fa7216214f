// What decoding checks as it goes: the index against its spacing or its
// direction, frames decoded with the moves switched off, and a frame record
// of a frame type the file does not define.

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "wellio/frames/channel_variables.h"
#include "wellio/frames/frame_codes.h"
#include "wellio/frames/frame_reading.h"
#include "wellio/frames/tests/frame_setup.h"
#include "testsupport/rp66_codes.h"

namespace wellio {
namespace {

namespace rp66 = testsupport::rp66;
using testsupport::Bytes;

// A frame of "X" (or another name) with one SLONG index value.
Bytes checks_frame_body(uint32_t number, int32_t index, std::string_view frame = "X") {
  // The head carries the frame type's name and the frame number. The index follows directly as the
  // frame's whole data, since DEPT is the one channel of the frame type.
  Bytes body = test::frame_record_head(frame, number);
  rp66::put_slong(body, index);
  return body;
}

// Callers test these statuses by number.
static_assert(frame_codes::kIrregularInteger == 397090);
static_assert(frame_codes::kNotMonotonic == 397330);

class FrameDecodingChecksTest : public test::FrameTest {
 protected:
  // Reads a unit with one frame type, X, whose single channel DEPT is also its index. An empty
  // spacing leaves the direction as the thing to check the index against. The frame type name
  // inside the records is not tied to X, so a test can pass records that name another type.
  int32_t checks_unit(std::optional<double> spacing, std::string direction,
                      const std::vector<Bytes>& frames) {
    return read_unit(test::DlisUnitSpec{
        .channels = {{.name = {1, 0, "DEPT"}, .code = rp66::SLONG}},
        .frames = {{.name = {1, 0, "X"},
                    .channels = {{1, 0, "DEPT"}},
                    .index_type = "BOREHOLE-DEPTH",
                    .direction = std::move(direction),
                    .spacing = spacing}},
        .frame_records = frames});
  }
  // Reads every frame; the statuses.
  static std::vector<int32_t> read_statuses(int32_t lu, int32_t frames) {
    // The status is set to -1 before each read, so a call that left it alone would show up in the
    // list. FTIDs and frame numbers are dropped.
    std::vector<int32_t> statuses;
    for (int32_t k = 0; k < frames; ++k) {
      int32_t ftid = 0;
      int32_t number = 0;
      int32_t status = -1;
      NXTFRM(lu, ftid, number, status);
      statuses.push_back(status);
    }
    return statuses;
  }
};

TEST_F(FrameDecodingChecksTest, AnIntegerIndexOffItsSpacingIsWarned) {
  // With a spacing of 10 the index after 10 should be 20, but the third frame holds 21. The first
  // frame has no predecessor and passes.
  const int32_t lu = checks_unit(10.0, "INCREASING",
                                 {checks_frame_body(1, 0), checks_frame_body(2, 10), checks_frame_body(3, 21)});
  const int32_t ftid = ftid_of(lu, "X");
  EXPECT_EQ(read_statuses(lu, 3), (std::vector<int32_t>{0, 0, frame_codes::kIrregularInteger}));
  ASSERT_FALSE(test::signalled.empty());
  // The arguments are the LU, the FTID, the index read and the index expected from the spacing: 10
  // + 10 = 20.
  EXPECT_EQ(test::signalled.back().args,
            (std::vector<std::string>{std::to_string(lu), std::to_string(ftid), "21", "20"}));
}

TEST_F(FrameDecodingChecksTest, WithoutSpacingEqualValuesDoNotIncrease) {
  // The step from 5 to 6 passes. The step from 6 to 6 does not, so INCREASING is held strictly.
  const int32_t lu = checks_unit(std::nullopt, "INCREASING",
                                 {checks_frame_body(1, 5), checks_frame_body(2, 6), checks_frame_body(3, 6)});
  ftid_of(lu, "X");  // frame types are known once asked for
  EXPECT_EQ(read_statuses(lu, 3), (std::vector<int32_t>{0, 0, frame_codes::kNotMonotonic}));
}

TEST_F(FrameDecodingChecksTest, MovesSwitchedOffStillCountFramesAndIndex) {
  const int32_t lu = checks_unit(10.0, "INCREASING", {checks_frame_body(1, 0), checks_frame_body(2, 10)});
  const int32_t ftid = ftid_of(lu, "X");
  int32_t depth = -1;
  int32_t status = -1;
  // Binds depth to DEPT by address. Its starting value of -1 occurs in neither frame, so a move
  // into it could not go unnoticed.
  DFCGVR(lu, ftid, -1, -1, "DEPT", 0, &depth, "\"", 1, 1, nullptr, 41, 1, 0, status);
  EXPECT_EQ(status, 0);
  // The 0 switches the moves off for this frame type; the binding itself stays.
  FMSFTF(lu, ftid, 0, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(read_statuses(lu, 2), (std::vector<int32_t>{0, 0}));
  EXPECT_EQ(depth, -1);
  const int32_t d = test::descriptor_of(lu, ftid);
  // The descriptor has still followed both frames: number 2 and index 10.0, while depth kept its
  // -1. The spacing check therefore has its previous index even when nothing is moved.
  EXPECT_EQ(frame_word(d, fd_words::kLastFrameNumber), 2);
  EXPECT_EQ(frame_double(d, fd_words::kIndex), 10.0);
}

TEST_F(FrameDecodingChecksTest, AFrameTypeTheFileDoesNotDefineIsUnidentified) {
  // The record names NOPE while the file's one FRAME object is X, so the read ends in an error
  // status and an FTID of 0.
  const int32_t lu = checks_unit(10.0, "INCREASING", {checks_frame_body(1, 0, "NOPE")});
  int32_t ftid = 0;
  int32_t number = 0;
  int32_t status = -1;
  NXTFRM(lu, ftid, number, status);
  EXPECT_EQ(status, 397827);
  EXPECT_EQ(ftid, 0);
}

}  // namespace
}  // namespace wellio
