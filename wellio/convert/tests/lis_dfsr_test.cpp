// The LIS data format specification of a pass, built from the input's
// FRAME and CHANNEL objects by the real frame set-up and read back through
// the LIS reader from the file written: entry blocks, channels, their
// dimensions, service ids, units and the values carried in "*DFSREB".

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "wellio/convert/converter_state.h"
#include "wellio/convert/entry_points.h"
#include "wellio/convert/frame_alignment.h"
#include "wellio/convert/lis_dfsr.h"
#include "wellio/convert/tests/convert_setup.h"
#include "wellio/convert/tests/dfsr_setup.h"

namespace wellio::test {
namespace {

class LisDfsrTest : public DfsrRun {};

TEST_F(LisDfsrTest, RegularDepthInFeetHasAnExternalIndex) {
  const DfsrInput input{
      .channels = {{.name = "DEPT", .code = rp66::FDOUBL, .units = "ft"},
                   {.name = "GR", .units = "gAPI", .long_name = "GAMMA RAY"},
                   {.name = "CALI", .code = rp66::SLONG, .units = "in", .dimension = 3}},
      .frames = {{.name = "F", .channels = {"DEPT", "GR", "CALI"}, .spacing = 0.5,
                  .spacing_units = "ft", .first = 1000.0, .count = 3}}};
  ASSERT_EQ(convert_dfsr(input), 0);
  const ReadBack back = read_back_dfsr();
  EXPECT_EQ(back.frame.at("INDEX-STYLE"), "EXTERNAL-INDEX");
  EXPECT_EQ(back.frame.at("INDEX-UNITS"), ".1IN");
  EXPECT_EQ(back.frame.at("SPACING"), "60. (.1IN)");
  EXPECT_EQ(back.frame.at("DIRECTION"), "INCREASING");
  EXPECT_EQ(back.frame.at("OPTICAL-LOG-DEPTH-SCALE-UNITS"), "1");
  EXPECT_EQ(back.frame.at("DATA-REFERENCE-POINT"), "0");
  EXPECT_EQ(back.frame.at("ABSENT-VALUE"), "-999.25");
  // No index channel: the data channels alone, in order, behind the
  // reader's own artificial channel of an external index.
  EXPECT_EQ(back.channel_names, (std::vector<std::string>{"INDEX", "GR", "CALI"}));
  EXPECT_EQ(back.channels.at("GR"), "DIMENSION=1,1 REPRESENTATION-CODE=68 UNITS=GAPI SERVICE-ID=SNAM");
  EXPECT_EQ(back.channels.at("CALI"), "DIMENSION=3,1 REPRESENTATION-CODE=73 UNITS=IN SERVICE-ID=SNAM");
  EXPECT_EQ(outp_rows(), (std::vector<std::string>{"GR DESC=GAMMA RAY", "CALI DESC="}));
}

TEST_F(LisDfsrTest, WithoutRegularIndexTheIndexChannelLeads) {
  const DfsrInput input{
      .channels = {{.name = "DEPT", .code = rp66::FDOUBL, .units = "ft"},
                   {.name = "GR", .units = "gAPI"}},
      .frames = {{.name = "F", .channels = {"DEPT", "GR"}, .first = 1000.0, .count = 3}}};
  ASSERT_EQ(convert_dfsr(input), 0);
  const ReadBack back = read_back_dfsr();
  EXPECT_EQ(back.frame.at("INDEX-STYLE"), "INDEX-CHANNEL");
  EXPECT_EQ(back.frame.count("SPACING"), 0u);
  EXPECT_EQ(back.channel_names, (std::vector<std::string>{"DEPT", "GR"}));
  EXPECT_EQ(back.channels.at("DEPT"), "DIMENSION=1,1 REPRESENTATION-CODE=68 UNITS=F SERVICE-ID=SNAM");
}

// A frame type of 1.5 in joins a primary of 6 in with four samples.
TEST_F(LisDfsrTest, FourSamplesGiveTheSecondDimension) {
  const DfsrInput input{
      .channels = {{.name = "D6", .code = rp66::FDOUBL, .units = "in"},
                   {.name = "A"},
                   {.name = "D1", .code = rp66::FDOUBL, .units = "in"},
                   {.name = "B", .dimension = 2}},
      .frames = {{.name = "F1", .channels = {"D1", "B"}, .spacing = 1.5, .spacing_units = "in",
                  .first = 1200.0, .count = 8},
                 {.name = "F6", .channels = {"D6", "A"}, .spacing = 6.0, .spacing_units = "in",
                  .first = 1200.0, .count = 2}}};
  ASSERT_EQ(convert_dfsr(input), 0);
  const ReadBack back = read_back_dfsr();
  // The reader gives each sample count a FRAME object of its own, each led
  // by a copy of the external index.
  EXPECT_EQ(back.channel_names, (std::vector<std::string>{"INDEX", "A", "INDEX", "B"}));
  EXPECT_EQ(back.channels.at("A"), "DIMENSION=1,1 REPRESENTATION-CODE=68 SERVICE-ID=SNAM");
  EXPECT_EQ(back.channels.at("B"), "DIMENSION=2,4 REPRESENTATION-CODE=68 SERVICE-ID=SNAM");
}

// The six characters after "-LIS-" in a property name the service; units
// without a LIS mnemonic are blank and logged, blank units are not.
TEST_F(LisDfsrTest, ServiceIdsAndUnitsOfTheChannels) {
  const DfsrInput input{
      .channels = {{.name = "DEPT", .code = rp66::FDOUBL, .units = "ft"},
                   {.name = "GR", .properties = {"LOCALLY-DEFINED", "372-LIS-ABCDEF"}},
                   {.name = "ODD", .units = "furlong"},
                   {.name = "PLAIN"}},
      .frames = {{.name = "F", .channels = {"DEPT", "GR", "ODD", "PLAIN"}, .spacing = 0.5,
                  .spacing_units = "ft", .first = 1000.0, .count = 2}}};
  ASSERT_EQ(convert_dfsr(input), 0);
  const ReadBack back = read_back_dfsr();
  EXPECT_EQ(back.channels.at("GR"), "DIMENSION=1,1 REPRESENTATION-CODE=68 SERVICE-ID=ABCDEF");
  EXPECT_EQ(back.channels.at("ODD"), "DIMENSION=1,1 REPRESENTATION-CODE=68 SERVICE-ID=SNAM");
  const std::string log = log_text();
  EXPECT_NE(log.find(" %DLPRCH-W   Channel ODD: blank substituted for DLIS unit \"furlong\"\n"),
            std::string::npos)
      << log;
  EXPECT_EQ(log.find("Channel PLAIN"), std::string::npos) << log;
}

// Values carried in "*DFSREB" stand, but an optical log depth scale unit
// outside 0, 1 and 255 is logged and derived; without them the smallest
// tool zero offset of the PATH objects is the reference point.
TEST_F(LisDfsrTest, CarriedValuesAndTheReferencePoint) {
  struct Case {
    std::vector<DfsrSet> sets;
    std::string scale;
    std::string reference;
    std::string absent;
    bool warned;
  };
  const std::vector<Case> cases = {
      {{}, "1", "0", "-999.25", false},
      {{carried_frame_values(7, 12, -9999)}, "1", "12", "-9999", true},
      {{carried_frame_values(255, 3, -1)}, "255", "3", "-1", false},
      {{path_set({2.0, 1.5})}, "1", "18", "-999.25", false},
  };
  for (const Case& c : cases) {
    const DfsrInput input{
        .channels = {{.name = "DEPT", .code = rp66::FDOUBL, .units = "ft"}, {.name = "GR"}},
        .frames = {{.name = "F", .channels = {"DEPT", "GR"}, .spacing = 0.5,
                    .spacing_units = "ft", .first = 1000.0, .count = 2}},
        .sets = c.sets};
    ASSERT_EQ(convert_dfsr(input), 0) << c.reference;
    const ReadBack back = read_back_dfsr();
    EXPECT_EQ(back.frame.at("OPTICAL-LOG-DEPTH-SCALE-UNITS"), c.scale) << c.reference;
    EXPECT_EQ(back.frame.at("DATA-REFERENCE-POINT"), c.reference) << c.reference;
    EXPECT_EQ(back.frame.at("ABSENT-VALUE"), c.absent) << c.reference;
    const std::string log = log_text();
    const bool warned =
        log.find(" %DLDFSR-W   Optical Log Depth Scale Units: Valid values are 0, 1, and 255.\n"
                 " %DLDFSR-W   Optical Log Depth Scale Units: *DFSREB set contains invalid "
                 "value.\n") != std::string::npos;
    EXPECT_EQ(warned, c.warned) << log;
  }
}

}  // namespace
}  // namespace wellio::test
