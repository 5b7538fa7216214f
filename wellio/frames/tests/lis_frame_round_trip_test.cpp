// A LIS data format specification read by the LIS reader, written again by
// WRTFRM (the frame layer's descriptor and map, the LIS writer's record) and
// read once more: the FRAME and CHANNEL objects come back the same.

#include <gtest/gtest.h>

#include <cstdint>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "wellio/frames/frame_codes.h"
#include "wellio/frames/frame_data_routines.h"
#include "wellio/frames/frame_services.h"
#include "wellio/frames/lis_frame_definitions.h"
#include "wellio/readwrite/tests/lis_setup.h"

namespace wellio {
namespace {

namespace lis = testsupport::lis;
using testsupport::Bytes;

// A specification of the fixture builder and the entries that make it.
struct RoundTripCase {
  const char* what;
  std::vector<lis::EntryBlock> entries;
  std::vector<lis::DatumSpec> channels;
};

lis::DatumSpec round_trip_channel(const std::string& mnemonic, const std::string& units,
                                  uint8_t samples = 1, uint8_t code = lis::LIS68) {
  const auto size = static_cast<int16_t>(samples * (code == lis::LIS79 ? 2 : 4));
  return {.mnemonic = mnemonic,
          .service_id = "MAIN",
          .units = units,
          .api_codes = 7,
          .file_number = 1,
          .size = size,
          .samples = samples,
          .representation_code = code};
}

// The FRAME and CHANNEL sets of a file as text, without what every reading
// makes anew: object origins (also those in CHANNELS), the generated set
// names, and the CHANNEL template's code and units, which come from the
// index entries (the writer writes them from the FRAME object).
std::string frame_and_channel_sets(int32_t file) {
  std::string kept;
  for (const char* type : {"FRAME", "CHANNEL"}) {
    int32_t block = -1;
    int32_t status = -1;
    ALLACX(file, block, status);
    SFNSET(block, "*", type, 2, status);
    EXPECT_EQ(status, 0) << type;
    std::istringstream lines(test::without_origins(test::set_contents(block)));
    for (std::string line; std::getline(lines, line);) {
      if (line.starts_with("set ")) line = line.substr(0, line.find(" \""));
      if (line.starts_with("  template REPRESENTATION-CODE:") ||
          line.starts_with("  template UNITS:")) {
        continue;
      }
      if (line.starts_with("    CHANNELS:")) {
        static const std::regex kOrigin(R"(\[\d+/(\d+)\] (\[\d+/\d+\] \[[^\]]*\]))");
        line = std::regex_replace(line, kOrigin, "[origin/$1] $2");
      }
      kept += line + "\n";
    }
    DEAACX(block, status);
  }
  return kept;
}

class LisFrameRoundTripTest : public test::LisTest {
 protected:
  void SetUp() override {
    test::LisTest::SetUp();
    register_frame_services();
  }
  void TearDown() override {
    install_frame_data_routines({});
    test::LisTest::TearDown();
  }

  // A unit of one file holding the data format specification record, read up
  // to its data; a block on the file.
  int32_t read_specification(const Bytes& body, const std::string& name) {
    const int32_t lu =
        lis_input(test::lis_unit_with({{lis::kDataFormatSpecificationType, body}}).bytes(), name,
                  open_modes::kModeBit800);
    int32_t status = -1;
    const int32_t file = read_static_records(lu, status);
    EXPECT_EQ(status, 0) << name;
    return file;
  }
};

TEST_F(LisFrameRoundTripTest, ASpecificationWrittenByWrtfrmReadsBackIntoTheSameObjects) {
  const std::vector<RoundTripCase> cases = {
      {"index channel first",
       {{lis::kUpDownFlagEntry, lis::LIS66, {255}},
        {lis::kFrameSpacingEntry, lis::LIS68, test::lis68_bytes(0.5F)},
        {lis::kFrameSpacingUnitsEntry, lis::LIS65, testsupport::text_bytes(".5MM")},
        {lis::kAbsentValueEntry, lis::LIS68, test::lis68_bytes(-999.25F)}},
       {round_trip_channel("DEPT", "F"), round_trip_channel("GR", "GAPI"),
        round_trip_channel("WAVE", "US", 4, lis::LIS79)}},
      {"a decreasing integer index",
       {{lis::kUpDownFlagEntry, lis::LIS66, {1}},
        {lis::kFrameSpacingEntry, lis::LIS68, test::lis68_bytes(10.0F)},
        {lis::kFrameSpacingUnitsEntry, lis::LIS65, testsupport::text_bytes("MS  ")}},
       {round_trip_channel("TIME", "MS", 1, lis::LIS73), round_trip_channel("GR", "GAPI")}},
  };
  int round = 0;
  for (const RoundTripCase& c : cases) {
    SCOPED_TRACE(c.what);
    ++round;
    const int32_t file =
        read_specification(lis::dfsr_body(c.entries, c.channels), "in" + std::to_string(round) + ".lis");
    const std::string read = frame_and_channel_sets(file);
    ASSERT_NE(read.find("object"), std::string::npos);

    const std::string name = "out" + std::to_string(round) + ".lis";
    int32_t out_file = -1;
    const int32_t out = started_output(name, out_file);
    const int32_t frames = new_context(file);
    int32_t status = -1;
    SFNSET(frames, "*", "FRAME", 2, status);
    WRTFRM(frames, out, status);
    EXPECT_EQ(status, 0);
    std::vector<Bytes> written;
    for (const test::LisRecord& r : without_headers(closed_records(out, name))) {
      if (r.type == lis::kDataFormatSpecificationType) written.emplace_back(r.body.begin(), r.body.end());
    }
    ASSERT_EQ(written.size(), 1U);

    const int32_t again = read_specification(written[0], "again" + std::to_string(round) + ".lis");
    EXPECT_EQ(frame_and_channel_sets(again), read);
  }
  EXPECT_EQ(test::signals(frame_codes::kDescriptorNotMade).size(), 0U);
}

}  // namespace
}  // namespace wellio
