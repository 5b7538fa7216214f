// The first frames of a pass and their fit to the output grid: two depth
// frame types of 6 in and 3 in, the fine one starting on, after, before or
// off the coarse one's first index, or without frames; a pass of one frame
// type starting at frame 5; unusable reads in a row; the read-on after a
// pass's frames.

#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "wellio/convert/channel_buffers.h"
#include "wellio/convert/converter_codes.h"
#include "wellio/convert/converter_state.h"
#include "wellio/convert/entry_points.h"
#include "wellio/convert/frame_alignment.h"
#include "wellio/convert/frame_selection.h"
#include "wellio/convert/tests/convert_setup.h"
#include "wellio/frames/frame_filters.h"
#include "wellio/frames/frame_reading.h"
#include "wellio/record_io/lu_records.h"
#include "wellio/record_io/record_addresses.h"
#include "wellio/record_io/record_heads.h"
#include "wellio/store/store_search.h"

namespace wellio::test {
namespace {

// Frame records of a depth frame type: (index channel in inches, one real).
struct DepthRun {
  std::string frame;
  double first_depth;
  double step;
  int count;
  uint32_t first_number = 1;
};

class FrameAlignmentTest : public ConvertTest {
 protected:
  void SetUp() override {
    ConvertTest::SetUp();
    TextBuffer<255> log_name(path_of("align.log"));
    int32_t status = -1;
    DLINIT(log_name.text_arg(), "", status);
    ASSERT_EQ(status, 0);
  }

  // A unit with frame types F6 (6 in) and F3 (3 in) unless only F6 is
  // asked; the records of the runs in order (interleaved by depth), after
  // the extra records given first. DLDATA's status.
  int32_t set_up(const std::vector<DepthRun>& runs, bool both = true,
                 const std::vector<std::pair<uint8_t, Bytes>>& first_records = {},
                 const std::vector<std::pair<uint8_t, Bytes>>& last_records = {},
                 bool second_file = false) {
    std::vector<ChannelSpec> channels = {{.name = {1, 0, "D6"}, .code = rp66::FDOUBL, .units = "in"},
                                         {.name = {1, 0, "A"}}};
    std::vector<FrameSpec> frames = {{.name = {1, 0, "F6"},
                                      .channels = {{1, 0, "D6"}, {1, 0, "A"}},
                                      .index_type = "BOREHOLE-DEPTH",
                                      .spacing = 6.0,
                                      .spacing_units = "in"}};
    if (both) {
      channels.push_back({.name = {1, 0, "D3"}, .code = rp66::FDOUBL, .units = "in"});
      channels.push_back({.name = {1, 0, "B"}});
      frames.push_back({.name = {1, 0, "F3"},
                        .channels = {{1, 0, "D3"}, {1, 0, "B"}},
                        .index_type = "BOREHOLE-DEPTH",
                        .spacing = 3.0,
                        .spacing_units = "in"});
    }
    std::vector<DepthRecord> records;
    for (const DepthRun& run : runs) {
      for (int k = 0; k < run.count; ++k) {
        Bytes values;
        const double depth = run.first_depth + k * run.step;
        rp66::put_fdoubl(values, depth);
        rp66::put_fsingl(values, static_cast<float>(depth));
        records.push_back({depth, dlis::frame_data_body({1, 0, run.frame},
                                                        run.first_number + static_cast<uint32_t>(k),
                                                        values)});
      }
    }
    in_depth_order(records);
    dlis::DlisFile unit = main_file_unit(origin_set({{}}));
    unit.eflr(dlis::kChannelType, channel_set(channels));
    unit.eflr(dlis::kFrameType, frame_set(frames));
    for (const auto& [type, body] : first_records) unit.iflr(type, body);
    for (const DepthRecord& r : records) unit.iflr(dlis::kFrameDataType, r.body);
    for (const auto& [type, body] : last_records) {
      if (type == dlis::kFrameDataType || type == dlis::kEndOfDataType) {
        unit.iflr(type, body);
      } else {
        unit.eflr(type, body);
      }
    }
    if (second_file) {
      unit.logical_file(2);
      unit.eflr(dlis::kFileHeaderType, dlis::file_header_body(2, "NEXT"));
      unit.eflr(dlis::kOriginType, origin_set({{}}));
    }
    int32_t file = -1;
    ConverterState& state = converter_state();
    state.inputLu = read_unit(unit.bytes(), &file);
    state.inputContext = file;
    state.bufferSlotCount = 0;
    // Where DLOPNF leaves a file: the first frame record's address kept,
    // the record waiting to be read.
    int32_t type = 0;
    int32_t explicit_flag = 0;
    int32_t encrypted = 0;
    int32_t status = -1;
    LUREAD(state.inputLu, type, explicit_flag, encrypted, status);
    EXPECT_EQ(status, 0);
    GETLRA(state.inputLu, state.firstFrameAddress, status);
    EXPECT_EQ(status, 0);
    LURET(state.inputLu, status);
    reset_frame_type_table();
    DLDATA(status);
    return status;
  }

  std::string log_text() {
    int32_t status = -1;
    DLEND(status);
    std::ifstream in(folder.path() / "align.log");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  static const FrameTypeEntry& entry(int32_t k) { return converter_state().frameTypes[k - 1]; }
};

TEST_F(FrameAlignmentTest, FineFrameTypeOnAfterAndBeforeTheCoarseStart) {
  struct Case {
    double fine_start;
    double output_index;  // in 0.1 in
    int32_t primary_lead;
    int32_t lead;
    int32_t phase;
    int64_t pre_advance;  // records
  };
  const std::vector<Case> cases = {
      {1200.0, 12000.0, 1, 1, 1, 0},  // same depth: d = 0
      {1203.0, 12000.0, 1, 2, 0, 1},  // one fine step later: d = 1
      {1191.0, 11940.0, 2, 1, 0, 1},  // three fine steps before: one output frame earlier
  };
  for (const Case& c : cases) {
    ASSERT_EQ(set_up({{"F6", 1200.0, 6.0, 4}, {"F3", c.fine_start, 3.0, 8}}), 0);
    const ConverterState& state = converter_state();
    ASSERT_EQ(state.pass.count, 2) << c.fine_start;
    EXPECT_EQ(state.pass.entries[1], 2);
    EXPECT_EQ(entry(2).sampleCount, 2);
    EXPECT_DOUBLE_EQ(state.outputIndex, c.output_index) << c.fine_start;
    EXPECT_EQ(entry(1).leadFrame, c.primary_lead) << c.fine_start;
    EXPECT_EQ(entry(2).leadFrame, c.lead) << c.fine_start;
    EXPECT_EQ(entry(2).phase, c.phase) << c.fine_start;
    EXPECT_EQ(buffer_slot(entry(2).firstSlot).currentRecord, c.pre_advance) << c.fine_start;
    EXPECT_EQ(entry(1).readFrameNumber, 0);
    // Back at the first frame record.
    int32_t ftid = 0;
    int32_t number = 0;
    int32_t status = -1;
    FDEMPT(state.inputLu, status);
    NXTFRM(state.inputLu, ftid, number, status);
    EXPECT_EQ(number, 1);
    DLFREE(0);
  }
}

TEST_F(FrameAlignmentTest, HalfAStepOffIsDroppedForThisPass) {
  ASSERT_EQ(set_up({{"F6", 1200.0, 6.0, 4}, {"F3", 1201.5, 3.0, 8}}), 0);
  const ConverterState& state = converter_state();
  EXPECT_EQ(state.pass.count, 1);
  EXPECT_EQ(entry(2).flags, 0);  // taken up again in a later pass
  EXPECT_EQ(buffer_slot(entry(2).firstSlot).base, nullptr);
  const std::string log = log_text();
  EXPECT_NE(log.find("    Data misalignment - FTID " + std::to_string(entry(2).ftid) +
                     " will not be written this pass"),
            std::string::npos)
      << log;
}

TEST_F(FrameAlignmentTest, FrameTypeEndingBeforeAnyFrameLeavesThePass) {
  ASSERT_EQ(set_up({{"F6", 1200.0, 6.0, 4}}, true,
                   {{dlis::kEndOfDataType, dlis::end_of_data_body({1, 0, "F3"})}}),
            0);
  const ConverterState& state = converter_state();
  EXPECT_EQ(state.pass.count, 1);
  EXPECT_EQ(state.pass.entries[0], 1);
  EXPECT_NE(entry(2).flags & 0x10, 0);
  EXPECT_NE(log_text().find("  Frame Type " + std::to_string(entry(2).ftid) + " has no Frames"),
            std::string::npos);
}

TEST_F(FrameAlignmentTest, SingleFrameTypeStartingAtFrame5StaysAfterIt) {
  ASSERT_EQ(set_up({{"F6", 1200.0, 6.0, 3, 5}}, false), 0);
  const ConverterState& state = converter_state();
  EXPECT_EQ(state.pass.singleFrameType, 1);
  EXPECT_EQ(entry(1).readFrameNumber, 5);
  EXPECT_EQ(entry(1).placedFrameNumber, 5);
  EXPECT_EQ(entry(1).leadFrame, 1);
  int32_t ftid = 0;
  int32_t number = 0;
  int32_t status = -1;
  NXTFRM(state.inputLu, ftid, number, status);
  EXPECT_EQ(number, 6);  // not repositioned
  const std::string log = log_text();
  EXPECT_NE(log.find("  Frame Type " + std::to_string(entry(1).ftid) +
                     " start Index = 12000 (0.1 in)"),
            std::string::npos)
      << log;
  EXPECT_NE(log.find("%DLRFF-W    First Frame Number = 5"), std::string::npos) << log;
}

// Frame records of a frame type no FRAME object names are unusable reads:
// 1000 in a row are put up with, the 1001st ends the reading.
TEST_F(FrameAlignmentTest, ConsecutiveUnusableReads) {
  for (const int bad : {1000, 1001}) {
    std::vector<std::pair<uint8_t, Bytes>> unknown(
        static_cast<std::size_t>(bad),
        {dlis::kFrameDataType, dlis::frame_data_body({1, 0, "ZZ"}, 1, {})});
    const int32_t status = set_up({{"F6", 1200.0, 6.0, 2}}, false, unknown);
    EXPECT_EQ(status, bad == 1000 ? 0 : converter_codes::kCannotReadFrames) << bad;
  }
  EXPECT_NE(log_text().find("%DLRFF-E  Consecutive bad Frames exceeded         1000"),
            std::string::npos);
}

// After a pass's frames: sets met among the frames go into the store; a
// frame of a frame type no pass has taken (its FRAME set came among the
// frames) asks for a further pass from its record; the end of the file or
// of the storage set asks for none.
TEST_F(FrameAlignmentTest, ReadingOnAfterThePassDecidesOnAFurtherPass) {
  dlis::Eflr parameters;
  parameters.set("PARAMETER").attribute(column("VALUES", rp66::FSINGL)).object({1, 0, "BS"});
  const std::pair<uint8_t, Bytes> set_among_frames = {dlis::kStaticType, parameters.bytes()};
  Bytes late_value;
  rp66::put_fsingl(late_value, 1.0f);
  const std::vector<std::pair<uint8_t, Bytes>> late_frame_type = {
      {dlis::kFrameType, frame_set({{.name = {1, 0, "F9"}, .channels = {{1, 0, "A"}}}})},
      {dlis::kFrameDataType, dlis::frame_data_body({1, 0, "F9"}, 1, late_value)},
      {dlis::kFrameDataType, dlis::frame_data_body({1, 0, "F9"}, 2, late_value)}};
  struct Case {
    std::string name;
    bool second_file;
    bool late_frames;
    int32_t status;
    int32_t further;
  };
  const std::vector<Case> cases = {
      {"end of the storage set", false, false, converter_codes::kEndOfStorageSet, 0},
      {"end of the file", true, false, 0, 0},
      {"frames of a later frame type", false, true, 0, 1},
  };
  for (const Case& c : cases) {
    std::vector<std::pair<uint8_t, Bytes>> after = {set_among_frames};
    if (c.late_frames) after.insert(after.end(), late_frame_type.begin(), late_frame_type.end());
    ASSERT_EQ(set_up({{"F6", 1200.0, 6.0, 3}}, false, {}, after, c.second_file), 0) << c.name;
    ConverterState& state = converter_state();
    int32_t status = -1;
    DLSCAN(status);
    EXPECT_EQ(status, c.status) << c.name;
    EXPECT_EQ(state.furtherPassNeeded, c.further) << c.name;
    const int32_t sets = new_context(state.inputContext);
    int32_t found = -1;
    FNDSET(sets, "*", "PARAMETER", 2, found);
    EXPECT_EQ(found, 0) << c.name;
    if (c.further == 0) continue;
    // The further pass starts at the first frame of F9.
    FNDLR(state.inputLu, state.firstFrameAddress, status);
    int32_t type = -1;
    int32_t explicit_flag = -1;
    int32_t encrypted = -1;
    LUREAD(state.inputLu, type, explicit_flag, encrypted, status);
    EXPECT_EQ(type, 0) << c.name;
    EXPECT_EQ(explicit_flag, 0) << c.name;
    int32_t origin = 0;
    int32_t copy = 0;
    TextBuffer<255> frame;
    GTIFLN(state.inputLu, origin, copy, frame.text_arg(), status);
    EXPECT_EQ(frame.trimmed(), "F9") << c.name;
    FNDSET(sets, "*", "FRAME", 2, found);
    FNDOBJ(sets, "F9", 0, 1, 1, 2, found);
    EXPECT_EQ(found, 0) << c.name;
  }
}

// More than 1000 failed reads in a row end the read-on, as they end the
// reading of first frames: frame records too short for a frame name.
TEST_F(FrameAlignmentTest, ReadingOnGivesUpAfter1000FailedReads) {
  for (const int bad : {1000, 1001}) {
    const std::vector<std::pair<uint8_t, Bytes>> short_frames(
        static_cast<std::size_t>(bad),
        {dlis::kFrameDataType, Bytes{0xC0}});
    ASSERT_EQ(set_up({{"F6", 1200.0, 6.0, 2}}, false, {}, short_frames), 0);
    int32_t status = -1;
    DLSCAN(status);
    EXPECT_EQ(status, bad == 1000 ? converter_codes::kEndOfStorageSet
                                  : converter_codes::kCannotReadFrames)
        << bad;
  }
}

}  // namespace
}  // namespace wellio::test
