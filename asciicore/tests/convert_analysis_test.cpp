// The analysis of the DLIS file for a conversion: the caller's parameters
// matched to the file's, the well values, array elements laid out as
// columns, wrapping, the index direction and description.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "asciicore/tests/convert_test_files.h"

namespace asciicore {
namespace {

using convert_test::curve;
using convert_test::Curve;
using convert_test::depth_and_gr;
using convert_test::file_parameter;
using convert_test::FileParts;
using convert_test::HeaderDoubles;
using convert_test::Options;
using platform::ComPtr;
namespace rp66 = convert_test::rp66;

// A test builds a file from parts, runs one conversion per case through `convert` and then checks
// what `look` copied out of the Conversion, the rows written or the object's own answers.
class ConvertAnalysis : public ::testing::Test {
 protected:
  std::string write(const FileParts& parts) {
    return folder_.write("well.dlis", dlis_test::file_bytes(convert_test::file_spec(parts)))
        .string();
  }
  std::string output() const { return (folder_.path() / "well.las").string(); }

  // Runs the conversion, `look` seeing it as the header writer does.
  void convert(const Options& options, std::function<void(Conversion&)> look,
               std::vector<ComPtr<IasciioutChannel>>* channels = nullptr) {
    // The doubles live until the run has returned, so `look` and the locals it captures by
    // reference stay valid throughout; the tests read those locals only afterwards.
    HeaderDoubles headers;
    headers.look = std::move(look);
    // A fresh object per call, so that no setup or answer of an earlier case carries over. It
    // stays in the member so that a test can question it after the run.
    object_ = convert_test::new_convert(headers);
    convert_test::initialize(object_, options, channels);
    convert_test::run(object_);
  }

  // Declared before `object_` and so destroyed after it: the object is released while the folder
  // still exists.
  testsupport::TempFolder folder_;
  ComPtr<IasciioutConvert> object_;
};

// The other name is tried before the parameter's own name, and the first candidate the file has
// decides. With GR at 1.5 and GR_1 at 2.5 the answer is 2.5; of two objects named GR_1 the later,
// at 2.0, wins. `Name` comes out in capitals while `DisplayName` keeps the caller's spelling.
TEST_F(ConvertAnalysis, AParameterIsTakenFromItsFirstFoundNameAndTheLastOfThatName) {
  Parameter gr = convert_test::parameter("gr");
  gr.OtherName[0] = "GR_1";
  struct Case {
    const char* name;
    std::vector<dlis_test::Object> in_file;
    int32_t found;
    double value;
  };
  const Case cases[] = {
      // The candidates are GR_1, then GR.
      {"only GR", {file_parameter("GR", rp66::FDOUBL, 1.5)}, 1, 1.5},
      {"GR and GR_1",
       {file_parameter("GR", rp66::FDOUBL, 1.5), file_parameter("GR_1", rp66::FDOUBL, 2.5)},
       1,
       2.5},
      // Two of the first candidate's name: the later one.
      {"two GR_1",
       {file_parameter("GR_1", rp66::FDOUBL, 1.0),
        file_parameter("GR_1", rp66::FDOUBL, 2.0, "", 3)},
       1,
       2.0},
      {"neither", {file_parameter("SP", rp66::FDOUBL, 1.0)}, 0, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FileParts parts = depth_and_gr();
    parts.parameters = c.in_file;
    Options options;
    options.file = write(parts);
    options.parameters = {gr};
    std::vector<ParameterEntry> entries;
    convert(options, [&](Conversion& conversion) { entries = conversion.SelectedParameters; });
    // A parameter the file lacks still gets its entry, marked by Found = 0 and a value of 0.0. The
    // assertion also guards the accesses to the first entry below.
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].Name, "GR");
    EXPECT_EQ(entries[0].DisplayName, "gr");
    EXPECT_EQ(entries[0].Found, c.found);
    EXPECT_EQ(entries[0].Value.real(), c.value);
    if (c.found) {
      EXPECT_EQ(entries[0].ValueKind, framesrv::Rp66Double);
      // No description of five characters: the file's long name.
      EXPECT_EQ(entries[0].Description.substr(0, 2), "GR");
    }
  }
}

// A required unit is kept only if the file's unit converts into it. BHT goes from DEGF to DEGC; BS
// is a length in inches, so the "S" asked for is dropped and IN stands on both sides. The file's
// own spellings "degF" and "in" are reported in capitals.
TEST_F(ConvertAnalysis, AParameterKeepsARequiredUnitOfItsFamilyOnly) {
  FileParts parts = depth_and_gr();
  parts.parameters = {file_parameter("BHT", rp66::FDOUBL, 300.0, "degF"),
                      file_parameter("BS", rp66::FDOUBL, 8.5, "in")};
  Parameter bht = convert_test::parameter("BHT");
  bht.RequiredUnit = "DEGC";
  bht.Description = "Bottom hole temperature";
  Parameter bs = convert_test::parameter("BS");
  bs.RequiredUnit = "S";
  Options options;
  options.file = write(parts);
  options.parameters = {bht, bs};
  std::vector<ParameterEntry> entries;
  convert(options, [&](Conversion& conversion) { entries = conversion.SelectedParameters; });
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].FileUnits, "DEGF");
  EXPECT_EQ(entries[0].RequiredUnits, "DEGC");
  EXPECT_EQ(entries[0].Description, "Bottom hole temperature");
  // The two table positions are all a conversion needs: 212 degF must give 100 degC. The tolerance
  // allows for rounding in the factors.
  EXPECT_NEAR(ConvertByTablePosition(entries[0].FromUnit, entries[0].ToUnit, 212.0), 100.0, 1e-4);
  EXPECT_EQ(entries[1].FileUnits, "IN");
  EXPECT_EQ(entries[1].RequiredUnits, "IN");
  EXPECT_EQ(entries[1].FromUnit, entries[1].ToUnit);
}

// Several rules in one file: COUN fills both County and Province, the whole number 3 of RUN
// becomes the text "3", and of two DATE objects the first counts, unlike the two GR_1 above, where
// the last does. The "wn" in small letters must not replace "Well B", so these names are matched
// with their case.
TEST_F(ConvertAnalysis, WellParametersOverrideTheOriginAndKeepTheirPrecision) {
  FileParts parts = depth_and_gr();
  parts.parameters = {
      file_parameter("WN", rp66::ASCII, std::string("Well B")),
      file_parameter("CN", rp66::ASCII, std::string("Acme")),
      file_parameter("EPD", rp66::FDOUBL, 1234567.891, "m"),
      file_parameter("COUN", rp66::ASCII, std::string("Harris")),
      file_parameter("STAT", rp66::ASCII, std::string("Texas")),
      file_parameter("RUN", rp66::SLONG, int64_t{3}),
      file_parameter("DATE", rp66::ASCII, std::string("5-Mar-2001")),
      file_parameter("DATE", rp66::ASCII, std::string("6-Mar-2001"), "", 3),
      file_parameter("wn", rp66::ASCII, std::string("not a mnemonic")),
  };
  Options options;
  options.file = write(parts);
  std::vector<std::string> texts;
  double epd = 0;
  convert(options, [&](Conversion& c) {
    texts = {c.Well, c.Company, c.County, c.Province, c.State, c.RunNumber, c.LogDate, c.EpdUnits};
    epd = c.EpdValue;
  });
  EXPECT_EQ(texts, (std::vector<std::string>{"Well B", "Acme", "Harris", "Harris", "Texas", "3",
                                             "5-Mar-2001", "m"}));
  // An exact comparison on purpose: held as a single, the value would come back as 1234567.875.
  EXPECT_EQ(epd, 1234567.891);
  std::string well;
  object_->get_Well(&well);
  EXPECT_EQ(well, "Well B");
  // The text can still be replaced after the run, and the getter then answers the new one instead
  // of the file's.
  object_->put_Well("Well C");
  object_->get_Well(&well);
  EXPECT_EQ(well, "Well C");
}

// RHOB: four doubles a sample, 2.0 + element / 10 + the row's own tenth;
// WAVE: two singles.
FileParts with_arrays() {
  FileParts parts;
  convert_test::Frame frame;
  frame.curves = {{"DEPT", rp66::FDOUBL, "m"},
                  {"RHOB", rp66::FDOUBL, "g/cm3", 4},
                  {"WAVE", rp66::FSINGL, "mV", 2}};
  for (int k = 0; k < 3; ++k) {
    // A row holds the samples flattened in curve order, 1 + 4 + 2 = 7 numbers. Row 1, for example,
    // is 1000.5, 2.01, 2.11, 2.21, 2.31, 8, 9.
    frame.rows.push_back({1000.0 + 0.5 * k, 2.0 + k / 100.0, 2.1 + k / 100.0, 2.2 + k / 100.0,
                          2.3 + k / 100.0, 7.0 + k, 8.0 + k});
  }
  parts.frames.push_back(std::move(frame));
  return parts;
}

// Subscripts count from 0 and give one column per element. The ends of a range may come in either
// order, with blanks and small letters around them: "rhob [ 3 - 1 ]" is elements 1 to 3. An upper
// end past the last element is cut, so [2-100] of four elements leaves 2 and 3, but a single
// element that does not exist keeps its column without a value.
TEST_F(ConvertAnalysis, ASubscriptNamesTheElementsAColumnStandsFor) {
  const std::string file = write(with_arrays());
  // The file has no DENS, so only the other name can supply the columns, and its subscript has to
  // come along with it.
  tChannel dens = curve("DENS");
  dens.OtherName[0] = "RHOB[1-3]";
  struct Case {
    tChannel channel;
    std::string first_row;
    std::vector<int32_t> elements;  // of the channel columns
  };
  const Case cases[] = {
      // The third element: 16 bytes into the samples of doubles.
      {curve("RHOB[2]"), "1000.000,2.200", {2}},
      {curve("RHOB[1-3]"), "1000.000,2.100,2.200,2.300", {1, 2, 3}},
      {curve("rhob [ 3 - 1 ]"), "1000.000,2.100,2.200,2.300", {1, 2, 3}},
      // Cut to the elements there are.
      {curve("RHOB[2-100]"), "1000.000,2.200,2.300", {2, 3}},
      // The subscript of the name looked up, the other name.
      {dens, "1000.000,2.100,2.200,2.300", {1, 2, 3}},
      // A whole array channel: its first element.
      {curve("RHOB"), "1000.000,2.000", {0}},
      {curve("WAVE[1]"), "1000.000,8.000", {1}},
      // No such element: the column stays empty.
      {curve("RHOB[4]"), "1000.000", {4}},
      {curve("RHOB[-1]"), "1000.000", {1 << 24}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.channel.Name + " " + c.channel.OtherName[0]);
    Options options;
    options.file = file;
    options.format = "SSCOM";
    options.channels = {c.channel};
    std::vector<int32_t> elements;
    convert(options, [&](Conversion& conversion) {
      elements.clear();
      // Column 0 is the index; the channel columns start at 1.
      for (size_t k = 1; k < conversion.Columns.size(); ++k) {
        elements.push_back(conversion.Columns[k].ElementIndex);
      }
    });
    EXPECT_EQ(elements, c.elements);
    const std::vector<std::string> rows = convert_test::rows_of(output());
    ASSERT_EQ(rows.size(), 3u);
    // The first row has k = 0, so element n of RHOB reads 2.0 + n / 10 and a wrong element shows
    // at once in the text.
    EXPECT_EQ(rows[0], c.first_row);
  }
}

// "[all]" is resolved against the file, and the range found is written back into the caller's own
// channel object: four elements make "RHOB[0-3]". A channel the file lacks has no element count to
// fill in, so its name comes back unchanged.
TEST_F(ConvertAnalysis, AllElementsAreNamedBackToTheCaller) {
  Options options;
  options.file = write(with_arrays());
  options.format = "SSCOM";
  options.channels = {curve("RHOB[all]"), curve("NONE[all]")};
  std::vector<ComPtr<IasciioutChannel>> objects;
  convert(
      options, [](Conversion&) {}, &objects);
  ASSERT_EQ(objects.size(), 2u);
  tChannel record;
  objects[0]->GetChannel(&record);
  EXPECT_EQ(record.Name, "RHOB[0-3]");
  objects[1]->GetChannel(&record);
  EXPECT_EQ(record.Name, "NONE[all]");
  // The last row has k = 2: index 1000 + 2 * 0.5, and 0.02 added to the elements. NONE leaves no
  // value in it.
  EXPECT_EQ(convert_test::rows_of(output()).back(), "1001.000,2.020,2.120,2.220,2.320");
}

// Case does not matter when channels and parameters are looked up: "Gr", "gr" and "GR" each give a
// column of the same curve, so 10.000 stands three times in the first row. "Cali" and "Mud" are
// not in the file; the rows simply go without the channel, and both names are reported as the
// caller spelt them.
TEST_F(ConvertAnalysis, NamesInSmallLettersAreFoundAndMissingOnesReported) {
  // A frame and its channels named partly in small letters.
  FileParts parts;
  convert_test::Frame frame;
  frame.name = "main";
  frame.curves = {{"DEPT", rp66::FDOUBL, "m"}, {"Gr", rp66::FSINGL, "gAPI"},
                  {"NPHI", rp66::FSINGL, ""}};
  for (int k = 0; k < 3; ++k) frame.rows.push_back({1000.0 + 0.5 * k, 10.0 + k, 0.25});
  parts.frames.push_back(std::move(frame));
  parts.parameters = {file_parameter("Bs", rp66::FDOUBL, 8.5)};
  Options options;
  options.file = write(parts);
  options.format = "SSCOM";
  options.channels = {curve("Gr"), curve("gr"), curve("GR"), curve("nphi"), curve("Cali")};
  options.parameters = {convert_test::parameter("bs"), convert_test::parameter("Mud")};
  std::vector<ParameterEntry> entries;
  convert(options, [&](Conversion& conversion) { entries = conversion.SelectedParameters; });
  EXPECT_EQ(convert_test::rows_of(output()),
            (std::vector<std::string>{"1000.000,10.000,10.000,10.000,0.250",
                                      "1000.500,11.000,11.000,11.000,0.250",
                                      "1001.000,12.000,12.000,12.000,0.250"}));
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].Found, 1);
  EXPECT_EQ(entries[1].Found, 0);

  // The caller hears of what the file lacks, also once the run has ended.
  ComPtr<IasciioutConvertReport> report;
  ASSERT_EQ(object_.query(report), platform::S_OK);
  // The list starts out filled, so the calls must replace its contents rather than add to them;
  // the last one has to leave it empty.
  std::vector<std::string> names{"x"};
  EXPECT_EQ(report->GetMissingChannels(&names), platform::S_OK);
  EXPECT_EQ(names, std::vector<std::string>{"Cali"});
  EXPECT_EQ(report->GetMissingParameters(&names), platform::S_OK);
  EXPECT_EQ(names, std::vector<std::string>{"Mud"});
  EXPECT_EQ(report->GetRefusedFrames(&names), platform::S_OK);
  EXPECT_TRUE(names.empty());
  EXPECT_EQ(report->GetMissingChannels(nullptr), platform::E_POINTER);
}

// Lines wrap only in a LAS format, with the caller's leave, and when the row is wider than 250
// characters. The limit lies between 21 and 22 elements: 21 * 11 + 10 = 241 fits, 22 * 11 + 10 =
// 252 does not. SSCOM stays on one line even with 30 elements.
TEST_F(ConvertAnalysis, WideLasRowsWrapWhenTheCallerAllows) {
  FileParts parts;
  convert_test::Frame frame;
  frame.curves = {{"DEPT", rp66::FDOUBL, "m"}, {"ARR", rp66::FSINGL, "", 30}};
  // One index and 30 elements; the index is set on its own in the next step.
  frame.rows.push_back(std::vector<double>(31, 1.0));
  frame.rows[0][0] = 1000.0;
  parts.frames.push_back(std::move(frame));
  const std::string file = write(parts);
  struct Case {
    std::string format;
    std::string columns;
    int32_t allow;
    int32_t wrap;
  };
  const Case cases[] = {
      // 22 columns of 10 characters and a blank: 242 + 10 > 250.
      {"LAS20", "ARR[0-21]", 1, 1}, {"LAS12", "ARR[0-21]", 1, 1}, {"LAS20", "ARR[0-20]", 1, 0},
      {"LAS20", "ARR[0-21]", 0, 0}, {"SSCOM", "ARR[0-29]", 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.format + " " + c.columns);
    Options options;
    options.file = file;
    options.format = c.format;
    options.wrap = c.allow;
    options.channels = {curve(c.columns)};
    // Starts at a value no case expects, so a `look` that is never called fails the test.
    int32_t wrap = -1;
    convert(options, [&](Conversion& conversion) { wrap = conversion.WrapLines; });
    EXPECT_EQ(wrap, c.wrap);
  }
}

// Without a spacing in the frame, the caller's start is held against INDEX-MIN and INDEX-MAX. A
// start of 1001 is the maximum and means decreasing, 999 is the minimum and means increasing. With
// neither start nor stop the answer is decreasing, as the rows themselves run from 1001 down to
// 1000; 1000 to 1000.5 is increasing although the rows run the other way.
TEST_F(ConvertAnalysis, AFrameWithoutSpacingTakesItsDirectionFromTheCallersStartAndStop) {
  FileParts parts = depth_and_gr(3);
  parts.frames[0].spacing.reset();
  // The limits are set a little apart from the data, 999 against a lowest row of 1000, so that a
  // start of 999 can only match INDEX-MIN.
  parts.frames[0].index_min = 999.0;
  parts.frames[0].index_max = 1001.0;
  parts.frames[0].rows = {{1001.0, 12}, {1000.5, 11}, {1000.0, 10}};
  const std::string file = write(parts);
  struct Case {
    double start;
    double stop;
    int32_t decreasing;
  };
  const Case cases[] = {
      {1001.0, kAbsentValue, 1},  // the start is INDEX-MAX
      {999.0, 1001.0, 0},         // the start is INDEX-MIN
      {kAbsentValue, kAbsentValue, 1},
      {1000.0, 1000.5, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start);
    Options options;
    options.file = file;
    options.start = c.start;
    options.stop = c.stop;
    int32_t decreasing = -1;
    convert(options, [&](Conversion& conversion) { decreasing = conversion.Decreasing; });
    EXPECT_EQ(decreasing, c.decreasing);
  }
}

// The index type picks the wording and the file type may add to it: LOG_SPEED_CORRECT adds "SPEED
// CORRECTED", while SPEED_CORRECTED_REMOVED, though it contains similar words, does not. Without
// an index type the unit decides, metres giving "DEPT " with its trailing blank and milliseconds
// giving "TIME".
TEST_F(ConvertAnalysis, TheIndexIsDescribedByItsTypeAndTheFilesType) {
  struct Case {
    std::string index_type;
    std::string file_type;
    std::string units;
    std::string description;
  };
  const Case cases[] = {
      {"BOREHOLE-DEPTH", "PLAYBACK", "m", "DEPTH (BOREHOLE)"},
      {"BOREHOLE-DEPTH", "LOG_SPEED_CORRECT", "m", "DEPTH (BOREHOLE SPEED CORRECTED)"},
      {"BOREHOLE-DEPTH", "SPEED_CORRECTED_REMOVED", "m", "DEPTH (BOREHOLE)"},
      {"VERTICAL-DEPTH", "PLAYBACK", "m", "DEPTH (VERTICAL)"},
      {"", "PLAYBACK", "m", "DEPT "},
      {"", "PLAYBACK", "ms", "TIME"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.description);
    FileParts parts = depth_and_gr();
    parts.file_type = c.file_type;
    parts.frames[0].index_type = c.index_type;
    // The index curve and the frame's spacing must agree on the unit, so both are changed
    // together.
    parts.frames[0].curves[0].units = c.units;
    parts.frames[0].spacing_units = c.units;
    Options options;
    options.file = write(parts);
    // No output unit is asked for, since the cases differ in the family of their index unit,
    // length or time.
    options.units = options.step_units = "";
    std::string description;
    convert(options,
            [&](Conversion& conversion) { description = conversion.Columns.front().Description; });
    EXPECT_EQ(description, c.description);
  }
}

}  // namespace
}  // namespace asciicore
