// The convert class's setup and control: Initialize's names, formats, units
// and steps, Start's defaults and header writers, step zones, Close's STOP
// line, the marker beside the output, the event and the states of Status.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "asciicore/tests/convert_test_files.h"

namespace asciicore {
namespace {

using convert_test::curve;
using convert_test::depth_and_gr;
using convert_test::FileParts;
using convert_test::HeaderDoubles;
using convert_test::Options;
using platform::ComPtr;
using platform::HRESULT;

// A failure code unlike the E_FAIL that `Status` answers, so a test can tell whether Start hands
// on the header writer's own answer.
constexpr HRESULT kAccessDenied = platform::hresult_from_win32(5);

// Unlike a fixture that keeps one converter, this one leaves objects to the tests, since several
// of them need two or more, or must question one before it has run. Files are named by the test
// because the names themselves are part of what is checked.
class ConvertSetup : public ::testing::Test {
 protected:
  std::string write(const std::string& name, const FileParts& parts) {
    return folder_.write(name, dlis_test::file_bytes(convert_test::file_spec(parts))).string();
  }
  std::string path(const std::string& name) const { return (folder_.path() / name).string(); }

  testsupport::TempFolder folder_;
};

// The options carry no file name, so Initialize must refuse them before it stores anything: the
// unit "F" given with them does not show up afterwards, and Start finds no setup to run.
TEST_F(ConvertSetup, AnEmptyFileNameIsRefusedAndNothingIsStored) {
  ComPtr<IasciioutConvert> object = convert_test::new_convert();
  Options setup;
  setup.units = "F";
  EXPECT_EQ(convert_test::initialize(object, setup), platform::E_INVALIDARG);
  // Filled beforehand, so that the getter has to overwrite it with the empty text.
  std::string units = "x";
  object->get_IndexUnits(&units);
  EXPECT_EQ(units, "");
  HRESULT hr = 1;
  object->Start(&hr);
  EXPECT_EQ(hr, platform::E_UNEXPECTED);  // nothing to convert
}

// The output's name is the input's last part up to its first point, plus ".las": "well.v2.dlis"
// gives "well.las", not "well.v2.las". An output name given by the caller is used as it is. The
// names are read inside the header writer, where they are already settled, and the file is then
// opened under the expected name to count its five rows.
TEST_F(ConvertSetup, TheOutputIsNamedAfterTheLastPartOfTheInputsName) {
  std::filesystem::create_directory(folder_.path() / "v1.2");
  write("v1.2/run1.dlis", depth_and_gr());
  write("well.v2.dlis", depth_and_gr());
  write("plain", depth_and_gr());
  struct Case {
    std::string input;
    std::string output;  // given to Initialize
    std::string dlis;
    std::string written;
  };
  const Case cases[] = {
      // A name without extension that does not open gets ".dlis"; a point in
      // a folder's name does not count.
      {path("v1.2/run1"), "", path("v1.2/run1.dlis"), path("v1.2/run1.las")},
      {path("well.v2.dlis"), "", path("well.v2.dlis"), path("well.las")},
      {path("plain"), "", path("plain"), path("plain.las")},
      {path("well.v2.dlis"), path("out.txt"), path("well.v2.dlis"), path("out.txt")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    HeaderDoubles headers;
    std::string dlis;
    std::string output;
    headers.look = [&](Conversion& conversion) {
      dlis = conversion.DlisFileName;
      output = conversion.OutputFileName;
    };
    ComPtr<IasciioutConvert> object = convert_test::new_convert(headers);
    Options setup;
    setup.file = c.input;
    setup.output = c.output;
    EXPECT_EQ(convert_test::initialize(object, setup), platform::S_OK);
    EXPECT_EQ(convert_test::run(object), platform::S_OK);
    EXPECT_EQ(dlis, c.dlis);
    EXPECT_EQ(output, c.written);
    EXPECT_EQ(convert_test::rows_of(c.written).size(), 5u);
    EXPECT_EQ(convert_test::status(object), platform::S_OK);
  }
}

// The style picks the writer and its argument: the LAS styles call 'L' with their version, the
// others 'D' with 0, 1 or 2. An empty style counts as LAS20. Style names are matched with their
// case, so "las20" calls neither writer and the run still succeeds.
TEST_F(ConvertSetup, StartCallsTheHeaderWriterOfTheStyle) {
  const std::string file = write("well.dlis", depth_and_gr());
  struct Case {
    std::string format;
    std::vector<std::pair<char, int32_t>> calls;
  };
  const Case cases[] = {
      {"LAS12", {{'L', 12}}}, {"LAS20", {{'L', 20}}}, {"LAS30", {{'L', 30}}},
      {"SSTAB", {{'D', 0}}},  {"SSCOM", {{'D', 1}}},  {"SSSPACE", {{'D', 2}}},
      {"", {{'L', 20}}},      {"las20", {}},
  };
  // The cases write the same output file one after another, so the check behind the loop sees the
  // rows of the last one, "las20". A case added at the end would change what it reads.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.format);
    HeaderDoubles headers;
    ComPtr<IasciioutConvert> object = convert_test::new_convert(headers);
    Options setup;
    setup.file = file;
    setup.format = c.format;
    setup.channels = {curve("GR")};
    convert_test::initialize(object, setup);
    EXPECT_EQ(convert_test::run(object), platform::S_OK);
    EXPECT_EQ(headers.calls, c.calls);
    EXPECT_EQ(convert_test::status(object), platform::S_OK);
  }
  // A style of no name writes no header, and rows in the LAS layout.
  EXPECT_EQ(convert_test::lines_of(path("well.las")).front(), "  1000.000     10.000");
}

// When the header writer fails, the failure comes back through `hr` while the call itself returns
// S_OK. The line already written stays in the output, the marker file is gone, and no sink hears
// of a completed run. A later Close does not change the status.
TEST_F(ConvertSetup, AFailingHeaderStartsNoWorkerAndLeavesNoMarker) {
  const std::string file = write("well.dlis", depth_and_gr());
  HeaderDoubles headers;
  headers.answer = kAccessDenied;
  bool marked = false;
  headers.look = [&](Conversion& c) {
    c.WriteOutputLine("~VERSION INFORMATION");
    // Looked up while the header is being written, to prove that the marker did exist; its absence
    // afterwards would otherwise show nothing.
    marked = std::filesystem::exists(path("well.las_smf"));
  };
  ComPtr<IasciioutConvert> object = convert_test::new_convert(headers);
  const ComPtr<convert_test::CompletionSink> sink = convert_test::advise(object);
  Options setup;
  setup.file = file;
  convert_test::initialize(object, setup);
  HRESULT hr = 1;
  EXPECT_EQ(object->Start(&hr), platform::S_OK);
  EXPECT_EQ(hr, kAccessDenied);
  EXPECT_EQ(convert_test::status(object), platform::E_FAIL);
  EXPECT_TRUE(marked);
  EXPECT_FALSE(std::filesystem::exists(path("well.las_smf")));
  EXPECT_EQ(convert_test::lines_of(path("well.las")),
            std::vector<std::string>{"~VERSION INFORMATION"});
  object->Close();
  EXPECT_EQ(convert_test::status(object), platform::E_FAIL);
  EXPECT_EQ(sink->heard(), 0);
  // One Start a setup.
  object->Start(&hr);
  EXPECT_EQ(hr, platform::E_UNEXPECTED);
}

// With F10.0 the index prints without decimals, so a step of 0.25 would print 1000. several times
// over. The step is raised to 1 instead: seven samples half a metre apart reach from 1000 to 1003
// and give four rows.
TEST_F(ConvertSetup, AWholeIndexFormatMakesAStepBelowOneAWholeStep) {
  const std::string file = write("well.dlis", depth_and_gr(7));
  ComPtr<IasciioutConvert> object = convert_test::new_convert();
  Options setup;
  setup.file = file;
  setup.format = "SSCOM";
  setup.precision = "F10.0";
  setup.step = 0.25;
  convert_test::initialize(object, setup);
  convert_test::run(object);
  EXPECT_EQ(convert_test::rows_of(path("well.las")),
            (std::vector<std::string>{"1000.", "1001.", "1002.", "1003."}));
}

// In feet the decimals follow the step: one for a step of 1, two for 0.5, three for 0.25. In
// metres the format is F11.4 for both steps tried.
TEST_F(ConvertSetup, WithoutAnIndexFormatTheAnalysisChoosesOneByStepAndUnits) {
  FileParts feet = depth_and_gr();
  feet.frames[0].curves[0].units = "ft";
  feet.frames[0].spacing_units = "ft";
  const std::string in_feet = write("feet.dlis", feet);
  const std::string in_metres = write("metres.dlis", depth_and_gr());
  struct Case {
    std::string file;
    std::string units;
    double step;
    std::string format;
  };
  const Case cases[] = {
      {in_feet, "F", 1.0, "F9.1"},     {in_feet, "F", 0.5, "F9.2"},
      {in_feet, "F", 0.25, "F10.3"},   {in_metres, "M", 1.0, "F11.4"},
      {in_metres, "M", 0.25, "F11.4"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.format);
    HeaderDoubles headers;
    std::string format;
    std::string print;
    // The format is chosen by the analysis, before the header is written, so the header writer
    // already sees both the Fortran style text and the printf format of the index column made from
    // it.
    headers.look = [&](Conversion& conversion) {
      format = conversion.IndexFormat;
      print = conversion.Columns.front().PrintfFormat;
    };
    ComPtr<IasciioutConvert> object = convert_test::new_convert(headers);
    Options setup;
    setup.file = c.file;
    setup.precision = "F10";  // three characters: no format
    setup.units = setup.step_units = c.units;
    setup.step = c.step;
    EXPECT_EQ(convert_test::initialize(object, setup), platform::S_OK);
    convert_test::run(object);
    EXPECT_EQ(format, c.format);
    EXPECT_EQ(print, FormatSpecToPrintf(c.format));
  }
}

// Initialize answers the error but keeps what it was given, so the caller may ignore the answer
// and start. The unit "S" is still reported, and the run ends well.
TEST_F(ConvertSetup, AStepUnitOfAnotherFamilyIsRefusedButTheSetupStays) {
  // Seconds do not convert into the file's metres: the step stays
  // unconverted, so the grid takes its file step of 60.
  FileParts parts = depth_and_gr();
  parts.frames[0].spacing = 30;
  // Samples at 1020, 1050, 1080, 1110 and 1140. A grid of 60 meets every other one, which is why
  // the expected GR values go 10, 12, 14.
  for (int k = 0; k < 5; ++k) parts.frames[0].rows[k][0] = 1020.0 + 30 * k;
  const std::string file = write("well.dlis", parts);
  ComPtr<IasciioutConvert> object = convert_test::new_convert();
  Options setup;
  setup.file = file;
  setup.format = "SSCOM";
  setup.units = setup.step_units = "S";
  setup.channels = {curve("GR")};
  EXPECT_EQ(convert_test::initialize(object, setup), platform::E_INVALIDARG);
  std::string units;
  object->get_IndexUnits(&units);
  EXPECT_EQ(units, "S");
  EXPECT_EQ(convert_test::run(object), platform::S_OK);
  EXPECT_EQ(convert_test::status(object), platform::S_OK);
  EXPECT_EQ(convert_test::rows_of(path("well.las")),
            (std::vector<std::string>{"1020.000,10.000", "1080.000,12.000", "1140.000,14.000"}));
}

// Zero stands for "not given" in both options: the step becomes 0.5 and the default value
// -999.225. The rows at 1000.5 and 1001.5 exist only because of the half step, and they show the
// default value in the output.
TEST_F(ConvertSetup, StartGivesAStepOfZeroHalfAUnitAndADefaultValueOfZeroItsOwnValue) {
  // Samples a metre apart: every other row of half a metre has none.
  FileParts parts = depth_and_gr(3);
  parts.frames[0].spacing = 1;
  for (int k = 0; k < 3; ++k) parts.frames[0].rows[k][0] = 1000.0 + k;
  const std::string file = write("well.dlis", parts);
  HeaderDoubles headers;
  double seen = 1;
  headers.look = [&](Conversion& c) { seen = c.DefaultValue; };
  ComPtr<IasciioutConvert> object = convert_test::new_convert(headers);
  Options setup;
  setup.file = file;
  setup.format = "SSCOM";
  setup.step = 0;
  setup.default_value = 0;
  // Even with eClosest, a sample half a metre away must not be taken for the rows in between.
  setup.channels = {curve("GR", eClosest)};
  convert_test::initialize(object, setup);
  convert_test::run(object);
  // The header already sees the value the rows write.
  EXPECT_EQ(seen, -999.225);
  EXPECT_EQ(convert_test::rows_of(path("well.las")),
            (std::vector<std::string>{"1000.000,10.000", "1000.500,-999.225", "1001.000,11.000",
                                      "1001.500,-999.225", "1002.000,12.000"}));
}

// Zones given as 500, 200, 800 and then 300 must come out sorted behind the default zone, whose
// start is the absent value. Their spacings are start / 1000, so a spacing that did not move along
// with its start would show. A second object is then filled to the limit of 100 zones.
TEST_F(ConvertSetup, ZonesAreKeptSortedBehindTheDefaultStepAndAHundredthIsIgnored) {
  const std::string file = write("well.dlis", depth_and_gr());
  HeaderDoubles headers;
  std::vector<double> starts;
  std::vector<double> spacings;
  double step_rate = 0;
  std::string step_units;
  headers.look = [&](Conversion& c) {
    // Only the first `ZoneCount` entries of the fixed arrays are in use. Assigning instead of
    // appending lets the second object's run reuse the same vectors.
    starts.assign(c.ZoneStart.begin(), c.ZoneStart.begin() + c.ZoneCount);
    spacings.assign(c.ZoneSpacing.begin(), c.ZoneSpacing.begin() + c.ZoneCount);
    step_rate = c.StepRate;
    step_units = c.StepRateUnits;
  };
  ComPtr<IasciioutConvert> object = convert_test::new_convert(headers);
  Options setup;
  setup.file = file;
  convert_test::initialize(object, setup);
  HRESULT hr = 1;
  for (double start : {500.0, 200.0, 800.0}) {
    object->SetStepRate(start / 1000, "M", 1, false, start, 0.0, &hr);
    EXPECT_EQ(hr, platform::S_OK);
  }
  // The default step again: only StepRate changes; zone 0 keeps its step.
  object->SetStepRate(0.25, "M", 0, false, 0.0, 0.0, &hr);
  EXPECT_EQ(hr, platform::S_OK);
  // A unit other than the step's: refused, the zone entered all the same.
  object->SetStepRate(0.3, "F", 4, false, 300.0, 0.0, &hr);
  EXPECT_EQ(hr, platform::E_INVALIDARG);
  convert_test::run(object);
  EXPECT_EQ(starts, (std::vector<double>{kAbsentValue, 200, 300, 500, 800}));
  EXPECT_EQ(spacings, (std::vector<double>{0.5, 0.2, 0.3, 0.5, 0.8}));
  EXPECT_EQ(step_rate, 0.25);
  EXPECT_EQ(step_units, "M");

  ComPtr<IasciioutConvert> full = convert_test::new_convert(headers);
  convert_test::initialize(full, setup);
  // The starts fall from 1999 to 1900, so each new zone goes in directly behind the default one
  // and moves the others up. The default zone takes one of the 100 places, which leaves 99: the
  // call for 1900 is dropped, yet still answers S_OK.
  for (int zone = 1; zone <= 100; ++zone) {
    full->SetStepRate(0.1, "M", static_cast<int16_t>(zone), false, 2000.0 - zone, 0.0, &hr);
    EXPECT_EQ(hr, platform::S_OK);
  }
  convert_test::run(full);
  ASSERT_EQ(starts.size(), 100u);
  EXPECT_EQ(starts[1], 1901);  // the hundredth zone (from 1900) was not entered
  EXPECT_EQ(starts[99], 1999);
}

// The header is written before the last index is known, so Close compares the stop written there
// with the last row and overwrites the line only if they differ. The rewrite happens in place,
// which works only while both lines are equally long, here 45 characters.
TEST_F(ConvertSetup, CloseRewritesTheStopLineInPlaceUnlessItHoldsTheLastIndex) {
  const std::string file = write("well.dlis", depth_and_gr());
  // As long as a STOP line, so that a rewrite shows.
  const std::string as_written = "STOP as written" + std::string(30, '.');
  struct Case {
    double stop;  // given to Initialize
    std::string stop_line;
  };
  const Case cases[] = {
      // No stop given: the header wrote 0 (no INDEX-MAX); the last row is
      // at 1002.
      {kAbsentValue, "STOP .M       1002.000       :STOP DEPTH     "},
      // The last row is at the stop written: the line stays.
      {1001.0, as_written},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stop);
    HeaderDoubles headers;
    headers.stop_line = as_written;
    ComPtr<IasciioutConvert> object = convert_test::new_convert(headers);
    Options setup;
    setup.file = file;
    setup.stop = c.stop;
    convert_test::initialize(object, setup);
    convert_test::run(object);
    EXPECT_EQ(convert_test::status(object), platform::S_OK);
    const std::vector<std::string> lines = convert_test::lines_of(path("well.las"));
    // Four header lines and at least one row; without them the accesses by position below would be
    // out of range.
    ASSERT_GE(lines.size(), 5u);
    // The placeholder text survives only where no rewrite took place, so this one comparison
    // covers both cases.
    EXPECT_EQ(lines[2], c.stop_line);
    EXPECT_EQ(lines[3], "~A");
    // A stop of 1001 also ends the rows there, one metre before the file's last sample at 1002.
    EXPECT_EQ(lines.back(), c.stop == kAbsentValue ? "  1002.000" : "  1001.000");
  }
}

// The stop noted is 0 and the last row is at 1002, so Close wants to rewrite the line. The line at
// the noted position has 20 characters, not the length of a STOP line, and overwriting it would
// run into the rows behind it. It is left alone and the run counts as failed, though the header
// line and all five rows are there.
TEST_F(ConvertSetup, CloseLeavesALineOfAnotherLengthAndFails) {
  const std::string file = write("well.dlis", depth_and_gr());
  HeaderDoubles headers;
  headers.write = false;
  headers.look = [&](Conversion& c) {
    c.StopWritten = 0.0;
    // Taken before the line is written, so that it points at the line's first character.
    c.StopLinePosition = c.Output.position();
    c.WriteOutputLine("~VERSION INFORMATION");
  };
  ComPtr<IasciioutConvert> object = convert_test::new_convert(headers);
  Options setup;
  setup.file = file;
  convert_test::initialize(object, setup);
  convert_test::run(object);
  EXPECT_EQ(convert_test::status(object), platform::E_FAIL);
  const std::vector<std::string> lines = convert_test::lines_of(path("well.las"));
  EXPECT_EQ(lines.front(), "~VERSION INFORMATION");
  EXPECT_EQ(lines.size(), 6u);
}

// The marker appears with the first output line, not when the file is set up, hence false before
// the write and true after it. When the run has ended it is gone, so a program watching the folder
// can take its absence beside an output as the end of writing.
TEST_F(ConvertSetup, TheMarkerLivesFromTheFirstLineToTheEndOfTheRun) {
  const std::string file = write("well.dlis", depth_and_gr());
  HeaderDoubles headers;
  std::vector<bool> marked;
  headers.look = [&](Conversion& c) {
    marked.push_back(std::filesystem::exists(path("well.las_smf")));
    c.WriteOutputLine("# first");
    marked.push_back(std::filesystem::exists(path("well.las_smf")));
  };
  ComPtr<IasciioutConvert> object = convert_test::new_convert(headers);
  Options setup;
  setup.file = file;
  convert_test::initialize(object, setup);
  convert_test::run(object);
  EXPECT_EQ(marked, (std::vector<bool>{false, true}));
  EXPECT_FALSE(std::filesystem::exists(path("well.las_smf")));
  EXPECT_EQ(convert_test::rows_of(path("well.las")).size(), 5u);
}

// Both sinks are advised before the setup and stay advised across setups: one run brings each a
// count of 1, a second run on the same object brings the first sink to 2.
TEST_F(ConvertSetup, TheEventGoesToEverySinkOncePerRun) {
  const std::string file = write("well.dlis", depth_and_gr());
  ComPtr<IasciioutConvert> object = convert_test::new_convert();
  const ComPtr<convert_test::CompletionSink> first = convert_test::advise(object);
  const ComPtr<convert_test::CompletionSink> second = convert_test::advise(object);
  ComPtr<IasciioutConvertEventSource> source;
  ASSERT_EQ(object.query(source), platform::S_OK);
  // No Advise gave out this number. Refusing it must leave the two real sinks connected, which the
  // counts below confirm.
  EXPECT_EQ(source->Unadvise(12345), platform::E_INVALIDARG);
  Options setup;
  setup.file = file;
  convert_test::initialize(object, setup);
  convert_test::run(object);
  EXPECT_EQ(first->heard(), 1);
  EXPECT_EQ(second->heard(), 1);
  // A new setup on the same object runs again, and is heard again.
  convert_test::initialize(object, setup);
  convert_test::run(object);
  EXPECT_EQ(first->heard(), 2);
  EXPECT_EQ(convert_test::status(object), platform::S_OK);
  // Still five rows after two runs, so the second run replaced the output and did not append to
  // it.
  EXPECT_EQ(convert_test::rows_of(path("well.las")).size(), 5u);
}

// Walks through the states that need no run: S_FALSE before and after Initialize, E_FAIL once
// Close ends a setup that never started, and E_ABORT after Abort. The last one is final for that
// setup, as a refused Start does not change it.
TEST_F(ConvertSetup, StatusTellsWhetherARunTookPlace) {
  const std::string file = write("well.dlis", depth_and_gr());
  ComPtr<IasciioutConvert> object = convert_test::new_convert();
  EXPECT_EQ(convert_test::status(object), platform::S_FALSE);
  Options setup;
  setup.file = file;
  convert_test::initialize(object, setup);
  EXPECT_EQ(convert_test::status(object), platform::S_FALSE);
  // Close without a run: nothing was converted.
  object->Close();
  EXPECT_EQ(convert_test::status(object), platform::E_FAIL);

  // Abort without a run waits for no worker.
  ComPtr<IasciioutConvert> aborted = convert_test::new_convert();
  convert_test::initialize(aborted, setup);
  HRESULT hr = 1;
  EXPECT_EQ(aborted->Abort(&hr), platform::S_OK);
  EXPECT_EQ(hr, platform::S_OK);
  EXPECT_EQ(convert_test::status(aborted), platform::E_ABORT);
  // An aborted setup is not started.
  aborted->Start(&hr);
  EXPECT_EQ(hr, platform::E_UNEXPECTED);
  EXPECT_EQ(convert_test::status(aborted), platform::E_ABORT);
}

// Puts a text through each property, reads it back and checks that the header writer sees it in
// the matching Conversion member. The table of member pointers runs the same steps for nine
// properties; a property that is added needs only its row.
TEST_F(ConvertSetup, TheWellTextsAndTheCalibrationSwitchReachTheHeader) {
  using Get = HRESULT (IasciioutConvert::*)(std::string*);
  using Put = HRESULT (IasciioutConvert::*)(const std::string&);
  struct Text {
    Get get;
    Put put;
    std::string Conversion::*member;
  };
  const Text texts[] = {
      {&IasciioutConvert::get_Company, &IasciioutConvert::put_Company, &Conversion::Company},
      {&IasciioutConvert::get_Well, &IasciioutConvert::put_Well, &Conversion::Well},
      {&IasciioutConvert::get_Location, &IasciioutConvert::put_Location, &Conversion::Location},
      {&IasciioutConvert::get_Field, &IasciioutConvert::put_Field, &Conversion::Field},
      {&IasciioutConvert::get_Country, &IasciioutConvert::put_Country, &Conversion::Country},
      {&IasciioutConvert::get_State, &IasciioutConvert::put_State, &Conversion::State},
      {&IasciioutConvert::get_Province, &IasciioutConvert::put_Province, &Conversion::Province},
      {&IasciioutConvert::get_UWI, &IasciioutConvert::put_UWI, &Conversion::UWI},
      {&IasciioutConvert::get_County, &IasciioutConvert::put_County, &Conversion::County},
  };
  HeaderDoubles headers;
  std::vector<std::string> seen;
  int32_t calibration = -1;
  headers.look = [&](Conversion& c) {
    for (const Text& text : texts) seen.push_back(c.*text.member);
    calibration = c.CalibrationEnabled;
  };
  ComPtr<IasciioutConvert> object = convert_test::new_convert(headers);
  Options options;
  options.file = write("well.dlis", depth_and_gr());
  convert_test::initialize(object, options);
  std::vector<std::string> given;
  for (const Text& text : texts) {
    // The number is the count before the new text goes in, so the texts are "text 0" to "text 8".
    // Being distinct, they reveal a property wired to another one's member.
    given.push_back("text " + std::to_string(given.size()));
    EXPECT_EQ(((*object.get()).*text.put)(given.back()), platform::S_OK);
    std::string back;
    EXPECT_EQ(((*object.get()).*text.get)(&back), platform::S_OK);
    EXPECT_EQ(back, given.back());
  }
  int16_t errors = -1;
  // The order matters: the data is switched off first and AddCalibration switches it on again, so
  // the header must see 1.
  object->EnableCalData(0);
  EXPECT_EQ(object->AddCalibration(&errors), platform::S_OK);
  EXPECT_EQ(errors, 0);
  int16_t size = -1;
  // Asked before the run, and the answer is 0.
  object->GetExpectedFileSize(&size);
  EXPECT_EQ(size, 0);
  convert_test::run(object);
  EXPECT_EQ(seen, given);
  EXPECT_EQ(calibration, 1);
}

// The file is in metres and the output in centimetres. The start, which the caller leaves open, is
// the first sample at 1000 m and reads 100000; properties set by the caller are taken in
// centimetres too.
TEST_F(ConvertSetup, TheIndexPropertiesAreInTheOutputUnits) {
  const std::string file = write("well.dlis", depth_and_gr());
  ComPtr<IasciioutConvert> object = convert_test::new_convert();
  Options setup;
  setup.file = file;
  setup.units = setup.step_units = "CM";
  setup.step = 50;
  setup.stop = 100100;
  EXPECT_EQ(convert_test::initialize(object, setup), platform::S_OK);
  double start = 0;
  double stop = 0;
  object->get_StartIndex(&start);
  object->get_StopIndex(&stop);
  EXPECT_DOUBLE_EQ(start, 100000);
  EXPECT_DOUBLE_EQ(stop, 100100);
  // Moves the stop to 1000.5 m after Initialize. With a step of 50 cm the run then writes rows for
  // 100000 and 100050 only, two instead of the three up to the first stop.
  object->put_StopIndex(100050);
  object->get_StopIndex(&stop);
  EXPECT_DOUBLE_EQ(stop, 100050);
  convert_test::run(object);
  double current = 0;
  object->get_CurrentIndex(&current);
  // After the run the current index rests on the last row and is also given in the output unit.
  EXPECT_DOUBLE_EQ(current, 100050);
  EXPECT_EQ(convert_test::rows_of(path("well.las")).size(), 2u);
}

}  // namespace
}  // namespace asciicore
