// Reading DLIS frames: the record loop, its end statuses, frame numbers and
// the shift of positions when a frame number grows, filters and flushing.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "wellio/frames/channel_variables.h"
#include "wellio/frames/frame_filters.h"
#include "wellio/frames/frame_flushing.h"
#include "wellio/frames/frame_index_values.h"
#include "wellio/frames/frame_reading.h"
#include "wellio/frames/frame_release.h"
#include "wellio/frames/tests/frame_setup.h"
#include "wellio/record_io/record_layer_codes.h"
#include "testsupport/rp66_codes.h"
#include "wellio/readwrite/file_opening.h"

namespace wellio {
namespace {

namespace dlis = testsupport::dlis;
namespace rp66 = testsupport::rp66;
using testsupport::Bytes;

// The body of a frame record of "F1" (origin 1, copy 0): its number and one
// FSINGL value.
Bytes reading_frame_body(uint32_t number, float value, std::string_view frame = "F1") {
  Bytes body = test::frame_record_head(frame, number);
  rp66::put_fsingl(body, value);
  return body;
}

// The sets of the reading tests' logical files: F1 and F2 of one FSINGL
// channel each.
void add_reading_sets(dlis::DlisFile& unit, uint32_t number, std::string_view id) {
  unit.logical_file(number);
  unit.eflr(dlis::kFileHeaderType, dlis::file_header_body(number, std::string(id)));
  unit.eflr(dlis::kOriginType, test::origin_set({{}}));
  unit.eflr(dlis::kChannelType, test::channel_set({{.name = {1, 0, "A"}}, {.name = {1, 0, "B"}}}));
  unit.eflr(dlis::kFrameType,
            test::frame_set({{.name = {1, 0, "F1"}, .channels = {{1, 0, "A"}}},
                             {.name = {1, 0, "F2"}, .channels = {{1, 0, "B"}}}}));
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

// NXTFRM decodes the frame of the record it read in the extent the
// record's name was read in, and the oldest queued frame otherwise (records
// FMREAD queued before). Frame numbers of one, two and four bytes; the
// value after each is read where the number's length leaves it.
TEST_F(FrameReadingTest, NxtfrmDecodesTheOldestQueuedFrameWithNumbersOfEveryLength) {
  struct Case {
    const char* name;
    std::vector<uint32_t> numbers;
    int queued_first;  // frame records FMREAD queues before the NXTFRM reads
  };
  const std::vector<Case> cases = {
      {"one byte each", {1, 2, 127}, 0},
      {"two and four bytes", {128, 16383, 16384, 0x3FFFFFFF}, 0},
      {"two queued before", {1, 200, 70000}, 2},
      {"all queued before", {5, 6}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::signalled.clear();
    std::vector<Bytes> frames;
    for (std::size_t k = 0; k < c.numbers.size(); ++k) {
      frames.push_back(reading_frame_body(c.numbers[k], 0.5F + static_cast<float>(k)));
    }
    const int32_t lu = reading_unit(frames);
    const int32_t f1 = ftid_of(lu, "F1");
    float value = -1.0F;
    int32_t status = -1;
    DFCGVR(lu, f1, -1, -1, "A", 0, &value, "\"", 1, 1, nullptr, 42, 1, 0, status);
    ASSERT_EQ(status, 0);
    int32_t ftid = 0;
    for (int k = 0; k < c.queued_first; ++k) {
      FMREAD(lu, ftid, status);
      ASSERT_EQ(status, 0);
    }
    // Each NXTFRM reads one record and decodes the oldest queued; those
    // still queued at the end of data are FMNEXT's.
    const std::size_t by_nxtfrm = c.numbers.size() - static_cast<std::size_t>(c.queued_first);
    for (std::size_t k = 0; k < c.numbers.size(); ++k) {
      int32_t number = -1;
      if (k < by_nxtfrm) {
        NXTFRM(lu, ftid, number, status);
        EXPECT_EQ(ftid, f1);
      } else {
        FMNEXT(lu, f1, number, status);
      }
      ASSERT_EQ(status, 0) << k;
      EXPECT_EQ(number, static_cast<int32_t>(c.numbers[k])) << k;
      EXPECT_EQ(value, 0.5F + static_cast<float>(k)) << k;
      if (k + 1 == by_nxtfrm || (by_nxtfrm == 0 && k == 0)) {
        int32_t ignored = -1;
        NXTFRM(lu, ftid, ignored, status);
        EXPECT_EQ(status, 397443);
      }
    }
    EXPECT_EQ(test::pool_faults(), "");
  }
}

// Frame-copy records name positions in their source's and destination's
// frames: when the source's frame number grows a byte, the records that
// read from it follow; a destination's own shift moves its records.
TEST_F(FrameReadingTest, CopyRecordsFollowTheShiftOfTheirFrameTypes) {
  std::vector<Bytes> frames;
  for (uint32_t n = 1; n <= 128; ++n) frames.push_back(reading_frame_body(n, 0.0F));
  const int32_t lu = reading_unit(frames);
  const int32_t source = test::descriptor_of(lu, ftid_of(lu, "F1"));
  const int32_t other_source = test::descriptor_of(lu, ftid_of(lu, "F2"));
  const int32_t out = output_unit("out.dlis");
  int32_t origin = 0;
  const int32_t file = new_file(out, 1, "MAIN", &origin);
  stored_object(frame_set_in(file), origin, "COPY", {});
  int32_t status = -1;
  const int32_t destination = test::descriptor_of(out, IGTFT(out, origin, 0, "COPY", status));
  ASSERT_NE(destination, 0);
  // Two runs of the destination: from F1 and from F2.
  std::vector<int32_t> copies;
  for (const int32_t from : {other_source, source}) {
    int32_t handle = 0;
    const int32_t copy = make_record(fc_words::kWords, 0, handle, status);
    frame_word(copy, fc_words::kHandle) = handle;
    frame_word(copy, fc_words::kSource) = from;
    frame_word(copy, fc_words::kSourcePosition) = 10;
    frame_word(copy, fc_words::kDestinationPosition) = 20;
    frame_word(copy, fc_words::kNext) = frame_word(destination, fd_words::kCopyRecords);
    frame_word(destination, fd_words::kCopyRecords) = copy;
    copies.push_back(copy);
  }
  frame_word(destination, fd_words::kFlags) |= fd_flags::kCopyDestination;
  frame_word(source, fd_words::kFlags) |= fd_flags::kCopySource;
  frame_word(other_source, fd_words::kFlags) |= fd_flags::kCopySource;

  int32_t ftid = 0;
  int32_t number = 0;
  for (int k = 0; k < 128; ++k) NXTFRM(lu, ftid, number, status);
  EXPECT_EQ(number, 128);
  EXPECT_EQ(frame_word(copies[1], fc_words::kSourcePosition), 11);
  EXPECT_EQ(frame_word(copies[0], fc_words::kSourcePosition), 10);
  EXPECT_EQ(frame_word(copies[1], fc_words::kDestinationPosition), 20);
  CRFADJ(destination, 2, status);
  EXPECT_EQ(status, 0);
  for (const int32_t copy : copies) EXPECT_EQ(frame_word(copy, fc_words::kDestinationPosition), 22);
  EXPECT_EQ(frame_word(copies[1], fc_words::kSourcePosition), 11);
  // A shift back moves them back.
  CRFADJ(source, -1, status);
  EXPECT_EQ(frame_word(copies[1], fc_words::kSourcePosition), 10);
  SFMDEC(test::lu_descriptor_of(out), status);
  EXPECT_EQ(test::pool_faults(), "");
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


TEST_F(FrameReadingTest, TheNextFileEndsTheFramesAndItsHeaderIsLeftForOpnfil) {
  dlis::DlisFile unit({.max_visible_record_length = 8192});
  unit.label();
  add_reading_sets(unit, 1, "FIRST");
  unit.iflr(dlis::kFrameDataType, reading_frame_body(1, 1.5F));
  unit.iflr(dlis::kFrameDataType, reading_frame_body(2, 2.5F));
  add_reading_sets(unit, 2, "SECOND");
  unit.iflr(dlis::kFrameDataType, reading_frame_body(1, 9.5F));
  const int32_t lu = read_unit(unit.bytes());
  const int32_t f1 = ftid_of(lu, "F1");
  int32_t ftid = 0;
  int32_t number = 0;
  int32_t status = -1;
  NXTFRM(lu, ftid, number, status);
  NXTFRM(lu, ftid, number, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(number, 2);
  ftid = -5;
  NXTFRM(lu, ftid, number, status);
  EXPECT_EQ(status, 397411);
  EXPECT_EQ(ftid, -5);  // the header was given back: no record is current
  EXPECT_EQ(number, 2);
  // The frame types go with their file; the next file's frames read.
  const int32_t next = new_context();
  int32_t sequence = 0;
  TextBuffer<65> name;
  OPNFIL(next, lu, "*", "*", sequence, name.text_arg(), status);
  EXPECT_LE(severity_of(status), 2) << status;
  EXPECT_EQ(name.trimmed(), "SECOND");
  EXPECT_EQ(sequence, 2);
  int32_t last_type = 0;
  RDFILE(next, lu, 1, last_type, status);
  const int32_t second = IGTFT(lu, 1, 0, "F1", status);
  EXPECT_GT(second, f1);
  float a = 0.0F;
  DFCGVR(lu, second, -1, -1, "A", 0, &a, "\"", 1, 1, nullptr, 42, 1, 0, status);
  NXTFRM(lu, ftid, number, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(ftid, second);
  EXPECT_EQ(a, 9.5F);
}

TEST_F(FrameReadingTest, AnUpdateSetStopsTheFramesAndTheyGoOnAfterIt) {
  dlis::Eflr update;
  update.set("UPDATE", "U").attribute({.label = "OBJECT", .representation_code = rp66::IDENT});
  update.object({1, 0, "U1"}).attribute({.value = rp66::encode(rp66::IDENT, {std::string("A")})});
  dlis::DlisFile unit({.max_visible_record_length = 8192});
  unit.label();
  add_reading_sets(unit, 1, "MAIN");
  unit.iflr(dlis::kFrameDataType, reading_frame_body(1, 1.5F));
  unit.eflr(dlis::kUpdateType, update.bytes());
  unit.iflr(dlis::kFrameDataType, reading_frame_body(2, 2.5F));
  const int32_t lu = read_unit(unit.bytes());
  const int32_t f1 = ftid_of(lu, "F1");
  float a = 0.0F;
  int32_t status = -1;
  DFCGVR(lu, f1, -1, -1, "A", 0, &a, "\"", 1, 1, nullptr, 42, 1, 0, status);
  int32_t ftid = 0;
  int32_t number = 0;
  NXTFRM(lu, ftid, number, status);
  EXPECT_EQ(status, 0);
  NXTFRM(lu, ftid, number, status);
  EXPECT_EQ(status, 397459);
  EXPECT_EQ(ftid, 7);  // the UPDATE record stays current
  const int32_t current = at(test::lu_descriptor_of(lu), lu_words::kCurrentRecord);
  ASSERT_NE(current, 0);
  EXPECT_EQ(at(current, lr_words::kType), 7);
  NXTFRM(lu, ftid, number, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(ftid, f1);
  EXPECT_EQ(number, 2);
  EXPECT_EQ(a, 2.5F);
  EXPECT_EQ(test::pool_faults(), "");
}

TEST_F(FrameReadingTest, AFileMarkBetweenFramesIsPassedOver) {
  dlis::DlisFile unit({.max_visible_record_length = 8192});
  unit.label();
  add_reading_sets(unit, 1, "MAIN");
  unit.iflr(dlis::kFrameDataType, reading_frame_body(1, 1.5F));
  unit.mark();
  unit.iflr(dlis::kFrameDataType, reading_frame_body(2, 2.5F));
  unit.iflr(dlis::kEndOfDataType, dlis::end_of_data_body({1, 0, "F1"}));
  const int32_t lu = read_unit(testsupport::tif(unit.blocks()), nullptr, "marked.tif");
  const int32_t f1 = ftid_of(lu, "F1");
  float a = 0.0F;
  int32_t status = -1;
  DFCGVR(lu, f1, -1, -1, "A", 0, &a, "\"", 1, 1, nullptr, 42, 1, 0, status);
  std::vector<float> values;
  int32_t ftid = 0;
  int32_t number = 0;
  for (NXTFRM(lu, ftid, number, status); status == 0; NXTFRM(lu, ftid, number, status)) {
    values.push_back(a);
  }
  EXPECT_EQ(values, (std::vector<float>{1.5F, 2.5F}));
  EXPECT_EQ(status, 397443);
}

// A frame record whose name carries origin 1 in two bytes (0x80 0x01) is
// the frame type whose descriptor encoded it in one: found by its decoded
// name once, then by its bytes.
TEST_F(FrameReadingTest, ANameWithALongerOriginIsFoundByItsDecodedNameThenByItsBytes) {
  const auto long_origin_body = [](uint32_t number, float value) {
    Bytes body = {0x80, 0x01, 0x00, 0x02, 'F', '1'};
    rp66::put_uvari(body, number);
    rp66::put_fsingl(body, value);
    return body;
  };
  const int32_t lu = reading_unit({reading_frame_body(1, 2.0F, "F2"), long_origin_body(1, 1.5F),
                                   long_origin_body(2, 2.5F), reading_frame_body(3, 3.5F)});
  const int32_t f1 = ftid_of(lu, "F1");
  const int32_t f2 = ftid_of(lu, "F2");
  const int32_t d1 = test::descriptor_of(lu, f1);
  float a = 0.0F;
  int32_t status = -1;
  DFCGVR(lu, f1, -1, -1, "A", 0, &a, "\"", 1, 1, nullptr, 42, 1, 0, status);
  EXPECT_EQ(frame_word(d1, fd_words::kEncodedNameLength), 5);
  int32_t ftid = 0;
  int32_t number = 0;
  NXTFRM(lu, ftid, number, status);
  EXPECT_EQ(ftid, f2);
  EXPECT_EQ(test::descriptors_of(lu).front(), test::descriptor_of(lu, f2));
  NXTFRM(lu, ftid, number, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(ftid, f1);
  EXPECT_EQ(a, 1.5F);
  // The descriptor took the record's bytes and went to the head of the list.
  EXPECT_EQ(frame_word(d1, fd_words::kEncodedNameLength), 6);
  EXPECT_EQ(frame_word(frame_word(d1, fd_words::kEncodedName), 0), 0x02000180);
  EXPECT_EQ(test::descriptors_of(lu).front(), d1);
  // With its decoded name made unmatchable, the bytes alone still find it.
  frame_word(d1, fd_words::kOrigin) = 99;
  NXTFRM(lu, ftid, number, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(ftid, f1);
  EXPECT_EQ(a, 2.5F);
  frame_word(d1, fd_words::kOrigin) = 1;
  // The one-byte form again: found by its name, the bytes taken back.
  NXTFRM(lu, ftid, number, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(a, 3.5F);
  EXPECT_EQ(frame_word(d1, fd_words::kEncodedNameLength), 5);
  EXPECT_EQ(test::pool_faults(), "");
}

// FMPEOD writes the end-of-data record: type 127, the frame type's object
// name and the byte 0.
// A record holds one frame: bytes behind it are passed over, and the first
// such record of each frame type is reported with their count, the record
// and where they start. F1 is of fixed size; F2 starts with a text of
// variable size, whose frame ends where that text says.
TEST_F(FrameReadingTest, BytesBehindTheFrameAreReportedOncePerFrameType) {
  Bytes two_frames = reading_frame_body(1, 1.5F);
  rp66::put_uvari(two_frames, 2);
  rp66::put_fsingl(two_frames, 9.5F);
  Bytes padded = reading_frame_body(2, 2.5F);
  padded.insert(padded.end(), 3, 0);
  Bytes text_first = test::frame_record_head("F2", 1);
  rp66::put_ascii(text_first, "ABC");
  rp66::put_fsingl(text_first, 7.0F);
  text_first.insert(text_first.end(), {0, 0});
  const int32_t lu = read_unit(test::DlisUnitSpec{
      .channels = {{.name = {1, 0, "A"}},
                   {.name = {1, 0, "B"}},
                   {.name = {1, 0, "T"}, .code = rp66::ASCII}},
      .frames = {{.name = {1, 0, "F1"}, .channels = {{1, 0, "A"}}},
                 {.name = {1, 0, "F2"}, .channels = {{1, 0, "T"}, {1, 0, "B"}}}},
      .frame_records = {two_frames, padded, text_first},
      .end_of_data = rp66::ObName{1, 0, "F1"}});
  const int32_t f1 = ftid_of(lu, "F1");
  const int32_t f2 = ftid_of(lu, "F2");
  double a = 0.0;
  double b = 0.0;
  int32_t status = -1;
  DFCGVR(lu, f1, 1, 0, "A", 1, &a, "\"", 1, 1, nullptr, 43, 1, 0, status);
  ASSERT_EQ(status, 0);
  DFCGVR(lu, f2, 1, 0, "B", 1, &b, "\"", 1, 1, nullptr, 43, 1, 0, status);
  ASSERT_EQ(status, 0);
  constexpr int32_t kBytesSkipped = 529698;
  struct Expected {
    int32_t ftid;
    int32_t status;
    double value;
  };
  const Expected frames[] = {{f1, kBytesSkipped, 1.5}, {f1, 0, 2.5}, {f2, kBytesSkipped, 7.0}};
  for (const Expected& e : frames) {
    int32_t ftid = 0;
    int32_t number = 0;
    NXTFRM(lu, ftid, number, status);
    EXPECT_EQ(ftid, e.ftid);
    EXPECT_EQ(status, e.status);
    EXPECT_EQ(ftid == f1 ? a : b, e.value);
  }
  std::vector<std::vector<std::string>> reports;
  for (const test::Signalled& s : test::signalled) {
    if (s.code == kBytesSkipped) reports.push_back(s.args);
  }
  // Count, LU, record number, first byte left over (behind the name and
  // frame number, 6 bytes, and the frame).
  const std::string unit = std::to_string(lu);
  EXPECT_EQ(reports, (std::vector<std::vector<std::string>>{{"5", unit, "5", "11"},
                                                            {"2", unit, "7", "15"}}));
}

TEST_F(FrameReadingTest, TheEndOfDataRecordOfAFrameType) {
  const int32_t out = output_unit("out.dlis");
  int32_t origin = 0;
  const int32_t file = new_file(out, 1, "MAIN", &origin);
  stored_object(frame_set_in(file), origin, "F", {});
  int32_t status = -1;
  const int32_t ftid = IGTFT(out, origin, 0, "F", status);
  ASSERT_GT(ftid, 0) << status;
  FMPEOD(out, ftid, status);
  EXPECT_EQ(status, 0);
  std::vector<Bytes> written;
  for (const test::WrittenRecord& r : closed(out, "out.dlis")) {
    if (!r.eflr && r.type == 127) written.push_back(r.body);
  }
  ASSERT_EQ(written.size(), 1U);
  EXPECT_EQ(written[0], dlis::end_of_data_body({static_cast<uint32_t>(origin), 0, "F"}));
  EXPECT_EQ(written[0].back(), 0);
}

}  // namespace
}  // namespace wellio
