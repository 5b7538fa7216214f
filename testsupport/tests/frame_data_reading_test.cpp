// The independent readings of DLIS and LIS frame data, on units the
// fixture builder writes: sound ones read whole, and each fault the
// readings exist to find is found.

#include <gtest/gtest.h>

#include "testsupport/fixtures.h"

namespace testsupport {
namespace {

// ---- DLIS --------------------------------------------------------------------

// F1 holds A (FSINGL), T (ASCII) and B (three SSHORTs); its frames are 1 +
// 4 + 4 + 3 bytes after the name and number, with T holding "AB".
Bytes f1_frame(uint32_t number, const Bytes& tail = {}) {
  Bytes values;
  rp66::put_fsingl(values, 1.5F);
  rp66::put_ascii(values, "AB");
  for (int k = 0; k < 3; ++k) rp66::put_sshort(values, static_cast<int8_t>(k));
  values.insert(values.end(), tail.begin(), tail.end());
  return dlis::frame_data_body({1, 0, "F1"}, number, values);
}

dlis::DlisFile f1_unit() {
  dlis::DlisFile unit;
  unit.label()
      .eflr(dlis::kFileHeaderType, dlis::file_header_body(1, "MAIN"))
      .eflr(dlis::kOriginType, dlis::origin_body({{}}))
      .eflr(dlis::kChannelType,
            dlis::channel_body({{.name = {1, 0, "A"}, .representation_code = rp66::FSINGL},
                                {.name = {1, 0, "T"}, .representation_code = rp66::ASCII},
                                {.name = {1, 0, "B"}, .representation_code = rp66::SSHORT,
                                 .dimension = {3}}}))
      .eflr(dlis::kFrameType,
            dlis::frame_body({{.name = {1, 0, "F1"},
                               .channels = {{1, 0, "A"}, {1, 0, "T"}, {1, 0, "B"}}}}));
  return unit;
}

TEST(DlisFrameDataReading, ASoundUnitReadsWhole) {
  dlis::DlisFile unit = f1_unit();
  for (uint32_t n = 1; n <= 3; ++n) unit.iflr(dlis::kFrameDataType, f1_frame(n));
  unit.iflr(dlis::kEndOfDataType, dlis::end_of_data_body({1, 0, "F1"}));
  const dlis::FrameDataReading reading = dlis::read_frame_data(unit.bytes());
  EXPECT_TRUE(reading.faults.empty()) << reading.faults.front();
  EXPECT_EQ(reading.frames.at("F1"), 3);
  EXPECT_EQ(reading.logical_files, 1);
}

TEST(DlisFrameDataReading, FaultsAreFound) {
  struct Case {
    const char* what;
    Bytes record;
    std::string fault;
  };
  const Bytes whole = f1_frame(1);
  const Case cases[] = {
      {"two frames", f1_frame(1, f1_frame(2)), "bytes behind its frame"},
      {"a pad byte in the frame", f1_frame(1, {0}), "holds 1 bytes behind its frame"},
      {"cut", Bytes(whole.begin(), whole.end() - 2), "ends inside its frame"},
      {"unknown frame type", dlis::frame_data_body({1, 0, "F9"}, 1, {}), "unknown frame type"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    dlis::DlisFile unit = f1_unit();
    unit.iflr(dlis::kFrameDataType, c.record);
    const dlis::FrameDataReading reading = dlis::read_frame_data(unit.bytes());
    ASSERT_EQ(reading.faults.size(), 1u);
    EXPECT_NE(reading.faults[0].find(c.fault), std::string::npos) << reading.faults[0];
  }
}

// A segment of odd length, and padding that claims more than its segment.
TEST(DlisFrameDataReading, SegmentsAgainstTheFormatAreFaults) {
  const Bytes body = f1_frame(1);
  for (const dlis::SegmentOptions& options :
       {dlis::SegmentOptions{.min_length = 16, .align = 1, .pad = 1},
        dlis::SegmentOptions{.pad_bytes = Bytes{0, 0, 40}}}) {
    dlis::DlisFile unit = f1_unit();
    unit.block(dlis::visible_record({dlis::segment(0, dlis::kFrameDataType, body, options)}));
    EXPECT_FALSE(dlis::read_frame_data(unit.bytes()).faults.empty());
  }
}

// ---- LIS ---------------------------------------------------------------------

// A file of DEPT (LIS 68) and GR of two LIS 68 samples: 12 bytes a frame;
// with the depth recording mode each record starts with a LIS 68 depth.
Bytes lis_unit(const std::vector<Bytes>& data, bool depth_mode = false) {
  lis::LisFile unit({.max_physical_record_length = 64});
  std::vector<lis::EntryBlock> entries;
  if (depth_mode) entries.push_back({lis::kDepthRecordingModeEntry, lis::LIS66, {1}});
  const lis::DatumSpec gr{.mnemonic = "GR", .size = 8, .samples = 2};
  std::vector<lis::DatumSpec> specs = {{.mnemonic = "DEPT"}, gr};
  if (depth_mode) specs.erase(specs.begin());
  unit.record(lis::kFileHeaderType, Bytes(56, ' '))
      .record(lis::kDataFormatSpecificationType, lis::dfsr_body(entries, specs));
  for (const Bytes& record : data) unit.record(lis::kNormalDataType, record);
  return unit.bytes();
}

TEST(LisFrameDataReading, RecordsOfWholeFramesReadWhole) {
  for (const bool depth_mode : {false, true}) {
    SCOPED_TRACE(depth_mode);
    const std::size_t frame = depth_mode ? 8 : 12;
    const std::size_t head = depth_mode ? 4 : 0;
    const lis::FrameDataReading reading =
        lis::read_frame_data(lis_unit({Bytes(head + 3 * frame, 1), Bytes(head + frame, 2)}, depth_mode));
    EXPECT_TRUE(reading.faults.empty()) << reading.faults.front();
    EXPECT_EQ(reading.frames, 4);
    EXPECT_EQ(reading.data_records, 2);
  }
}

TEST(LisFrameDataReading, PartsOfFramesAreFaults) {
  for (const std::size_t bytes : {std::size_t{13}, std::size_t{8}, std::size_t{0}}) {
    SCOPED_TRACE(bytes);
    const lis::FrameDataReading reading = lis::read_frame_data(lis_unit({Bytes(bytes, 1)}));
    EXPECT_EQ(reading.faults.size(), 1u);
  }
}

// Without a depth before the frames, the index is the first channel: an
// array there is a fault.
TEST(LisFrameDataReading, AnIndexOfSeveralValuesIsAFault) {
  lis::LisFile unit;
  unit.record(lis::kFileHeaderType, Bytes(56, ' '))
      .record(lis::kDataFormatSpecificationType,
              lis::dfsr_body({}, {{.mnemonic = "ARR", .size = 12}, {.mnemonic = "GR"}}))
      .record(lis::kNormalDataType, Bytes(16, 0));
  const lis::FrameDataReading reading = lis::read_frame_data(unit.bytes());
  ASSERT_EQ(reading.faults.size(), 1u);
  EXPECT_NE(reading.faults[0].find("index"), std::string::npos);
}

// A suppressed channel (negative size) keeps the bytes of its size's
// magnitude in the frame: 8 bytes a frame, one frame in 8 bytes.
TEST(LisFrameDataReading, SuppressedChannelsKeepTheirBytes) {
  lis::LisFile unit;
  unit.record(lis::kFileHeaderType, Bytes(56, ' '))
      .record(lis::kDataFormatSpecificationType,
              lis::dfsr_body({}, {{.mnemonic = "DEPT"}, {.mnemonic = "OFF", .size = -4}}))
      .record(lis::kNormalDataType, Bytes(8, 0));
  const lis::FrameDataReading reading = lis::read_frame_data(unit.bytes());
  EXPECT_TRUE(reading.faults.empty());
  EXPECT_EQ(reading.frames, 1);
}

}  // namespace
}  // namespace testsupport
