// LIS frames written from bound channel variables: data records of a fixed
// number of frames, records written in creation order, the external index
// at the start of each record, and frames dropped alone.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "testsupport/lis_codes.h"
#include "wellio/frames/frame_codes.h"
#include "wellio/frames/tests/frame_writing_setup.h"
#include "wellio/readwrite/lis_header_sets.h"
#include "wellio/readwrite/lis_header_writers.h"

namespace wellio {
namespace {

namespace lis = testsupport::lis;
using testsupport::Bytes;
using test::StoredAttribute;

// Writes frames from variables bound to channels and checks the bytes that reach the file, or the
// values read back from it. A test opens an output, may set how many frames fill a record, binds
// variables, changes them and calls FMWRIT for each frame. Records gather in memory and go out
// when full, when broken off, on a flush or when the unit closes, so an empty file in mid-test
// means a pending record. Byte checks compare the output with records built independently by the
// fixture builder. Read-back tests instead write a complete file with header and trailer, reopen
// it and bind fresh variables.
class LisFrameWritingTest : public test::FrameWritingTest {
 protected:
  // The unit as the writer leaves it: one physical record per data record,
  // numbered from 1.
  static Bytes lis_records_of(const std::vector<Bytes>& bodies) {
    Bytes all;
    uint16_t number = 1;
    for (const Bytes& body : bodies) {
      // The number goes up with each body, so a record missing, added or out of order changes the
      // bytes compared, even when the values would match.
      testsupport::put_bytes(all, lis::physical_record(lis::kAlwaysWritten, lis::logical_record(0, body),
                                                       {.record_number = number++, .file_number = 0}));
    }
    return all;
  }
  // LIS 68 values one after another.
  static Bytes lis68(std::initializer_list<float> values) {
    Bytes bytes;
    // Four bytes a value and nothing between them, just as the values of a frame lie in a record.
    for (const float v : values) lis::put_lis68(bytes, v);
    return bytes;
  }
  static Bytes joined(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& p : parts) testsupport::put_bytes(all, p);
    return all;
  }
  // Reads the file as it stands at that moment, so a record still held in memory does not appear.
  Bytes written() const { return file_bytes("out.lis"); }
  // A LIS file of these channels and one frame type "1" on "full.lis": its
  // file header and data format specification written; the FTID.
  int32_t full_lis_output(int32_t& lu, const std::vector<test::OutputChannel>& channels,
                          const std::vector<StoredAttribute>& frame_attributes) {
    // The tests that write a whole file and read it back come through here; the others compare
    // bare data records and do without header and specification.
    register_readwrite_services();
    int32_t file = -1;
    lu = started_lis_output("full.lis", file);
    int32_t status = -1;
    const int32_t origin = IGTDOR(file, status);
    std::vector<std::string> names;
    for (const test::OutputChannel& c : channels) names.push_back(c.name);
    // The frame type takes the channels in the order given, so a caller that wants an index
    // channel lists it first.
    store_frames(file, origin, true, channels, {{.name = "1", .channels = names, .attributes = frame_attributes}});
    // The objects must be in the store by now, because the header and the specification are
    // written from them.
    WRTFIL(file, lu, status);
    EXPECT_EQ(status, 0);
    // Looked up by the same origin, copy number and name that the frame was stored under.
    const int32_t ftid = IGTFT(lu, origin, 0, "1", status);
    EXPECT_GT(ftid, 0) << status;
    return ftid;
  }
  // Ends the file and reads the unit back up to its frames; the input LU.
  int32_t read_back_lis(int32_t lu) {
    int32_t status = -1;
    // The trailer comes before the close. A part record may still be pending here: with 8 frames
    // at 3 a record the last two are, and the reading test expects them in the file.
    WRTFTR(lu, status);
    EXPECT_EQ(status, 0);
    CLSSU(lu, 0, status);
    EXPECT_EQ(status, 0);
    return read_unit(file_bytes("full.lis"), nullptr, "back.lis");
  }
  static void set_frames_per_record(int32_t lu, int32_t ftid, int32_t frames) {
    // Sets the descriptor's word directly, so that a record fills after a few frames. The tests do
    // this before their first frame.
    frame_word(test::descriptor_of(lu, ftid), fd_words::kFramesPerRecord) = frames;
  }
};

TEST_F(LisFrameWritingTest, AFullRecordIsWrittenAtOnce) {
  int32_t lu = 0;
  const int32_t ftid = lis_output(lu, {{.name = "GR", .code = 68}});
  // Three frames must then stay in memory, and the fourth must bring the record out.
  set_frames_per_record(lu, ftid, 4);
  float gr = 0.0F;
  int32_t status = -1;
  // Bound by address: each FMWRIT takes what gr holds at that moment, so the loop only assigns and
  // writes.
  DFCGVR(lu, ftid, -1, -1, "GR", 0, &gr, "\"", 1, 1, nullptr, 42, 1, 0, status);
  ASSERT_EQ(status, 0);
  for (int n = 1; n <= 3; ++n) {
    gr = static_cast<float>(n);
    FMWRIT(lu, ftid, status);
    EXPECT_EQ(status, 0);
  }
  // Three of four frames are complete, and nothing may have reached the file yet.
  EXPECT_TRUE(written().empty());
  gr = 4.0F;
  FMWRIT(lu, ftid, status);
  EXPECT_EQ(status, 0);
  const Bytes first = lis_records_of({lis68({1, 2, 3, 4})});
  // Compared as hex text, so a failure shows the bytes that differ.
  EXPECT_EQ(testsupport::to_hex(written()), testsupport::to_hex(first));
  gr = 5.0F;
  FMWRIT(lu, ftid, status);
  EXPECT_EQ(status, 0);
  // The fifth frame opens a second record, which stays in memory, and the file is as before.
  EXPECT_EQ(written(), first);
  const int32_t d = test::descriptor_of(lu, ftid);
  // The position in the record starts again at 1, while the frame count runs on to 5 across
  // records.
  EXPECT_NE(frame_word(d, fd_words::kCurrentRecord), 0);
  EXPECT_EQ(frame_word(d, fd_words::kFrameInRecord), 1);
  EXPECT_EQ(frame_word(d, fd_words::kFrameCount), 5);
}

TEST_F(LisFrameWritingTest, AFlushWritesTheCompleteFramesOfAPartRecord) {
  int32_t lu = 0;
  const int32_t ftid = lis_output(lu, {{.name = "GR", .code = 68}, {.name = "SP", .code = 68}});
  set_frames_per_record(lu, ftid, 3);
  std::array<float, 2> values{};
  int32_t status = -1;
  // One call binds two channels, beginning with GR: values[0] goes to GR and values[1] to SP.
  DFCBRV(lu, ftid, -1, -1, "GR", values.data(), "\"", 2, 2, nullptr, 42, 1, 0, status);
  ASSERT_EQ(status, 0);
  // Seven frames at three a record make two full records and one frame over, which needs the flush
  // to come out.
  for (int n = 1; n <= 7; ++n) {
    values = {static_cast<float>(n), -static_cast<float>(n)};
    FMWRIT(lu, ftid, status);
    EXPECT_EQ(status, 0);
  }
  FMFLLU(lu, status);
  EXPECT_EQ(status, 0);
  // The values of a frame lie together, GR then SP, and the last record is short, not padded to
  // three frames.
  EXPECT_EQ(testsupport::to_hex(written()),
            testsupport::to_hex(lis_records_of({lis68({1, -1, 2, -2, 3, -3}), lis68({4, -4, 5, -5, 6, -6}),
                                                lis68({7, -7})})));
}

TEST_F(LisFrameWritingTest, ClosingTheUnitWritesThePendingRecord) {
  int32_t lu = 0;
  const int32_t ftid = lis_output(lu, {{.name = "GR", .code = 68}});
  set_frames_per_record(lu, ftid, 3);
  float gr = 0.0F;
  int32_t status = -1;
  DFCGVR(lu, ftid, -1, -1, "GR", 0, &gr, "\"", 1, 1, nullptr, 42, 1, 0, status);
  for (const float v : {1.0F, 2.0F}) {
    gr = v;
    FMWRIT(lu, ftid, status);
  }
  // Two frames of three: the record is pending when the unit is closed.
  EXPECT_TRUE(written().empty());
  CLSSU(lu, 0, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(testsupport::to_hex(written()), testsupport::to_hex(lis_records_of({lis68({1, 2})})));
}

TEST_F(LisFrameWritingTest, RecordsGoOutInTheOrderTheyWereMade) {
  int32_t lu = 0;
  // Two frame types on one unit, each with a record of its own being filled.
  const std::vector<int32_t> ftids =
      lis_output(lu, {{.name = "GR", .code = 68}, {.name = "SP", .code = 68}},
                 {{.name = "A", .channels = {"GR"}}, {.name = "B", .channels = {"SP"}}});
  const int32_t a = ftids[0];
  const int32_t b = ftids[1];
  float gr = 1.0F;
  float sp = 10.0F;
  int32_t status = -1;
  DFCGVR(lu, a, -1, -1, "GR", 0, &gr, "\"", 1, 1, nullptr, 42, 1, 0, status);
  DFCGVR(lu, b, -1, -1, "SP", 0, &sp, "\"", 1, 1, nullptr, 42, 1, 0, status);
  // Opens the frame of A explicitly, and the FMWRIT after it completes that frame. For B, FMWRIT
  // is called alone and opens the frame itself.
  FMCREA(lu, a, status);
  EXPECT_EQ(status, 0);
  FMWRIT(lu, a, status);
  EXPECT_EQ(status, 0);
  FMWRIT(lu, b, status);
  EXPECT_EQ(status, 0);
  EXPECT_TRUE(written().empty());
  // B's record was made after A's: A's part record goes first.
  FMCREA(lu, a, status);
  EXPECT_EQ(status, 0);
  // A's record is written though it is not full. Were the new frame added to it, that frame would
  // come out ahead of B's, which was made earlier.
  EXPECT_EQ(testsupport::to_hex(written()), testsupport::to_hex(lis_records_of({lis68({1})})));
  gr = 2.0F;
  // Completes the frame opened above, now in a second record for A that follows B's.
  FMWRIT(lu, a, status);
  FMFLLU(lu, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(testsupport::to_hex(written()),
            testsupport::to_hex(lis_records_of({lis68({1}), lis68({10}), lis68({2})})));
}

TEST_F(LisFrameWritingTest, AnExternalIndexStartsEachRecordAndBreaksItWhenIrregular) {
  int32_t lu = 0;
  const int32_t ftid =
      lis_output(lu, {{.name = "GR", .code = 68}},
                 {{.label = "INDEX-STYLE", .values = {std::string("EXTERNAL-INDEX")}},
                  {.label = "INDEX-TYPE", .values = {std::string("BOREHOLE-DEPTH")}},
                  {.label = "INDEX-UNITS", .values = {std::string("M")}},
                  {.label = "INDEX-REPRESENTATION-CODE", .values = {int32_t{68}}},
                  {.label = "SPACING", .values = {0.5}, .units = "M"}});
  const int32_t d = test::descriptor_of(lu, ftid);
  // Without this flag the index would not stand at the start of the records, and the bytes
  // expected below would mean nothing.
  ASSERT_TRUE(descriptor_flagged(d, fd_flags::kExternalIndex));
  float gr = 0.0F;
  int32_t status = -1;
  DFCGVR(lu, ftid, -1, -1, "GR", 0, &gr, "\"", 1, 1, nullptr, 42, 1, 0, status);
  // The spacing is 0.5, so after 1001.0 the next index due is 1001.5, and 1003.0 breaks the run.
  for (const double depth : {1000.0, 1000.5, 1001.0, 1003.0, 1003.5}) {
    // The index is given before its frame is written; the blank units leave the value as it is, in
    // the M of the frame.
    FMPDPI(lu, ftid, " ", depth, status);
    if (depth == 1003.0) {
      // The status reports the jump, but the value is accepted and the frame is still written
      // below.
      EXPECT_EQ(status, frame_codes::kIrregularReal);
    } else {
      EXPECT_EQ(status, 0) << depth;
    }
    gr = static_cast<float>(depth) / 10.0F;
    FMWRIT(lu, ftid, status);
    EXPECT_EQ(status, 0) << depth;
  }
  FMFLLU(lu, status);
  const std::vector<test::Signalled> irregular = test::signals(frame_codes::kIrregularReal);
  // Exactly one: 1003.5 lies one spacing after 1003.0, so the run is regular again from there. The
  // arguments end with the index given and the index that was due.
  ASSERT_EQ(irregular.size(), 1u);
  EXPECT_EQ(irregular[0].args, (std::vector<std::string>{std::to_string(lu), std::to_string(ftid), "1003", "1001.5"}));
  // The index stands once in each record, so the first holds 1000 and three GR values, and the
  // second 1003 and two.
  EXPECT_EQ(testsupport::to_hex(written()),
            testsupport::to_hex(lis_records_of(
                {lis68({1000.0F, 100.0F, 100.05F, 100.1F}), lis68({1003.0F, 100.3F, 100.35F})})));
}

TEST_F(LisFrameWritingTest, IndexValuesInOtherUnitsAndUnderAnOpenFrame) {
  int32_t lu = 0;
  const int32_t ftid =
      lis_output(lu, {{.name = "GR", .code = 68}},
                 {{.label = "INDEX-STYLE", .values = {std::string("EXTERNAL-INDEX")}},
                  {.label = "INDEX-UNITS", .values = {std::string("M")}},
                  {.label = "INDEX-REPRESENTATION-CODE", .values = {int32_t{68}}},
                  {.label = "SPACING", .values = {0.5}, .units = "M"}});
  int32_t status = -1;
  // About 3280.84 feet, which is 1000 metres in the units of the frame.
  FMPDPI(lu, ftid, "FT", 1000.0 / 0.3048, status);
  EXPECT_EQ(status, 0);
  const int32_t d = test::descriptor_of(lu, ftid);
  // Held one spacing back, 1000 - 0.5, because making the next frame adds the spacing; the FMCREA
  // below brings it to 1000.
  EXPECT_NEAR(current_index_value(d, 42), 999.5, 1e-3);
  FMCREA(lu, ftid, status);
  EXPECT_EQ(status, 0);
  EXPECT_NEAR(current_index_value(d, 42), 1000.0, 1e-3);
  FMPDPI(lu, ftid, " ", 1000.5, status);
  // The index of a frame already open can't be replaced: it was fixed when the frame was made.
  EXPECT_EQ(status, frame_codes::kOpenFrameIndex);
  FMCREA(lu, ftid, status);
  // A second FMCREA without a write in between reports the frame that is still open.
  EXPECT_EQ(status, frame_codes::kFrameAlreadyOpen);
}

TEST_F(LisFrameWritingTest, AFailingFrameIsDroppedAloneAndTheFramesBeforeItAreWritten) {
  int32_t lu = 0;
  const int32_t ftid = lis_output(lu, {{.name = "GR", .code = 68}, {.name = "LEN", .code = 68, .units = "M"}});
  set_frames_per_record(lu, ftid, 3);
  float gr = 0.0F;
  std::array<char, 4> feet{};
  int32_t count = 0;
  int32_t status = -1;
  DFCGVR(lu, ftid, -1, -1, "GR", 0, &gr, "\"", 1, 1, nullptr, 42, 1, 0, status);
  // Text in feet bound to a channel in metres: each frame needs a conversion from characters and
  // then one of units, so "10" becomes 3.048.
  DFCCVR(lu, ftid, -1, -1, "LEN", 0, feet.data(), 4, "FT", 1, 1, &count, 44, 0, status);
  ASSERT_EQ(status, 0);
  // The third text is not a number, so that frame fails after GR, which precedes LEN, has a good
  // value.
  const std::array<std::string_view, 4> texts = {"10", "20", "x", "40"};
  for (int n = 0; n < 4; ++n) {
    gr = static_cast<float>(n + 1);
    // Blanked first, or "x" written over "20" would leave "x0".
    feet.fill(' ');
    std::copy(texts[static_cast<std::size_t>(n)].begin(), texts[static_cast<std::size_t>(n)].end(), feet.begin());
    FMWRIT(lu, ftid, status);
    if (n == 2) {
      EXPECT_TRUE(is_failure(status)) << status;
      EXPECT_EQ(count, 1);
    } else {
      // The frame after the failure is written as usual, so the bindings survive a dropped frame.
      EXPECT_EQ(status, 0) << n;
    }
  }
  EXPECT_EQ(count_signals(frame_codes::kDiscardingOpenFrame), 1);
  // The failed frame's two complete neighbours before it went out at once.
  const Bytes first = lis_records_of({lis68({1, 10 * 0.3048F, 2, 20 * 0.3048F})});
  // Two frames, though a record holds three: the record is closed at the failure, and GR = 3
  // appears nowhere.
  EXPECT_EQ(testsupport::to_hex(written()), testsupport::to_hex(first));
  // A flush with a frame open drops that frame only.
  FMCREA(lu, ftid, status);
  // The status names the discarded frame, yet the flush still writes the complete frame 4 of the
  // same record.
  FMFLLU(lu, status);
  EXPECT_EQ(status, frame_codes::kDiscardingOpenFrame);
  EXPECT_EQ(testsupport::to_hex(written()),
            testsupport::to_hex(lis_records_of({lis68({1, 10 * 0.3048F, 2, 20 * 0.3048F}),
                                                lis68({4, 40 * 0.3048F})})));
  EXPECT_EQ(test::pool_faults(), "");
}

TEST_F(LisFrameWritingTest, ARecordDroppedWholeKeepsTheLaterRecordsInOrder) {
  int32_t lu = 0;
  const int32_t ftid = lis_output(lu, {{.name = "GR", .code = 68}, {.name = "LEN", .code = 68, .units = "M"}});
  // The record would hold two frames, so a failure in the first leaves no complete frame to write.
  set_frames_per_record(lu, ftid, 2);
  float gr = 0.0F;
  std::array<char, 4> feet{};
  int32_t status = -1;
  DFCGVR(lu, ftid, -1, -1, "GR", 0, &gr, "\"", 1, 1, nullptr, 42, 1, 0, status);
  DFCCVR(lu, ftid, -1, -1, "LEN", 0, feet.data(), 4, "FT", 1, 1, nullptr, 44, 0, status);
  // The first frame of a record fails: nothing of the record is kept.
  feet = {'x', ' ', ' ', ' '};
  FMWRIT(lu, ftid, status);
  EXPECT_TRUE(is_failure(status)) << status;
  feet = {'1', '0', ' ', ' '};
  // Two good frames fill a record of two. It carries record number 1 in the bytes expected below,
  // so the dropped record must not have used up a number.
  for (const float v : {1.0F, 2.0F}) {
    gr = v;
    FMWRIT(lu, ftid, status);
    EXPECT_EQ(status, 0);
  }
  // The next record goes out as soon as it is full.
  EXPECT_EQ(testsupport::to_hex(written()),
            testsupport::to_hex(lis_records_of({lis68({1, 10 * 0.3048F, 2, 10 * 0.3048F})})));
}

TEST_F(LisFrameWritingTest, AWrittenFileReadsBackValueForValue) {
  int32_t lu = 0;
  const int32_t ftid = full_lis_output(
      lu, {{.name = "DEPT", .code = 68, .units = "M"}, {.name = "GR", .code = 68}, {.name = "SP", .code = 68},
           {.name = "N", .code = 73}},
      {{.label = "SPACING", .values = {0.5}, .units = "M"}});
  // Eight frames make records of 3, 3 and 2, so the reading crosses two record boundaries and ends
  // in a short record.
  set_frames_per_record(lu, ftid, 3);
  double depth = 0.0;
  std::array<float, 2> pair{};
  int32_t n = 0;
  int32_t status = -1;
  DFCGVR(lu, ftid, -1, -1, "DEPT", 0, &depth, "\"", 1, 1, nullptr, 43, 1, 0, status);
  // Written through one binding for GR and SP but read back through one for each, so the values
  // must not depend on how they were bound.
  DFCBRV(lu, ftid, -1, -1, "GR", pair.data(), "\"", 2, 2, nullptr, 42, 1, 0, status);
  DFCGVR(lu, ftid, -1, -1, "N", 0, &n, "\"", 1, 1, nullptr, 41, 1, 0, status);
  ASSERT_EQ(status, 0);
  constexpr int kFrames = 8;
  for (int k = 0; k < kFrames; ++k) {
    // Steps by the 0.5 given as SPACING. These depths have few significant bits, so LIS 68 holds
    // them exactly and the reading can compare for equality.
    depth = 100.0 + 0.5 * k;
    pair = {static_cast<float>(k), -2.0F * static_cast<float>(k)};
    // Starts at -7, so a negative integer is covered as well as positive ones.
    n = 1000 * k - 7;
    FMWRIT(lu, ftid, status);
    ASSERT_EQ(status, 0) << k;
  }
  const int32_t in = read_back_lis(lu);
  const std::vector<int32_t> types = test::descriptors_of(in);
  // One frame type was written and its channels have one sample each, so the reader has a single
  // type to make.
  ASSERT_EQ(types.size(), 1u);
  const int32_t in_ftid = frame_word(types[0], fd_words::kFtid);
  double depth_in = 0.0;
  std::array<float, 2> pair_in{};
  int32_t n_in = 0;
  // Fresh variables for the input unit, so a value left over from the writing can't pass for one
  // that was read.
  DFCGVR(in, in_ftid, -1, -1, "DEPT", 0, &depth_in, "\"", 1, 1, nullptr, 43, 1, 0, status);
  DFCGVR(in, in_ftid, -1, -1, "GR", 0, &pair_in[0], "\"", 1, 1, nullptr, 42, 1, 0, status);
  DFCGVR(in, in_ftid, -1, -1, "SP", 0, &pair_in[1], "\"", 1, 1, nullptr, 42, 1, 0, status);
  DFCGVR(in, in_ftid, -1, -1, "N", 0, &n_in, "\"", 1, 1, nullptr, 41, 1, 0, status);
  for (int k = 0; k < kFrames; ++k) {
    int32_t read_ftid = 0;
    int32_t number = 0;
    NXTFRM(in, read_ftid, number, status);
    // A severity of up to 2 is let through; the values below decide whether the frame is right.
    ASSERT_LE(severity_of(status), 2) << k << " " << status;
    EXPECT_EQ(depth_in, 100.0 + 0.5 * k);
    EXPECT_EQ(pair_in, (std::array<float, 2>{static_cast<float>(k), -2.0F * static_cast<float>(k)}));
    EXPECT_EQ(n_in, 1000 * k - 7);
  }
  int32_t read_ftid = 0;
  int32_t number = 0;
  // One call more than there are frames: the trailer must end the reading with a failure and
  // deliver no ninth frame.
  NXTFRM(in, read_ftid, number, status);
  EXPECT_TRUE(is_failure(status));
}

TEST_F(LisFrameWritingTest, AnExternalIndexReadsBackWithItsFrames) {
  int32_t lu = 0;
  const int32_t ftid = full_lis_output(
      lu, {{.name = "GR", .code = 68}},
      {{.label = "INDEX-STYLE", .values = {std::string("EXTERNAL-INDEX")}},
       {.label = "INDEX-TYPE", .values = {std::string("BOREHOLE-DEPTH")}},
       {.label = "INDEX-UNITS", .values = {std::string("M")}},
       {.label = "INDEX-REPRESENTATION-CODE", .values = {int32_t{68}}},
       {.label = "SPACING", .values = {0.5}, .units = "M"}});
  // The jump to 1003.0 comes when 1001.0 is alone in its record, so the records hold 2, 1 and 2
  // frames.
  set_frames_per_record(lu, ftid, 2);
  float gr = 0.0F;
  int32_t status = -1;
  DFCGVR(lu, ftid, -1, -1, "GR", 0, &gr, "\"", 1, 1, nullptr, 42, 1, 0, status);
  const std::array<double, 5> depths = {1000.0, 1000.5, 1001.0, 1003.0, 1003.5};
  for (const double depth : depths) {
    // At 1003.0 this reports an irregular index, as the earlier test shows; the status checked
    // below is the one of FMWRIT.
    FMPDPI(lu, ftid, " ", depth, status);
    gr = static_cast<float>(depth) / 10.0F;
    FMWRIT(lu, ftid, status);
    ASSERT_EQ(status, 0) << depth;
  }
  const int32_t in = read_back_lis(lu);
  const std::vector<int32_t> types = test::descriptors_of(in);
  ASSERT_EQ(types.size(), 1u);
  const int32_t in_ftid = frame_word(types[0], fd_words::kFtid);
  float gr_in = 0.0F;
  DFCGVR(in, in_ftid, -1, -1, "GR", 0, &gr_in, "\"", 1, 1, nullptr, 42, 1, 0, status);
  ASSERT_EQ(status, 0);
  for (const double depth : depths) {
    int32_t read_ftid = 0;
    int32_t number = 0;
    NXTFRM(in, read_ftid, number, status);
    ASSERT_LE(severity_of(status), 2) << depth << " " << status;
    // LIS 68 keeps 23 bits: the last one may round.
    EXPECT_FLOAT_EQ(gr_in, static_cast<float>(depth) / 10.0F);
    // For a frame inside a record, such as 1000.5, no index is stored: it has to be worked out
    // from the index at the record's start and the spacing. The record break at 1003.0 is what
    // keeps that right.
    EXPECT_NEAR(current_index_value(types[0], frame_word(types[0], fd_words::kIndexInternalCode)), depth,
                1e-3);
  }
}

TEST_F(LisFrameWritingTest, AnIndirectTextBindingWithoutDataDropsTheFrame) {
  int32_t lu = 0;
  const int32_t ftid = lis_output(lu, {{.name = "GR", .code = 68}, {.name = "TXT", .code = 65, .dimension = {4}}});
  float gr = 1.0F;
  // An indirect binding goes through this variable to the text; zero means there is no text to go
  // to.
  int32_t pointer = 0;
  int32_t status = -1;
  DFCGVR(lu, ftid, -1, -1, "GR", 0, &gr, "\"", 1, 1, nullptr, 42, 1, 0, status);
  DFCCVI(lu, ftid, -1, -1, "TXT", 0, pointer, 4, "\"", 1, 1, nullptr, 44, 0, status);
  // The binding itself is accepted: the variable is looked at when a frame is written, not here.
  ASSERT_EQ(status, 0);
  FMWRIT(lu, ftid, status);
  EXPECT_TRUE(is_failure(status)) << status;
  // 44 is the internal code given for the text in the binding above.
  EXPECT_NE(console.text().find("CAN NOT HANDLE INTERNAL DATATYPE 44"), std::string::npos);
  EXPECT_EQ(count_signals(frame_codes::kDiscardingOpenFrame), 1);
  FMFLLU(lu, status);
  // GR had a value, but a frame goes out whole or not at all, so the flush finds nothing to write.
  EXPECT_TRUE(written().empty());
}

}  // namespace
}  // namespace wellio
