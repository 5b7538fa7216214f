// Channel buffers: which channels take slots, how runs of one code share a
// block buffer, the index delivered in its class's units, the values of a
// frame read landing in the current records, and the queue routines.

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "wellio/convert/channel_buffers.h"
#include "wellio/convert/converter_codes.h"
#include "wellio/convert/converter_state.h"
#include "wellio/convert/entry_points.h"
#include "wellio/convert/frame_selection.h"
#include "wellio/convert/tests/convert_setup.h"
#include "wellio/foundation/pointer_value.h"
#include "wellio/frames/frame_reading.h"
#include "wellio/store/store_search.h"
#include "wellio/store/store_walks.h"

namespace wellio::test {
namespace {

class ChannelBuffersTest : public ConvertTest {
 protected:
  void SetUp() override {
    ConvertTest::SetUp();
    TextBuffer<255> log_name(path_of("buffers.log"));
    int32_t status = -1;
    DLINIT(log_name.text_arg(), "", status);
    ASSERT_EQ(status, 0);
  }

  // A unit of the channels and frames (CHANNELS as named, some maybe
  // without object) with the frame records given; every FRAME in the
  // table, the channel set at `channel_set_`.
  void load(const std::vector<ChannelObject>& channels, const std::vector<FrameSpec>& frames,
            const std::vector<Bytes>& records = {}) {
    dlis::DlisFile unit({.max_visible_record_length = 8192});
    unit.label();
    unit.logical_file(1);
    unit.eflr(dlis::kFileHeaderType, dlis::file_header_body(1, "MAIN"));
    unit.eflr(dlis::kOriginType, origin_set({{}}));
    unit.eflr(dlis::kChannelType, channel_objects(channels));
    unit.eflr(dlis::kFrameType, frame_set(frames));
    for (const Bytes& body : records) unit.iflr(dlis::kFrameDataType, body);
    int32_t file = -1;
    ConverterState& state = converter_state();
    state.inputLu = read_unit(unit.bytes(), &file);
    state.inputContext = file;
    state.bufferSlotCount = 0;
    reset_frame_type_table();
    const int32_t frame = new_context(file);
    int32_t found = 0;
    int32_t ignored = 0;
    FNDSET(frame, "*", "FRAME", 2, found);
    for (SINOBJ(frame, found); found == 0; SNXOBJ(frame, 0, found)) DLFMI(frame, ignored);
    channel_set_ = new_context(file);
    FNDSET(channel_set_, "*", "CHANNEL", 2, found);
  }

  // Frame type k alone in the pass with its sample count; DLBCH's status.
  int32_t build(int32_t k, int32_t samples = 1) {
    ConverterState& state = converter_state();
    state.pass.count = 1;
    state.pass.entries[0] = k;
    state.frameTypes[k - 1].sampleCount = samples;
    int32_t status = -1;
    DLBCH(k, channel_set_, status);
    return status;
  }

  std::string log_text() {
    int32_t status = -1;
    DLEND(status);
    std::ifstream in(folder.path() / "buffers.log");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  static float real_at(const BufferSlot& slot, int64_t word) {
    float v = 0;
    std::memcpy(&v, slot.base + word, sizeof v);
    return v;
  }

  // `count` channels WAVE1, WAVE2, ... of `elements` elements of `code`
  // after the index DEPT, all in frame F1.
  void load_waves(uint8_t code, int64_t elements, int32_t count);

  int32_t channel_set_ = -1;
};

FrameSpec depth_frame(const std::vector<std::string>& channels, std::string index_type = "BOREHOLE-DEPTH") {
  FrameSpec f{.name = {1, 0, "F1"}, .index_type = std::move(index_type), .spacing = 6.0,
              .spacing_units = "in"};
  for (const std::string& c : channels) f.channels.push_back({1, 0, c});
  return f;
}

void ChannelBuffersTest::load_waves(uint8_t code, int64_t elements, int32_t count) {
  std::vector<ChannelObject> channels = {{.name = "DEPT", .units = "ft"}};
  std::vector<std::string> names = {"DEPT"};
  for (int32_t c = 1; c <= count; ++c) {
    names.push_back("WAVE" + std::to_string(c));
    channels.push_back({.name = names.back(), .code = code, .dimension = {elements}, .limit = {}});
  }
  load(channels, {depth_frame(names)});
}

TEST_F(ChannelBuffersTest, RunsOfOneCodeShareABlockAndAFrameLandsInTheRecords) {
  Bytes values;
  rp66::put_fdoubl(values, 120.0);  // inches
  rp66::put_fsingl(values, 1.5f);
  rp66::put_fsingl(values, 2.5f);
  rp66::put_slong(values, -7);
  rp66::put_fsingl(values, 4.5f);
  load({{.name = "DEPT", .code = rp66::FDOUBL, .units = "in"},
        {.name = "A"}, {.name = "B"}, {.name = "C", .code = rp66::SLONG}, {.name = "D"}},
       {depth_frame({"DEPT", "A", "B", "C", "D"})},
       {dlis::frame_data_body({1, 0, "F1"}, 1, values)});
  ASSERT_EQ(build(1), 0);
  const ConverterState& state = converter_state();
  const FrameTypeEntry& entry = state.frameTypes[0];
  EXPECT_EQ(state.bufferSlotCount, 4);  // the index takes no slot
  EXPECT_EQ(entry.firstSlot, 1);
  EXPECT_EQ(entry.lastSlot, 4);
  EXPECT_EQ(entry.indexUnits.trimmed(), "0.1 in");
  EXPECT_EQ(entry.indexRepresentationCode, rp66::FDOUBL);
  EXPECT_EQ(primary_index_channel().name.trimmed(), "DEPT");
  const std::vector<int32_t> runs = {buffer_slot(1).runChannelCount, buffer_slot(2).runChannelCount,
                                     buffer_slot(3).runChannelCount, buffer_slot(4).runChannelCount};
  EXPECT_EQ(runs, (std::vector<int32_t>{2, 0, 1, 1}));
  EXPECT_EQ(buffer_slot(1).blockBlock.size(), 2);
  EXPECT_TRUE(buffer_slot(3).blockBlock.empty());
  EXPECT_TRUE(buffer_slot(4).blockBlock.empty());
  EXPECT_EQ(buffer_slot(2).blockPosition, 1);
  EXPECT_EQ(buffer_slot(3).internalCode, 41);

  int32_t ftid = 0;
  int32_t number = 0;
  int32_t status = -1;
  NXTFRM(state.inputLu, ftid, number, status);
  ASSERT_LE(severity_of(status), 2) << status;
  DLBCPY(1, status);
  EXPECT_DOUBLE_EQ(entry.indexValue, 1200.0);
  EXPECT_FLOAT_EQ(real_at(buffer_slot(1), 0), 1.5f);
  EXPECT_FLOAT_EQ(real_at(buffer_slot(2), 0), 2.5f);
  EXPECT_EQ(buffer_slot(3).base[0], -7);
  EXPECT_FLOAT_EQ(real_at(buffer_slot(4), 0), 4.5f);
  DLFREE(0);
  EXPECT_EQ(buffer_slot(1).base, nullptr);
}

TEST_F(ChannelBuffersTest, WhichChannelsTakeSlots) {
  load({{.name = "A"},
        {.name = "X", .properties = {"372-INTERNAL"}},
        {.name = "B"},
        {.name = "C"},
        {.name = "DD", .code = rp66::FDOUBL},
        {.name = "S", .code = rp66::ASCII},
        {.name = "TIME"}},
       {depth_frame({"A", "X", "B", "C", "DD", "S", "TIME"}, ""),
        {.name = {1, 0, "F2"}, .channels = {{1, 0, "S"}, {1, 0, "A"}}}});
  ASSERT_EQ(build(1), 0);
  // No index type: A is data. X splits A from B; DD (double) is buffered
  // as real, in a run of its own (its code is not FSINGL); S is ignored,
  // TIME left out.
  EXPECT_EQ(converter_state().bufferSlotCount, 4);
  std::vector<std::string> names;
  std::vector<int32_t> runs;
  for (int32_t j = 1; j <= 4; ++j) {
    names.emplace_back(buffer_slot(j).name.trimmed());
    runs.push_back(buffer_slot(j).runChannelCount);
  }
  EXPECT_EQ(names, (std::vector<std::string>{"A", "B", "C", "DD"}));
  EXPECT_EQ(runs, (std::vector<int32_t>{1, 2, 0, 1}));
  EXPECT_EQ(buffer_slot(4).internalCode, 42);
  ASSERT_EQ(build(2), 0);  // S again: left out without a line
  const std::string log = log_text();
  const std::size_t ignored = log.find("      IGNORE  ASCII          1  [1,0,S]");
  EXPECT_NE(ignored, std::string::npos) << log;
  EXPECT_EQ(log.find("IGNORE"), ignored + 6) << log;
  EXPECT_EQ(log.find("IGNORE", ignored + 7), std::string::npos) << log;
}

// A CHANNELS element without its object takes no slot and leaves the run
// open; the frame type cannot be mapped, so the refused bindings are
// logged rather than left silently absent.
TEST_F(ChannelBuffersTest, MissingChannelDoesNotSplitARun) {
  load({{.name = "B"}, {.name = "C"}}, {depth_frame({"B", "GONE", "C"}, "")});
  ASSERT_EQ(build(1), 0);
  EXPECT_EQ(converter_state().bufferSlotCount, 2);
  EXPECT_EQ(buffer_slot(1).runChannelCount, 2);
  const std::string log = log_text();
  EXPECT_NE(log.find("      MISSING                   [1,0,GONE]"), std::string::npos) << log;
  EXPECT_NE(log.find("      IGNORE  FSINGL         1  [1,0,B]"), std::string::npos) << log;
}

TEST_F(ChannelBuffersTest, The2049thChannelOfAFileIsRefused) {
  load({{.name = "A"}, {.name = "B", .code = rp66::SLONG}}, {depth_frame({"A", "B"}, "")});
  converter_state().bufferSlotCount = kMostBufferSlots - 1;
  EXPECT_EQ(build(1), converter_codes::kExcessChannels);
  EXPECT_EQ(converter_state().bufferSlotCount, kMostBufferSlots);
  EXPECT_NE(log_text().find(" %DLBCH-E       Total Channel count exceeds         2048"),
            std::string::npos);
}

// Without ELEMENT-LIMIT a channel still reserves its DIMENSION values.
TEST_F(ChannelBuffersTest, ReservedWordsAreTheLargerProduct) {
  load({{.name = "W", .dimension = {2, 3}, .limit = {}}, {.name = "V", .dimension = {2}, .limit = {4}}},
       {depth_frame({"W", "V"}, "")});
  ASSERT_EQ(build(1, 3), 0);
  EXPECT_EQ(buffer_slot(1).reservedWords, 6);
  EXPECT_EQ(buffer_slot(1).elementCount, 6);
  EXPECT_EQ(buffer_slot(2).reservedWords, 4);
  EXPECT_EQ(buffer_slot(2).elementCount, 2);
  EXPECT_EQ(buffer_slot(1).runWords, 30);  // (6 + 4) x 3 samples
  EXPECT_EQ(buffer_slot(2).base - buffer_slot(1).base, 18);
}

TEST_F(ChannelBuffersTest, QueueRoutinesStepThroughTheRecords) {
  load({{.name = "I", .code = rp66::SLONG, .dimension = {2}, .limit = {2}}},
       {depth_frame({"I"}, "")});
  ASSERT_EQ(build(1, 3), 0);
  BufferSlot& slot = buffer_slot(1);
  int32_t status = -1;
  std::fill(slot.base, slot.base + 6, 9);
  DLBCLR(1, 0, status);  // the current record only
  EXPECT_EQ(std::vector<int32_t>(slot.base, slot.base + 6), (std::vector<int32_t>{0, 0, 9, 9, 9, 9}));
  slot.base[0] = 5;
  slot.base[1] = 6;
  DLBFWD(1, status);
  EXPECT_EQ(std::vector<int32_t>(slot.base, slot.base + 6), (std::vector<int32_t>{5, 6, 5, 6, 9, 9}));
  DLBADV(1, status);
  DLBADV(1, status);
  EXPECT_EQ(slot.currentRecord, 4);
  DLBCLR(1, 1, status);  // replicated into every record
  EXPECT_EQ(std::vector<int32_t>(slot.base, slot.base + 6), std::vector<int32_t>(6, 0));
  DLBADV(1, status);
  EXPECT_EQ(slot.currentRecord, 0);  // wrapped
}

}  // namespace
}  // namespace wellio::test

namespace wellio::test {
namespace {

// An update of U's DIMENSION from 3 to 5 (its limit) at a frame.
TEST_F(ChannelBuffersTest, UpdateChangesTheCountAndTheRunsLaterPositions) {
  load({{.name = "U", .code = rp66::SLONG, .dimension = {3}, .limit = {5}},
        {.name = "V", .code = rp66::SLONG}},
       {depth_frame({"U", "V"}, "")});
  ASSERT_EQ(build(1, 2), 0);
  BufferSlot& u = buffer_slot(1);
  std::fill(u.base, u.base + 10, 9);
  ASSERT_EQ(buffer_slot(2).blockPosition, 3);
  const int32_t lu = converter_state().inputLu;
  const int32_t ftid = converter_state().frameTypes[0].ftid;
  const int32_t frame = 4, origin = 1, copy = 0, slot = 1, zero = 0, old_count = 3, new_count = 5;
  const std::string name = "U";
  PackedArgs args{};
  const int32_t* ints[] = {&lu, &ftid, &frame, &origin, &copy, nullptr, &slot, &zero,
                           &old_count, &zero, &new_count};
  for (int k = 0; k < 11; ++k) args[static_cast<std::size_t>(k)].address = ints[k];
  args[5] = {name.data(), static_cast<int32_t>(name.size())};
  int32_t code = 0;
  EXPECT_EQ(DLUPDH(args, code, "FMRDUP", "IIIIICIIIII", ArgWords{}), 0);
  EXPECT_EQ(u.elementCount, 5);
  EXPECT_EQ(buffer_slot(2).blockPosition, 5);
  EXPECT_EQ(std::vector<int32_t>(u.base, u.base + 10), std::vector<int32_t>(10, 0));
  // A count past the reserved words is cut to them.
  const int32_t larger = 9;
  const int32_t five = 5;
  args[8].address = &five;
  args[10].address = &larger;
  DLUPDH(args, code, "FMRDUP", "IIIIICIIIII", ArgWords{});
  EXPECT_EQ(u.elementCount, 5);
}

}  // namespace
}  // namespace wellio::test

namespace wellio::test {
namespace {

// A run whose words pass 32 bits is refused before anything is taken from
// the heap: the allocation-failure path, and no buffers.
TEST_F(ChannelBuffersTest, ARunPast32BitsOfWordsIsRefused) {
  const int64_t words = int64_t{1} << 29;
  std::vector<ChannelObject> channels;
  for (const char* name : {"W", "X", "Y", "Z"}) {
    channels.push_back({.name = name, .dimension = {words}, .limit = {words}});
  }
  load(channels, {depth_frame({"W", "X", "Y", "Z"}, "")});
  EXPECT_EQ(build(1), converter_codes::kBufferAllocationFailed);
  EXPECT_EQ(buffer_slot(1).reservedWords, words);
  EXPECT_EQ(buffer_slot(1).base, nullptr);
  EXPECT_TRUE(buffer_slot(1).runBlock.empty());
  EXPECT_TRUE(buffer_slot(1).blockBlock.empty());
  EXPECT_NE(log_text().find("%DLBCH-E       Channel buffer allocation failed"), std::string::npos);
}


// The process's peak resident memory in bytes.
int64_t peak_resident_bytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return int64_t{usage.ru_maxrss} * 1024;
}

// A channel whose DIMENSION says 119,996,672 (a 728-byte file said so):
// its samples could never make a LIS datum, so its buffers are refused
// with the allocation status and line before anything is taken for the
// declared size (it took about 1 GB, and the conversion went on).
TEST_F(ChannelBuffersTest, ADimensionNoLisDatumCanHoldIsRefusedInBoundedMemory) {
  load({{.name = "DEPT", .units = "ft"}, {.name = "GR"},
        {.name = "BIG", .dimension = {119996672}, .limit = {}}},
       {depth_frame({"DEPT", "GR", "BIG"})});
  const int64_t peak_before = peak_resident_bytes();
  EXPECT_EQ(build(1, 15), converter_codes::kBufferAllocationFailed);
  EXPECT_LT(peak_resident_bytes() - peak_before, int64_t{64} << 20);
  EXPECT_EQ(buffer_slot(2).base, nullptr);
  EXPECT_TRUE(buffer_slot(2).runBlock.empty());
  EXPECT_NE(log_text().find("%DLBCH-E       Channel buffer allocation failed"), std::string::npos);
}

// A LIS datum's size is a 16-bit count of bytes: a channel whose elements
// times depth times its LIS code's bytes pass 32,767 is refused (its size
// wrapped in the data format specification, and the datum read back as a
// suppressed one), the largest below it keeps its buffers.
TEST_F(ChannelBuffersTest, AChannelIsKeptUpToTheLargestLisDatumInBytes) {
  struct Row {
    uint8_t code;
    int64_t elements;
    int32_t depth;
    bool kept;
  };
  for (const Row& row : {Row{rp66::FSINGL, 8191, 1, true},   // LIS 68, 4 bytes: 32,764
                         Row{rp66::FSINGL, 8192, 1, false},  // 32,768
                         Row{rp66::FSINGL, 4095, 2, true},   // two samples: 32,760
                         Row{rp66::FSINGL, 4096, 2, false},
                         Row{rp66::SNORM, 16383, 1, true},   // LIS 79, 2 bytes: 32,766
                         Row{rp66::SNORM, 16384, 1, false},
                         Row{rp66::USHORT, 32767, 1, true},  // LIS 66, 1 byte
                         Row{rp66::USHORT, 32768, 1, false}}) {
    SCOPED_TRACE(testing::Message()
                 << int{row.code} << " x " << row.elements << " x " << row.depth);
    load({{.name = "DEPT", .units = "ft"},
          {.name = "WAVE", .code = row.code, .dimension = {row.elements}, .limit = {}}},
         {depth_frame({"DEPT", "WAVE"})});
    if (row.kept) {
      EXPECT_EQ(build(1, row.depth), 0);
      EXPECT_EQ(buffer_slot(1).reservedWords, row.elements);
      EXPECT_NE(buffer_slot(1).base, nullptr);
    } else {
      EXPECT_EQ(build(1, row.depth), converter_codes::kBufferAllocationFailed);
      EXPECT_EQ(buffer_slot(1).base, nullptr);
    }
    DLFREE(1);
  }
}

// Channels each below the LIS datum's bound still add up: the sample
// buffers of a logical file's channels together hold at most 4,194,304
// words (16 MB), the channel that would pass that is refused like a channel
// no datum can hold. 128 channels of 32,767 words are 4,194,176.
TEST_F(ChannelBuffersTest, TheChannelsBuffersTogetherAreKeptUpToTheirBound) {
  struct Row {
    uint8_t code;
    int64_t elements;
    int32_t depth;
    int32_t channels;
    bool kept;
  };
  for (const Row& row : {Row{rp66::USHORT, 32767, 1, 128, true},
                         Row{rp66::USHORT, 32767, 1, 129, false},
                         Row{rp66::FSINGL, 4095, 2, 512, true},  // 4,193,280
                         Row{rp66::FSINGL, 4095, 2, 513, false}}) {
    SCOPED_TRACE(testing::Message() << int{row.code} << " x " << row.elements << " x "
                                    << row.depth << ", " << row.channels << " channels");
    load_waves(row.code, row.elements, row.channels);
    if (row.kept) {
      EXPECT_EQ(build(1, row.depth), 0);
      EXPECT_EQ(converter_state().bufferSlotCount, row.channels);
      EXPECT_NE(buffer_slot(row.channels).base, nullptr);
    } else {
      EXPECT_EQ(build(1, row.depth), converter_codes::kBufferAllocationFailed);
      EXPECT_EQ(buffer_slot(1).base, nullptr);
    }
    DLFREE(1);
  }
}

// 2,048 channels of 32,767 one-byte elements, each just below the LIS
// datum's bound, declared in a file of some tens of KB: they took 256 MB of
// sample buffers and as much again of block buffers. Refused now within
// the bound's 16 MB and its block buffer.
TEST_F(ChannelBuffersTest, ManyChannelsJustBelowTheDatumsBoundAreRefusedInBoundedMemory) {
  load_waves(rp66::USHORT, 32767, 2048);
  const int64_t peak_before = peak_resident_bytes();
  EXPECT_EQ(build(1), converter_codes::kBufferAllocationFailed);
  EXPECT_LT(peak_resident_bytes() - peak_before, int64_t{64} << 20);
  EXPECT_EQ(converter_state().bufferSlotCount, 129);
  EXPECT_NE(log_text().find("%DLBCH-E       Channel buffer allocation failed"), std::string::npos);
}

// Building a frame type's buffers and releasing them, a thousand times in
// one process (a conversion a file): every pointer-value registration a
// build makes goes with DLFREE (a run's buffer and its first record
// registered one address twice, and one registration stayed, with its
// entry in the registry, at every conversion). The heap is not compared
// here: binding again on one LU adds channel-variable records that a
// conversion gives back with its LU.
TEST_F(ChannelBuffersTest, BuildingAndReleasingBuffersLeavesNoPointerValue) {
  load({{.name = "DEPT", .units = "ft"}, {.name = "GR"}, {.name = "SP"},
        {.name = "ARR", .dimension = {3}, .limit = {3}}, {.name = "CNT", .code = rp66::SLONG}},
       {depth_frame({"DEPT", "GR", "SP", "ARR", "CNT"})});
  std::size_t words_at_tenth = 0;
  for (int conversion = 1; conversion <= 1000; ++conversion) {
    converter_state().bufferSlotCount = 0;
    ASSERT_EQ(build(1, 2), 0);
    DLFREE(1);
    if (conversion == 10) words_at_tenth = registered_pointer_values();
  }
  EXPECT_EQ(registered_pointer_values(), words_at_tenth);
}

}  // namespace
}  // namespace wellio::test
