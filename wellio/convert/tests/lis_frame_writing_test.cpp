// The LIS frame writer end to end: DLIS files of depth frame types built
// with the fixture builder, converted through CNVDLIS with the real frame
// set-up and writer, the LIS output read back (its data records against
// hand-computed bytes, its frames through the LIS reader). The data format
// specification is a double here: one output frame "LIS" with an external
// index and the pass's buffer slots as channels, each run bound on the
// output LU to its channel buffers, as the real one binds them.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "testsupport/lis_codes.h"
#include "wellio/convert/channel_buffers.h"
#include "wellio/convert/converter_codes.h"
#include "wellio/convert/converter_state.h"
#include "wellio/convert/entry_points.h"
#include "wellio/convert/frame_alignment.h"
#include "wellio/convert/lis_frame_writing.h"
#include "wellio/convert/tests/convert_setup.h"
#include "wellio/foundation/dispatch_table.h"
#include "wellio/foundation/memory_codes.h"
#include "wellio/foundation/unit_names.h"
#include "wellio/frames/channel_getters.h"
#include "wellio/frames/channel_variables.h"
#include "wellio/frames/frame_codes.h"
#include "wellio/frames/frame_reading.h"
#include "wellio/store/store_search.h"

namespace wellio::test {
namespace {

namespace lis_bytes = testsupport::lis;

// Frames of a depth frame type: F6, F15 or F12 (spacing 6, 1.5 or 12 in;
// index channel D6, D15 or D12 in inches, one real channel A, B or C that
// holds the frame's depth). Frame k has number first_number + k unless
// that number is left out.
struct WriterFrames {
  std::string frame;
  double first_depth;
  int count;
  uint32_t first_number = 1;
  std::vector<uint32_t> missing{};
  std::vector<uint32_t> cut{};  // frames whose records hold no channel values
};

// A record placed after every frame at or above a depth.
struct WriterRecord {
  double after_depth;
  bool eflr;
  uint8_t type;
  Bytes body;
};

struct WriterFrameType {
  std::string frame;
  std::string index;
  std::string channel;
  double spacing;
};

const std::vector<WriterFrameType>& writer_frame_types() {
  static const std::vector<WriterFrameType> types = {
      {"F6", "D6", "A", 6.0}, {"F15", "D15", "B", 1.5}, {"F12", "D12", "C", 12.0}, {"F5", "D5", "E", 5.0}};
  return types;
}

const WriterFrameType& writer_frame_type(const std::string& frame) {
  for (const WriterFrameType& t : writer_frame_types()) {
    if (t.frame == frame) return t;
  }
  return writer_frame_types().front();
}

Bytes writer_message_set(const std::string& text) {
  dlis::Eflr body;
  body.set("MESSAGE", "AMONG")
      .attribute(column("TYPE", rp66::IDENT))
      .attribute(column("TEXT", rp66::ASCII))
      .object({1, 0, "M1"})
      .attribute(values(rp66::IDENT, {std::string("REMARK")}))
      .attribute(values(rp66::ASCII, {text}));
  return body.bytes();
}

Bytes writer_parameter_set() {
  dlis::Eflr body;
  body.set("PARAMETER", "AMONG")
      .attribute(column("VALUES", rp66::FSINGL))
      .object({1, 0, "BHT"})
      .attribute(values(rp66::FSINGL, {75.0}));
  return body.bytes();
}

Bytes no_format_record() {
  Bytes body;
  rp66::put_obname(body, {1, 0, "NF"});
  body.push_back(0);
  return body;
}

// A DLIS unit of one logical file: FRAME objects of the frame types the
// runs name (and those given), their frames and the records in depth
// order.
Bytes writer_input(const std::vector<WriterFrames>& runs, const std::vector<WriterRecord>& records = {},
                   std::vector<std::string> frames = {}) {
  for (const WriterFrames& run : runs) {
    if (std::find(frames.begin(), frames.end(), run.frame) == frames.end()) frames.push_back(run.frame);
  }
  std::vector<ChannelSpec> channels;
  std::vector<FrameSpec> frame_specs;
  for (const std::string& name : frames) {
    const WriterFrameType& t = writer_frame_type(name);
    channels.push_back({.name = {1, 0, t.index}, .code = rp66::FDOUBL, .units = "in"});
    channels.push_back({.name = {1, 0, t.channel}});
    frame_specs.push_back({.name = {1, 0, t.frame},
                           .channels = {{1, 0, t.index}, {1, 0, t.channel}},
                           .index_type = "BOREHOLE-DEPTH",
                           .spacing = t.spacing,
                           .spacing_units = "in"});
  }
  struct Placed {
    double depth;
    bool eflr;
    uint8_t type;
    Bytes body;
  };
  std::vector<Placed> placed;
  for (const WriterFrames& run : runs) {
    const double spacing = writer_frame_type(run.frame).spacing;
    for (int k = 0; k < run.count; ++k) {
      const uint32_t number = run.first_number + static_cast<uint32_t>(k);
      if (std::find(run.missing.begin(), run.missing.end(), number) != run.missing.end()) continue;
      const double depth = run.first_depth + k * spacing;
      Bytes values;
      if (std::find(run.cut.begin(), run.cut.end(), number) == run.cut.end()) {
        rp66::put_fdoubl(values, depth);
        rp66::put_fsingl(values, static_cast<float>(depth));
      }
      placed.push_back({depth, false, dlis::kFrameDataType,
                        dlis::frame_data_body({1, 0, run.frame}, number, values)});
    }
  }
  for (const WriterRecord& r : records) placed.push_back({r.after_depth, r.eflr, r.type, r.body});
  std::stable_sort(placed.begin(), placed.end(),
                   [](const Placed& a, const Placed& b) { return a.depth < b.depth; });
  dlis::DlisFile unit({.max_visible_record_length = 8192});
  unit.label();
  unit.logical_file(1);
  unit.eflr(dlis::kFileHeaderType, dlis::file_header_body(1, "MAIN"));
  unit.eflr(dlis::kOriginType, origin_with_names());
  unit.eflr(dlis::kChannelType, channel_set(channels));
  unit.eflr(dlis::kFrameType, frame_set(frame_specs));
  for (const Placed& p : placed) {
    if (p.eflr) {
      unit.eflr(p.type, p.body);
    } else {
      unit.iflr(p.type, p.body);
    }
  }
  return unit.bytes();
}

// LIS 68 values one after another.
Bytes lis68_values(std::initializer_list<float> values) {
  Bytes bytes;
  for (const float v : values) lis_bytes::put_lis68(bytes, v);
  return bytes;
}

constexpr float kWriterAbsent = -999.25f;

// What each pass of a conversion came to.
struct WriterPass {
  int32_t status = 0;
  bool parametersRead = false;
};

class FrameWritingPassTest : public ConvertTest {
 protected:
  void SetUp() override {
    ConvertTest::SetUp();
    ConverterServices services = converter_doubles();
    services.DLDATA = wellio::DLDATA;
    services.DLDFSR = output_frame_double;
    services.DLWRIT = recorded_writer;
    install_converter_services(services);
    writer_passes().clear();
    output_ftid_override() = std::nullopt;
  }
  void TearDown() override {
    for (const ConditionHandler handler : handlers_) {
      int32_t ignored = 0;
      DELHDW(handled_code_, handler, 0, ignored);
    }
    ConvertTest::TearDown();
  }

  static std::vector<WriterPass>& writer_passes() {
    static std::vector<WriterPass> passes;
    return passes;
  }
  static std::optional<int32_t>& output_ftid_override() {
    static std::optional<int32_t> ftid;
    return ftid;
  }

  // The real writer, and after it whether the PARAMETER set met among the
  // frames went into the input file's store.
  static void recorded_writer(int32_t& status) {
    DLWRIT(status);
    const ConverterState& state = converter_state();
    int32_t block = -1;
    int32_t ignored = 0;
    ALLACX(state.inputContext, block, ignored);
    int32_t found = -1;
    SFNSET(block, "AMONG", "PARAMETER", 2, found);
    DEAACX(block, ignored);
    writer_passes().push_back({status, found == 0});
  }

  // The data format specification's share the writer needs: the output
  // frame type and the channel buffers bound to it.
  static void output_frame_double(int32_t& status) {
    status = 0;
    ConverterState& state = converter_state();
    PassPlan& pass = state.pass;
    if (pass.count < 1) return;
    const int32_t origin = state.outputDefiningOrigin;
    const int32_t channel_set = channel_set_in(state.outputContext);
    std::vector<rp66::ObName> names;
    for (int32_t k = 0; k < pass.count; ++k) {
      const int32_t f = pass.entries[k];
      if (f <= 0) continue;
      const FrameTypeEntry& entry = state.frameTypes[f - 1];
      const int32_t samples = (entry.flags & frame_type_flags::kCoarser) != 0 ? 1 : entry.sampleCount;
      for (int32_t j = entry.firstSlot; j >= 1 && j <= entry.lastSlot; ++j) {
        const BufferSlot& slot = buffer_slot(j);
        const std::string name(slot.name.trimmed());
        stored_object(channel_set, origin, name,
                      {{.label = "REPRESENTATION-CODE", .values = {slot.internalCode == 41 ? 73 : 68}},
                       {.label = "DIMENSION", .values = {slot.reservedWords, samples}}});
        names.push_back({static_cast<uint32_t>(origin), 0, name});
      }
    }
    const FrameTypeEntry& primary = state.frameTypes[std::abs(pass.entries[0]) - 1];
    TextBuffer<4> units;
    int32_t found = 0;
    UNGLIS(units.text_arg(), primary.indexUnits.trimmed(), found);
    const std::string lis_units(units.trimmed());
    const int32_t frame = stored_object(
        frame_set_in(state.outputContext), origin, "LIS",
        {{.label = "INDEX-STYLE", .values = {std::string("EXTERNAL-INDEX")}},
         {.label = "INDEX-TYPE", .values = {std::string("BOREHOLE-DEPTH")}},
         {.label = "INDEX-UNITS", .values = {lis_units}},
         {.label = "INDEX-REPRESENTATION-CODE", .values = {int32_t{68}}},
         {.label = "SPACING", .values = {static_cast<double>(primary.lisSpacing)}, .units = lis_units}});
    store_channels(frame, names);
    pass.outputFtid = IGTFT(state.outputLu, origin, 0, "LIS", status);
    for (int32_t k = 0; k < pass.count; ++k) {
      const int32_t f = pass.entries[k];
      if (f <= 0) continue;
      const FrameTypeEntry& entry = state.frameTypes[f - 1];
      for (int32_t j = entry.firstSlot; j >= 1 && j <= entry.lastSlot; ++j) {
        BufferSlot& slot = buffer_slot(j);
        if (slot.runChannelCount == 0) continue;
        int32_t bound = 0;
        DFCBVR(state.outputLu, pass.outputFtid, origin, 0, slot.name.trimmed(), slot.base, "\"",
               slot.runChannelCount, slot.runWords, &shared_count_word(), slot.internalCode, 1, 0,
               bound);
        EXPECT_LE(severity_of(bound), 2) << bound;
      }
    }
    if (output_ftid_override()) pass.outputFtid = *output_ftid_override();
  }

  // A handler of a condition for the rest of the case.
  void handle(int32_t code, ConditionHandler handler) {
    int32_t status = -1;
    ADDHDW(code, handler, 0, status);
    handled_code_ = code;
    handlers_.push_back(handler);
  }

  // DLINIT with a log, the conversion of one input; the log's lines (each
  // without the record's leading blank).
  std::vector<std::string> convert_logged(const Bytes& input) {
    TextBuffer<255> log_name(path_of("writer.log"));
    int32_t status = -1;
    DLINIT(log_name.text_arg(), "", status);
    EXPECT_EQ(status, 0);
    convert({input});
    DLEND(status);
    std::ifstream in(folder.path() / "writer.log");
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line.empty() ? line : line.substr(1));
    return lines;
  }

  std::vector<LisRecord> output() { return lis_records_of(file_bytes("out.lis")); }
  std::vector<std::string> data_records() {
    std::vector<std::string> bodies;
    for (const LisRecord& r : records_of_type(output(), 0)) bodies.push_back(r.body);
    return bodies;
  }
  static std::string body_of(std::initializer_list<Bytes> parts) {
    std::string body;
    for (const Bytes& p : parts) body.append(p.begin(), p.end());
    return body;
  }

  // The output's frames read back through the LIS reader, by frame type:
  // "index:value,value..." of the channels after the index (at most
  // `slots` slots, the index slot included).
  std::map<int32_t, std::vector<std::string>> frames_read_back(int32_t slots) {
    const int32_t lu = read_back("out.lis");
    next_lis_file(lu);
    std::map<int32_t, std::vector<std::string>> frames;
    for (int n = 0; n < 100; ++n) {
      int32_t frame_type = 0;
      int32_t number = 0;
      int32_t status = -1;
      NXTFRM(lu, frame_type, number, status);
      if (status == frame_codes::kEflrMet) continue;  // the comment among the data
      if (is_failure(status)) break;
      std::string frame;
      for (int32_t slot = 1; slot <= slots; ++slot) {
        float value = 0.0f;
        int32_t count = 0;
        int32_t got = -1;
        FMGRCH(lu, frame_type, slot, 1, 1, 0, "\"", &value, count, got);
        if (is_failure(got)) break;
        char text[32];
        std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
        frame += (slot == 1 ? "" : slot == 2 ? ":" : ",") + std::string(text);
      }
      frames[frame_type].push_back(frame);
    }
    return frames;
  }

  static std::vector<std::string> lines_starting(const std::vector<std::string>& lines,
                                                 std::string_view start) {
    std::vector<std::string> found;
    for (const std::string& l : lines) {
      if (l.starts_with(start)) found.push_back(l);
    }
    return found;
  }

 private:
  int32_t handled_code_ = 0;
  std::vector<ConditionHandler> handlers_;
};

TEST_F(FrameWritingPassTest, NoFrameTypeGivesZeroAndNoLog) {
  TextBuffer<255> log_name(path_of("empty.log"));
  int32_t status = -1;
  DLINIT(log_name.text_arg(), "", status);
  ASSERT_EQ(status, 0);
  converter_state().pass = PassPlan{};
  status = -1;
  DLWRIT(status);
  EXPECT_EQ(status, 0);
  DLEND(status);
  std::ifstream in(folder.path() / "empty.log");
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str().find("Index"), std::string::npos) << text.str();
  EXPECT_EQ(text.str().find("Writing Frames"), std::string::npos) << text.str();
}

// Primary, fast (ratio 4) and slow (ratio 2) frame types in one pass: the
// primary misses frame 3, the fast one ends one frame early with its
// end-of-data record, a MESSAGE set lies among the frames. Every LIS frame
// carries A, B's four samples and C (held over two frames).
TEST_F(FrameWritingPassTest, PrimaryFastAndSlowFrameTypesMatchTheHandComputedTable) {
  const Bytes input = writer_input(
      {{"F6", 1200.0, 5, 1, {3}}, {"F15", 1200.0, 12}, {"F12", 1200.0, 3}},
      {{1206.0, true, dlis::kScriptType, writer_message_set("AMONG THE FRAMES")},
       {1216.5, false, dlis::kEndOfDataType, dlis::end_of_data_body({1, 0, "F15"})}});
  const std::vector<std::string> log = convert_logged(input);
  ASSERT_EQ(writer_passes().size(), 1u);
  // The pass read on to the end of the storage set.
  EXPECT_EQ(writer_passes()[0].status, converter_codes::kEndOfStorageSet);

  // Each data record starts with the external index (tenths of an inch);
  // the comment the MESSAGE set became ends the first one.
  const std::vector<std::string> expected = {
      body_of({lis68_values({12000.0f}),
               lis68_values({1200.0f, kWriterAbsent, kWriterAbsent, kWriterAbsent, 1200.0f, 1200.0f}),
               lis68_values({1206.0f, 1201.5f, 1203.0f, 1204.5f, 1206.0f, 1200.0f})}),
      body_of({lis68_values({12120.0f}),
               // Frame 3 is missing: its step carries frame 4's values.
               lis68_values({1218.0f, 1207.5f, 1209.0f, 1210.5f, 1212.0f, 1212.0f}),
               lis68_values({1218.0f, 1213.5f, 1215.0f, 1216.5f, kWriterAbsent, 1212.0f}),
               lis68_values({1224.0f, kWriterAbsent, kWriterAbsent, kWriterAbsent, kWriterAbsent, 1224.0f})}),
  };
  const std::vector<std::string> records = data_records();
  ASSERT_EQ(records.size(), expected.size());
  for (std::size_t k = 0; k < records.size(); ++k) {
    EXPECT_EQ(testsupport::to_hex(Bytes(records[k].begin(), records[k].end())),
              testsupport::to_hex(Bytes(expected[k].begin(), expected[k].end())))
        << "record " << k;
  }
  const std::vector<LisRecord> all = output();
  std::vector<int> types;
  for (const LisRecord& r : all) {
    if (r.type == 0 || r.type == 232) types.push_back(r.type);
  }
  EXPECT_EQ(types, (std::vector<int>{0, 232, 0}));
  EXPECT_EQ(records_of_type(all, 232)[0].body, "AMONG THE FRAMES");

  const int32_t primary_ftid = converter_state().frameTypes[0].ftid;
  EXPECT_EQ(lines_starting(log, " %DLWRIT-W"),
            (std::vector<std::string>{" %DLWRIT-W   FTID " + std::to_string(primary_ftid) +
                                      " -- Found Frame 4, expecting Frame 3"}));
  const std::vector<std::string> starting = lines_starting(log, "    Starting Index = ");
  ASSERT_EQ(starting.size(), 1u);
  EXPECT_TRUE(starting[0].starts_with("    Starting Index = 12000")) << starting[0];
  EXPECT_TRUE(starting[0].ends_with(" (0.1 in)")) << starting[0];
  const std::vector<std::string> ending = lines_starting(log, "      Ending Index = ");
  ASSERT_EQ(ending.size(), 1u);
  EXPECT_TRUE(ending[0].starts_with("      Ending Index = 12240")) << ending[0];
  EXPECT_EQ(lines_starting(log, "  Frame writing pass done").size(), 1u);
  EXPECT_EQ(lines_starting(log, " Writing Frames").size(), 1u);
  // Read back, the LIS reader makes a frame type of the channels of one
  // sample (A, C) and one of B's four samples, each sample a frame of its
  // own a quarter of the spacing apart.
  std::map<int32_t, std::vector<std::string>> frames = frames_read_back(3);
  EXPECT_EQ(frames[1], (std::vector<std::string>{"12000:1200,1200", "12060:1206,1200", "12120:1218,1212",
                                                 "12180:1218,1212", "12240:1224,1224"}));
  EXPECT_EQ(frames[2],
            (std::vector<std::string>{
                "11955:-999.25", "11970:-999.25", "11985:-999.25", "12000:1200", "12015:1201.5",
                "12030:1203", "12045:1204.5", "12060:1206", "12075:1207.5", "12090:1209",
                "12105:1210.5", "12120:1212", "12135:1213.5", "12150:1215", "12165:1216.5",
                "12180:-999.25", "12195:-999.25", "12210:-999.25", "12225:-999.25", "12240:-999.25"}));
}

// A single frame type whose numbers jump from 4 to 7: one warning, and
// the steps of frames 5 and 6 carry frame 7's values, as the LIS reader
// reads them back.
TEST_F(FrameWritingPassTest, PrimaryFramesJumpingFrom4To7) {
  const std::vector<std::string> log = convert_logged(writer_input({{"F6", 1200.0, 9, 1, {5, 6}}}));
  const int32_t ftid = converter_state().frameTypes[0].ftid;
  EXPECT_EQ(lines_starting(log, " %DLWRIT-W"),
            (std::vector<std::string>{" %DLWRIT-W   FTID " + std::to_string(ftid) +
                                      " -- Found Frame 7, expecting Frame 5"}));
  const std::map<int32_t, std::vector<std::string>> frames = frames_read_back(2);
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_EQ(frames.begin()->second,
            (std::vector<std::string>{"12000:1200", "12060:1206", "12120:1212", "12180:1218", "12240:1236",
                                      "12300:1236", "12360:1236", "12420:1242", "12480:1248"}));
}

// DLSTOP while a primary and a fast frame type are written: the fast
// type's frames already read are still written, the rest of the samples
// are absent, and the pass ends with -19.
// (A handler's answer settles the signal: the read gives it.)
int32_t stop_at_no_format_record(const PackedArgs&, int32_t& code, std::string_view,
                                  std::string_view, const ArgWords&) {
  int32_t ignored = 0;
  DLSTOP(ignored);
  return code;
}

TEST_F(FrameWritingPassTest, StopRequestedAmongTheFrames) {
  handle(frame_codes::kNonFrameIflr, stop_at_no_format_record);
  const Bytes input =
      writer_input({{"F6", 1200.0, 4}, {"F15", 1200.0, 16}},
                   {{1209.0, false, dlis::kNoFormatType, no_format_record()}});
  const std::vector<std::string> log = convert_logged(input);
  ASSERT_EQ(writer_passes().size(), 1u);
  EXPECT_EQ(writer_passes()[0].status, converter_codes::kEndOfStorageSet);
  const std::string expected =
      body_of({lis68_values({12000.0f}), lis68_values({1200.0f, kWriterAbsent, kWriterAbsent, kWriterAbsent, 1200.0f}),
               lis68_values({1206.0f, 1201.5f, 1203.0f, 1204.5f, 1206.0f}),
               lis68_values({kWriterAbsent, 1207.5f, 1209.0f, kWriterAbsent, kWriterAbsent})});
  const std::vector<std::string> records = data_records();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(testsupport::to_hex(Bytes(records[0].begin(), records[0].end())),
            testsupport::to_hex(Bytes(expected.begin(), expected.end())));
  EXPECT_EQ(lines_starting(log, "      Ending Index = ").size(), 1u);
}

// Two frame types of spacings that do not merge are written in two passes,
// neither the final one over the frames: the MESSAGE set among the frames
// becomes a comment in both output files and the PARAMETER set is not
// read. With one frame type the pass is final: the comment once, and the
// PARAMETER set in the store.
TEST_F(FrameWritingPassTest, SetsAmongTheFramesInEveryPassAndInTheFinalOne) {
  struct Case {
    std::vector<WriterFrames> runs;
    std::vector<bool> parametersRead;
  };
  const std::vector<Case> cases = {
      {{{"F6", 1200.0, 4}, {"F5", 1200.0, 4}}, {false, false}},
      {{{"F6", 1200.0, 4}}, {true}},
  };
  for (const Case& c : cases) {
    writer_passes().clear();
    convert_logged(writer_input(c.runs, {{1210.0, true, dlis::kScriptType, writer_message_set("NOTE")},
                                         {1210.0, true, dlis::kStaticType, writer_parameter_set()}}));
    std::vector<bool> read;
    for (const WriterPass& p : writer_passes()) read.push_back(p.parametersRead);
    EXPECT_EQ(read, c.parametersRead) << c.runs.size();
    std::vector<int> types;
    for (const LisRecord& r : output()) {
      if (r.type == 128 || r.type == 232) types.push_back(r.type);
    }
    std::vector<int> expected;
    for (std::size_t k = 0; k < c.parametersRead.size(); ++k) expected.insert(expected.end(), {128, 232});
    EXPECT_EQ(types, expected) << c.runs.size();
  }
}

TEST_F(FrameWritingPassTest, FailingFrameWriteEndsThePassWith18) {
  output_ftid_override() = 0;
  const std::vector<std::string> log = convert_logged(writer_input({{"F6", 1200.0, 3}}));
  ASSERT_EQ(writer_passes().size(), 1u);
  EXPECT_EQ(writer_passes()[0].status, converter_codes::kErrorWritingLisFrame);
  const std::string lead = " %DLWRIT-E Error writing LIS Frame, EC = ";
  const std::vector<std::string> errors = lines_starting(log, lead);
  ASSERT_EQ(errors.size(), 1u);
  ASSERT_EQ(errors[0].size(), lead.size() + 12) << errors[0];
  EXPECT_GT(severity_of(std::stoi(errors[0].substr(lead.size()))), 2) << errors[0];
  EXPECT_EQ(lines_starting(log, "      Ending Index = ").size(), 1u);
  EXPECT_TRUE(lines_starting(log, "  Frame writing pass done").empty());
  EXPECT_FALSE(output_left("out.lis"));
}

// Failures in a row: of the frame queue (frames whose records hold no
// values) and of reads (a status the pass does not expect, and the
// out-of-memory condition), which a handler makes of no-format records.
int32_t& read_replacement_code() {
  static int32_t code = 0;
  return code;
}
int32_t replace_read_status(const PackedArgs&, int32_t& code, std::string_view, std::string_view,
                            const ArgWords&) {
  code = read_replacement_code();
  return code;
}

TEST_F(FrameWritingPassTest, FailuresInARow) {
  struct Case {
    std::string what;
    std::vector<uint32_t> cut;
    int records;
    int32_t replacement;
    int32_t status;
    int queueErrors;
  };
  const std::vector<Case> cases = {
      {"ten cut frames", {3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, 0, 0, converter_codes::kEndOfStorageSet, 10},
      {"eleven cut frames", {3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}, 0, 0,
       converter_codes::kErrorReadingFrameQueue, 11},
      {"ten failing reads", {}, 10, 3, converter_codes::kEndOfStorageSet, 0},
      {"eleven failing reads", {}, 11, 3, converter_codes::kErrorReadingFrameQueue, 0},
      {"out of memory", {}, 1, memory_codes::kInsufficientMemory, converter_codes::kExcessFrameTypes, 0},
  };
  handle(frame_codes::kNonFrameIflr, replace_read_status);
  for (const Case& c : cases) {
    writer_passes().clear();
    read_replacement_code() = c.replacement;
    std::vector<WriterRecord> records(static_cast<std::size_t>(c.records),
                                      {1206.0, false, dlis::kNoFormatType, no_format_record()});
    const std::vector<std::string> log =
        convert_logged(writer_input({{"F6", 1200.0, 16, 1, {}, c.cut}}, records));
    ASSERT_EQ(writer_passes().size(), 1u) << c.what;
    EXPECT_EQ(writer_passes()[0].status, c.status) << c.what;
    const std::vector<std::string> errors =
        lines_starting(log, " %DLWRIT-E Error reading Frame queue. FTID, EC = ");
    EXPECT_EQ(errors.size(), static_cast<std::size_t>(c.queueErrors)) << c.what;
    if (!errors.empty()) {
      const std::string lead = " %DLWRIT-E Error reading Frame queue. FTID, EC = ";
      EXPECT_EQ(errors[0].size(), lead.size() + 15) << errors[0];
    }
    EXPECT_EQ(lines_starting(log, "  Frame writing pass done").size(), c.status == converter_codes::kEndOfStorageSet ? 1u : 0u)
        << c.what;
  }
}

}  // namespace
}  // namespace wellio::test
