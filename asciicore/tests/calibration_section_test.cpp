// The calibration section of a LAS header: the file's CALIBRATION-
// MEASUREMENT objects, one line each that has a measurement, the name
// field, the unit's LAS name and the three values at full precision.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "asciicore/dlis_reading.h"
#include "asciicore/tests/header_test_files.h"

namespace asciicore {
namespace {

using header_test::calibration;
using header_test::Written;

const std::vector<std::string> kSectionHead = {
    "~Measurent of Calibrations      ",
    "#MNEMONIC                     .UNIT   MEASUREMENT STD-DEVIATION   MAX-DEVIATION",
    "#--------------------------   -----  ----------- -------------   -------------"};

class CalibrationSection : public header_test::HeaderTest {
 protected:
  // The section of a DLIS file with these calibration objects (none: no
  // calibration set).
  Written section(const std::vector<dlis_test::Object>& objects) {
    dlis_test::FileSpec spec = convert_test::file_spec(convert_test::depth_and_gr());
    if (!objects.empty()) spec.sets.push_back(header_test::calibration_set(objects));
    const std::string dlis = folder_.write("well.dlis", dlis_test::file_bytes(spec)).string();
    Conversion& c = fresh();
    EXPECT_TRUE(open_for_reading(c.DlisFile->file(), dlis));
    c.DlisFile->read_sets();
    return header_test::write_header(
        c, [](Conversion& conversion) { return WriteCalibrationSection(conversion) == 1 ? 0 : 1; });
  }
};

TEST_F(CalibrationSection, AFileWithoutCalibrationsHasNoSection) {
  const Written written = section({});
  EXPECT_EQ(written.answer, platform::S_OK);
  EXPECT_TRUE(written.lines.empty());
}

TEST_F(CalibrationSection, EachMeasurementGivesALineUnderTheSectionHead) {
  dlis_test::Object text_value = calibration("WORDS", std::nullopt);
  text_value.attributes[0] = dlis_test::text("high");
  const Written written = section({
      // 18 characters, no deviations.
      calibration("GAMMA_RAY_CALIBRAT", 12.5, "gAPI"),
      // Two characters: the point in column 22.
      calibration("SP", 0.1, "mV", 0.25, 0.5),
      calibration("NO_MEASUREMENT", std::nullopt, "", 1.0, 2.0),
      // A unit the table does not know, and none.
      calibration("ABC", 1.0, "xyz"),
      calibration("NO_UNIT", 1.0),
      // A double at its full precision; a larger one widens the line.
      calibration("BIG", 1234567.891, "mV"),
      calibration("BIGGER", 123456789.5, "mV"),
      // Cut to 30 characters; a line break in it a blank.
      calibration("A_CALIBRATION_OBJECT_OF_34_CHARS", 1.0, "mV"),
      calibration("TWO\r\nLINES", 2.0, "mV"),
      text_value,
  });
  std::vector<std::string> expected = kSectionHead;
  const std::vector<std::string> lines = {
      "GAMMA_RAY_CALIBRAT            .GAPI      12.500           :",
      "SP                   .MV         0.100       0.250       0.500 :",
      "ABC                   .XYZ        1.000           :",
      "NO_UNIT                   .           1.000           :",
      "BIG                   .MV   1234567.891           :",
      "BIGGER                   .MV   123456789.500           :",
      "A_CALIBRATION_OBJECT_OF_34_CHA.MV         1.000           :",
      "TWO  LINES                   .MV         2.000           :",
      "WORDS                   .           0.000           :",
  };
  expected.insert(expected.end(), lines.begin(), lines.end());
  EXPECT_EQ(written.lines, expected);
  EXPECT_EQ(written.lines[4].find('.'), 21u);
}

TEST_F(CalibrationSection, TheHeadComesWithTheFirstObjectEvenWithoutAMeasurement) {
  Written written = section({calibration("FIRST", std::nullopt, "mV")});
  EXPECT_EQ(written.lines, kSectionHead);
  written = section({calibration("FIRST", std::nullopt, "mV"), calibration("SECOND", 3.0, "mV")});
  ASSERT_EQ(written.lines.size(), 4u);
  EXPECT_EQ(written.lines[3], "SECOND                   .MV         3.000           :");
}

}  // namespace
}  // namespace asciicore
