// LIS frames copied from a LIS input read in LIS frame mode into a LIS
// output (CPYFRM): artificial index channels left out, a file that reads
// back equal to its source, and sources that are not in LIS frame mode.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "wellio/frames/channel_variables.h"
#include "wellio/frames/frame_codes.h"
#include "wellio/frames/frame_copying.h"
#include "wellio/frames/frame_reading.h"
#include "wellio/frames/frame_writing.h"
#include "wellio/frames/tests/lis_frame_files.h"
#include "wellio/readwrite/lis_header_sets.h"
#include "wellio/readwrite/lis_header_writers.h"
#include "wellio/readwrite/set_writer.h"
#include "wellio/record_io/lu_release.h"
#include "wellio/record_io/lu_table.h"
#include "wellio/record_io/storage_units.h"
#include "wellio/store/store_copies.h"
#include "wellio/store/store_search.h"
#include "wellio/store/store_walks.h"

namespace wellio {
namespace {

using testsupport::Bytes;

class LisFrameCopyingTest : public test::LisFrameTest {
 protected:
  // A LIS input LU on the unit, read up to its first data record; in LIS
  // frame mode (GETDLU's mode 0x800) unless asked otherwise. `file` gets a
  // block on its file.
  int32_t lis_copy_source(const Bytes& bytes, const std::string& name, int32_t* file,
                          bool frame_mode = true) {
    return read_unit(bytes, file, name, frame_mode ? open_modes::kModeBit800 : 0);
  }

  // A LIS output LU on "copy.lis" with its reel, tape and file headers, and
  // a file holding copies of the input file's FRAME and CHANNEL sets; a
  // block on the file.
  int32_t lis_copy_destination(int32_t input_file, int32_t& out) {
    int32_t file = -1;
    out = started_lis_output("copy.lis", file);
    int32_t status = -1;
    const int32_t destination = new_context(file);
    for (const std::string_view type : {"CHANNEL", "FRAME"}) {
      const int32_t set = new_context(input_file);
      FNDSET(set, "*", type, 2, status);
      EXPECT_EQ(status, 0) << type;
      CPYSET(set, destination, "\"", -77, status);
      EXPECT_EQ(status, 0) << type;
    }
    test::signalled.clear();
    return file;
  }

  // The FTID of the LU's only frame type.
  static int32_t only_ftid(int32_t lu) {
    const std::vector<int32_t> types = test::descriptors_of(lu);
    EXPECT_EQ(types.size(), 1u);
    return types.empty() ? -1 : frame_word(types[0], fd_words::kFtid);
  }

  // DEPT and the four WAVE samples of every frame of the index-channel
  // layout read through NXTFRM.
  static std::vector<std::array<double, 5>> index_channel_frames(int32_t lu) {
    const int32_t ftid = only_ftid(lu);
    std::array<double, 5> values{};
    int32_t status = -1;
    DFCGVR(lu, ftid, -1, -1, "DEPT", 0, &values[0], "\"", 1, 1, nullptr, 43, 1, 0, status);
    EXPECT_EQ(status, 0);
    DFCGVR(lu, ftid, -1, -1, "WAVE", 0, &values[1], "\"", 1, 4, nullptr, 43, 1, 0, status);
    EXPECT_EQ(status, 0);
    std::vector<std::array<double, 5>> frames;
    for (int k = 0; k < 1000; ++k) {
      int32_t read_ftid = 0;
      int32_t number = 0;
      NXTFRM(lu, read_ftid, number, status);
      if (is_failure(status)) break;
      frames.push_back(values);
    }
    return frames;
  }
};

Bytes index_channel_unit() {
  return test::lis_frame_unit(test::index_channel_entries(), test::index_channel_channels(),
                              {test::index_channel_record(100.0F, 3, 0),
                               test::index_channel_record(103.0F, 3, 12),
                               test::index_channel_record(106.0F, 2, 24)});
}

TEST_F(LisFrameCopyingTest, ACopiedFileReadsBackEqualToItsSource) {
  int32_t in_file = -1;
  const int32_t in = lis_copy_source(index_channel_unit(), "in.lis", &in_file);
  const int32_t in_ftid = only_ftid(in);
  int32_t out = 0;
  const int32_t out_file = lis_copy_destination(in_file, out);
  int32_t out_ftid = -1;
  int32_t status = -1;
  CPYFRM(in, in_ftid, out, out_ftid, status);
  ASSERT_EQ(status, 0);
  const int32_t copy = frame_word(test::descriptor_of(out, out_ftid), fd_words::kCopyRecords);
  ASSERT_NE(copy, 0);
  EXPECT_EQ(frame_word(copy, fc_words::kNext), 0);
  EXPECT_EQ(frame_word(copy, fc_words::kChannels), 2);
  EXPECT_EQ(frame_word(copy, fc_words::kBytes), 20);
  WRTFIL(out_file, out, status);
  ASSERT_EQ(status, 0);
  int frames = 0;
  for (int k = 0; k < 1000; ++k) {
    int32_t ftid = 0;
    int32_t number = 0;
    NXTFRM(in, ftid, number, status);
    if (is_failure(status)) break;
    FMWRIT(out, out_ftid, status);
    ASSERT_EQ(status, 0) << k;
    ++frames;
  }
  EXPECT_EQ(frames, 8);
  WRTFTR(out, status);
  ASSERT_EQ(status, 0);
  CLSSU(out, 0, status);
  ASSERT_EQ(status, 0);

  int32_t source_file = -1;
  const int32_t source = lis_copy_source(index_channel_unit(), "again.lis", &source_file);
  int32_t back_file = -1;
  const int32_t back = lis_copy_source(file_bytes("copy.lis"), "back.lis", &back_file);
  const std::vector<std::array<double, 5>> expected = index_channel_frames(source);
  ASSERT_EQ(expected.size(), 8u);
  EXPECT_EQ(expected[4], (std::array<double, 5>{104.0, 16.0, 17.0, 18.0, 19.0}));
  EXPECT_EQ(index_channel_frames(back), expected);
}

TEST_F(LisFrameCopyingTest, AnArtificialIndexChannelIsNotCopied) {
  int32_t in_file = -1;
  const int32_t in = lis_copy_source(
      test::lis_frame_unit(test::external_index_entries(), test::external_index_channels(),
                           {test::external_index_record(10.0F, 2, 1)}),
      "in.lis", &in_file);
  const int32_t in_ftid = only_ftid(in);
  ASSERT_EQ(test::channel_definition(in, in_ftid, 1).name, "INDEX");
  int32_t out = 0;
  lis_copy_destination(in_file, out);
  int32_t out_ftid = -1;
  int32_t status = -1;
  CPYFRM(in, in_ftid, out, out_ftid, status);
  ASSERT_EQ(status, 0);
  EXPECT_EQ(test::channel_definition(out, out_ftid, 1).name, "GR");
  EXPECT_EQ(test::channel_definition(out, out_ftid, 2).name, "ARR");
  const int32_t d = test::descriptor_of(out, out_ftid);
  EXPECT_EQ(frame_word(d, fd_words::kChannelCount), 2);
  const int32_t copy = frame_word(d, fd_words::kCopyRecords);
  ASSERT_NE(copy, 0);
  EXPECT_EQ(frame_word(copy, fc_words::kChannels), 2);
  EXPECT_EQ(frame_word(copy, fc_words::kBytes), 40);
  EXPECT_EQ(frame_word(copy, fc_words::kSourceEntry), test::entry_of(test::descriptor_of(in, in_ftid), 2));
}

TEST_F(LisFrameCopyingTest, ASourceNotInLisFrameModeIsRefused) {
  int32_t in_file = -1;
  const int32_t in = lis_copy_source(index_channel_unit(), "in.lis", &in_file, false);
  int32_t out = 0;
  lis_copy_destination(in_file, out);
  int32_t out_ftid = 7;
  int32_t status = -1;
  CPYFRM(in, lis_ftid(in, 1), out, out_ftid, status);
  EXPECT_EQ(status, frame_codes::kNotLisFrameMode);
  EXPECT_EQ(out_ftid, -1);
  EXPECT_EQ(test::signals(frame_codes::kNotLisFrameMode).size(), 1u);
}

}  // namespace
}  // namespace wellio
