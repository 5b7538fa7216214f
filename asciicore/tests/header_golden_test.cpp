// Whole outputs of the well's DLIS file in every style, header and rows,
// compared byte for byte with the files in tests/golden: what the LAS
// headers and the delimited heads look like together, written at a fixed
// moment. lasvet certifies the LAS ones (lasvet's converted-files test).

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "asciicore/tests/header_test_files.h"
#include "asciicore/tests/text_files.h"

namespace asciicore {
namespace {

using convert_test::curve;
using convert_test::Options;
using platform::ComPtr;
namespace rp66 = header_test::rp66;

class HeaderGolden : public ::testing::Test {
 protected:
  // The well converted in `format` into `name`, calibrations on or off;
  // the output's text.
  std::string convert(const std::string& name, Options options, bool calibrations,
                      const dlis_test::FileSpec& file) {
    options.file = folder_.write("well_012.dlis", dlis_test::file_bytes(file)).string();
    options.output = (folder_.path() / name).string();
    ComPtr<IasciioutConvert> object = convert_test::new_convert();
    EXPECT_EQ(convert_test::initialize(object, options), platform::S_OK);
    object->EnableCalData(calibrations ? 1 : 0);
    EXPECT_EQ(convert_test::run(object), platform::S_OK);
    EXPECT_EQ(convert_test::status(object), platform::S_OK);
    return asciicore_test::TextFiles::read(options.output);
  }

  // GR, RHOB in g/cm3 to four decimals, RT in ohm.m and, with `array`,
  // WAVE's third element; BHT in degF and MUD; a comment and an other line.
  static Options well_options(const std::string& format, bool array = true) {
    Options options;
    options.format = format;
    tChannel rhob = curve("RHOB", eStraightLine, "F10.4");
    rhob.RequiredUnit = "g/cm3";
    options.channels = {curve("GR"), rhob, curve("RT")};
    if (array) options.channels.push_back(curve("WAVE[2]"));
    Parameter bht = convert_test::parameter("BHT");
    bht.RequiredUnit = "DEGF";
    options.parameters = {bht, convert_test::parameter("MUD")};
    options.comments = {"Converted for the field office"};
    options.other = {"Depths are driller's depths"};
    return options;
  }

  platform::FixedClock clock_{platform::WallTime{header_test::kWritingMoment, 0}};
  platform::ScopedClockOverride fixed_{clock_};
  testsupport::TempFolder folder_;
};

TEST_F(HeaderGolden, EveryStyleWritesItsHeaderBeforeTheRows) {
  struct Case {
    std::string golden;
    std::string format;
    bool calibrations;
    bool array;
    const char* country;
  };
  const Case cases[] = {
      {"well12.las", "LAS12", true, true, "Norway"},
      {"well20.las", "LAS20", false, true, "Norway"},
      {"well20_canadian.las", "LAS20", true, true, "CANADA"},
      {"well30.las", "LAS30", false, false, "Norway"},
      {"well30_calibrated.las", "LAS30", true, false, "Norway"},
      {"well30_array.las", "LAS30", false, true, "Norway"},
      {"well_tab.txt", "SSTAB", true, true, "Norway"},
      {"well_comma.txt", "SSCOM", true, true, "Norway"},
      {"well_space.txt", "SSSPACE", true, true, "Norway"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.golden);
    EXPECT_EQ(convert(c.golden, well_options(c.format, c.array), c.calibrations,
                      header_test::well_file(c.country)),
              asciicore_test::golden(c.golden));
  }
}

// 24 curves of width 11 next to the index make rows too wide for one line.
TEST_F(HeaderGolden, WideRowsWrapUnderAWrappedHeading) {
  header_test::FileParts parts;
  convert_test::Frame frame;
  frame.curves = {{"DEPT", rp66::FDOUBL, "m"}};
  Options options;
  for (int k = 1; k <= 24; ++k) {
    const std::string name = "C" + std::string(k < 10 ? "0" : "") + std::to_string(k);
    frame.curves.push_back({name, rp66::FSINGL, "mV"});
    options.channels.push_back(curve(name));
  }
  for (int row = 0; row < 3; ++row) {
    frame.rows.push_back({1000.0 + 0.5 * row});
    for (int k = 1; k <= 24; ++k) frame.rows.back().push_back(k + row / 10.0);
  }
  parts.frames.push_back(std::move(frame));
  struct Case {
    std::string golden;
    std::string format;
    bool calibrations;
  };
  const Case cases[] = {{"wrapped12.las", "LAS12", false},
                        {"wrapped20.las", "LAS20", true},
                        {"wrapped30.las", "LAS30", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.golden);
    options.format = c.format;
    dlis_test::FileSpec file = convert_test::file_spec(parts);
    file.sets.push_back(header_test::calibration_set(
        {header_test::calibration("SP", 0.1, "mV"), header_test::calibration("NO_VALUE", {})}));
    EXPECT_EQ(convert(c.golden, options, c.calibrations, file), asciicore_test::golden(c.golden));
  }
}

}  // namespace
}  // namespace asciicore
