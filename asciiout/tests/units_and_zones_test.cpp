// The document's unit and zone helpers, over the server's units object and
// over a double that counts what it is asked.

#include "asciiout/units_and_zones.h"

#include <gtest/gtest.h>

#include "asciiout/server_objects.h"
#include "asciiout/tests/server_doubles.h"

namespace asciiout {
namespace {

using platform::ComPtr;

// Uses EXPECT_EQ because the ASSERT macros return without a value and so do not compile in a
// function that returns an object; after a failure here the test still runs on.
UnitsAndZones server_units() {
  ComPtr<asciicore::IasciioutUnits> units;
  EXPECT_EQ(MakeServerObject(AsciicoreObjects(), asciicore::CLSID_asciioutUnits, units), platform::S_OK);
  return UnitsAndZones(units);
}

TEST(UnitsAndZones, TellsDepthFromTimeUnitsByTheirFamilies) {
  UnitsAndZones units = server_units();
  EXPECT_TRUE(units.IsDepthUnit("F"));
  EXPECT_TRUE(units.IsDepthUnit("M"));
  EXPECT_TRUE(units.IsDepthUnit(".1IN"));
  EXPECT_FALSE(units.IsDepthUnit("f"));  // letter case counts
  EXPECT_FALSE(units.IsDepthUnit("S"));
  EXPECT_TRUE(units.IsTimeUnit("S"));
  EXPECT_TRUE(units.IsTimeUnit("MS"));
  EXPECT_FALSE(units.IsTimeUnit("F"));

  // A fresh object already answers 1, the same as after a depth unit is set.
  EXPECT_EQ(units.GetIndexUnitKind(), 1);
  EXPECT_TRUE(units.SetIndexUnitKind("MS"));
  EXPECT_EQ(units.GetIndexUnitKind(), 0);
  EXPECT_TRUE(units.SetIndexUnitKind("M"));
  EXPECT_EQ(units.GetIndexUnitKind(), 1);
  // The kind is 1 just before this, so the 0 that follows shows that a refused unit still changes
  // the kind and does not leave the earlier one in place.
  EXPECT_FALSE(units.SetIndexUnitKind("GAPI"));
  EXPECT_EQ(units.GetIndexUnitKind(), 0);
}

// The line that refuses a step whose units do not fit the file's index names
// each unit and its kind; a blank unit is said to be blank. The file's units
// are named as the file writes them, their kind is that of their LAS name.
TEST(UnitsAndZones, AStepRefusedForItsUnitsNamesBothUnitsAndTheirKinds) {
  UnitsAndZones units = server_units();
  // The ending is the same for each row, so the rows differ only in the unit names and kinds.
  const std::string tail =
      ": give the step in units of the file's index (seconds for time, feet or meters for depth).";
  struct Case {
    const char* file;
    // Decides the kind only; the text in the line comes from the file member, as with "ft", which
    // is printed as it stands but judged as "F".
    const char* fileLasName;
    const char* step;
    std::string line;
  };
  const Case cases[] = {
      {"F", "F", "S", " The file's index is F (depth) and the step is in S (time)" + tail},
      {"MS", "MS", "GAPI", " The file's index is MS (time) and the step is in GAPI (neither depth nor time)" + tail},
      {"", "", "F",
       " The file's index is a blank unit (neither depth nor time) and the step is in F (depth)" + tail},
      {"S", "S", "",
       " The file's index is S (time) and the step is in a blank unit (neither depth nor time)" + tail},
      {"s", "S", "F", " The file's index is s (time) and the step is in F (depth)" + tail},
      {"ft", "F", "S", " The file's index is ft (depth) and the step is in S (time)" + tail},
      {"0.1 in", ".1IN", "MS", " The file's index is 0.1 in (depth) and the step is in MS (time)" + tail},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(StepUnitsRefusal(&units, c.file, c.fileLasName, c.step), c.line) << c.file << " " << c.step;
  }
}

TEST(UnitsAndZones, ListsAUnitsFamily) {
  UnitsAndZones units = server_units();
  const std::string family = units.GetUnitFamilyText("S");
  EXPECT_TRUE(family.starts_with("S\n")) << family;
  // The newlines on both sides make this match a whole entry, not the end of a longer unit name;
  // the asked unit itself comes first.
  EXPECT_NE(family.find("\nMS\n"), std::string::npos) << family;
  // A blank unit and an unknown one both give an empty text, not an error.
  EXPECT_EQ(units.GetUnitFamilyText(""), "");
  EXPECT_EQ(units.GetUnitFamilyText("NO SUCH UNIT"), "");
}

TEST(UnitsAndZones, ConvertsIndexValuesRoundedToFiveDecimals) {
  UnitsAndZones units = server_units();
  EXPECT_DOUBLE_EQ(units.ConvertIndexValue(1000.0, "F", "M"), 304.8);
  // One meter is 3.2808398... feet, which rounds to 3.28084 at five decimals.
  EXPECT_DOUBLE_EQ(units.ConvertIndexValue(1.0, "M", "F"), 3.28084);
  // This is the absent value, not a depth: converted like the others it would become about
  // -304.57.
  EXPECT_DOUBLE_EQ(units.ConvertIndexValue(-999.25, "F", "M"), -999.25);
}

TEST(UnitsAndZones, LeavesAbsentValuesAndValuesWithoutUnitsToThemselves) {
  int conversions = 0;
  UnitsAndZones units(ComPtr<asciicore::IasciioutUnits>(new asciiout_test::UnitsDouble(&conversions)));
  // Had the double been asked, the answer would be -1998.5 and the counter 1.
  EXPECT_EQ(units.ConvertIndexValue(-999.25, "F", "M"), -999.25);
  EXPECT_EQ(units.ConvertIndexValue(12.5, "", "M"), 12.5);
  EXPECT_EQ(conversions, 0);
  // The double doubles: the units object is asked otherwise.
  EXPECT_EQ(units.ConvertIndexValue(1.234567, "F", "M"), 2.46913);
  EXPECT_EQ(conversions, 1);
}

TEST(UnitsAndZones, CountsTheStepsDecimalsOrTheZones) {
  int conversions = 0;
  UnitsAndZones units(ComPtr<asciicore::IasciioutUnits>(new asciiout_test::UnitsDouble(&conversions)));
  // The steps 0.5 and 0.25 have one and two decimals, so the larger count, 2, is what a zoned step
  // must give.
  units.SetZones({{-999.25, 0, 0.5}, {1200, 0, 0.25}});
  EXPECT_EQ(units.GetZones(), (std::vector<StepZone>{{-999.25, 0, 0.5}, {1200, 0, 0.25}}));
  struct Case {
    const char* step;
    int decimals;
  };
  // Leading blanks and letter case do not matter for the zoned word. A number is counted by itself
  // even while zones are set, so 0.125 gives 3; in "12.50 ft" the trailing zero and the unit are
  // ignored, which gives 1.
  const Case cases[] = {{"zoned", 2}, {"  Zoned", 2}, {"0.125", 3}, {"  12.50 ft", 1}, {"", 0}, {"10", 0}, {"ft", 0}};
  for (const Case& c : cases) EXPECT_EQ(units.GetMaxStepDecimals(c.step), c.decimals) << c.step;
  // An empty list replaces the earlier zones, so the 2 counted before must not linger.
  units.SetZones({});
  EXPECT_EQ(units.GetMaxStepDecimals("zoned"), 0);
}

}  // namespace
}  // namespace asciiout
