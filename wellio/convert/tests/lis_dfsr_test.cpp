// The LIS data format specification of a pass, built from the input's
// FRAME and CHANNEL objects by the real frame set-up and read back through
// the LIS reader from the file written: entry blocks, channels, their
// dimensions, service ids, units and the values carried in "*DFSREB".

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "wellio/convert/converter_state.h"
#include "wellio/convert/entry_points.h"
#include "wellio/convert/channel_buffers.h"
#include "wellio/convert/converter_codes.h"
#include "wellio/convert/frame_alignment.h"
#include "wellio/convert/frame_selection.h"
#include "wellio/convert/lis_dfsr.h"
#include "wellio/convert/tests/convert_setup.h"
#include "wellio/convert/tests/dfsr_setup.h"
#include "wellio/frames/frame_codes.h"
#include "wellio/frames/frame_filters.h"
#include "wellio/frames/frame_index_values.h"
#include "wellio/frames/frame_reading.h"
#include "wellio/frames/frame_writing.h"

namespace wellio::test {
namespace {


// A LIS frame writer for the tests: the frames of the pass's frame types
// in file order into their queues (a frame type of several samples
// advances before each frame, as its first frame's phase was set up for)
// and one LIS frame written at each frame of the primary, whose records
// follow the others' of their depth; a pass of one frame type first writes
// the frame already read. Each frame written notes the queued samples:
// every buffer slot of the pass, whole.
struct QueuedFrame {
  double index;
  std::vector<std::vector<float>> slots;
};
std::vector<QueuedFrame>& queued_frames() {
  static std::vector<QueuedFrame> frames;
  return frames;
}

void queue_writer(int32_t& status) {
  ConverterState& state = converter_state();
  const PassPlan& pass = state.pass;
  status = 0;
  if (pass.count < 1 || pass.entries[0] < 1) return;
  const int32_t primary = pass.entries[0];
  int32_t ignored = 0;
  for (int32_t k = 0; k < pass.count; ++k) {
    FDFILT(state.inputLu, state.frameTypes[pass.entries[k] - 1].ftid, 1, ignored);
  }
  int32_t written = 0;
  const auto write = [&] {
    QueuedFrame frame{state.outputIndex + written * pass.spacing, {}};
    for (int32_t k = 0; k < pass.count; ++k) {
      const FrameTypeEntry& entry = state.frameTypes[pass.entries[k] - 1];
      const int32_t depth = (entry.flags & 0x4) != 0 ? 1 : entry.sampleCount;
      for (int32_t j = entry.firstSlot; j >= 1 && j <= entry.lastSlot; ++j) {
        const BufferSlot& slot = buffer_slot(j);
        const auto* values = reinterpret_cast<const float*>(slot.base);
        frame.slots.emplace_back(values, values + slot.reservedWords * depth);
      }
    }
    int32_t put = 0;
    FMPDPI(state.outputLu, pass.outputFtid, state.frameTypes[primary - 1].indexUnits.trimmed(),
           frame.index, put);
    EXPECT_LE(severity_of(put), 2) << put;
    FMWRIT(state.outputLu, pass.outputFtid, put);
    EXPECT_EQ(put, 0);
    queued_frames().push_back(frame);
    ++written;
    ++state.lisFramesWritten;
  };
  if (pass.singleFrameType != 0) write();
  for (;;) {
    int32_t ftid = 0;
    int32_t read = 0;
    FMREAD(state.inputLu, ftid, read);
    if (read == frame_codes::kEflrMet || read == frame_codes::kEndOfData) continue;
    if (is_failure(read)) break;
    const int32_t k = DLFTIX(ftid, ignored);
    if (k == 0) continue;
    const FrameTypeEntry& entry = state.frameTypes[k - 1];
    if ((entry.flags & 0x4) == 0 && entry.sampleCount > 1) DLBADV(k, ignored);
    int32_t number = 0;
    FMNEXT(state.inputLu, ftid, number, ignored);
    DLBCPY(k, ignored);
    if (k == primary) write();
  }
  for (int32_t k = 0; k < pass.count; ++k) state.frameTypes[pass.entries[k] - 1].flags |= 0x10;
}

class LisDfsrTest : public DfsrRun {
 protected:
  // The frames of each pass go through the queues into the LIS frames.
  static void write_frames() {
    ConverterServices services = converter_services();
    services.DLWRIT = queue_writer;
    install_converter_services(services);
  }
};

// The bytes of LIS 68 values.
Bytes lis_floats(const std::vector<float>& values) {
  Bytes bytes;
  for (const float v : values) testsupport::lis::put_lis68(bytes, v);
  return bytes;
}

TEST_F(LisDfsrTest, RegularDepthInFeetHasAnExternalIndex) {
  const DfsrInput input{
      .channels = {{.name = "DEPT", .code = rp66::FDOUBL, .units = "ft"},
                   {.name = "GR", .units = "gAPI", .long_name = "GAMMA RAY"},
                   {.name = "CALI", .code = rp66::SLONG, .units = "in", .dimension = {3}}},
      .frames = {{.name = "F", .channels = {"DEPT", "GR", "CALI"}, .spacing = 0.5,
                  .spacing_units = "ft", .first = 1000.0, .count = 3}}};
  ASSERT_EQ(convert_dfsr(input), 0);
  const ReadBack back = read_back_dfsr();
  EXPECT_EQ(back.frame.at("INDEX-STYLE"), "EXTERNAL-INDEX");
  EXPECT_EQ(back.frame.at("INDEX-UNITS"), ".1IN");
  EXPECT_EQ(back.frame.at("SPACING"), "60. (.1IN)");
  EXPECT_EQ(back.frame.at("DIRECTION"), "INCREASING");
  EXPECT_EQ(back.frame.at("OPTICAL-LOG-DEPTH-SCALE-UNITS"), "1");
  EXPECT_EQ(back.frame.at("DATA-REFERENCE-POINT"), "0");
  EXPECT_EQ(back.frame.at("ABSENT-VALUE"), "-999.25");
  // No index channel: the data channels alone, in order, behind the
  // reader's own artificial channel of an external index.
  EXPECT_EQ(back.channel_names, (std::vector<std::string>{"INDEX", "GR", "CALI"}));
  EXPECT_EQ(back.channels.at("GR"), "DIMENSION=1,1 REPRESENTATION-CODE=68 UNITS=GAPI SERVICE-ID=MAIN");
  EXPECT_EQ(back.channels.at("CALI"), "DIMENSION=3,1 REPRESENTATION-CODE=73 UNITS=IN SERVICE-ID=MAIN");
  EXPECT_EQ(outp_rows(), (std::vector<std::string>{"GR DESC=GAMMA RAY", "CALI DESC="}));
}

TEST_F(LisDfsrTest, WithoutRegularIndexTheIndexChannelLeads) {
  const DfsrInput input{
      .channels = {{.name = "DEPT", .code = rp66::FDOUBL, .units = "ft"},
                   {.name = "GR", .units = "gAPI"}},
      .frames = {{.name = "F", .channels = {"DEPT", "GR"}, .first = 1000.0, .count = 3}}};
  ASSERT_EQ(convert_dfsr(input), 0);
  const ReadBack back = read_back_dfsr();
  EXPECT_EQ(back.frame.at("INDEX-STYLE"), "INDEX-CHANNEL");
  EXPECT_EQ(back.frame.count("SPACING"), 0u);
  EXPECT_EQ(back.channel_names, (std::vector<std::string>{"DEPT", "GR"}));
  EXPECT_EQ(back.channels.at("DEPT"), "DIMENSION=1,1 REPRESENTATION-CODE=68 UNITS=F SERVICE-ID=MAIN");
}

// A non-standard index with a spacing in inches goes alone, its values held
// in tenths of an inch: the index channel is written in its own units.
TEST_F(LisDfsrTest, IndexChannelIsWrittenInItsOwnUnits) {
  write_frames();
  const DfsrInput input{
      .channels = {{.name = "DEPT", .code = rp66::FDOUBL, .units = "in"}, {.name = "GR"}},
      .frames = {{.name = "F", .channels = {"DEPT", "GR"}, .index_type = "NON-STANDARD",
                  .spacing = 6.0, .spacing_units = "in", .first = 1200.0, .count = 2}}};
  ASSERT_EQ(convert_dfsr(input), 0);
  const std::vector<LisRecord> data = records_of_type(lis_records_of(file_bytes("out.lis")), 0);
  ASSERT_EQ(data.size(), 1u);
  EXPECT_EQ(Bytes(data[0].body.begin(), data[0].body.end()),
            lis_floats({1200.0f, 1200.25f, 1206.0f, 1206.25f}));
  const ReadBack back = read_back_dfsr();
  EXPECT_EQ(back.frame.at("INDEX-STYLE"), "INDEX-CHANNEL");
  EXPECT_EQ(back.channels.at("DEPT"), "DIMENSION=1,1 REPRESENTATION-CODE=68 UNITS=IN SERVICE-ID=MAIN");
}

// A frame type of 1.5 in joins a primary of 6 in with four samples, one of
// 12 in with one (its value held over two frames).
TEST_F(LisDfsrTest, FourSamplesGiveTheSecondDimension) {
  const DfsrInput input{
      .channels = {{.name = "D6", .code = rp66::FDOUBL, .units = "in"},
                   {.name = "A"},
                   {.name = "D1", .code = rp66::FDOUBL, .units = "in"},
                   {.name = "B", .dimension = {2}},
                   {.name = "D12", .code = rp66::FDOUBL, .units = "in"},
                   {.name = "C"}},
      .frames = {{.name = "F1", .channels = {"D1", "B"}, .spacing = 1.5, .spacing_units = "in",
                  .first = 1200.0, .count = 8},
                 {.name = "F6", .channels = {"D6", "A"}, .spacing = 6.0, .spacing_units = "in",
                  .first = 1200.0, .count = 2},
                 {.name = "F12", .channels = {"D12", "C"}, .spacing = 12.0,
                  .spacing_units = "in", .first = 1200.0, .count = 1}}};
  ASSERT_EQ(convert_dfsr(input), 0);
  const ReadBack back = read_back_dfsr();
  // The reader starts a FRAME object of its own, led by a copy of the
  // external index, at the channel of several samples.
  EXPECT_EQ(back.channel_names, (std::vector<std::string>{"INDEX", "A", "INDEX", "B", "C"}));
  EXPECT_EQ(back.channels.at("A"), "DIMENSION=1,1 REPRESENTATION-CODE=68 SERVICE-ID=MAIN");
  EXPECT_EQ(back.channels.at("B"), "DIMENSION=2,4 REPRESENTATION-CODE=68 SERVICE-ID=MAIN");
  EXPECT_EQ(back.channels.at("C"), "DIMENSION=1,1 REPRESENTATION-CODE=68 SERVICE-ID=MAIN");
}

// The six characters after "-LIS-" in a property name the service; units
// without a LIS mnemonic are blank and logged, blank units are not.
TEST_F(LisDfsrTest, ServiceIdsAndUnitsOfTheChannels) {
  const DfsrInput input{
      .channels = {{.name = "DEPT", .code = rp66::FDOUBL, .units = "ft"},
                   {.name = "GR", .properties = {"LOCALLY-DEFINED", "372-LIS-ABCDEF"}},
                   {.name = "ODD", .units = "furlong"},
                   {.name = "PLAIN"}},
      .frames = {{.name = "F", .channels = {"DEPT", "GR", "ODD", "PLAIN"}, .spacing = 0.5,
                  .spacing_units = "ft", .first = 1000.0, .count = 2}}};
  ASSERT_EQ(convert_dfsr(input), 0);
  const ReadBack back = read_back_dfsr();
  EXPECT_EQ(back.channels.at("GR"), "DIMENSION=1,1 REPRESENTATION-CODE=68 SERVICE-ID=ABCDEF");
  EXPECT_EQ(back.channels.at("ODD"), "DIMENSION=1,1 REPRESENTATION-CODE=68 SERVICE-ID=MAIN");
  const std::string log = log_text();
  EXPECT_NE(log.find(" %DLPRCH-W   Channel ODD: blank substituted for DLIS unit \"furlong\"\n"),
            std::string::npos)
      << log;
  EXPECT_EQ(log.find("Channel PLAIN"), std::string::npos) << log;
}

// Values carried in "*DFSREB" stand, but an optical log depth scale unit
// outside 0, 1 and 255 is logged and derived; without them the smallest
// tool zero offset of the PATH objects is the reference point.
TEST_F(LisDfsrTest, CarriedValuesAndTheReferencePoint) {
  struct Case {
    std::vector<DfsrSet> sets;
    std::string scale;
    std::string reference;
    std::string absent;
    bool warned;
  };
  const std::vector<Case> cases = {
      {{}, "1", "0", "-999.25", false},
      {{carried_frame_values(7, 12, -9999)}, "1", "12", "-9999", true},
      {{carried_frame_values(255, 3, -1)}, "255", "3", "-1", false},
      {{path_set({2.0, 1.5})}, "1", "18", "-999.25", false},
  };
  for (const Case& c : cases) {
    const DfsrInput input{
        .channels = {{.name = "DEPT", .code = rp66::FDOUBL, .units = "ft"}, {.name = "GR"}},
        .frames = {{.name = "F", .channels = {"DEPT", "GR"}, .spacing = 0.5,
                    .spacing_units = "ft", .first = 1000.0, .count = 2}},
        .sets = c.sets};
    ASSERT_EQ(convert_dfsr(input), 0) << c.reference;
    const ReadBack back = read_back_dfsr();
    EXPECT_EQ(back.frame.at("OPTICAL-LOG-DEPTH-SCALE-UNITS"), c.scale) << c.reference;
    EXPECT_EQ(back.frame.at("DATA-REFERENCE-POINT"), c.reference) << c.reference;
    EXPECT_EQ(back.frame.at("ABSENT-VALUE"), c.absent) << c.reference;
    const std::string log = log_text();
    const bool warned =
        log.find(" %DLDFSR-W   Optical Log Depth Scale Units: Valid values are 0, 1, and 255.\n"
                 " %DLDFSR-W   Optical Log Depth Scale Units: *DFSREB set contains invalid "
                 "value.\n") != std::string::npos;
    EXPECT_EQ(warned, c.warned) << log;
  }
}

// A channel the input's CHANNEL set does not hold gets no output objects.
TEST_F(LisDfsrTest, ChannelNotInTheInputIsMinus17) {
  int32_t file = -1;
  converter_state().inputLu =
      read_unit(DlisUnitSpec{.channels = {{.name = {1, 0, "GR"}}}}, &file);
  converter_state().inputContext = file;
  const int32_t channels = new_context(file);
  int32_t status = -1;
  FNDSET(channels, "*", "CHANNEL", 2, status);
  ASSERT_EQ(status, 0);
  TextBuffer<4> lis_name;
  DLPRCH(1, 0, "NOPE", 1, 1, rp66::FSINGL, channels, file, -1, -1, -1, lis_name.text_arg(),
         status);
  EXPECT_EQ(status, converter_codes::kUnknownError);
  EXPECT_EQ(lis_name.trimmed(), "NOPE");
}

// Three depth frame types, 6, 3 and 12 in, the 12 in one starting half its
// primary's step off the grid: the first pass writes the 6 in frame type
// with the 3 in one as two samples a frame, the second the 12 in one
// alone; each LIS frame holds the queued samples as they stood.
TEST_F(LisDfsrTest, ThreeDepthFrameTypesInTwoPasses) {
  write_frames();
  const DfsrInput input{
      .channels = {{.name = "D6", .code = rp66::FDOUBL, .units = "in"},
                   {.name = "A"},
                   {.name = "D3", .code = rp66::FDOUBL, .units = "in"},
                   {.name = "B"},
                   {.name = "D12", .code = rp66::FDOUBL, .units = "in"},
                   {.name = "C"}},
      .frames = {{.name = "F6", .channels = {"D6", "A"}, .spacing = 6.0, .spacing_units = "in",
                  .first = 1200.0, .count = 4},
                 {.name = "F3", .channels = {"D3", "B"}, .spacing = 3.0, .spacing_units = "in",
                  .first = 1200.0, .count = 8},
                 {.name = "F12", .channels = {"D12", "C"}, .spacing = 12.0, .spacing_units = "in",
                  .first = 1203.0, .count = 2}}};
  ASSERT_EQ(convert_dfsr(input), 0);

  // The queued samples: A, then B's two samples (absent before its first).
  const float absent = -999.25f;
  const std::vector<std::vector<std::vector<float>>> expected = {
      {{1200.25f}, {absent, 1200.25f}},
      {{1206.25f}, {1203.25f, 1206.25f}},
      {{1212.25f}, {1209.25f, 1212.25f}},
      {{1218.25f}, {1215.25f, 1218.25f}},
      {{1203.25f}},
      {{1215.25f}},
  };
  ASSERT_EQ(queued_frames().size(), expected.size());
  for (std::size_t k = 0; k < expected.size(); ++k) {
    EXPECT_EQ(queued_frames()[k].slots, expected[k]) << k;
  }
  EXPECT_DOUBLE_EQ(queued_frames()[0].index, 12000.0);
  EXPECT_DOUBLE_EQ(queued_frames()[4].index, 12030.0);

  // The LIS files: the index once a record, then the frames as queued.
  const std::vector<LisRecord> records = lis_records_of(file_bytes("out.lis"));
  std::vector<std::string> names;
  for (const LisRecord& r : records_of_type(records, 128)) names.push_back(r.body.substr(0, 10));
  EXPECT_EQ(names, (std::vector<std::string>{"MAIN  .001", "MAIN  .002"}));
  const std::vector<LisRecord> data = records_of_type(records, 0);
  ASSERT_EQ(data.size(), 2u);
  const Bytes first = lis_floats({12000.0f, 1200.25f, absent, 1200.25f, 1206.25f, 1203.25f,
                                  1206.25f, 1212.25f, 1209.25f, 1212.25f, 1218.25f, 1215.25f,
                                  1218.25f});
  EXPECT_EQ(Bytes(data[0].body.begin(), data[0].body.end()), first);
  EXPECT_EQ(Bytes(data[1].body.begin(), data[1].body.end()),
            lis_floats({12030.0f, 1203.25f, 1215.25f}));

  const ReadBack back = read_back_dfsr();
  EXPECT_EQ(back.frame.at("SPACING"), "60. (.1IN)");
  EXPECT_EQ(back.channel_names, (std::vector<std::string>{"INDEX", "A", "INDEX", "B"}));
  EXPECT_EQ(back.channels.at("B"), "DIMENSION=1,2 REPRESENTATION-CODE=68 SERVICE-ID=MAIN");
  const std::string log = log_text();
  EXPECT_NE(log.find("    Data misalignment - FTID 3 will not be written this pass"),
            std::string::npos)
      << log;
}

}  // namespace
}  // namespace wellio::test
