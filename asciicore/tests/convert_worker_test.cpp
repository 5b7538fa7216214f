// The conversion worker: a value per column and step by its averaging
// method, absent values, skipped frames, read errors, the layout of rows in
// each style, wrapped rows, step zones, several frame types, units, the
// range and direction of the grid.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "asciicore/tests/convert_test_files.h"

namespace asciicore {
namespace {

using convert_test::curve;
using convert_test::Curve;
using convert_test::depth_and_gr;
using convert_test::FileParts;
using convert_test::Frame;
using convert_test::HeaderDoubles;
using convert_test::Options;
using platform::ComPtr;
using platform::HRESULT;
namespace rp66 = convert_test::rp66;

class ConvertWorker : public ::testing::Test {
 protected:
  std::string write(const FileParts& parts) {
    return folder_.write("well.dlis", dlis_test::file_bytes(convert_test::file_spec(parts)))
        .string();
  }
  std::filesystem::path output() const { return folder_.path() / "well.las"; }

  // Converts with header doubles; the output's data rows.
  std::vector<std::string> convert(
      const Options& options, int32_t show_absent = 1,
      DlisFileMaker make_file = [] { return std::make_shared<DlisFileReader>(); }) {
    object_ = convert_test::new_convert(headers_, std::move(make_file));
    convert_test::initialize(object_, options);
    object_->put_ShowAbsentValues(show_absent);
    convert_test::run(object_);
    return std::filesystem::exists(output()) ? convert_test::rows_of(output())
                                             : std::vector<std::string>();
  }

  Options comma(const std::string& file, std::vector<tChannel> channels = {}) const {
    Options options;
    options.file = file;
    options.format = "SSCOM";
    options.channels = std::move(channels);
    return options;
  }

  testsupport::TempFolder folder_;
  HeaderDoubles headers_;
  ComPtr<IasciioutConvert> object_;
};

TEST_F(ConvertWorker, AStepOnASampleGivesItByEveryMethod) {
  const std::vector<std::string> rows =
      convert(comma(write(depth_and_gr()),
                    {curve("GR", eStraightLine), curve("GR", eClosest), curve("GR", eAverage)}));
  EXPECT_EQ(rows, (std::vector<std::string>{
                      "1000.000,10.000,10.000,10.000", "1000.500,11.000,11.000,11.000",
                      "1001.000,12.000,12.000,12.000", "1001.500,13.000,13.000,13.000",
                      "1002.000,14.000,14.000,14.000"}));
  EXPECT_EQ(convert_test::status(object_), platform::S_OK);
}

TEST_F(ConvertWorker, AStepBetweenSamplesShowsAbsentValuesOrTheirEstimate) {
  Options options = comma(write(depth_and_gr()), {curve("GR", eStraightLine), curve("GR", eClosest),
                                                  curve("GR", eAverage)});
  options.step = 0.25;
  // With absent values shown, a step without a sample of its own has none.
  std::vector<std::string> rows = convert(options, 1);
  ASSERT_GE(rows.size(), 3u);
  EXPECT_EQ(rows[1], "1000.250,-999.250,-999.250,-999.250");
  EXPECT_EQ(rows[2], "1000.500,11.000,11.000,11.000");
  // Without: the straight line between the samples a quarter of a metre
  // away (the average falls back to it); the closest sample, the later of
  // two at one distance.
  rows = convert(options, 0);
  ASSERT_GE(rows.size(), 4u);
  EXPECT_EQ(rows[1], "1000.250,10.500,11.000,10.500");
  EXPECT_EQ(rows[2], "1000.500,11.000,11.000,11.000");
  EXPECT_EQ(rows[3], "1000.750,11.500,12.000,11.500");
}

TEST_F(ConvertWorker, TheAverageTakesTheSamplesOfItsStepButNeverAnAbsentOne) {
  FileParts parts = depth_and_gr();
  Options options = comma(write(parts), {curve("GR", eAverage)});
  options.step = 1.0;
  EXPECT_EQ(convert(options),
            (std::vector<std::string>{"1000.000,10.000", "1001.000,11.500", "1002.000,13.500"}));
  parts.frames[0].rows[2][1] = kAbsentValue;
  options.file = write(parts);
  EXPECT_EQ(convert(options),
            (std::vector<std::string>{"1000.000,10.000", "1001.000,11.000", "1002.000,13.500"}));
}

TEST_F(ConvertWorker, SamplesOffTheGridAreInterpolatedWhetherAbsentValuesShowOrNot) {
  // A sample a quarter second past each second: V = 10 x.
  FileParts parts;
  Frame frame;
  frame.curves = {{"TIME", rp66::FDOUBL, "s"}, {"V", rp66::FSINGL, ""}};
  frame.index_type = "TIME";
  frame.spacing = 1.0;
  frame.spacing_units = "s";
  for (int k = 0; k < 5; ++k) frame.rows.push_back({1.25 + k, 10 * (1.25 + k)});
  parts.frames.push_back(std::move(frame));
  Options options = comma(write(parts), {curve("V"), curve("TIME")});
  options.units = options.step_units = "S";
  options.step = 1.0;
  const std::vector<std::string> within{"2.000,20.000,2.000", "3.000,30.000,3.000",
                                        "4.000,40.000,4.000", "5.000,50.000,5.000"};
  struct Case {
    int32_t show_absent;
    std::string before_the_data;
  };
  const Case cases[] = {{1, "1.000,-999.250,-999.250"}, {0, "1.000,12.500,1.250"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.show_absent);
    std::vector<std::string> expected{c.before_the_data};
    expected.insert(expected.end(), within.begin(), within.end());
    EXPECT_EQ(convert(options, c.show_absent), expected);
  }
}

TEST_F(ConvertWorker, ASampleAtIndexZeroIsAnEarlierSampleLikeAnyOther) {
  // Samples two seconds apart, V = 10 x + 5, shown every second: a row
  // between two samples lies on the line between them, also where the
  // earlier one lies at 0 (a time log from 0, a log through 0). The
  // average, which has no sample of its own there, falls back to the line;
  // each row shows the straight line's value, then the average's.
  struct Case {
    double first;
    int32_t show_absent;
    std::vector<std::string> rows;
  };
  const Case cases[] = {
      {0.0, 0, {"0.000,5.000", "1.000,15.000", "2.000,25.000", "3.000,35.000", "4.000,45.000"}},
      {0.0, 1, {"0.000,5.000", "1.000,-999.250", "2.000,25.000", "3.000,-999.250", "4.000,45.000"}},
      {-2.0, 0, {"-2.000,-15.000", "-1.000,-5.000", "0.000,5.000", "1.000,15.000", "2.000,25.000"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.first) + " shown absent " + std::to_string(c.show_absent));
    FileParts parts;
    Frame frame;
    frame.curves = {{"TIME", rp66::FDOUBL, "s"}, {"V", rp66::FSINGL, ""}};
    frame.index_type = "TIME";
    frame.spacing = 2.0;
    frame.spacing_units = "s";
    for (int k = 0; k < 3; ++k) {
      const double x = c.first + 2 * k;
      frame.rows.push_back({x, 10 * x + 5});
    }
    parts.frames.push_back(std::move(frame));
    Options options = comma(write(parts), {curve("V"), curve("V", eAverage)});
    options.units = options.step_units = "S";
    options.step = 1.0;
    std::vector<std::string> expected;
    for (const std::string& row : c.rows) expected.push_back(row + row.substr(row.find(',')));
    EXPECT_EQ(convert(options, c.show_absent), expected);
  }
}

TEST_F(ConvertWorker, AFrameWhoseFirstChannelIsTextIsNotConverted) {
  // Without INDEX-TYPE, the first channel a text: nothing can place the
  // frame's samples. A frame type after it converts as the first.
  struct Case {
    uint8_t code;
    bool with_indexed_frame;
    std::vector<std::string> rows;
    std::vector<std::string> missing;
  };
  const std::vector<std::string> indexed_rows{"1000.000,10.000", "1000.500,11.000",
                                              "1001.000,12.000", "1001.500,13.000",
                                              "1002.000,14.000"};
  const Case cases[] = {{rp66::ASCII, false, {}, {"GR", "NPHI"}},
                        {rp66::IDENT, false, {}, {"GR", "NPHI"}},
                        {rp66::UNITS, false, {}, {"GR", "NPHI"}},
                        {rp66::ASCII, true, indexed_rows, {"NPHI"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.code) + (c.with_indexed_frame ? " with MAIN" : ""));
    FileParts parts;
    Frame labels;
    labels.name = "LABELS";
    labels.index_type = std::nullopt;
    labels.spacing = std::nullopt;
    labels.curves = {{"LABEL", c.code, ""}, {"NPHI", rp66::FSINGL, ""}};
    for (int k = 0; k < 5; ++k) labels.rows.push_back({1000.0 + k, 0.25});
    parts.frames.push_back(std::move(labels));
    if (c.with_indexed_frame) parts.frames.push_back(depth_and_gr().frames[0]);
    const Options options = comma(write(parts), {curve("GR"), curve("NPHI")});
    // The same input always gives the same result.
    for (int run = 0; run < 2; ++run) {
      EXPECT_EQ(convert(options), c.rows);
      EXPECT_EQ(convert_test::status(object_),
                c.rows.empty() ? platform::E_FAIL : platform::S_OK);
      ComPtr<IasciioutConvertReport> report;
      ASSERT_EQ(object_.query(report), platform::S_OK);
      std::vector<std::string> names;
      report->GetRefusedFrames(&names);
      EXPECT_EQ(names, std::vector<std::string>{"LABELS"});
      report->GetMissingChannels(&names);
      EXPECT_EQ(names, c.missing);
    }
  }
}

// A run that makes no row fails; the report tells the caller why: the
// file describes no frame, or only frames whose index is no number, or
// holds no frame data of the frames it converts.
TEST_F(ConvertWorker, TheReportTellsTheFramesConvertedAndHowManyWereRead) {
  struct Case {
    std::string name;
    FileParts parts;
    std::vector<std::string> converted;
    uint64_t read;
    size_t rows;
  };
  FileParts no_frame = depth_and_gr();
  no_frame.frames.clear();
  FileParts no_frame_data = depth_and_gr();
  no_frame_data.frames[0].rows.clear();
  FileParts text_index = depth_and_gr();
  text_index.frames[0].index_type = std::nullopt;
  text_index.frames[0].spacing = std::nullopt;
  text_index.frames[0].curves[0].code = rp66::ASCII;
  const Case cases[] = {{"frames", depth_and_gr(), {"MAIN"}, 5, 5},
                        {"two rows from five frames", depth_and_gr(), {"MAIN"}, 5, 2},
                        {"no FRAME object", no_frame, {}, 0, 0},
                        {"no frame data", no_frame_data, {"MAIN"}, 0, 0},
                        {"an index that is no number", text_index, {}, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Options options = comma(write(c.parts), {curve("GR")});
    if (c.rows == 2) options.step = 1.5;
    EXPECT_EQ(convert(options).size(), c.rows);
    EXPECT_EQ(convert_test::status(object_), c.rows == 0 ? platform::E_FAIL : platform::S_OK);
    ComPtr<IasciioutConvertReport> report;
    ASSERT_EQ(object_.query(report), platform::S_OK);
    std::vector<std::string> converted{"x"};
    EXPECT_EQ(report->GetConvertedFrames(&converted), platform::S_OK);
    EXPECT_EQ(converted, c.converted);
    uint64_t read = 99;
    EXPECT_EQ(report->GetFramesRead(&read), platform::S_OK);
    EXPECT_EQ(read, c.read);
  }
}

TEST_F(ConvertWorker, AFrameAtIndexZeroOfAnEncryptedFrameTypeIsPassedOver) {
  struct Case {
    int encrypted;
    std::string first_row;
  };
  const Case cases[] = {{1, "1000.000,10.000"}, {0, "1000.000,54.500"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.encrypted);
    FileParts parts = depth_and_gr();
    parts.frames[0].encrypted = c.encrypted;
    parts.frames[0].rows.insert(parts.frames[0].rows.begin(), {0.0, 99.0});
    Options options = comma(write(parts), {curve("GR", eAverage)});
    options.start = 1000.0;
    const std::vector<std::string> rows = convert(options);
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[0], c.first_row);
  }
}

// How many frames the finished run passed over for a damaged index.
uint64_t passed_over(const ComPtr<IasciioutConvert>& object) {
  ComPtr<IasciioutConvertReport> report;
  uint64_t passed = 99;
  if (object.query(report) != platform::S_OK ||
      report->GetFramesPassedOver(&passed) != platform::S_OK) {
    ADD_FAILURE() << "no report";
  }
  return passed;
}

// A frame whose index is no number (NaN, an infinity, as a damaged record
// gives) places no sample, also as the file's first: the rows start at the
// first frame whose index is a number, as the file without it.
TEST_F(ConvertWorker, AFrameWhoseIndexIsNoNumberIsPassedOverAlsoAtTheStart) {
  const std::vector<std::string> expected = {"1000.000,10.000", "1000.500,11.000",
                                             "1001.000,12.000", "1001.500,13.000",
                                             "1002.000,14.000"};
  const double no_numbers[] = {std::numeric_limits<double>::quiet_NaN(),
                               -std::numeric_limits<double>::infinity(),
                               std::numeric_limits<double>::infinity()};
  for (const double x : no_numbers) {
    for (const size_t at : {size_t{0}, size_t{2}}) {
      SCOPED_TRACE(std::to_string(x) + " at row " + std::to_string(at));
      FileParts parts = depth_and_gr();
      parts.frames[0].rows.insert(parts.frames[0].rows.begin() + static_cast<std::ptrdiff_t>(at),
                                  {x, 99.0});
      EXPECT_EQ(convert(comma(write(parts), {curve("GR", eAverage)})), expected);
      EXPECT_EQ(convert_test::status(object_), platform::S_OK);
      EXPECT_EQ(passed_over(object_), 1u);
    }
  }
}

// A frame whose index is wild (far out of the run, or back against its
// direction) among good ones is passed over like one whose index is no
// number: the rows are those of the file without it, in both directions,
// by every method, and the run ends well; the report counts it. As the
// last frame, with no frame after it to tell, it is passed over too: a
// leap of more than a million steps there is no gap of the data's. As the
// first frame, the two frames after it tell: the run starts at them.
TEST_F(ConvertWorker, AFrameWithAWildIndexMidFileIsPassedOverAndTheRestConverted) {
  struct Case {
    std::string name;
    double index;
  };
  const double inf = std::numeric_limits<double>::infinity();
  const Case cases[] = {
      {"+huge", 3e38}, {"-huge", -3e38}, {"NaN", std::numeric_limits<double>::quiet_NaN()},
      {"+inf", inf},   {"-inf", -inf},   {"back once", 1000.25}};
  const AverageMethod methods[] = {eStraightLine, eAverage, eClosest};
  for (const bool decreasing : {false, true}) {
    FileParts good = depth_and_gr(8);
    if (decreasing) {
      std::reverse(good.frames[0].rows.begin(), good.frames[0].rows.end());
      good.frames[0].spacing = -0.5;
    }
    for (const AverageMethod method : methods) {
      const std::vector<std::string> expected = convert(comma(write(good), {curve("GR", method)}));
      ASSERT_EQ(expected.size(), 8u);
      EXPECT_EQ(passed_over(object_), 0u);
      enum Place { first, mid_file, last };
      for (const Place place : {first, mid_file, last}) {
        for (const Case& c : cases) {
          SCOPED_TRACE(c.name + (decreasing ? ", decreasing" : ", increasing") + ", method " +
                       std::to_string(method) +
                       (place == first ? ", first" : place == last ? ", last" : ", mid-file"));
          FileParts parts = good;
          // Before the first row, mid-file after the row at 1001.0 (or
          // 1002.5 going down), or after the last. Going down, a step back
          // is one up; as the first frame, a step back is one ahead of the
          // next frames.
          double index = c.index;
          if (c.name == "back once" && place == first) index = decreasing ? 1002.25 : 1001.25;
          if (c.name == "back once" && place != first && decreasing) index = 1003.25;
          std::vector<std::vector<double>>& rows = parts.frames[0].rows;
          rows.insert(place == first  ? rows.begin()
                      : place == last ? rows.end()
                                      : rows.begin() + 3,
                      {index, 99.0});
          EXPECT_EQ(convert(comma(write(parts), {curve("GR", method)})), expected);
          EXPECT_EQ(convert_test::status(object_), platform::S_OK);
          EXPECT_EQ(passed_over(object_), 1u);
        }
      }
    }
  }
}

// A gap the next frames confirm is no wild index: the grid goes on at
// them. Nor is a last frame far ahead of a tiny step, when it lies at the
// file's own spacing from the one before.
TEST_F(ConvertWorker, AGapTheNextFramesConfirmIsNoWildIndex) {
  FileParts parts = depth_and_gr(2);
  parts.frames[0].rows.push_back({2e8, 20.0});
  parts.frames[0].rows.push_back({2e8 + 0.5, 21.0});
  const std::vector<std::string> rows = convert(comma(write(parts), {curve("GR", eClosest)}));
  EXPECT_EQ(rows, (std::vector<std::string>{"1000.000,10.000", "1000.500,11.000",
                                            "200000000.000,20.000", "200000000.500,21.000"}));
  EXPECT_EQ(convert_test::status(object_), platform::S_OK);
  EXPECT_EQ(passed_over(object_), 0u);

  // Two frames: the second's leap from the first is the file's spacing.
  for (const size_t frames : {size_t{2}, size_t{4}}) {
    SCOPED_TRACE(std::to_string(frames) + " frames");
    Options tiny = comma(write(depth_and_gr(frames)), {curve("GR", eClosest)});
    tiny.step = 0.0000001;
    const std::vector<std::string> tiny_rows = convert(tiny, 0);
    ASSERT_EQ(tiny_rows.size(), frames);
    EXPECT_EQ(tiny_rows.back().substr(tiny_rows.back().find(',')),
              frames == 2 ? ",11.000" : ",13.000");
    EXPECT_EQ(convert_test::status(object_), platform::S_OK);
    EXPECT_EQ(passed_over(object_), 0u);
  }
}

// A frame data record that names a frame no FRAME object describes holds
// frames no reading can take: a run that read past one made its rows
// without them and fails, and the report says how many it met.
TEST_F(ConvertWorker, FrameRecordsOfAFrameNoFrameObjectDescribesFailTheRun) {
  struct Case {
    std::string name;
    // Where records of the frame GHOST stand among MAIN's five.
    std::vector<size_t> before;
    uint64_t counted;
  };
  const Case cases[] = {{"none", {}, 0},
                        {"before the first frame", {0}, 1},
                        {"between two frames", {2}, 1},
                        {"after the last frame", {5}, 1},
                        {"several", {0, 3, 5}, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    dlis_test::FileSpec spec = convert_test::file_spec(depth_and_gr());
    const std::vector<dlis_test::FrameRecord> main = spec.records;
    spec.records.clear();
    for (size_t k = 0; k <= main.size(); ++k) {
      for (size_t at : c.before) {
        if (at == k) spec.records.push_back({dlis_test::named("GHOST"), 1, main[0].samples});
      }
      if (k < main.size()) spec.records.push_back(main[k]);
    }
    const std::string file = folder_.write("well.dlis", dlis_test::file_bytes(spec)).string();
    EXPECT_EQ(convert(comma(file, {curve("GR")})).size(), 5u);
    EXPECT_EQ(convert_test::status(object_), c.counted == 0 ? platform::S_OK : platform::E_FAIL);
    ComPtr<IasciioutConvertReport> report;
    ASSERT_EQ(object_.query(report), platform::S_OK);
    uint64_t counted = 99;
    EXPECT_EQ(report->GetUndescribedFrameRecords(&counted), platform::S_OK);
    EXPECT_EQ(counted, c.counted);
  }
}

// A run that stops at its stop index has not asked for the frames after
// those its last row took (the row at the stop and the frame past it): a
// record of no frame type or a frame that cannot be read among them is not
// met, however far the frames were read ahead meanwhile. The rows up to
// the stop were all read, so the run ends well; the same file converted to
// its end fails. Run several times: the reading ahead runs on a thread of
// its own.
TEST_F(ConvertWorker, RecordsPastTheStopIndexAreNotMet) {
  struct Case {
    std::string name;
    size_t ghost;        // GHOST's record comes before MAIN's record of this number
    size_t short_frame;  // the record (after GHOST's insertion) that lacks its last byte
  };
  // The stop is 1005, MAIN's record 10; the last row takes record 11.
  const Case cases[] = {{"right after the last row's frames", 12, 13},
                        {"far after them", 300, 351}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    dlis_test::FileSpec spec = convert_test::file_spec(depth_and_gr(400));
    spec.records.insert(spec.records.begin() + static_cast<ptrdiff_t>(c.ghost),
                        {dlis_test::named("GHOST"), 1, spec.records[0].samples});
    spec.records[c.short_frame].samples.pop_back();
    const std::string file = folder_.write("well.dlis", dlis_test::file_bytes(spec)).string();
    for (int run = 0; run < 5; ++run) {
      SCOPED_TRACE(run);
      Options options = comma(file, {curve("GR")});
      options.stop = 1005.0;
      EXPECT_EQ(convert(options).size(), 11u);
      EXPECT_EQ(convert_test::status(object_), platform::S_OK);
      ComPtr<IasciioutConvertReport> report;
      ASSERT_EQ(object_.query(report), platform::S_OK);
      uint64_t counted = 99;
      EXPECT_EQ(report->GetUndescribedFrameRecords(&counted), platform::S_OK);
      EXPECT_EQ(counted, 0u);
      EXPECT_EQ(report->GetUnreadFrames(&counted), platform::S_OK);
      EXPECT_EQ(counted, 0u);
    }
    convert(comma(file, {curve("GR")}));
    EXPECT_EQ(convert_test::status(object_), platform::E_FAIL);
  }
}

// Reads frames through the file, but answers calls `first` to `first +
// count - 1` of read_next_frame with an error.
class FailingReader final : public DlisFileReader {
 public:
  FailingReader(int first, int count) : first_(first), count_(count) {}
  int32_t read_next_frame(framesrv::Rp66Frame& frame, int32_t& number) override {
    ++calls_;
    if (calls_ >= first_ && calls_ < first_ + count_) throw framesrv::e66_Exception(0xe0660001);
    return DlisFileReader::read_next_frame(frame, number);
  }

 private:
  int first_;
  int count_;
  int calls_ = 0;
};

TEST_F(ConvertWorker, TheSixthReadErrorEndsTheData) {
  const std::string file = write(depth_and_gr(10));
  struct Case {
    int errors;
    size_t rows;
  };
  // The analysis reads the first frame, the first row the second: the
  // errors come while the second row is gathered.
  // Rows made without the frames that could not be read are no whole
  // conversion: the run fails, and the report counts those frames.
  for (const Case& c : {Case{0, 10}, Case{5, 10}, Case{6, 1}}) {
    SCOPED_TRACE(c.errors);
    const std::vector<std::string> rows = convert(comma(file, {curve("GR", eClosest)}), 1, [&] {
      return std::make_shared<FailingReader>(3, c.errors);
    });
    ASSERT_EQ(rows.size(), c.rows);
    EXPECT_EQ(rows.back(), c.rows == 10 ? "1004.500,19.000" : "1000.000,10.000");
    EXPECT_EQ(convert_test::status(object_), c.errors == 0 ? platform::S_OK : platform::E_FAIL);
    ComPtr<IasciioutConvertReport> report;
    ASSERT_EQ(object_.query(report), platform::S_OK);
    uint64_t unread = 99;
    EXPECT_EQ(report->GetUnreadFrames(&unread), platform::S_OK);
    EXPECT_EQ(unread, static_cast<uint64_t>(c.errors));
  }
}

TEST_F(ConvertWorker, WithoutFramesNoRowIsWrittenAndTheRunFails) {
  FileParts no_records = depth_and_gr();
  no_records.frames[0].rows.clear();
  FileParts no_frames = depth_and_gr();
  no_frames.frames.clear();
  const std::vector<std::string> files = {
      folder_.write("empty.dlis", dlis_test::file_bytes(convert_test::file_spec(no_records)))
          .string(),
      folder_.write("frameless.dlis", dlis_test::file_bytes(convert_test::file_spec(no_frames)))
          .string(),
      (folder_.path() / "missing.dlis").string()};
  for (const std::string& file : files) {
    SCOPED_TRACE(file);
    ComPtr<IasciioutConvert> object = convert_test::new_convert();
    const ComPtr<convert_test::CompletionSink> sink = convert_test::advise(object);
    Options options = comma(file, {curve("GR")});
    options.output = output().string();
    EXPECT_EQ(convert_test::initialize(object, options), platform::S_OK);
    EXPECT_EQ(convert_test::run(object), platform::S_OK);
    EXPECT_EQ(convert_test::status(object), platform::E_FAIL);
    EXPECT_EQ(sink->heard(), 1);
    // The header Start wrote stays, and nothing follows it.
    EXPECT_EQ(convert_test::rows_of(output()), std::vector<std::string>());
  }
}

TEST_F(ConvertWorker, AnOutputThatCannotBeCreatedEndsTheRunFailed) {
  // The delimited header fails Start when its names row cannot be written;
  // the LAS header fails only for a comment line, so without comments the
  // worker meets the failure.
  struct Case {
    std::string format;
    HRESULT started;
  };
  const Case cases[] = {{"SSCOM", platform::E_FAIL}, {"LAS20", platform::S_OK}};
  const std::string file = write(depth_and_gr());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.format);
    ComPtr<IasciioutConvert> object = convert_test::new_convert();
    Options options = comma(file, {curve("GR")});
    options.format = c.format;
    options.output = (folder_.path() / "no such folder" / "well.txt").string();
    convert_test::initialize(object, options);
    EXPECT_EQ(convert_test::run(object), c.started);
    EXPECT_EQ(convert_test::status(object), platform::E_FAIL);
    EXPECT_FALSE(std::filesystem::exists(options.output + "_smf"));
  }
}

TEST_F(ConvertWorker, AnOutputTheSystemStopsTakingEndsTheRunFailed) {
  // Rows of many blocks, printed and written by threads of their own while
  // the worker goes on: the refusal still fails the run, which ends.
  const std::string file = write(depth_and_gr(3000));
  const std::filesystem::path full = folder_.path() / "full.txt";
  std::error_code error;
  std::filesystem::create_symlink("/dev/full", full, error);
  if (error) GTEST_SKIP() << "no link to /dev/full";
  for (const std::string format : {"SSCOM", "LAS20"}) {
    SCOPED_TRACE(format);
    ComPtr<IasciioutConvert> object = convert_test::new_convert();
    Options options = comma(file, {curve("GR")});
    options.format = format;
    options.output = full.string();
    convert_test::initialize(object, options);
    convert_test::run(object);
    EXPECT_EQ(convert_test::status(object), platform::E_FAIL);
    EXPECT_FALSE(std::filesystem::exists(options.output + "_smf"));
  }
}

TEST_F(ConvertWorker, ValuesTooWideForTheirFormatShowNinesAndRealValuesAPoint) {
  FileParts parts;
  Frame frame;
  frame.curves = {{"DEPT", rp66::FDOUBL, "m"},
                  {"A", rp66::FDOUBL, ""},
                  {"B", rp66::FDOUBL, ""},
                  {"C", rp66::SLONG, ""},
                  {"E", rp66::FDOUBL, ""}};
  frame.rows = {{1000.0, 123456789.5, 42, 7, 12345}, {1000.5, -123456789.5, 42, -7, 1234}};
  parts.frames.push_back(frame);
  Options options;
  options.file = write(parts);
  options.channels = {curve("A"), curve("B", eStraightLine, "F10.0"),
                      curve("C", eStraightLine, "I8.2"), curve("E", eStraightLine, "F5.0")};
  EXPECT_EQ(convert(options),
            (std::vector<std::string>{"  1000.000 999999.999        42.        7 9999.",
                                      "  1000.500 -99999.999        42.       -7 1234."}));
}

TEST_F(ConvertWorker, DelimitedRowsHoldTheirValuesWithoutBlanks) {
  FileParts parts;
  Frame frame;
  frame.curves = {{"DEPT", rp66::FDOUBL, "m"}, {"A", rp66::FDOUBL, ""}, {"C", rp66::SLONG, ""}};
  frame.rows = {{1000.5, 12.34, 7}};
  parts.frames.push_back(frame);
  const std::string file = write(parts);
  struct Case {
    std::string format;
    std::string row;
  };
  const Case cases[] = {{"SSCOM", "1000.500,12.340,7"},
                        {"SSTAB", "1000.500\t12.340\t7"},
                        {"SSSPACE", "1000.500 12.340 7"},
                        {"LAS30", "  1000.500     12.340        7"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.format);
    Options options = comma(file, {curve("A"), curve("C", eStraightLine, "I8.2")});
    options.format = c.format;
    EXPECT_EQ(convert(options), std::vector<std::string>{c.row});
  }
}

TEST_F(ConvertWorker, AWrappedRowIsItsIndexThenLinesOfSevenValues) {
  FileParts parts;
  Frame frame;
  frame.curves = {{"DEPT", rp66::FDOUBL, "m"}, {"ARR", rp66::FDOUBL, "", 30}};
  for (int k = 0; k < 2; ++k) {
    frame.rows.push_back(std::vector<double>(31, 123456.789));
    frame.rows.back()[0] = 1000.0 + 0.5 * k;
  }
  parts.frames.push_back(frame);
  Options options;
  options.file = write(parts);
  options.channels = {curve("ARR[0-29]")};
  const std::vector<std::string> rows = convert(options);
  std::string seven = "123456.789";
  for (int k = 1; k < 7; ++k) seven += " 123456.789";
  const std::vector<std::string> row = {seven, seven, seven, seven, "123456.789 123456.789"};
  ASSERT_EQ(rows.size(), 12u);
  EXPECT_EQ(rows[0], "1000.000");
  EXPECT_EQ(std::vector<std::string>(rows.begin() + 1, rows.begin() + 6), row);
  EXPECT_EQ(rows[1].size(), 76u);
  EXPECT_EQ(rows[6], "1000.500");
}

TEST_F(ConvertWorker, AWrappedValueWiderThanALineStandsAloneWithNoEmptyLineBeforeIt) {
  FileParts parts;
  Frame frame;
  frame.curves = {{"DEPT", rp66::FDOUBL, "m"}, {"ARR", rp66::FDOUBL, "", 3}};
  for (int k = 0; k < 2; ++k) frame.rows.push_back({1000.0 + 0.5 * k, 1.5, 2.5, 3.5});
  parts.frames.push_back(frame);
  Options options;
  options.file = write(parts);
  // Three values of 90 characters: wrapped, each wider than a line.
  options.channels = {curve("ARR[0-2]", eStraightLine, "F90.1")};
  const std::vector<std::string> rows = convert(options);
  const std::string pad(87, ' ');
  EXPECT_EQ(rows, (std::vector<std::string>{"1000.000", pad + "1.5", pad + "2.5", pad + "3.5", "1000.500",
                                            pad + "1.5", pad + "2.5", pad + "3.5"}));
}

TEST_F(ConvertWorker, AZoneBeginsAtItsStartAndGoesOnByItsOwnStep) {
  FileParts parts = depth_and_gr(0);
  parts.frames[0].spacing = 0.05;
  for (int k = 0; k <= 20; ++k) parts.frames[0].rows.push_back({1000.0 + 0.05 * k, 10.0 + k});
  Options options = comma(write(parts));
  object_ = convert_test::new_convert(headers_);
  convert_test::initialize(object_, options);
  HRESULT hr = 1;
  object_->SetStepRate(0.1, "M", 1, false, 1000.05, 0.0, &hr);
  EXPECT_EQ(hr, platform::S_OK);
  convert_test::run(object_);
  const std::vector<std::string> rows = convert_test::rows_of(output());
  ASSERT_EQ(rows.size(), 12u);
  // The zone's first row is its start, rounded to 0.01.
  EXPECT_EQ(std::vector<std::string>(rows.begin(), rows.begin() + 4),
            (std::vector<std::string>{"1000.000", "1000.050", "1000.100", "1000.200"}));
  EXPECT_EQ(rows.back(), "1001.000");
}

TEST_F(ConvertWorker, EachFrameTypeGivesItsOwnColumnsUntilItsDataEnd) {
  FileParts parts = depth_and_gr();
  Frame fast;
  fast.name = "FAST";
  fast.curves = {{"DEPF", rp66::FDOUBL, "m"}, {"TENS", rp66::FSINGL, "lbf"}};
  fast.spacing = 0.25;
  for (int k = 0; k < 5; ++k) fast.rows.push_back({1000.0 + 0.25 * k, 100.0 + k});
  parts.frames.push_back(fast);
  EXPECT_EQ(convert(comma(write(parts), {curve("GR", eClosest), curve("TENS", eClosest)})),
            (std::vector<std::string>{"1000.000,10.000,100.000", "1000.500,11.000,102.000",
                                      "1001.000,12.000,104.000", "1001.500,13.000,-999.250",
                                      "1002.000,14.000,-999.250"}));
}

TEST_F(ConvertWorker, AChannelOfTwoFrameTypesIsReadWhereItsFirstFramePlacesIt) {
  // GR lies 8 bytes into MAIN's samples, 12 into SIDE's, whose layout is
  // the last one made.
  FileParts parts = depth_and_gr(3);
  Frame side;
  side.name = "SIDE";
  side.curves = {
      {"DEPS", rp66::FDOUBL, "m"}, {"X", rp66::FSINGL, ""}, {"GR", rp66::FSINGL, "gAPI"}};
  for (int k = 0; k < 3; ++k) side.rows.push_back({1000.0 + 0.5 * k, 50.0 + k, 70.0 + k});
  parts.frames.push_back(side);
  EXPECT_EQ(convert(comma(write(parts), {curve("GR", eClosest)})),
            (std::vector<std::string>{"1000.000,10.000", "1000.500,11.000", "1001.000,12.000"}));
}

TEST_F(ConvertWorker, ValuesAreConvertedIntoTheirOutputUnitsButAbsentValuesAreNot) {
  FileParts parts = depth_and_gr(3);
  parts.frames[0].curves[1] = {"LEN", rp66::FDOUBL, "m"};
  for (int k = 0; k < 3; ++k) parts.frames[0].rows[k][1] = 1.0 + k;
  tChannel length = curve("LEN", eClosest);
  length.RequiredUnit = "F";
  Options options = comma(write(parts), {length});
  options.step = 0.25;
  options.default_value = 0;
  const std::vector<std::string> rows = convert(options);
  ASSERT_EQ(rows.size(), 5u);
  EXPECT_EQ(std::vector<std::string>(rows.begin(), rows.begin() + 3),
            (std::vector<std::string>{"1000.000,3.281", "1000.250,-999.225", "1000.500,6.562"}));
}

TEST_F(ConvertWorker, TheGridRunsFromTheStartToTheStopWithinTheData) {
  const std::string file = write(depth_and_gr());
  struct Case {
    double start;
    double stop;
    std::vector<std::string> rows;
  };
  const Case cases[] = {
      {1000.5, 1001.5, {"1000.500,11.000", "1001.000,12.000", "1001.500,13.000"}},
      // A start before the data is the data's start.
      {990.0, 1000.5, {"1000.000,10.000", "1000.500,11.000"}},
      // A stop between two steps: the last step before it.
      {1001.2, 1001.7, {"1001.000,12.000", "1001.500,13.000"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start);
    Options options = comma(file, {curve("GR", eClosest)});
    options.start = c.start;
    options.stop = c.stop;
    EXPECT_EQ(convert(options), c.rows);
  }
}

// A file indexed in tenths of an inch converted in feet by a step of a
// ten-thousandth: the grid's steps, each converted into the file's units,
// reach the stop a hair past it (1009.5 ft as 121140.00000000001 tenths).
// The stop's row is written all the same.
TEST_F(ConvertWorker, AStopTheGridReachesAHairPastIsWritten) {
  FileParts parts;
  Frame frame;
  frame.curves = {{"TDEP", rp66::FSINGL, "0.1 in"}, {"GR", rp66::FSINGL, "gAPI"}};
  frame.spacing = 60.0;
  frame.spacing_units = "0.1 in";
  for (int k = 0; k < 5; ++k) frame.rows.push_back({120900.0 + 60.0 * k, 10.0 + k});
  parts.frames.push_back(std::move(frame));
  Options options = comma(write(parts), {curve("GR", eClosest)});
  options.units = options.step_units = "F";
  options.precision = "F12.4";
  options.step = 0.0001;
  options.start = 1009.4;
  options.stop = 1009.5;
  const std::vector<std::string> rows = convert(options);
  ASSERT_EQ(rows.size(), 1001u);
  EXPECT_EQ(rows.front(), "1009.4000,14.000");
  EXPECT_EQ(rows.back(), "1009.5000,14.000");
}

TEST_F(ConvertWorker, AGapOfMoreThanAMillionStepsIsPassedOver) {
  // A damaged index far ahead of its neighbours: the grid goes on at its
  // step instead of writing the empty rows up to it.
  FileParts parts = depth_and_gr(4);
  parts.frames[0].rows[2][0] = 1000.5 + 0.5 * 1000002;
  parts.frames[0].rows[3][0] = 1001.0 + 0.5 * 1000002;
  EXPECT_EQ(convert(comma(write(parts), {curve("GR", eClosest)})),
            (std::vector<std::string>{"1000.000,10.000", "1000.500,11.000", "501001.500,12.000",
                                      "501002.000,13.000"}));
}

TEST_F(ConvertWorker, ADecreasingFileIsWrittenInItsOwnDirection) {
  FileParts parts = depth_and_gr();
  parts.frames[0].spacing = -0.5;
  for (int k = 0; k < 5; ++k) parts.frames[0].rows[k] = {1002.0 - 0.5 * k, 14.0 - k};
  EXPECT_EQ(convert(comma(write(parts), {curve("GR")})),
            (std::vector<std::string>{"1002.000,14.000", "1001.500,13.000", "1001.000,12.000",
                                      "1000.500,11.000", "1000.000,10.000"}));
}

}  // namespace
}  // namespace asciicore
