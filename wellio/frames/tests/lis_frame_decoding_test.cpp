// Reading LIS frames: records shared by the frame types, logical frames per
// sample, indexes read from the record or derived from the spacing, the
// statuses that end or refuse a read, and damaged data records.

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "wellio/foundation/exception_code.h"
#include "wellio/frames/channel_getters.h"
#include "wellio/frames/channel_variables.h"
#include "wellio/frames/frame_codes.h"
#include "wellio/frames/frame_filters.h"
#include "wellio/frames/frame_reading.h"
#include "wellio/frames/lis_frame_decoding.h"
#include "wellio/frames/tests/frame_setup.h"
#include "wellio/frames/tests/lis_frame_files.h"
#include "wellio/record_io/record_layer_codes.h"

namespace wellio {
namespace {

using testsupport::Bytes;
namespace lisdec = testsupport::lis;

// One NXTFRM: the frame type, frame number and status, and the frame's
// index as FMGDCH gives it (slot 1).
struct LisDelivery {
  // The -1 defaults mark what a call never wrote, so an expected row such as {ft, -1,
  // kFrameSizeError, -1.0} also says that the frame number and the index were left alone.
  int32_t ftid = -1;
  int32_t number = -1;
  int32_t status = -1;
  double index = -1.0;
  // The index is compared exactly, without a tolerance. That holds because the tests use depths in
  // halves and quarters (100.25, 101.5), which binary floating point represents exactly.
  bool operator==(const LisDelivery&) const = default;
};
// googletest finds this by argument-dependent lookup, so it has to stay in the namespace of
// LisDelivery; a mismatch then prints readable rows instead of raw bytes.
void PrintTo(const LisDelivery& d, std::ostream* out) {
  *out << "{ft " << d.ftid << " #" << d.number << " st " << d.status << " index " << d.index << "}";
}

class LisFrameDecodingTest : public test::LisFrameTest {
 protected:
  // The index is fetched only when the read is no failure. A warning such as kIrregularReal still
  // delivers a frame, so its index is fetched and checked too.
  static LisDelivery next_lis_frame(int32_t lu) {
    LisDelivery d;
    NXTFRM(lu, d.ftid, d.number, d.status);
    if (!is_failure(d.status)) {
      int32_t count = 0;
      int32_t status = -1;
      FMGDCH(lu, d.ftid, 1, 1, 1, 0, "\"", &d.index, count, status);
      EXPECT_EQ(status, 0);
    }
    return d;
  }
  // Reads one element of the frame type's current frame, so it belongs right after the delivery it
  // is meant for. Slots and elements count from 1. The checks do not stop the test: after a failed
  // fetch the caller goes on with whatever `value` holds.
  static float real_value(int32_t lu, int32_t ftid, int32_t slot, int32_t element = 1) {
    float value = -1.0F;
    int32_t count = 0;
    int32_t status = -1;
    FMGRCH(lu, ftid, slot, element, 1, 0, "\"", &value, count, status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(count, 1);
    return value;
  }
};

// The records hold 3, 1 and 1 frames and carry one index each. Within a record the index grows by
// the spacing of 0.5: 100.0, 100.5, 101.0. The next record should then start at 101.5; it says
// 110.0, and the value read wins over the computed one, with a warning.
TEST_F(LisFrameDecodingTest, AnExternalIndexIsReadOncePerRecordAndAdvancedByTheSpacing) {
  const int32_t lu = lis_unit(test::lis_frame_unit(
      test::external_index_entries(), test::external_index_channels(),
      {test::external_index_record(100.0F, 3, 0), test::external_index_record(110.0F, 1, 3),
       test::external_index_record(110.5F, 1, 4)}));
  const int32_t ft = lis_ftid(lu, 1);
  ASSERT_GT(ft, 0);
  std::vector<LisDelivery> got;
  std::vector<float> gr;
  // Five calls take the 3 + 1 + 1 frames. GR is slot 2 because the artificial INDEX channel takes
  // slot 1 and moves the file's own channels up by one.
  for (int k = 0; k < 5; ++k) {
    got.push_back(next_lis_frame(lu));
    gr.push_back(real_value(lu, ft, 2));
  }
  const int32_t irregular = frame_codes::kIrregularReal;
  EXPECT_EQ(got, (std::vector<LisDelivery>{{ft, 1, 0, 100.0},
                                           {ft, 2, 0, 100.5},
                                           {ft, 3, 0, 101.0},
                                           {ft, 4, irregular, 110.0},
                                           {ft, 5, 0, 110.5}}));
  // The last argument of external_index_record numbers the record's first frame, and GR holds that
  // number. Starts of 0, 3 and 4 therefore give 0 to 4 without a gap.
  EXPECT_EQ(gr, (std::vector<float>{0, 1, 2, 3, 4}));
  // The second record's value was checked against 101.5; the third's
  // continues the spacing.
  ASSERT_EQ(test::signals(irregular).size(), 1u);
  // The last two arguments are the index read and the index expected: 101.0 + 0.5 = 101.5.
  EXPECT_EQ(test::signals(irregular)[0].args,
            (std::vector<std::string>{std::to_string(lu), std::to_string(ft), "110", "101.5"}));
  // Element e of ARR in frame n holds 10 * n + e, so the ninth element of the frame numbered 4 is
  // 49.
  EXPECT_EQ(real_value(lu, ft, 3, 9), 49.0F);
  // A unit as GETDLU makes it is buffered: nothing to say.
  EXPECT_TRUE(test::signals(frame_codes::kMustBeBuffered).empty());
  // The trailer ends the file and is given back for the next open.
  const LisDelivery end = next_lis_frame(lu);
  EXPECT_EQ(end.status, frame_codes::kEndOfFile);
  EXPECT_EQ(end.ftid, -1);  // no record left current: the argument is left
  EXPECT_EQ(test::pool_faults(), "");
}

// Each physical frame holds one DEPT and four WAVE samples and feeds two frame types: f1 gets one
// logical frame from it and f4 four. Both types hold the same record, whose share count tells how
// many of them still need it.
TEST_F(LisFrameDecodingTest, FourSamplesAreFourFramesAndTypesSharingRecordsTakeTurns) {
  const int32_t lu = lis_unit(test::lis_frame_unit(
      test::index_channel_entries(), test::index_channel_channels(),
      {test::index_channel_record(100.75F, 2, 1), test::index_channel_record(102.75F, 1, 9)}));
  const int32_t f1 = lis_ftid(lu, 1);
  const int32_t f4 = lis_ftid(lu, 4);
  ASSERT_GT(f1, 0);
  ASSERT_GT(f4, 0);
  const int32_t d1 = test::descriptor_of(lu, f1);
  const int32_t d4 = test::descriptor_of(lu, f4);
  std::vector<LisDelivery> got;
  std::vector<float> wave;
  // Kept across the loop so that the share count of this one record can be followed down from 2 to
  // 1 to 0 while the types move on to the second record.
  int32_t first_record = 0;
  // Three physical frames, two in the first record and one in the second, give 3 * (4 + 1) = 15
  // deliveries.
  for (int k = 0; k < 15; ++k) {
    got.push_back(next_lis_frame(lu));
    if (got.back().ftid == f4) wave.push_back(real_value(lu, f4, 2));
    if (k == 0) {
      first_record = frame_word(d4, fd_words::kCurrentRecord);
      EXPECT_EQ(at(first_record, lr_words::kShareCount), 2);
    }
    // The word counts logical frames within the record, not physical ones: one whole physical
    // frame of 4 samples plus 2 makes 6. WAVE is 6.0 as well, since the samples are numbered from
    // 1.
    if (k == 6) {
      // Delivery 6: physical frame 2 of the record (q = 1), sample 2.
      EXPECT_EQ(frame_word(d4, fd_words::kFrameInRecord), 6);
      EXPECT_EQ(real_value(lu, f4, 2), 6.0F);
    }
    // The first record is used up after 2 * 5 = 10 deliveries, so k = 10 is f4's first frame from
    // the second record. f1 keeps the first record as its current one until its own next frame is
    // delivered, at k = 14.
    if (k == 10) {
      // The first type has left the first record; the second still holds it.
      EXPECT_NE(frame_word(d4, fd_words::kCurrentRecord), first_record);
      EXPECT_EQ(frame_word(d1, fd_words::kCurrentRecord), first_record);
      EXPECT_EQ(at(first_record, lr_words::kShareCount), 1);
    }
  }
  EXPECT_NE(frame_word(d1, fd_words::kCurrentRecord), first_record);
  EXPECT_EQ(at(first_record, lr_words::kShareCount), 0);
  // DEPT belongs to the last sample of its physical frame, and the earlier samples are counted
  // back by 0.25. For DEPT 100.75 the four f4 frames lie at 100.0, 100.25, 100.5 and 100.75, and
  // f1's single frame lies at 100.75.
  EXPECT_EQ(got, (std::vector<LisDelivery>{{f4, 1, 0, 100.0},
                                           {f4, 2, 0, 100.25},
                                           {f4, 3, 0, 100.5},
                                           {f4, 4, 0, 100.75},
                                           {f1, 1, 0, 100.75},
                                           {f4, 5, 0, 101.0},
                                           {f4, 6, 0, 101.25},
                                           {f4, 7, 0, 101.5},
                                           {f4, 8, 0, 101.75},
                                           {f1, 2, 0, 101.75},
                                           {f4, 9, 0, 102.0},
                                           {f4, 10, 0, 102.25},
                                           {f4, 11, 0, 102.5},
                                           {f4, 12, 0, 102.75},
                                           {f1, 3, 0, 102.75}}));
  EXPECT_EQ(wave, (std::vector<float>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
  EXPECT_EQ(next_lis_frame(lu).status, frame_codes::kEndOfFile);
  EXPECT_EQ(test::pool_faults(), "");
}

// FMREAD brings in one record for all the frame types that share it, and FMNEXT then steps a
// single type through what has been read. FMNEXT does not read on: when its type has no frame left
// it answers kFrameNotFound, and another FMREAD is needed.
TEST_F(LisFrameDecodingTest, FmreadAndFmnextReadOneFrameTypeAtATime) {
  const int32_t lu = lis_unit(test::lis_frame_unit(
      test::index_channel_entries(), test::index_channel_channels(),
      {test::index_channel_record(100.75F, 1, 1)}));
  const int32_t f1 = lis_ftid(lu, 1);
  const int32_t f4 = lis_ftid(lu, 4);
  int32_t ftid = 0;
  int32_t status = -1;
  FMREAD(lu, ftid, status);
  EXPECT_EQ(status, 0);
  int32_t number = 0;
  FMNEXT(lu, f1, number, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(number, 1);
  // The failed call leaves `number` at 1, the last frame delivered, and takes nothing from f4,
  // which still gets all four of its frames below.
  FMNEXT(lu, f1, number, status);
  EXPECT_EQ(status, frame_codes::kFrameNotFound);
  EXPECT_EQ(number, 1);
  for (int32_t k = 1; k <= 4; ++k) {
    FMNEXT(lu, f4, number, status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(number, k);
  }
  FMNEXT(lu, f4, number, status);
  EXPECT_EQ(status, frame_codes::kFrameNotFound);
  FMREAD(lu, ftid, status);
  EXPECT_EQ(status, frame_codes::kEndOfFile);
}

// A LIS channel read in the units its file gives, in their LIS spelling
// ("F" feet, "S" seconds, "MN" minutes), or in any other of the same
// dimension; one asked in a unit of another dimension is refused.
TEST_F(LisFrameDecodingTest, ChannelsReadInTheirLisUnits) {
  // The record body is put together by hand, since index_channel_record fits the DEPT and WAVE
  // layout and this unit has DEPT and TIME: one frame of two LIS 68 words, 100 feet and 90
  // seconds.
  const int32_t lu = lis_unit(test::lis_frame_unit(
      test::index_channel_entries(),
      {test::lis_channel("DEPT", 1, 1, "F"), test::lis_channel("TIME", 1, 1, "S")},
      {[] {
        Bytes body;
        lisdec::put_lis68(body, 100.0F);
        lisdec::put_lis68(body, 90.0F);
        return body;
      }()}));
  const int32_t ft = lis_ftid(lu, 1);
  ASSERT_GT(ft, 0);
  int32_t status = -1;
  int32_t ftid = 0;
  int32_t number = 0;
  // The getters below work on the current frame, so one has to be delivered first; every case then
  // converts the same stored values anew.
  NXTFRM(lu, ftid, number, status);
  ASSERT_EQ(status, 0);
  struct Case {
    int32_t slot;
    const char* units;
    double value;
  };
  // The expected values follow from 100 ft = 30.48 m = 1200 in and 90 s = 90000 ms = 1.5 min. The
  // units string "\"" gives the value as the file holds it.
  for (const Case& c : {Case{1, "\"", 100.0}, Case{1, "F", 100.0}, Case{1, "ft", 100.0},
                        Case{1, "FT", 100.0}, Case{1, "m", 30.48}, Case{1, "in", 1200.0},
                        Case{2, "S", 90.0}, Case{2, "s", 90.0}, Case{2, "ms", 90000.0},
                        Case{2, "MN", 1.5}, Case{2, "min", 1.5}}) {
    SCOPED_TRACE(std::to_string(c.slot) + " " + c.units);
    double value = -1.0;
    int32_t count = 0;
    FMGDCH(lu, ft, c.slot, 1, 1, 0, c.units, &value, count, status);
    EXPECT_EQ(status, 0);
    // The tolerance is relative, because the expected values run from 1.5 to 90000 and a converted
    // value may be off in its last digits.
    EXPECT_NEAR(value, c.value, 1e-9 * c.value);
  }
  double value = -1.0;
  int32_t count = 0;
  FMGDCH(lu, ft, 2, 1, 1, 0, "m", &value, count, status);
  EXPECT_TRUE(is_failure(status));
}

// Channel variables get each sample of their physical frame, and the
// pseudo-channel's variable the frame's index, in the units asked.
TEST_F(LisFrameDecodingTest, BoundVariablesGetEachSampleAndTheIndex) {
  int32_t lu = lis_unit(test::lis_frame_unit(test::index_channel_entries(),
                                             test::index_channel_channels(),
                                             {test::index_channel_record(100.75F, 2, 1)}));
  const int32_t f4 = lis_ftid(lu, 4);
  double index = -1.0;
  float wave = -1.0F;
  int32_t status = -1;
  // Bound in inches although the file gives feet, so that the conversion is seen to apply to the
  // derived index of each sample and not just to the stored DEPT.
  DFCGVR(lu, f4, -1, -1, "DEPT", 0, &index, "in", 1, 1, nullptr, 43, 1, 0, status);
  EXPECT_EQ(status, 0);
  DFCGVR(lu, f4, -1, -1, "WAVE", 0, &wave, "\"", 1, 1, nullptr, 42, 1, 0, status);
  EXPECT_EQ(status, 0);
  std::vector<double> indexes;
  std::vector<float> waves;
  // Two physical frames make ten deliveries, eight of them f4's. The two f1 deliveries are passed
  // over, as the variables are bound to f4 alone.
  for (int k = 0; k < 10; ++k) {
    int32_t ftid = 0;
    int32_t number = 0;
    NXTFRM(lu, ftid, number, status);
    ASSERT_EQ(status, 0);
    if (ftid != f4) continue;
    // Each delivery of f4 overwrites the bound variables, so their values are copied out before
    // the next call.
    indexes.push_back(index);
    waves.push_back(wave);
  }
  ASSERT_EQ(indexes.size(), 8u);
  // 100.0 ft is 1200 in and the sample spacing of 0.25 ft is 3 in; the last one, k = 7, gives 1221
  // in, which is 101.75 ft.
  for (std::size_t k = 0; k < indexes.size(); ++k) EXPECT_NEAR(indexes[k], 1200.0 + 3.0 * k, 1e-9) << k;
  EXPECT_EQ(waves, (std::vector<float>{1, 2, 3, 4, 5, 6, 7, 8}));

  lu = lis_unit(test::lis_frame_unit(test::external_index_entries(),
                                     test::external_index_channels(),
                                     {test::external_index_record(100.0F, 2, 0)}),
                "external.lis");
  const int32_t ft = lis_ftid(lu, 1);
  std::vector<float> array(9, -1.0F);
  // INDEX is no channel of the file, yet it is bound by name like the others and follows the index
  // the reader computes: 100.0 from the record, then 100.5 from the spacing.
  DFCGVR(lu, ft, -1, -1, "INDEX", 0, &index, "\"", 1, 1, nullptr, 43, 1, 0, status);
  EXPECT_EQ(status, 0);
  DFCGVR(lu, ft, -1, -1, "ARR", 0, array.data(), "\"", 1, 9, nullptr, 42, 1, 0, status);
  EXPECT_EQ(status, 0);
  for (const double expected : {100.0, 100.5}) {
    int32_t ftid = 0;
    int32_t number = 0;
    NXTFRM(lu, ftid, number, status);
    ASSERT_EQ(status, 0);
    EXPECT_EQ(index, expected);
  }
  // The array holds the frame delivered last, the one numbered 1, hence 10 * 1 + 1 to 10 * 1 + 9.
  EXPECT_EQ(array, (std::vector<float>{11, 12, 13, 14, 15, 16, 17, 18, 19}));
}

// A frame type switched off lets go of the records it shares; the other
// keeps them until it is done.
TEST_F(LisFrameDecodingTest, SwitchingOffOneOfTwoSharingTypesKeepsTheOthersRecords) {
  const int32_t lu = lis_unit(test::lis_frame_unit(
      test::index_channel_entries(), test::index_channel_channels(),
      {test::index_channel_record(100.75F, 2, 1), test::index_channel_record(102.75F, 1, 9)}));
  const int32_t f1 = lis_ftid(lu, 1);
  const int32_t f4 = lis_ftid(lu, 4);
  int32_t ftid = 0;
  int32_t status = -1;
  // FMREAD buffers the first record without delivering a frame, so both types hold it when one of
  // them is switched off.
  FMREAD(lu, ftid, status);
  ASSERT_EQ(status, 0);
  const int32_t d1 = test::descriptor_of(lu, f1);
  const int32_t record = frame_word(d1, fd_words::kBufferedRecords);
  EXPECT_EQ(at(record, lr_words::kShareCount), 2);
  FDFILT(lu, f4, 0, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(at(record, lr_words::kShareCount), 1);
  // Only f1 is left, with the two frames of the first record and the one of the second. The fourth
  // call meets the end of the file and writes neither frame type nor number.
  std::vector<LisDelivery> got;
  for (int k = 0; k < 4; ++k) got.push_back(next_lis_frame(lu));
  EXPECT_EQ(got, (std::vector<LisDelivery>{{f1, 1, 0, 100.75},
                                           {f1, 2, 0, 101.75},
                                           {f1, 3, 0, 102.75},
                                           {-1, -1, frame_codes::kEndOfFile, -1.0}}));
  EXPECT_EQ(test::pool_faults(), "");
}

// A frame type whose map cannot be built fails its call once and lets go
// of its records; the other frame type reads on.
TEST_F(LisFrameDecodingTest, AFrameTypeWithoutAMapDoesNotHoldTheOthersUp) {
  const int32_t lu = lis_unit(test::lis_frame_unit(
      test::index_channel_entries(), test::index_channel_channels(),
      {test::index_channel_record(100.75F, 1, 1), test::index_channel_record(101.75F, 1, 5)}));
  const int32_t f1 = lis_ftid(lu, 1);
  const int32_t d4 = test::descriptor_of(lu, lis_ftid(lu, 4));
  // The map must not exist yet: the frame size is spoiled below so that building the map fails,
  // and a map built earlier would make that change come too late.
  ASSERT_EQ(frame_word(d4, fd_words::kMapHandle), 0);
  frame_word(d4, fd_words::kFrameSize) = 0;
  std::vector<int32_t> statuses;
  std::vector<int32_t> f1_frames;
  // Six calls leave room for f1's two frames, the other type's failures and the end of the file;
  // the limit keeps a reader that never ends from hanging the test.
  for (int k = 0; k < 6; ++k) {
    const LisDelivery d = next_lis_frame(lu);
    statuses.push_back(d.status);
    if (d.ftid == f1 && d.status == 0) f1_frames.push_back(d.number);
    if (d.status == frame_codes::kEndOfFile) break;
  }
  EXPECT_EQ(f1_frames, (std::vector<int32_t>{1, 2}));
  EXPECT_EQ(statuses.back(), frame_codes::kEndOfFile);
  EXPECT_EQ(frame_word(d4, fd_words::kBufferedRecords), 0);
  EXPECT_EQ(test::pool_faults(), "");
}

// A record with a partial frame, and ones too short for a frame.
TEST_F(LisFrameDecodingTest, BadRecordSizesAreToldAndOnlyWholeFramesDelivered) {
  // A frame is 40 bytes, GR's 4 and ARR's 36, after the record's 4-byte index. Two frames and 10
  // stray bytes therefore still give two whole frames, while the next record, cut to the index and
  // 20 bytes, gives none.
  Bytes partial = test::external_index_record(100.0F, 2, 0);
  partial.resize(partial.size() + 10, 0);
  Bytes short_frame = test::external_index_record(101.0F, 1, 2);
  short_frame.resize(4 + 20);
  const Bytes index_only = {0x40, 0x80, 0, 0};  // just less than an index value and a frame
  const int32_t lu = lis_unit(test::lis_frame_unit(
      test::external_index_entries(), test::external_index_channels(),
      {partial, short_frame, index_only, test::external_index_record(101.0F, 1, 2)}));
  const int32_t ft = lis_ftid(lu, 1);
  std::vector<LisDelivery> got;
  for (int k = 0; k < 5; ++k) got.push_back(next_lis_frame(lu));
  const int32_t size_error = frame_codes::kFrameSizeError;
  // The refused records use up neither a frame number nor an index step: the last record's frame
  // is number 3, and its 101.0 follows 100.5 by the spacing without a warning.
  EXPECT_EQ(got, (std::vector<LisDelivery>{{ft, 1, 0, 100.0},
                                           {ft, 2, 0, 100.5},
                                           {ft, -1, size_error, -1.0},
                                           {ft, -1, size_error, -1.0},
                                           {ft, 3, 0, 101.0}}));
  // Three signals against two failed calls: the record with stray bytes is signalled too, though
  // both its frames come with status 0.
  EXPECT_EQ(test::signals(size_error).size(), 3u);
  EXPECT_EQ(next_lis_frame(lu).status, frame_codes::kEndOfFile);
}

TEST_F(LisFrameDecodingTest, AnUnbufferedUnitIsToldOnceAndBuffered) {
  const int32_t lu = lis_unit(test::lis_frame_unit(
      test::external_index_entries(), test::external_index_channels(),
      {test::external_index_record(100.0F, 2, 0)}));
  const int32_t ld = test::lu_descriptor_of(lu);
  // The flag is cleared directly in the LU's descriptor, as a unit from GETDLU starts out
  // buffered.
  at(ld, lu_words::kFlags) &= ~lu_flags::kBuffered;
  // The first read signals and sets the flag again, so the second finds the unit buffered and
  // stays silent. Neither read fails.
  for (int k = 0; k < 2; ++k) EXPECT_EQ(next_lis_frame(lu).status, 0);
  const std::vector<test::Signalled> told = test::signals(frame_codes::kMustBeBuffered);
  ASSERT_EQ(told.size(), 1u);
  EXPECT_EQ(told[0].args, (std::vector<std::string>{std::to_string(lu), "0"}));
  EXPECT_TRUE(has(ld, lu_words::kFlags, lu_flags::kBuffered));
}

TEST_F(LisFrameDecodingTest, RecordsThatEndTheFramesOrCannotBeRead) {
  // No data format specification: no frame type for the data.
  int32_t lu = lis_unit(test::lis_frame_unit({}, {}, {Bytes(8, 0)}));
  LisDelivery d = next_lis_frame(lu);
  EXPECT_EQ(d.status, frame_codes::kFrameTypeNotFound);
  ASSERT_FALSE(test::signals(frame_codes::kFrameTypeNotFound).empty());
  EXPECT_EQ(test::signals(frame_codes::kFrameTypeNotFound).back().args.at(1), "0");

  // A comment after the data stays current; its type is the answer.
  lisdec::LisFile unit({.max_physical_record_length = 1024});
  // The unit is built record by record to get a comment in after the data. The format
  // specification has to come before the data record, since it defines the frame type that the
  // data is read by.
  unit.record(lisdec::kReelHeaderType, test::lis_reel_or_tape("REEL01"))
      .record(lisdec::kTapeHeaderType, test::lis_reel_or_tape("TAPE01"))
      .record(lisdec::kFileHeaderType, test::lis_file_header())
      .record(lisdec::kDataFormatSpecificationType,
              lisdec::dfsr_body(test::external_index_entries(), test::external_index_channels()))
      .record(lisdec::kNormalDataType, test::external_index_record(1.0F, 1, 0))
      .record(lisdec::kCommentType, testsupport::text_bytes("A COMMENT"));
  lu = lis_unit(unit.bytes(), "comment.lis");
  EXPECT_EQ(next_lis_frame(lu).status, 0);
  d = next_lis_frame(lu);
  EXPECT_EQ(d.status, frame_codes::kEflrMet);
  // With this status the argument carries a LIS record type and not a frame type, so a caller must
  // look at the status before using it.
  EXPECT_EQ(d.ftid, lisdec::kCommentType);

  // The LIS bodies refuse a DLIS unit.
  const int32_t dlis = read_unit(test::DlisUnitSpec{});
  int32_t descriptor = -1;
  int32_t status = -1;
  // SFMLRE takes the LU's descriptor, not its number. Its signal names the routine and the format
  // it works on.
  SFMLRE(test::lu_descriptor_of(dlis), descriptor, status);
  EXPECT_EQ(status, record_layer_codes::kOnlyOnFormat);
  EXPECT_EQ(test::signals(record_layer_codes::kOnlyOnFormat).back().args,
            (std::vector<std::string>{"SFMLRE", "LIS"}));
}

// The index of the first channel is text: an ordinary failure at error
// severity, never the report that stops the process.
TEST_F(LisFrameDecodingTest, AnIndexCodeThatIsNoNumberFailsTheFrame) {
  // Without entries there is no separate index, so the first channel serves as one, and here its
  // code is text. Each record is a single frame: "ABCD" for NAME and one real for GR.
  lisdec::DatumSpec name = test::lis_channel("NAME");
  name.representation_code = lisdec::LIS65;
  Bytes record = testsupport::text_bytes("ABCD");
  lisdec::put_lis68(record, 1.0F);
  const int32_t lu = lis_unit(
      test::lis_frame_unit({}, {name, test::lis_channel("GR")}, {record, record}));
  LisDelivery d = next_lis_frame(lu);
  EXPECT_EQ(severity_of(d.status), 3) << d.status;
  EXPECT_FALSE(test::signals(frame_codes::kUnexpectedFrameError).empty());
  // The next frame is read as well.
  d = next_lis_frame(lu);
  EXPECT_EQ(severity_of(d.status), 3) << d.status;
  EXPECT_EQ(next_lis_frame(lu).status, frame_codes::kEndOfFile);
}

// Samples below 1 (a descriptor word a file could set) count as one.
TEST_F(LisFrameDecodingTest, SamplesBelowOneCountAsOne) {
  const int32_t lu = lis_unit(test::lis_frame_unit(
      test::external_index_entries(), test::external_index_channels(),
      {test::external_index_record(100.0F, 2, 0)}));
  const int32_t ft = lis_ftid(lu, 1);
  // Set after the frame type is made and before the first read. The frames and indexes below are
  // those of one sample per frame, 100.0 and 100.5.
  frame_word(test::descriptor_of(lu, ft), fd_words::kSamples) = 0;
  EXPECT_EQ(next_lis_frame(lu), (LisDelivery{ft, 1, 0, 100.0}));
  EXPECT_EQ(next_lis_frame(lu), (LisDelivery{ft, 2, 0, 100.5}));
}

// Data records cut short or with bytes flipped (fixed seed): every read
// ends in a status, the unit stays readable to the file's end, and the
// pool stays whole.
TEST_F(LisFrameDecodingTest, DamagedDataRecordsEndInStatuses) {
  // The fixed seed makes a failing round repeatable, and the trace below names the round.
  std::mt19937 random(2025);
  for (int round = 0; round < 40; ++round) {
    SCOPED_TRACE(round);
    std::vector<Bytes> records;
    for (int r = 0; r < 3; ++r) {
      // Undamaged, the records would follow on from each other: two frames each, DEPT starting at
      // 100.75, 102.75 and 104.75, and WAVE at 1, 9 and 17.
      Bytes body = test::index_channel_record(100.75F + 2 * r, 2, 1 + 8 * r);
      std::uniform_int_distribution<std::size_t> place(0, body.size() - 1);
      // About one record in three is cut. The new length is at most size - 1, so at least one byte
      // goes, and it may be 0, an empty record.
      if (random() % 3 == 0) {
        body.resize(place(random));
      } else {
        // The mask lies between 1 and 255, never 0, so every flip changes its byte; only flips
        // that hit the same place twice could cancel out.
        for (int k = 0; k < 3; ++k) body[place(random)] ^= static_cast<uint8_t>(1 + random() % 255);
      }
      records.push_back(body);
    }
    const int32_t lu = lis_unit(
        test::lis_frame_unit(test::index_channel_entries(), test::index_channel_channels(), records),
        "damaged" + std::to_string(round) + ".lis");
    int32_t status = 0;
    int calls = 0;
    // Undamaged records would give 6 * 5 = 30 deliveries, so 100 calls are ample. Failures do not
    // end the loop, as the reader has to get past a bad record by itself.
    for (; calls < 100 && status != frame_codes::kEndOfFile; ++calls) {
      int32_t ftid = 0;
      int32_t number = 0;
      NXTFRM(lu, ftid, number, status);
      EXPECT_NE(severity_of(status), 5);
      if (!is_failure(status)) {
        float value = 0.0F;
        int32_t count = 0;
        int32_t got = -1;
        FMGRCH(lu, ftid, 1, 1, 1, 0, "\"", &value, count, got);
        // The value may be damaged, so it is not compared; the fetch just has to end no worse than
        // severity 2.
        EXPECT_LE(severity_of(got), 2);
      }
    }
    // Tells a loop that reached the end of the file from one that ran into the limit of 100 calls.
    EXPECT_EQ(status, frame_codes::kEndOfFile);
    // Each round closes its unit and gives the LU back before the pool is checked, so the 40
    // rounds do not pile up open units and the check covers the release as well.
    CLSSU(lu, 0, status);
    RETDLU(lu, status);
    EXPECT_EQ(test::pool_faults(), "");
  }
}

}  // namespace
}  // namespace wellio
