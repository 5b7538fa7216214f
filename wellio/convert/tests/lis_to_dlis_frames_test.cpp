// LIS to DLIS, channels and frame types: one DLIS frame type per sample
// count with its own index copy, CHANNEL objects with their long names,
// codes, units and dimensions, copy numbers of colliding names, and the
// limit on channel buffers.

#include <gtest/gtest.h>

#include "wellio/convert/lis_logical_files.h"
#include "wellio/convert/tests/lis_to_dlis_frame_files.h"
#include "wellio/store/value_setters.h"

namespace wellio::test {
namespace {

// The CHANNEL object of a name and copy number.
int32_t channel_of(int32_t file, std::string_view name, int32_t copy = 0) {
  return object_in(file, "CHANNEL", name, 1, copy);
}

class LisToDlisFramesTest : public LisToDlisRun {
 protected:
  // Converts one file: the block of the output file.
  int32_t converted(const LisInputFile& file, int32_t expected = 0) {
    EXPECT_EQ(convert_lis(lis_input({file})), expected) << log_text();
    const std::vector<int32_t> files = output_files();
    EXPECT_EQ(files.size(), 1u);
    return files.empty() ? -1 : files[0];
  }
  DlisFrameReading frames_back() {
    return read_dlis_frames(open_input(file_bytes("out.dlis"), "frames.dlis"));
  }
};

TEST_F(LisToDlisFramesTest, OneSampleChannelsMakeOneFrameTypeOfTheInputSpacing) {
  const FrameRun run{.spacing = 0.5, .samples = {1, 1}};
  const int32_t file = converted(frames_file(run, depth_and({{"GR", 1}, {"SP", 1}}), 2, 2));
  EXPECT_EQ(object_names(file, "FRAME"), (std::vector<std::string>{"1/0"}));
  EXPECT_EQ(frame_channels(file, "1"), (std::vector<std::string>{"DEPT/0", "GR/0", "SP/0"}));
  EXPECT_EQ(code_units_value(object_in(file, "FRAME", "1"), "SPACING"), "6 ft 0.5");
  EXPECT_EQ(header_value(object_in(file, "FRAME", "1"), "DIRECTION"), "INCREASING");
  const int32_t depth = channel_of(file, "DEPT");
  EXPECT_EQ(header_value(depth, "REPRESENTATION-CODE"), "6");
  EXPECT_EQ(header_value(depth, "UNITS"), "ft");
  EXPECT_EQ(header_value(depth, "DIMENSION"), "1");
  EXPECT_EQ(header_value(depth, "ELEMENT-LIMIT"), "1");
  EXPECT_EQ(header_value(channel_of(file, "GR"), "UNITS"), "absent");
  EXPECT_TRUE(logged("    FTID 1, 1, Spacing 0.5 (ft)")) << log_text();
  EXPECT_TRUE(logged("    DFSR (Channel Information) converted"));

  const DlisFrameReading reading = frames_back();
  ASSERT_EQ(reading.frames.size(), 4u);
  for (int f = 0; f < 4; ++f) {
    EXPECT_EQ(reading.frames[static_cast<std::size_t>(f)].values,
              (std::vector<double>{1000.0 + 0.5 * f, sample_value(f, 1, 0), sample_value(f, 2, 0)}));
  }
}

TEST_F(LisToDlisFramesTest, FourSampleChannelsMakeASecondFrameTypeWithItsOwnIndexCopy) {
  const FrameRun run{.samples = {1, 4}};
  const int32_t file = converted(frames_file(run, depth_and({{"GR", 1}, {"WAVE", 4}}), 1, 2));
  EXPECT_EQ(object_names(file, "FRAME"), (std::vector<std::string>{"1/0", "2/0"}));
  EXPECT_EQ(frame_channels(file, "1"), (std::vector<std::string>{"DEPT/0", "GR/0"}));
  EXPECT_EQ(frame_channels(file, "2"), (std::vector<std::string>{"DEPT/2", "WAVE/0"}));
  EXPECT_EQ(code_units_value(object_in(file, "FRAME", "2"), "SPACING"), "6 ft 0.25");
  EXPECT_EQ(object_names(file, "CHANNEL"),
            (std::vector<std::string>{"DEPT/0", "GR/0", "WAVE/0", "DEPT/2"}));
  EXPECT_EQ(header_value(channel_of(file, "DEPT", 2), "UNITS"), "ft");
  EXPECT_EQ(header_value(channel_of(file, "WAVE"), "DIMENSION"), "1");
  EXPECT_TRUE(logged("    FTID 2, 2, Spacing 0.25 (ft)")) << log_text();
  // The buffers hold the four samples of a LIS frame.
  const std::vector<DlisFrame> fast = frames_back().of("2");
  ASSERT_EQ(fast.size(), 8u);
  for (int s = 0; s < 4; ++s) {
    EXPECT_EQ(fast[static_cast<std::size_t>(4 + s)].values[1], sample_value(1, 2, s));
  }
}

TEST_F(LisToDlisFramesTest, IndexCopyTakesTheNextFreeCopyNumber) {
  // Channels of the index's name take its copy numbers 1 and 2.
  const FrameRun run{.samples = {1, 1, 4}};
  const int32_t file =
      converted(frames_file(run, depth_and({{"DEPT", 1}, {"DEPT", 1}, {"WAVE", 4}}), 1, 1));
  EXPECT_EQ(frame_channels(file, "1"), (std::vector<std::string>{"DEPT/0", "DEPT/1", "DEPT/2"}));
  EXPECT_EQ(frame_channels(file, "2"), (std::vector<std::string>{"DEPT/3", "WAVE/0"}));
  EXPECT_EQ(frames_back().of("2").back().values, (std::vector<double>{1000.0, sample_value(0, 3, 3)}));
}

TEST_F(LisToDlisFramesTest, IntegerIndexCopyOfAFractionalSpacingIsAFloatChannel) {
  const FrameRun run{.spacing = 2.0, .samples = {4}, .indexCode = lisf::LIS73};
  const int32_t file = converted(frames_file(run, depth_and({{"WAVE", 4}}, lisf::LIS73), 1, 2));
  EXPECT_EQ(header_value(channel_of(file, "DEPT", 0), "REPRESENTATION-CODE"), "14");
  EXPECT_EQ(header_value(channel_of(file, "DEPT", 2), "REPRESENTATION-CODE"), "6");
  std::vector<double> indexes;
  for (const DlisFrame& f : frames_back().of("2")) indexes.push_back(f.values[0]);
  EXPECT_EQ(indexes, (std::vector<double>{998.5, 999.0, 999.5, 1000.0, 1000.5, 1001.0, 1001.5,
                                          1002.0}));
}

TEST_F(LisToDlisFramesTest, ExternalIndexBecomesAnIndexChannel) {
  LisInputFile file{.name = "MAIN  .001", .data = false};
  file.records = {
      {lisf::kDataFormatSpecificationType,
       lisf::dfsr_body(external_index_entries(), external_index_channels())},
      {lisf::kNormalDataType, external_index_record(100.0F, 2, 0)},
      {lisf::kNormalDataType, external_index_record(101.0F, 2, 2)}};
  const int32_t file_block = converted(file);
  EXPECT_EQ(frame_channels(file_block, "1"), (std::vector<std::string>{"INDEX/0", "GR/0", "ARR/0"}));
  const int32_t index = channel_of(file_block, "INDEX");
  EXPECT_EQ(header_value(index, "REPRESENTATION-CODE"), "6");
  EXPECT_EQ(header_value(index, "UNITS"), "ft");
  EXPECT_EQ(header_value(channel_of(file_block, "ARR"), "DIMENSION"), "9");
  const DlisFrameReading reading = frames_back();
  ASSERT_EQ(reading.frames.size(), 4u);
  for (int f = 0; f < 4; ++f) {
    std::vector<double> expected = {100.0 + 0.5 * f, static_cast<double>(f)};
    for (int e = 1; e <= 9; ++e) expected.push_back(f * 10 + e);
    EXPECT_EQ(reading.frames[static_cast<std::size_t>(f)].values, expected);
  }
}

TEST_F(LisToDlisFramesTest, CollidingLongNamesTakeTheNextCopyNumber) {
  const LisRecords xnam = {
      {34, lis_table("XNAM", {{"X1", {lis::text_component("MNEM", "GR"),
                                      lis::text_component("NAME", "GAMMA"),
                                      lis::text_component("TYPE", "CHANNEL")}},
                              {"X2", {lis::text_component("MNEM", "GR2"),
                                      lis::text_component("NAME", "GAMMA"),
                                      lis::text_component("TYPE", "CHANNEL")}}})}};
  const FrameRun run{.samples = {1, 1}};
  const int32_t file = converted(frames_file(run, depth_and({{"GR", 1}, {"GR2", 1}}), 1, 2, xnam));
  EXPECT_EQ(object_names(file, "CHANNEL"),
            (std::vector<std::string>{"DEPT/0", "GAMMA/0", "GAMMA/1"}));
  EXPECT_EQ(frame_channels(file, "1"), (std::vector<std::string>{"DEPT/0", "GAMMA/0", "GAMMA/1"}));
  const DlisFrameReading reading = frames_back();
  ASSERT_EQ(reading.frames.size(), 2u);
  EXPECT_EQ(reading.frames[1].values,
            (std::vector<double>{1001.0, sample_value(1, 1, 0), sample_value(1, 2, 0)}));
}

TEST_F(LisToDlisFramesTest, LongNamesComeFromTheOutpTable) {
  struct Case {
    bool outp;
    std::string depth;
    std::string gamma;
  };
  for (const Case& c : {Case{true, "absent", "GAMMA RAY"}, Case{false, "absent", "absent"}}) {
    SCOPED_TRACE(c.outp);
    LisRecords before;
    if (c.outp) {
      before.push_back({34, lis_table("OUTP", {{"GR", {lis::text_component("DESC", "GAMMA RAY")}},
                                               {"SP", {lis::text_component("DESC", " ")}}})});
    }
    const FrameRun run{.samples = {1, 1}};
    const int32_t file =
        converted(frames_file(run, depth_and({{"GR", 1}, {"SP", 1}}), 1, 1, before));
    EXPECT_EQ(header_value(channel_of(file, "DEPT"), "LONG-NAME"), c.depth);
    EXPECT_EQ(header_value(channel_of(file, "GR"), "LONG-NAME"), c.gamma);
    EXPECT_EQ(header_value(channel_of(file, "SP"), "LONG-NAME"), "absent");
  }
}

TEST_F(LisToDlisFramesTest, MoreThan500ChannelBuffersAreRefused) {
  std::vector<std::pair<std::string, int>> channels;
  for (int k = 1; k <= 501; ++k) channels.emplace_back("C" + std::to_string(1000 + k).substr(1), 1);
  const FrameRun run{.samples = std::vector<int>(501, 1)};
  EXPECT_EQ(convert_lis(lis_input({frames_file(run, depth_and(channels), 1, 1)})),
            converter_codes::kExcessChannels);
  EXPECT_TRUE(logged("%LDFRAM-E  Number of Channels exceeded 500")) << log_text();
  // A file whose channels could not all be set up fails the conversion,
  // which leaves no output.
  EXPECT_FALSE(output_left("out.dlis"));
}

// The words of the channel buffers LDWRIT read its frames into, noted
// just after it (the file's conversion frees them next).
int64_t& buffer_words_seen() {
  static int64_t words = -1;
  return words;
}
void write_frames_noting_buffers(int32_t& status) {
  LDWRIT(status);
  int64_t words = 0;
  for (const LisToDlisSlot& slot : lis_to_dlis_frames().slots) words += static_cast<int64_t>(slot.words.capacity());
  buffer_words_seen() = words;
}

// Ten channels of 32766 one-byte values each declare 327,660 words of
// buffers (made from the DFSR, 500 such channels took 64 MB); the file's
// one data record holds 8 bytes, no whole frame: no buffer is made. A
// file that holds its frames gets them and its values (the tests above).
TEST_F(LisToDlisFramesTest, BuffersAreMadeFromWhatTheInputHoldsNotFromWhatItsDfsrDeclares) {
  ConverterServices services = lis_to_dlis_services();
  services.LDWRIT = write_frames_noting_buffers;
  install_converter_services(services);
  std::vector<lisf::DatumSpec> specs = depth_and({});
  for (int c = 0; c < 10; ++c) {
    specs.push_back({.mnemonic = "B" + std::to_string(c), .service_id = "MAIN", .file_number = 1, .size = 32766,
                     .representation_code = lisf::LIS66});
  }
  LisInputFile file{.name = "MAIN  .001", .records = {}, .data = false};
  file.records.push_back({lisf::kDataFormatSpecificationType, index_first_dfsr(1.0F, specs)});
  file.records.push_back({lisf::kNormalDataType, Bytes(8, 1)});
  buffer_words_seen() = -1;
  convert_lis(lis_input({file}));
  EXPECT_EQ(buffer_words_seen(), 0) << log_text();

  // The same channels with a frame the file holds whole: buffers of the
  // declared size.
  Bytes frame;
  lisf::put_lis68(frame, 1000.0F);
  frame.resize(frame.size() + 10 * 32766, 7);
  file.records.back().second = frame;
  buffer_words_seen() = -1;
  convert_lis(lis_input({file}));
  EXPECT_EQ(buffer_words_seen(), 10 * 32766) << log_text();
}

// The input's GR as a channel of 0 samples, then the conversion.
void convert_with_zero_samples(std::string_view name, int32_t& status) {
  int32_t block = -1;
  ALLACX(converter_state().inputContext, block, status);
  SFNSET(block, "*", "CHANNEL", 2, status);
  FNDOBJ(block, "GR", -1, -1, 0, 2, status);
  if (status == 0) SETIVL(block, 0, "DIMENSION", 0, 2, "\"", status);
  DEAACX(block, status);
  LDCNVF(name, status);
}

TEST_F(LisToDlisFramesTest, SampleCountBelowOneCountsAsOne) {
  ConverterServices services = lis_to_dlis_services();
  services.LDCNVF = convert_with_zero_samples;
  install_converter_services(services);
  const FrameRun run{.samples = {1}};
  const int32_t file = converted(frames_file(run, depth_and({{"GR", 1}}), 1, 2));
  EXPECT_EQ(object_names(file, "FRAME"), (std::vector<std::string>{"1/0"}));
  EXPECT_EQ(frame_channels(file, "1"), (std::vector<std::string>{"DEPT/0", "GR/0"}));
  EXPECT_EQ(code_units_value(object_in(file, "FRAME", "1"), "SPACING"), "6 ft 1.");
  std::vector<double> indexes;
  for (const DlisFrame& f : frames_back().frames) indexes.push_back(f.values[0]);
  EXPECT_EQ(indexes, (std::vector<double>{1000.0, 1001.0}));
}

// A suppressed datum block (negative size) keeps its bytes in every frame
// but gives no channel: DEPT, CH01, CH02 (suppressed, 4 bytes) and CH03,
// two frames of one record. Worked out by hand: frame f holds DEPT 1000 +
// f, CH01 = 10 f + 1, CH02's 4 bytes (10 f + 2) passed over, CH03 = 10 f + 3.
TEST_F(LisToDlisFramesTest, SuppressedDatumBlocksTakeTheirBytesButGiveNoChannel) {
  std::vector<lisf::DatumSpec> specs = depth_and({{"CH01", 1}, {"CH02", 1}, {"CH03", 1}});
  specs[2].size = -4;
  LisInputFile file{.name = "MAIN  .001", .records = {}, .data = false};
  file.records.push_back({lisf::kDataFormatSpecificationType, index_first_dfsr(1.0F, specs)});
  Bytes body;
  for (int f = 0; f < 2; ++f) {
    lisf::put_lis68(body, static_cast<float>(1000 + f));
    for (int c = 1; c <= 3; ++c) lisf::put_lis68(body, static_cast<float>(10 * f + c));
  }
  file.records.push_back({lisf::kNormalDataType, body});
  const lis::FrameDataReading independent = lis::read_frame_data(lis_input({file}));
  EXPECT_TRUE(independent.faults.empty());
  EXPECT_EQ(independent.frames, 2);

  const int32_t out = converted(file);
  EXPECT_EQ(frame_channels(out, "1"), (std::vector<std::string>{"DEPT/0", "CH01/0", "CH03/0"}));
  const DlisFrameReading reading = frames_back();
  ASSERT_EQ(reading.frames.size(), 2u);
  EXPECT_EQ(reading.frames[0].values, (std::vector<double>{1000.0, 1.0, 3.0}));
  EXPECT_EQ(reading.frames[1].values, (std::vector<double>{1001.0, 11.0, 13.0}));
}

// A data format specification that does not lay out the frames its data
// records hold: DEPT and GR, two frames of 8 bytes (or as many as the row
// says, so that they hold whole frames of its layout), the DFSR changed as
// the row says. Each was converted with 0, the values read from the wrong
// bytes, or a channel without its values; now the run fails as on an input
// it could not read whole, leaves no output, and the log says why.
struct UnlaidFormat {
  const char* what;
  int16_t grSize;
  uint8_t grCode;
  int frameSize;  // entry 3, 0 for none
  const char* logLine;
  uint8_t grSamples = 1;
  int frames = 2;
};

TEST_F(LisToDlisFramesTest, AFormatThatDoesNotLayOutItsFramesFailsTheRun) {
  const UnlaidFormat rows[] = {
      {"a DLIS code ends the datum blocks", 4, 2, 0,
       "%INPUT-E Error reading the input: %R7-W-R764, INVALID CHANNEL REP CODE 2 CHANNEL 2 LU "},
      {"a one-byte code no LIS frame holds", 4, 130, 0,
       "%LDFRAM-E    Channel of a representation code no LIS frame holds, code 130  ["},
      {"a code of the library's table no LIS frame holds", 4, 85, 0,
       "%LDFRAM-E    Channel of a representation code no LIS frame holds, code 85  ["},
      {"a block smaller than one sample", 2, lisf::LIS68, 0,
       "%LDFRAM-E    Channel smaller than one sample of its code, code 68  ["},
      {"sizes that do not add up to the frame size", 8, lisf::LIS68, 8,
       "%INPUT-E Error reading the input: %FIO-W-R764, SUM OF CHANNEL SIZES 12 NOT EQUAL FRAME "
       "SIZE 8 LU "},
      {"a block of one value and half another", 6, lisf::LIS68, 0,
       "%LDFRAM-E    Channel of no whole number of samples of its code, code 68  [", 1, 5},
      {"a block of two samples of three and two bytes", 8, lisf::LIS66, 0,
       "%LDFRAM-E    Channel of no whole number of samples of its code, code 66  [", 3, 6},
  };
  for (const UnlaidFormat& row : rows) {
    SCOPED_TRACE(row.what);
    std::vector<lisf::DatumSpec> specs = depth_and({{"GR", 1}});
    specs[1].size = row.grSize;
    specs[1].representation_code = row.grCode;
    specs[1].samples = row.grSamples;
    std::vector<lisf::EntryBlock> entries = {{lisf::kUpDownFlagEntry, lisf::LIS66, {255}}};
    if (row.frameSize != 0) {
      entries.push_back(
          {lisf::kFrameSizeEntry, lisf::LIS66, {static_cast<uint8_t>(row.frameSize)}});
    }
    LisInputFile file{.name = "MAIN  .001", .records = {}, .data = false};
    file.records.push_back({lisf::kDataFormatSpecificationType, lisf::dfsr_body(entries, specs)});
    file.records.push_back({lisf::kNormalDataType, frames_record(FrameRun{.samples = {1}}, 0, row.frames)});
    EXPECT_EQ(convert_lis(lis_input({file})), converter_codes::kErrorOnInput) << log_text();
    EXPECT_NE(log_text().find(row.logLine), std::string::npos) << log_text();
    EXPECT_FALSE(output_left("out.dlis"));
  }
}

}  // namespace
}  // namespace wellio::test
