#pragma once
// Test helpers of channel updates made from UPDATE objects: a DLIS input
// whose frame type "U1" holds A, B (2 elements, ELEMENT-LIMIT 4) and C, all
// FSINGL, with D a channel of the file that U1 lacks; its frames read with
// every UPDATE set met among them read into the store (and so handed to the
// frame layer) as a reader of such files does.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "testsupport/fixtures.h"
#include "wellio/frames/frame_codes.h"
#include "wellio/frames/frame_reading.h"
#include "wellio/frames/tests/frame_writing_setup.h"
#include "wellio/readwrite/file_reading.h"

namespace wellio::test {

// A frame record of "U1": A, B's elements, C.
inline Bytes u1_frame_record(uint32_t number, float a, const std::vector<float>& b, float c) {
  Bytes body = frame_record_head("U1", number);
  rp66::put_fsingl(body, a);
  for (const float value : b) rp66::put_fsingl(body, value);
  rp66::put_fsingl(body, c);
  return body;
}

// The codes of the channel-update records' own reports.
inline bool is_update_report(int32_t code) {
  namespace codes = frame_codes;
  for (const int32_t c :
       {codes::kUpdateFrameTypeCount, codes::kUpdateFrameNumberCount, codes::kUpdateBadReference,
        codes::kUpdateNoFrameNumber, codes::kUpdateFrameNumberInvalid, codes::kUpdateNotInMap,
        codes::kUpdateOldInvalid, codes::kUpdateNewInvalid}) {
    if (code == c) return true;
  }
  return false;
}

// The update reports signalled since the last clear.
inline std::vector<int32_t> update_reports() {
  std::vector<int32_t> found;
  for (const Signalled& s : signalled) {
    if (is_update_report(s.code)) found.push_back(s.code);
  }
  return found;
}

// The "UPDATE APPLIED ..." signals since the last clear: frame number,
// channel and NEW elements.
inline std::vector<std::string> applied_updates() {
  std::vector<std::string> found;
  for (const Signalled& s : signalled) {
    if (s.code == frame_codes::kUpdateApplied && s.args.size() == 11) {
      found.push_back(s.args[2] + " " + s.args[5] + " " + s.args[10]);
    }
  }
  return found;
}

class UpdateUnitTest : public FrameWritingTest {
 protected:
  // The unit of these frame records and UPDATE sets (each before the frame
  // record of its index), read up to its first frame record.
  void open_u1(const std::vector<Bytes>& frames,
               const std::vector<std::pair<std::size_t, Bytes>>& updates) {
    lu_ = read_unit(
        DlisUnitSpec{
            .channels = {{.name = {1, 0, "A"}},
                         {.name = {1, 0, "B"}, .dimension = {2}, .element_limit = {4}},
                         {.name = {1, 0, "C"}},
                         {.name = {1, 0, "D"}}},
            .frames = {{.name = {1, 0, "U1"}, .channels = {{1, 0, "A"}, {1, 0, "B"}, {1, 0, "C"}}}},
            .frame_records = frames,
            .update_sets = updates},
        &file_);
  }

  // The next frame through NXTFRM; an UPDATE set met first is read into the
  // store (RDGDB, which hands it to the frame layer) and the frames go on.
  int32_t next_frame(int32_t& number) {
    int32_t ftid = 0;
    int32_t status = -1;
    NXTFRM(lu_, ftid, number, status);
    if (status != frame_codes::kUpdateMet) return status;
    int32_t read = -1;
    RDGDB(file_, lu_, read);
    EXPECT_LE(severity_of(read), 2) << read;
    NXTFRM(lu_, ftid, number, status);
    return status;
  }

  int32_t lu_ = 0;
  int32_t file_ = -1;
};

}  // namespace wellio::test
