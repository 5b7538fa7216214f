// Round trips between the two converters, compared through our readers: a
// DLIS file to LIS and back to DLIS, a LIS file to DLIS and back to LIS.
// What a round trip must keep is asserted equal to the input; what may
// differ is asserted as it comes back.

#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "wellio/convert/tests/round_trip_files.h"
#include "wellio/readwrite/readwrite_codes.h"
#include "wellio/store/store_walks.h"

namespace wellio::test {
namespace {

// The identifiers of a FRAME object's channels, without copy numbers.
std::vector<std::string> channel_identifiers(int32_t file, std::string_view frame) {
  std::vector<std::string> names = frame_channels(file, frame);
  for (std::string& name : names) name = name.substr(0, name.find('/'));
  return names;
}

// An attribute's first value in the units given.
double value_in(int32_t block, std::string_view label, std::string_view units) {
  int32_t status = 0;
  const double value = DGTVL(block, label, 0, units, 1, status);
  EXPECT_LE(severity_of(status), 2) << label << " " << status;
  return value;
}

// The six fields of a DTIME value to the second.
std::string time_to_the_second(int32_t block, std::string_view label) {
  std::string text;
  for (int32_t subfield : {1, 3, 4, 5, 6, 7}) text += subfield_text(block, label, subfield) + " ";
  return text;
}

// The index comes back in tenths of an inch (the LIS index units of a
// depth in feet); read in feet it may differ by the conversion's rounding.
constexpr double kUnitsRounding = 1e-9;

// The frames of a type with their values; the index in feet.
std::vector<std::vector<double>> values_of(const DlisFrameReading& reading, const std::string& type) {
  std::vector<std::vector<double>> values;
  for (const DlisFrame& f : reading.of(type)) values.push_back(f.values);
  return values;
}

// Frames equal value for value, the index (first) to the units' rounding,
// the last value to `last_precision` of itself (0: exact).
void expect_same_frames(const std::vector<std::vector<double>>& is,
                        const std::vector<std::vector<double>>& was, double last_precision = 0.0) {
  ASSERT_EQ(is.size(), was.size());
  for (std::size_t k = 0; k < was.size(); ++k) {
    SCOPED_TRACE(k);
    ASSERT_EQ(is[k].size(), was[k].size());
    ASSERT_FALSE(was[k].empty());
    EXPECT_NEAR(is[k].front(), was[k].front(), kUnitsRounding);
    for (std::size_t v = 1; v < was[k].size(); ++v) {
      const double tolerance = v + 1 == was[k].size() ? std::fabs(was[k][v]) * last_precision : 0.0;
      EXPECT_NEAR(is[k][v], was[k][v], tolerance) << v;
    }
  }
}

class RoundTripTest : public LisToDlisRun {
 protected:
  void SetUp() override {
    LisToDlisRun::SetUp();
    // Every converter routine is the library's own.
    install_converter_services({});
  }
  DlisFrameReading frames_of(const Bytes& unit, const std::string& name) {
    return read_dlis_frames(open_input(unit, name), "ft");
  }
};

// ---- DLIS to LIS to DLIS ----------------------------------------------------

class DlisRoundTripTest : public RoundTripTest {
 protected:
  void SetUp() override {
    RoundTripTest::SetUp();
    original = round_trip_dlis_unit();
    ASSERT_EQ(dlis_to_lis(original, "mid.lis"), 0);
    ASSERT_EQ(convert_lis(file_bytes("mid.lis")), 0) << log_text();
    before = next_logical_file(open_input(original, "before.dlis"));
    const std::vector<int32_t> files = output_files();
    ASSERT_EQ(files.size(), 1u);
    after = files[0];
  }
  Bytes original;
  int32_t before = -1;
  int32_t after = -1;
};

TEST_F(DlisRoundTripTest, ChannelsKeepTheirNamesUnitsAndStructure) {
  // The index channel takes the LIS reader's name for an external index.
  EXPECT_EQ(channel_identifiers(before, "F1"),
            (std::vector<std::string>{"DEPT", "GR", "CNT", "ARR", "DEEPRESIS", "TENS"}));
  EXPECT_EQ(channel_identifiers(after, "1"),
            (std::vector<std::string>{"INDEX", "GR", "CNT", "ARR", "DEEPRESIS", "TENS"}));
  EXPECT_EQ(channel_identifiers(after, "2"), (std::vector<std::string>{"INDEX", "FAST"}));
  for (const char* name : {"GR", "CNT", "ARR", "DEEPRESIS", "TENS", "FAST"}) {
    SCOPED_TRACE(name);
    const int32_t was = object_in(before, "CHANNEL", name);
    const int32_t is = object_in(after, "CHANNEL", name);
    EXPECT_EQ(header_value(is, "UNITS"), header_value(was, "UNITS"));
    EXPECT_EQ(header_value(is, "DIMENSION"), header_value(was, "DIMENSION"));
  }
  // The second frame type keeps half the first one's spacing.
  EXPECT_NEAR(value_in(object_in(after, "FRAME", "1"), "SPACING", "ft"), 0.5, kUnitsRounding);
  EXPECT_NEAR(value_in(object_in(after, "FRAME", "2"), "SPACING", "ft"), 0.25, kUnitsRounding);
  // May differ: frame-type names, float codes (code 6), copy numbers.
  EXPECT_EQ(object_names(after, "FRAME"), (std::vector<std::string>{"1/0", "2/0"}));
  EXPECT_EQ(header_value(object_in(before, "CHANNEL", "GR"), "REPRESENTATION-CODE"), "2");
  EXPECT_EQ(header_value(object_in(after, "CHANNEL", "GR"), "REPRESENTATION-CODE"), "6");
  EXPECT_EQ(header_value(object_in(after, "CHANNEL", "TENS"), "REPRESENTATION-CODE"), "6");
  EXPECT_EQ(header_value(object_in(after, "CHANNEL", "CNT"), "REPRESENTATION-CODE"), "14");
  EXPECT_EQ(frame_channels(after, "2").front(), "INDEX/2");
}

TEST_F(DlisRoundTripTest, EveryFrameKeepsItsIndexAndValues) {
  const DlisFrameReading was = frames_of(original, "before-frames.dlis");
  const DlisFrameReading is = frames_of(file_bytes("out.dlis"), "after-frames.dlis");
  ASSERT_EQ(was.of("F1").size(), static_cast<std::size_t>(kRoundTripDlisFrames));
  EXPECT_EQ(is.of("1").size(), was.of("F1").size());
  EXPECT_EQ(is.of("2").size(), was.of("F2").size());
  expect_same_frames(values_of(is, "2"), values_of(was, "F2"));
  // Every value but the FDOUBL channel's (the last) is exact; that one
  // keeps the precision of LIS code 68 (a 23-bit fraction).
  expect_same_frames(values_of(is, "1"), values_of(was, "F1"), std::ldexp(1.0, -21));
  bool precision_lost = false;
  for (std::size_t k = 0; k < is.of("1").size() && k < was.of("F1").size(); ++k) {
    precision_lost = precision_lost || is.of("1")[k].values.back() != was.of("F1")[k].values.back();
  }
  EXPECT_TRUE(precision_lost);
}

// Both outputs read frame by frame, by an independent reader and by ours,
// one frame a record and no byte more.
TEST_F(DlisRoundTripTest, EveryOutputReadsWholeFrameByFrame) {
  const lis::FrameDataReading lis_output = lis::read_frame_data(file_bytes("mid.lis"));
  EXPECT_TRUE(lis_output.faults.empty()) << lis_output.faults.front();
  EXPECT_EQ(lis_output.frames, kRoundTripDlisFrames);
  const dlis::FrameDataReading dlis_output = dlis::read_frame_data(file_bytes("out.dlis"));
  EXPECT_TRUE(dlis_output.faults.empty()) << dlis_output.faults.front();
  EXPECT_EQ(dlis_output.frames,
            (std::map<std::string, int>{{"1", kRoundTripDlisFrames}, {"2", 2 * kRoundTripDlisFrames}}));
  frames_of(file_bytes("mid.lis"), "mid-frames.lis");
  frames_of(file_bytes("out.dlis"), "out-frames.dlis");
  EXPECT_TRUE(signals(readwrite_codes::kBytesSkipped).empty());
}

TEST_F(DlisRoundTripTest, StaticDataKeepsWhatLisCanHold) {
  const int32_t origin = object_in(after, "ORIGIN");
  EXPECT_EQ(header_value(origin, "WELL-NAME"), header_value(object_in(before, "ORIGIN"), "WELL-NAME"));
  EXPECT_EQ(header_value(origin, "FIELD-NAME"), header_value(object_in(before, "ORIGIN"), "FIELD-NAME"));
  // The tool's status, and its one part's height and length in inches.
  EXPECT_EQ(header_value(object_in(after, "TOOL"), "STATUS"), "1");
  const int32_t part = object_in(before, "EQUIPMENT", "GRSONDE");
  const int32_t equipment = object_in(after, "EQUIPMENT");
  EXPECT_EQ(value_in(equipment, "HEIGHT", "in"), value_in(part, "HEIGHT", "in"));
  EXPECT_EQ(value_in(equipment, "LENGTH", "in"), value_in(part, "LENGTH", "in"));
  // Parameters: values, units, long names.
  for (const char* name : {"BOTTOMHOLETEMPR", "BS"}) {
    SCOPED_TRACE(name);
    const int32_t was = object_in(before, "PARAMETER", name);
    const int32_t is = object_in(after, "PARAMETER", name);
    ASSERT_GE(is, 0);
    TextBuffer<32> was_units;
    TextBuffer<32> is_units;
    int32_t status = 0;
    CGTUT(was_units.text_arg(), was, "VALUES", status);
    CGTUT(is_units.text_arg(), is, "VALUES", status);
    EXPECT_EQ(is_units.trimmed(), was_units.trimmed());
    EXPECT_EQ(value_in(is, "VALUES", "\""), value_in(was, "VALUES", "\""));
  }
  EXPECT_EQ(header_value(object_in(after, "PARAMETER", "BS"), "LONG-NAME"), "BIT SIZE");
  // The calibration's mean, duration and begin time to the second.
  const int32_t was = object_in(before, "CALIBRATION-MEASUREMENT", "GRCAL");
  const int32_t is = object_in(after, "CALIBRATION-MEASUREMENT", "GRCAL");
  int32_t status = 0;
  EXPECT_EQ(value_in(is, "MEASUREMENT", "gAPI"),
            (DGTVL(was, "MEASUREMENT", 0, "gAPI", 1, status) +
             DGTVL(was, "MEASUREMENT", 0, "gAPI", 2, status)) / 2);
  EXPECT_EQ(value_in(is, "DURATION", "s"), value_in(was, "DURATION", "s"));
  EXPECT_EQ(time_to_the_second(is, "BEGIN-TIME"), time_to_the_second(was, "BEGIN-TIME"));
  EXPECT_EQ(header_objects(after, "COMMENT"), (std::vector<std::string>{"TEXT=LOGGED UP;"}));
}

// ---- LIS to DLIS to LIS -----------------------------------------------------

class LisRoundTripTest : public RoundTripTest {
 protected:
  void SetUp() override {
    RoundTripTest::SetUp();
    original = round_trip_lis_unit();
    ASSERT_EQ(convert_lis(original), 0) << log_text();
    ASSERT_EQ(dlis_to_lis(file_bytes("out.dlis"), "back.lis"), 0);
    write("before.lis", original);
    before = next_lis_file(read_back("before.lis"), &before_name);
    after = next_lis_file(read_back("back.lis"), &after_name);
  }
  // The reel and tape header records before the first file header.
  static std::vector<LisRecord> headers_before_the_file(const Bytes& unit) {
    std::vector<LisRecord> headers;
    for (const LisRecord& r : lis_records_of(unit)) {
      if (r.type == 128) break;
      headers.push_back(r);
    }
    return headers;
  }
  // A table's rows, each with the columns given only, in the row's name
  // order.
  static std::vector<std::string> rows_with(int32_t file, std::string_view type,
                                            const std::vector<std::string>& columns) {
    std::vector<std::string> rows;
    for (const std::string& row : table_rows(file, type)) {
      std::string kept = row.substr(0, row.find(' '));
      for (const std::string& column : columns) {
        const std::size_t at = row.find(" " + column + "=");
        if (at == std::string::npos) continue;
        const std::size_t end = row.find(' ', at + 1);
        std::string field = row.substr(at, end == std::string::npos ? std::string::npos : end - at);
        // A column the LIS writer fills with blanks reads back blank.
        if (field.ends_with("=absent")) field.erase(field.size() - 6);
        kept += field;
      }
      rows.push_back(kept);
    }
    std::sort(rows.begin(), rows.end());
    return rows;
  }
  Bytes original;
  int32_t before = -1;
  int32_t after = -1;
  std::string before_name;
  std::string after_name;
};

TEST_F(LisRoundTripTest, HeadersTablesAndTransientsComeBack) {
  EXPECT_EQ(after_name, before_name);
  // The reel and tape headers come back after the converter's own, which
  // open its output before any input is read.
  const std::vector<LisRecord> was_headers = headers_before_the_file(original);
  const std::vector<LisRecord> headers = headers_before_the_file(file_bytes("back.lis"));
  ASSERT_EQ(was_headers.size(), 2u);
  ASSERT_EQ(headers.size(), 4u);
  EXPECT_EQ(std::vector<LisRecord>(headers.begin() + 2, headers.end()), was_headers);
  const std::vector<std::string> tool = {"STAT", "HEIG", "LENG"};
  EXPECT_EQ(rows_with(after, "TOOL", tool), rows_with(before, "TOOL", tool));
  const std::vector<std::string> cons = {"VALU", "TUNI", "DESC"};
  std::vector<std::string> cons_back = rows_with(after, "CONS", cons);
  // The DLIS-to-LIS side adds its ORDU row (the depth units of the frames).
  std::erase_if(cons_back, [](const std::string& row) { return row.starts_with("ORDU"); });
  EXPECT_EQ(cons_back, rows_with(before, "CONS", cons));
  // A CMEA row comes back under a generated mnemonic.
  const std::vector<std::string> cmea = {"DESC", "PHAS", "CHAN", "MEAS", "TUNI", "BTIM", "DURA"};
  std::vector<std::string> cmea_back = rows_with(after, "CMEA", cmea);
  std::vector<std::string> cmea_before = rows_with(before, "CMEA", cmea);
  ASSERT_EQ(cmea_back.size(), 1u);
  ASSERT_EQ(cmea_before.size(), 1u);
  EXPECT_EQ(cmea_back[0].substr(cmea_back[0].find(' ')), cmea_before[0].substr(cmea_before[0].find(' ')));
  for (const std::string& row : rows_with(before, "OUTP", {"DESC"})) {
    const std::vector<std::string> back = rows_with(after, "OUTP", {"DESC"});
    EXPECT_NE(std::find(back.begin(), back.end(), row), back.end()) << row;
  }
  // The comment comes back; an operator command does not: LIS marks that
  // kind of record encrypted, and the conversion to DLIS leaves it out
  // rather than write it in clear.
  const std::vector<std::string> comments = header_objects(after, "TR");
  ASSERT_EQ(comments.size(), 1u);
  EXPECT_EQ(comments[0].substr(0, comments[0].find_last_not_of(std::string(" \0;", 3)) + 1),
            "TR=LOGGED DOWN");
}

TEST_F(LisRoundTripTest, DataFormatSpecificationComesBack) {
  std::vector<std::string> was;
  std::vector<std::string> is;
  for (const auto& [file, list] : {std::pair{before, &was}, std::pair{after, &is}}) {
    const int32_t block = object_in(file, "CHANNEL");
    int32_t status = 0;
    for (INIOBJ(block, status); status == 0; NXTOBJ(block, 0, status)) {
      TextBuffer<255> id;
      int32_t ignored = 0;
      CGTOID(id.text_arg(), block, ignored);
      if (id.trimmed() == "INDEX") continue;
      list->push_back(std::string(id.trimmed()) + " " + header_value(block, "UNITS") + " " +
                      header_value(block, "REPRESENTATION-CODE") + " " +
                      subfield_text(block, "DIMENSION", 0) + "x" +
                      [&] {
                        TextBuffer<16> samples;
                        int32_t s = 0;
                        CGTVL(samples.text_arg(), block, "DIMENSION", 0, "\"", 2, s);
                        return std::string(samples.trimmed());
                      }() +
                      " " + header_value(block, "API-CODES"));
    }
  }
  EXPECT_EQ(is, was);
  for (const char* frame : {"1", "4"}) {
    SCOPED_TRACE(frame);
    const int32_t was_frame = object_in(before, "FRAME", frame);
    const int32_t is_frame = object_in(after, "FRAME", frame);
    for (const char* label : {"ABSENT-VALUE", "OPTICAL-LOG-DEPTH-SCALE-UNITS", "DATA-REFERENCE-POINT",
                              "DIRECTION", "INDEX-TYPE", "ORIGINAL-NUMBER-OF-SAMPLES"}) {
      EXPECT_EQ(header_value(is_frame, label), header_value(was_frame, label)) << label;
    }
    EXPECT_NEAR(value_in(is_frame, "SPACING", "ft"), value_in(was_frame, "SPACING", "ft"),
                kUnitsRounding);
  }
}

TEST_F(LisRoundTripTest, EveryOutputReadsWholeFrameByFrame) {
  constexpr int kLisFrames = kRoundTripLisRecords * kRoundTripLisFramesPerRecord;
  const dlis::FrameDataReading dlis_output = dlis::read_frame_data(file_bytes("out.dlis"));
  EXPECT_TRUE(dlis_output.faults.empty()) << dlis_output.faults.front();
  EXPECT_EQ(dlis_output.frames, (std::map<std::string, int>{{"1", kLisFrames}, {"2", 4 * kLisFrames}}));
  const lis::FrameDataReading lis_output = lis::read_frame_data(file_bytes("back.lis"));
  EXPECT_TRUE(lis_output.faults.empty()) << lis_output.faults.front();
  EXPECT_EQ(lis_output.frames, kLisFrames);
  frames_of(file_bytes("out.dlis"), "out-frames.dlis");
  frames_of(file_bytes("back.lis"), "back-frames.lis");
  EXPECT_TRUE(signals(readwrite_codes::kBytesSkipped).empty());
}

TEST_F(LisRoundTripTest, EveryFrameComesBack) {
  const DlisFrameReading was = frames_of(original, "before-frames.lis");
  const DlisFrameReading is = frames_of(file_bytes("back.lis"), "after-frames.lis");
  ASSERT_EQ(was.of("1").size(),
            static_cast<std::size_t>(kRoundTripLisRecords * kRoundTripLisFramesPerRecord));
  expect_same_frames(values_of(is, "1"), values_of(was, "1"));
  expect_same_frames(values_of(is, "4"), values_of(was, "4"));
}

}  // namespace
}  // namespace wellio::test
