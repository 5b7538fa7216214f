// Index values given for output frames, the frame-length check of the
// current input frame and the next frame number.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "wellio/foundation/value_cell.h"
#include "wellio/frames/frame_index_values.h"
#include "wellio/frames/frame_reading.h"
#include "wellio/frames/tests/frame_setup.h"
#include "testsupport/rp66_codes.h"

namespace wellio {
namespace {

namespace rp66 = testsupport::rp66;
using testsupport::Bytes;

// Builds one frame record body holding a single FSINGL value, with `extra` zero bytes behind it. A
// nonzero `extra` makes the record longer than the frame's channels account for, which is what the
// length check has to notice.
Bytes index_frame_body(uint32_t number, float value, std::size_t extra = 0) {
  Bytes body = test::frame_record_head("F1", number);
  rp66::put_fsingl(body, value);
  body.insert(body.end(), extra, 0);
  return body;
}

class FrameIndexValuesTest : public test::FrameTest {
 protected:
  int32_t index_unit(const std::vector<Bytes>& frames) {
    return read_unit(test::DlisUnitSpec{.channels = {{.name = {1, 0, "A"}}},
                                        .frames = {{.name = {1, 0, "F1"}, .channels = {{1, 0, "A"}}}},
                                        .frame_records = frames});
  }
};

TEST_F(FrameIndexValuesTest, FrameLengthCheckAndNextFrameNumber) {
  // The second record carries three surplus bytes, so one unit serves both the matching and the
  // overlong case.
  const int32_t lu = index_unit({index_frame_body(1, 1.0F), index_frame_body(2, 2.0F, 3)});
  const int32_t ftid = ftid_of(lu, "F1");
  int32_t bytes = -1;
  int32_t required = -1;
  int32_t status = -1;
  FMCFS(lu, ftid, bytes, required, status);
  EXPECT_EQ(status, 397523);  // no frame open yet
  // The next frame number is one past the last frame read: 1 before any read, and 3 after the two
  // NXTFRM calls below.
  EXPECT_EQ(IGTNFN(lu, ftid, status), 1);
  int32_t read = 0;
  int32_t number = 0;
  NXTFRM(lu, read, number, status);
  FMCFS(lu, ftid, bytes, required, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(bytes, required);
  NXTFRM(lu, read, number, status);
  FMCFS(lu, ftid, bytes, required, status);
  // An overlong record gets its own status, yet both lengths are still delivered, so a caller can
  // see by how much they differ.
  EXPECT_EQ(status, 398275);
  EXPECT_EQ(bytes, required + 3);
  EXPECT_EQ(IGTNFN(lu, ftid, status), 3);
  EXPECT_EQ(status, 0);
  // 99 is no FTID of this unit, so the answer is -1 and `status` says why.
  EXPECT_EQ(IGTNFN(lu, 99, status), -1);
  EXPECT_EQ(status, 397539);
}

TEST_F(FrameIndexValuesTest, IndexValuesAreRefusedOnInputAndOnAnOpenFrame) {
  const int32_t lu = index_unit({index_frame_body(1, 1.0F)});
  const int32_t ftid = ftid_of(lu, "F1");
  int32_t status = -1;
  // This call comes before any frame is read; the one after NXTFRM meets an open frame and gets a
  // different status.
  FMPDPI(lu, ftid, " ", 1.0, status);
  EXPECT_EQ(status, 331107);
  int32_t read = 0;
  int32_t number = 0;
  NXTFRM(lu, read, number, status);
  FMPIPI(lu, ftid, " ", 1, status);
  EXPECT_EQ(status, 397859);
}

TEST_F(FrameIndexValuesTest, AnOutputFrameTypeNotesTheIndexInItsUnits) {
  const int32_t out = output_unit("out.dlis");
  int32_t origin = 0;
  const int32_t file = new_file(out, 1, "MAIN", &origin);
  const int32_t channels = channel_set_in(file);
  // DEPT is the frame's only channel, so its metres are the units in which the index is kept.
  stored_object(channels, origin, "DEPT",
                {{.label = "REPRESENTATION-CODE", .values = {int32_t{7}}},
                 {.label = "UNITS", .values = {std::string("m")}},
                 {.label = "DIMENSION", .values = {int32_t{1}}},
                 {.label = "ELEMENT-LIMIT", .values = {int32_t{1}}}});
  const int32_t frame = stored_object(frame_set_in(file), origin, "F",
                                      {{.label = "INDEX-TYPE", .values = {std::string("BOREHOLE-DEPTH")}},
                                       {.label = "SPACING", .values = {0.5}, .units = "m"}});
  test::store_channels(frame, {{static_cast<uint32_t>(origin), 0, "DEPT"}});
  int32_t status = -1;
  const int32_t ftid = IGTFT(out, origin, 0, "F", status);
  ASSERT_GT(ftid, 0) << status;
  FMBFMP(out, ftid, status);
  const int32_t d = test::descriptor_of(out, ftid);
  ASSERT_EQ(frame_word(d, fd_words::kIndexInternalCode), 43);
  // 10 ft is 10 * 0.3048 = 3.048 m, so with the spacing of 0.5 m the word holds 2.548.
  FMPDPI(out, ftid, "ft", 10.0, status);
  EXPECT_EQ(status, 0);
  // The value given less one spacing: the next frame advances to it.
  EXPECT_NEAR(frame_double(d, fd_words::kIndexValue), 3.048 - 0.5, 1e-9);
  // Blank units leave the number as it is, already in metres: 12.5 - 0.5 = 12.0.
  FMPCPI(out, ftid, " ", "12.5", status);
  EXPECT_EQ(status, 0);
  EXPECT_NEAR(frame_double(d, fd_words::kIndexValue), 12.0, 1e-9);
  // Only the cell's 4096 characters are taken: the 7 beyond is not.
  FMPCPI(out, ftid, " ", std::string(5000, ' ') + "7", status);
  // Had the 7 been read, the index would now be 7 - 0.5 = 6.5.
  EXPECT_NE(frame_double(d, fd_words::kIndexValue), 6.5);
  // The text it copies into the cell is blanked with the cell's.
  FMPCPI(out, ftid, " ", std::string(300, '1') + "2.5", status);
  // Characters 200 to 299 lie within the 300 ones just passed. The cell must be seen to hold text
  // first, or the blank check after clear_text would pass without proving anything.
  ASSERT_NE(value_cell().text_view().substr(200, 100), std::string(100, ' '));
  value_cell().clear_text();
  EXPECT_EQ(value_cell().text_view(), std::string(ValueCell::kTextLength, ' '));
  EXPECT_EQ(test::pool_faults(), "");
}

}  // namespace
}  // namespace wellio
