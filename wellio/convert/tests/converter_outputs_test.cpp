// What the converters write for inputs the other format cannot hold as
// they stand: frame types and channels that cannot be converted are left
// out with a log line, frames their records cannot hold are skipped, and
// every output reads back frame by frame, through our readers and through
// an independent one, with no bytes left over.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>

#include "wellio/convert/tests/lis_to_dlis_frame_files.h"
#include "wellio/readwrite/readwrite_codes.h"
#include "wellio/readwrite/tests/reader_suite_files.h"

namespace wellio::test {
namespace converter_outputs_test {

constexpr double kAbsent = -999.25;

// ---- DLIS to LIS ----------------------------------------------------------------

// Channels of the DLIS inputs: a depth index, a gamma ray, a STATUS, an
// ORIGIN, a 3-element array and a text.
std::vector<ChannelSpec> dlis_channels() {
  return {{{1, 0, "DEPT"}, rp66::FSINGL, "ft"},  {{1, 0, "GR"}, rp66::FSINGL, "gAPI"},
          {{1, 0, "ST"}, rp66::STATUS},          {{1, 0, "OR"}, rp66::ORIGIN},
          {{1, 0, "ARR"}, rp66::FSINGL, "mV", {3}, {3}}};
}

// A depth frame type: DEPT (1000 ft + 0.5 ft a frame), GR (10 x frame) and
// the channels given after them.
FrameSpec depth_frame(const std::string& name, std::vector<rp66::ObName> more = {}) {
  std::vector<rp66::ObName> channels = {{1, 0, "DEPT"}, {1, 0, "GR"}};
  channels.insert(channels.end(), more.begin(), more.end());
  return {{1, 0, name}, channels, "BOREHOLE-DEPTH", "INCREASING", 0.5, "ft"};
}
double gamma_ray(int k) { return 10.0 * k; }

// A frame record of frame k (from 0) of a frame type: its head and values.
Bytes frame_record(const std::string& frame, int k, const Bytes& values) {
  Bytes body = frame_record_head(frame, static_cast<uint32_t>(k + 1));
  body.insert(body.end(), values.begin(), values.end());
  return body;
}
Bytes depth_values(int k) {
  Bytes values;
  rp66::put_fsingl(values, static_cast<float>(1000.0 + 0.5 * k));
  rp66::put_fsingl(values, static_cast<float>(gamma_ray(k)));
  return values;
}

constexpr int kFrames = 10;

class DlisToLisOutputTest : public LisToDlisRun {
 protected:
  void SetUp() override {
    LisToDlisRun::SetUp();
    install_converter_services({});
  }
  // The DLIS input of these frame types and records converted: its status.
  int32_t to_lis(const std::vector<FrameSpec>& frames, const std::vector<Bytes>& records) {
    DlisUnitSpec spec{.channels = dlis_channels(), .frames = frames, .frame_records = records};
    return dlis_to_lis(dlis_unit_bytes(spec), "out.lis");
  }
  std::string lis_log() const { return text_of("to_lis.log"); }
  // The LIS output read back: its first file's frames, and the independent
  // reading, which must find no fault.
  DlisFrameReading lis_frames() {
    const lis::FrameDataReading independent = lis::read_frame_data(file_bytes("out.lis"));
    EXPECT_TRUE(independent.faults.empty()) << independent.faults.front();
    return read_dlis_frames(open_input(file_bytes("out.lis"), "back.lis"));
  }
};

// A frame type of a STATUS only, one of an ORIGIN only and one without an
// index whose only channel is an array make no LIS frame: each is left out
// with its log line, and the depth frame type is converted alone.
TEST_F(DlisToLisOutputTest, FrameTypesThatCannotMakeLisFramesAreLeftOut) {
  const FrameSpec status_only{{1, 0, "F2"}, {{1, 0, "ST"}}};
  const FrameSpec origin_only{{1, 0, "F3"}, {{1, 0, "OR"}}};
  const FrameSpec array_only{{1, 0, "F4"}, {{1, 0, "ARR"}}};
  std::vector<Bytes> records;
  for (int k = 0; k < kFrames; ++k) {
    records.push_back(frame_record("F1", k, depth_values(k)));
    records.push_back(frame_record("F2", k, {1}));
    Bytes origin;
    rp66::put_uvari(origin, 1);
    records.push_back(frame_record("F3", k, origin));
    Bytes array;
    for (int e = 0; e < 3; ++e) rp66::put_fsingl(array, static_cast<float>(e));
    records.push_back(frame_record("F4", k, array));
  }
  ASSERT_EQ(to_lis({depth_frame("F1"), status_only, origin_only, array_only}, records), 0)
      << lis_log();
  const std::string log = lis_log();
  for (const std::string line :
       {"%DLDATA-W    No channel can be converted, frame type left out: FTID 2",
        "%DLDATA-W    No channel can be converted, frame type left out: FTID 3",
        "%DLDATA-W    No index and no channel of one value, frame type left out: FTID 4"}) {
    EXPECT_NE(log.find(line), std::string::npos) << line << "\n" << log;
  }
  EXPECT_EQ(lis_file_names("out.lis").size(), 1u);
  const DlisFrameReading reading = lis_frames();
  ASSERT_EQ(reading.frames.size(), static_cast<std::size_t>(kFrames));
  for (int k = 0; k < kFrames; ++k) EXPECT_EQ(reading.frames[k].values.back(), gamma_ray(k)) << k;
}

// A channel of a code LIS has none for (ORIGIN) is left out of a frame type
// that keeps its other channels.
TEST_F(DlisToLisOutputTest, AChannelWithoutALisCodeIsLeftOut) {
  std::vector<Bytes> records;
  for (int k = 0; k < kFrames; ++k) {
    Bytes values = depth_values(k);
    rp66::put_uvari(values, 5);
    records.push_back(frame_record("F1", k, values));
  }
  ASSERT_EQ(to_lis({depth_frame("F1", {{1, 0, "OR"}})}, records), 0) << lis_log();
  EXPECT_NE(lis_log().find("IGNORE  ORIGIN         1  [1,0,OR]"), std::string::npos) << lis_log();
  const int32_t file = next_lis_file(read_back("out.lis"));
  EXPECT_EQ(object_names(file, "CHANNEL"), (std::vector<std::string>{"INDEX/0", "GR/0"}));
  const DlisFrameReading reading = lis_frames();
  ASSERT_EQ(reading.frames.size(), static_cast<std::size_t>(kFrames));
  EXPECT_EQ(reading.frames[7].values, (std::vector<double>{120420.0, gamma_ray(7)}));
}

// Without an index the first channel of a LIS frame is its index, which
// must hold one value: the first channel of one value leads, the array
// follows with its values. Converted back to DLIS, every frame reads whole.
TEST_F(DlisToLisOutputTest, AnArrayDoesNotBecomeTheIndex) {
  const FrameSpec no_index{{1, 0, "F1"}, {{1, 0, "ARR"}, {1, 0, "GR"}}};
  std::vector<Bytes> records;
  for (int k = 0; k < kFrames; ++k) {
    Bytes values;
    for (int e = 0; e < 3; ++e) rp66::put_fsingl(values, static_cast<float>(k + e * 0.25));
    rp66::put_fsingl(values, static_cast<float>(gamma_ray(k)));
    records.push_back(frame_record("F1", k, values));
  }
  ASSERT_EQ(to_lis({no_index}, records), 0) << lis_log();
  const int32_t file = next_lis_file(read_back("out.lis"));
  EXPECT_EQ(frame_channels(file, "1"), (std::vector<std::string>{"GR/0", "ARR/0"}));
  const DlisFrameReading reading = lis_frames();
  ASSERT_EQ(reading.frames.size(), static_cast<std::size_t>(kFrames));
  EXPECT_EQ(reading.frames[3].values, (std::vector<double>{30.0, 3.0, 3.25, 3.5}));

  ASSERT_EQ(convert_lis(file_bytes("out.lis")), 0) << log_text();
  const dlis::FrameDataReading back = dlis::read_frame_data(file_bytes("out.dlis"));
  EXPECT_TRUE(back.faults.empty()) << back.faults.front();
  EXPECT_EQ(back.frames.at("1"), kFrames);
}

// A frame record too short for its frame is skipped with a log line, and
// the run, having read less than its input holds, ends as an input error
// that keeps no output. The first frame of the file as well as a later one.
TEST_F(DlisToLisOutputTest, AFrameRecordTooShortForItsFrameFailsTheRun) {
  for (const int cut : {0, 4}) {
    SCOPED_TRACE(cut);
    std::vector<Bytes> records;
    for (int k = 0; k < kFrames; ++k) {
      Bytes values = depth_values(k);
      if (k == cut) values.resize(4);
      records.push_back(frame_record("F1", k, values));
    }
    ASSERT_EQ(to_lis({depth_frame("F1")}, records), converter_codes::kErrorOnInput) << lis_log();
    EXPECT_NE(lis_log().find("%DLWRIT-E Error reading Frame queue. FTID, EC =   1"),
              std::string::npos)
        << lis_log();
    EXPECT_FALSE(output_left("out.lis"));
  }
}

// Frame numbers as a file holds them: numbers that run back (the frames of
// a next logical file whose file header record is damaged read as more of
// this one) or repeat replace frames already taken, so the run lost frames
// and ends as an input error keeping no output; numbers that leap forward
// (frames missing from the input) are filled as before and succeed. Each
// number other than the one expected is logged.
TEST_F(DlisToLisOutputTest, FrameNumbersThatRunBackFailTheRunAndLeapsDoNot) {
  struct Case {
    std::string what;
    std::vector<int> numbers;  // of the frames in the order of their records, from 0
    int32_t status;
    std::string logged;
  };
  const std::vector<Case> cases = {
      {"in order", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, 0, ""},
      {"a leap forward", {0, 1, 2, 3, 6, 7, 8, 9}, 0, "Found Frame 7, expecting Frame 5"},
      {"running back to the start", {0, 1, 2, 3, 4, 0, 1, 2, 3, 4}, converter_codes::kErrorOnInput,
       "Found Frame 1, expecting Frame 6"},
      {"a number repeated", {0, 1, 2, 2, 3, 4}, converter_codes::kErrorOnInput,
       "Found Frame 3, expecting Frame 4"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove(path_of("out.lis"));
    std::vector<Bytes> records;
    for (const int k : c.numbers) records.push_back(frame_record("F1", k, depth_values(k)));
    ASSERT_EQ(to_lis({depth_frame("F1")}, records), c.status) << lis_log();
    if (c.logged.empty()) {
      EXPECT_EQ(lis_log().find("Found Frame"), std::string::npos) << lis_log();
    } else {
      EXPECT_NE(lis_log().find(c.logged), std::string::npos) << lis_log();
    }
    EXPECT_EQ(output_left("out.lis"), c.status == 0);
  }
}

// A channel whose DIMENSION says 119,996,672 values (a file of a few
// hundred bytes said so) cannot make a LIS datum: its frame type's buffers
// are refused before anything is taken for that size, and the run ends
// with the refusal's status and leaves no output, with no frames as with
// fifteen short ones.
TEST_F(DlisToLisOutputTest, AChannelNoLisDatumCanHoldFailsTheRun) {
  for (const int frames : {0, 15}) {
    SCOPED_TRACE(frames);
    std::vector<ChannelSpec> channels = dlis_channels();
    channels.push_back({{1, 0, "BIG"}, rp66::FSINGL, "", {119996672}, {}});
    std::vector<Bytes> records;
    for (int k = 0; k < frames; ++k) {
      Bytes values = depth_values(k);
      rp66::put_fsingl(values, 1.0f);
      records.push_back(frame_record("F1", k, values));
    }
    DlisUnitSpec spec{.channels = channels,
                      .frames = {depth_frame("F1", {{1, 0, "BIG"}})},
                      .frame_records = records};
    const std::string output = "out" + std::to_string(frames) + ".lis";
    const int32_t status = dlis_to_lis(dlis_unit_bytes(spec), output);
    if (frames == 0) {
      // No frame, no buffers: the sets convert.
      EXPECT_EQ(status, 0) << lis_log();
      continue;
    }
    EXPECT_EQ(status, converter_codes::kBufferAllocationFailed) << lis_log();
    EXPECT_NE(lis_log().find("%DLBCH-E       Channel buffer allocation failed"), std::string::npos)
        << lis_log();
    EXPECT_FALSE(std::filesystem::exists(folder.path() / output));
  }
}

// Frames of an odd number of bytes (a byte channel of 1 or 3 elements after
// the index) make LIS records of odd length: their physical records hold
// them and no pad byte, which a reader would take for part of a frame (a
// whole frame of a one-byte frame).
TEST_F(DlisToLisOutputTest, LisRecordsOfOddLengthHoldNoByteMore) {
  for (const int64_t elements : {1, 3}) {
    SCOPED_TRACE(elements);
    const ChannelSpec bytes{{1, 0, "B"}, rp66::USHORT, "", {elements}, {elements}};
    FrameSpec frame = depth_frame("F1");
    frame.channels = {{1, 0, "DEPT"}, {1, 0, "B"}};
    std::vector<Bytes> records;
    for (int k = 0; k < 37; ++k) {
      Bytes values;
      rp66::put_fsingl(values, static_cast<float>(1000.0 + 0.5 * k));
      for (int64_t e = 0; e < elements; ++e) values.push_back(static_cast<uint8_t>(k));
      records.push_back(frame_record("F1", k, values));
    }
    DlisUnitSpec spec{.channels = {dlis_channels()[0], bytes}, .frames = {frame}, .frame_records = records};
    std::filesystem::remove(folder.path() / "out.lis");
    ASSERT_EQ(dlis_to_lis(dlis_unit_bytes(spec), "out.lis"), 0) << lis_log();
    EXPECT_EQ(lis::read_frame_data(file_bytes("out.lis")).frames, 37);
    const DlisFrameReading reading = lis_frames();
    ASSERT_EQ(reading.frames.size(), 37u);
    EXPECT_EQ(reading.frames.back().values.back(), 36.0);
  }
}

// ---- LIS to DLIS ----------------------------------------------------------------

// A LIS file of DEPT (LIS 68), GR (LIS 68) and the channels given, with
// frames whose bytes `frame_bytes` writes after GR; 4 records of 3 frames.
LisInputFile lis_file_with(const std::vector<lisf::DatumSpec>& more,
                           const std::function<Bytes(int)>& frame_bytes) {
  std::vector<lisf::DatumSpec> specs = {lis_channel("DEPT", 1, 1, "F"), lis_channel("GR")};
  specs.insert(specs.end(), more.begin(), more.end());
  LisInputFile file{.name = "MAIN  .001", .data = false};
  file.records.push_back({lisf::kDataFormatSpecificationType, index_first_dfsr(1.0F, specs)});
  for (int r = 0; r < 4; ++r) {
    Bytes body;
    for (int f = r * 3; f < r * 3 + 3; ++f) {
      lisf::put_lis68(body, static_cast<float>(1000 + f));
      lisf::put_lis68(body, static_cast<float>(gamma_ray(f)));
      const Bytes more_bytes = frame_bytes(f);
      body.insert(body.end(), more_bytes.begin(), more_bytes.end());
    }
    file.records.push_back({lisf::kNormalDataType, body});
  }
  return file;
}

lisf::DatumSpec coded(const std::string& name, uint8_t code, int16_t size, uint8_t samples = 1) {
  lisf::DatumSpec spec = lis_channel(name, 1, samples);
  spec.representation_code = code;
  spec.size = size;
  return spec;
}

class LisToDlisOutputTest : public LisToDlisRun {
 protected:
  void SetUp() override {
    LisToDlisRun::SetUp();
    install_converter_services({});
  }
  // The DLIS output: the independent reading, which must find no fault,
  // and its first file's frames through our reader, which must find no
  // bytes behind a frame either.
  DlisFrameReading dlis_frames(const std::map<std::string, int>& frames) {
    const dlis::FrameDataReading independent = dlis::read_frame_data(file_bytes("out.dlis"));
    EXPECT_TRUE(independent.faults.empty()) << independent.faults.front();
    EXPECT_EQ(independent.frames, frames);
    const DlisFrameReading reading = read_dlis_frames(open_input(file_bytes("out.dlis"), "back.dlis"));
    EXPECT_TRUE(signals(readwrite_codes::kBytesSkipped).empty());
    return reading;
  }
};

// A text channel (one of one sample, one of two) cannot be bound to the
// frame buffers: it keeps its CHANNEL object but is left out of the
// frames, which would announce its bytes and not hold them; the two-sample
// text opens no frame type of its own.
TEST_F(LisToDlisOutputTest, TextChannelsAreLeftOutOfTheFrames) {
  const LisInputFile file = lis_file_with({coded("TXT", lisf::LIS65, 8), coded("TX2", lisf::LIS65, 8, 2)},
                                          [](int) { return testsupport::text_bytes("ABCDEFGHabcdefgh"); });
  ASSERT_EQ(convert_lis(lis_input({file})), 0) << log_text();
  const std::string log = log_text();
  for (const char* name : {"TXT", "TX2"}) {
    const std::size_t line = log.find("%LDFRAM-W    Channel of no numeric code, left out of the frames: [");
    ASSERT_NE(line, std::string::npos) << log;
    EXPECT_NE(log.find(",0," + std::string(name) + "]\n", line), std::string::npos) << log;
  }
  const DlisFrameReading reading = dlis_frames({{"1", 12}});
  ASSERT_EQ(reading.frames.size(), 12u);
  EXPECT_EQ(reading.frames[5].values, (std::vector<double>{1005.0, gamma_ray(5)}));
  const int32_t out = output_files().front();
  EXPECT_EQ(frame_channels(out, "1"), (std::vector<std::string>{"DEPT/0", "GR/0"}));
  EXPECT_GE(object_in(out, "CHANNEL", "TXT"), 0);
}

// Suppressed channels (negative sizes) keep their bytes in the frames but
// give no channel: the frames are read past them and converted with the
// other channels.
TEST_F(LisToDlisOutputTest, SuppressedChannelsKeepTheirBytes) {
  const LisInputFile file = lis_file_with(
      {coded("OFF", lisf::LIS68, -4), lis_channel("SP"), coded("OFF2", lisf::LIS66, -1)},
      [](int f) {
        Bytes more;
        lisf::put_lis68(more, -1.0F);
        lisf::put_lis68(more, static_cast<float>(f + 0.5));
        more.push_back(0x7f);
        return more;
      });
  ASSERT_EQ(convert_lis(lis_input({file})), 0) << log_text();
  EXPECT_TRUE(logged("    Total Frames written = 12")) << log_text();
  const DlisFrameReading reading = dlis_frames({{"1", 12}});
  ASSERT_EQ(reading.frames.size(), 12u);
  EXPECT_EQ(reading.frames[11].values, (std::vector<double>{1011.0, gamma_ray(11), 11.5}));
}

// Frames of an odd number of bytes, as short as can be and long enough to
// span visible records, in one frame type and in two: their records are
// padded as the format marks padding, so every reader reads one frame a
// record and no byte more.
TEST_F(LisToDlisOutputTest, FramesOfOddSizeArePaddedAsTheFormatMarksIt) {
  for (const int16_t bytes : {1, 3, 8999}) {
    SCOPED_TRACE(bytes);
    for (const uint8_t samples : {1, 2}) {
      const LisInputFile file = lis_file_with(
          {coded("B", lisf::LIS66, static_cast<int16_t>(bytes * samples), samples)},
          [&](int f) { return Bytes(static_cast<std::size_t>(bytes * samples), static_cast<uint8_t>(f)); });
      std::filesystem::remove(folder.path() / "out.dlis");
      ASSERT_EQ(convert_lis(lis_input({file})), 0) << log_text();
      std::map<std::string, int> frames = {{"1", 12}};
      if (samples == 2) frames["2"] = 24;
      const DlisFrameReading reading = dlis_frames(frames);
      ASSERT_FALSE(reading.frames.empty());
      EXPECT_EQ(reading.frames.back().values.back(), 11.0);
    }
  }
}

// ---- Outputs written beside their names ------------------------------------------

// A conversion writes its output beside the name asked for and gives it
// that name only at the end of a run without a failure: a failing one (an
// input of the other format here) leaves no new output, and a file of
// that name as it was; a successful one replaces the file, keeping its
// permissions. Both directions.
class OutputsBesideTheirNamesTest : public LisToDlisRun {
 protected:
  void SetUp() override {
    LisToDlisRun::SetUp();
    install_converter_services({});
  }
};

TEST_F(OutputsBesideTheirNamesTest, AFailureLeavesNoNewOutputAndAnOldOneWhole) {
  const Bytes dlis_input = input_unit({{.number = 1}});
  const LisInputFile lis_file{.name = "MAIN  .001", .data = false};
  const Bytes lis_input_bytes = lis_input({lis_file});
  const Bytes old_content = testsupport::text_bytes("AN OLDER FILE OF THIS NAME");
  struct Case {
    const char* what;
    std::string output;
    std::function<int32_t(const Bytes&)> run;
    Bytes good;
    Bytes bad;
  };
  const std::vector<Case> cases = {
      {"DLIS to LIS", "out.lis", [this](const Bytes& in) { return dlis_to_lis(in, "out.lis"); },
       dlis_input, lis_input_bytes},
      {"LIS to DLIS", "out.dlis", [this](const Bytes& in) { return convert_lis(in); },
       lis_input_bytes, dlis_input},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.run(c.bad), converter_codes::kProblemOpeningInput);
    EXPECT_FALSE(output_left(c.output));

    write(c.output, old_content);
    std::filesystem::permissions(folder.path() / c.output, std::filesystem::perms(0640));
    EXPECT_EQ(c.run(c.bad), converter_codes::kProblemOpeningInput);
    EXPECT_EQ(file_bytes(c.output), old_content);

    EXPECT_EQ(c.run(c.good), 0);
    EXPECT_NE(file_bytes(c.output), old_content);
    EXPECT_EQ(std::filesystem::status(folder.path() / c.output).permissions(),
              std::filesystem::perms(0640));
    // Nothing is left beside it.
    std::size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
      files += entry.path().filename().string().starts_with("." + c.output) ? 1 : 0;
    }
    EXPECT_EQ(files, 0u);
  }
}

// ---- The shared reader suite ---------------------------------------------------

namespace fs = std::filesystem;

// The LIS files of the suite not damaged on purpose, and each frame-data
// part of its curves stitched, as the suite's README says, between a reel,
// tape and file header and their trailers, after the data format
// specification its name names.
std::vector<std::pair<std::string, Bytes>> suite_lis_inputs() {
  std::vector<std::pair<std::string, Bytes>> inputs;
  for (const fs::path& path : reader_suite_files(".lis")) {
    if (!damaged_on_purpose(path)) inputs.emplace_back(path.filename().string(), testsupport::read_file(path));
  }
  const fs::path records = reader_suite() / "lis" / "records";
  if (!fs::exists(records / "curves")) return inputs;
  const auto part = [&records](const std::string& name) { return testsupport::read_file(records / name); };
  for (const auto& entry : fs::directory_iterator(records / "curves")) {
    const std::string name = entry.path().filename().string();
    if (!name.starts_with("fdata-")) continue;
    const std::string specification = "curves/dfsr-" + name.substr(6);
    if (!fs::exists(records / specification)) continue;
    Bytes unit;
    for (const std::string& piece : {std::string("RHLR-1.lis.part"), std::string("THLR-1.lis.part"),
                                     std::string("FHLR-1.lis.part"), specification, "curves/" + name,
                                     std::string("FTLR-1.lis.part"), std::string("TTLR-1.lis.part"),
                                     std::string("RTLR-1.lis.part")}) {
      const Bytes bytes = part(piece);
      unit.insert(unit.end(), bytes.begin(), bytes.end());
    }
    inputs.emplace_back(name, unit);
  }
  return inputs;
}

// Each input converted: the conversion ends with a converter status; an
// output it kept reads whole, frame by frame, by the independent reader
// (`read` gives its faults and frames); one that failed left none.
class SuiteConversionsTest : public OutputsBesideTheirNamesTest {
 protected:
  using Inputs = std::vector<std::pair<std::string, Bytes>>;
  using Reading = std::pair<std::vector<std::string>, int>;

  void expect_outputs_read_whole(const Inputs& inputs,
                                 const std::function<int32_t(const Bytes&, const std::string&)>& convert,
                                 const std::string& extension,
                                 const std::function<Reading(const Bytes&)>& read) {
    int frames = 0;
    int converted = 0;
    int n = 0;
    for (const auto& [name, input] : inputs) {
      SCOPED_TRACE(name);
      const std::string output = "out" + std::to_string(++n) + extension;
      const int32_t status = convert(input, output);
      EXPECT_GE(status, converter_codes::kErrorOpeningAliasFile);
      if (status < 0) {
        EXPECT_FALSE(output_left(output));
        continue;
      }
      ++converted;
      const auto [faults, count] = read(file_bytes(output));
      EXPECT_TRUE(faults.empty()) << faults.front();
      frames += count;
    }
    EXPECT_GT(converted, 0);
    EXPECT_GT(frames, 0);
  }
};

TEST_F(SuiteConversionsTest, EverySoundSuiteLisFileConvertsToDlisThatReadsWhole) {
  if (!reader_suite_present()) GTEST_SKIP() << "VELTRANE_TESTDATA not set";
  expect_outputs_read_whole(
      suite_lis_inputs(), [this](const Bytes& in, const std::string& out) { return convert_lis(in, out); },
      ".dlis", [](const Bytes& bytes) {
        const dlis::FrameDataReading reading = dlis::read_frame_data(bytes);
        int frames = 0;
        for (const auto& [type, count] : reading.frames) frames += count;
        return Reading{reading.faults, frames};
      });
}

// Every DLIS file of the suite not damaged on purpose converted to LIS.
TEST_F(SuiteConversionsTest, EverySoundSuiteDlisFileConvertsToLisThatReadsWhole) {
  if (!reader_suite_present()) GTEST_SKIP() << "VELTRANE_TESTDATA not set";
  Inputs inputs;
  for (const fs::path& path : reader_suite_dlis_files()) {
    if (!damaged_on_purpose(path)) inputs.emplace_back(path.string(), testsupport::read_file(path));
  }
  expect_outputs_read_whole(
      inputs, [this](const Bytes& in, const std::string& out) { return dlis_to_lis(in, out); }, ".lis",
      [](const Bytes& bytes) {
        const lis::FrameDataReading reading = lis::read_frame_data(bytes);
        return Reading{reading.faults, reading.frames};
      });
}

}  // namespace converter_outputs_test
}  // namespace wellio::test
