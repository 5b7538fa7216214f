// A LIS file of tables, a data format specification, text and type-47
// records read, written to a new unit with WRTFIL (the frame layer a
// double) and read again into the same sets.

#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "wellio/readwrite/lis_header_writers.h"
#include "wellio/readwrite/set_writer.h"
#include "wellio/readwrite/tests/frame_layer_double.h"
#include "wellio/readwrite/tests/lis_setup.h"

namespace wellio {
namespace {

using test::Bytes;
namespace lis = testsupport::lis;

// The static records of the file, in the order WRTFIL writes their sets
// (its FRAME sets last), so that every set keeps its place in the file.
test::StaticRecords static_records() {
  const Bytes cons =
      lis::table_body({lis::table_type_component("CONS"), lis::row_component("WN"),
                       lis::text_component("VALU", "WELL ONE"), lis::row_component("CN"),
                       lis::text_component("VALU", "COMPANY")});
  const Bytes tool =
      lis::table_body({lis::table_type_component("TOOL"), lis::row_component("GR"),
                       lis::real_component("LEN", 3.5f, "F"), lis::row_component("SP"),
                       lis::text_component("NAME", "SPONTANEOUS")});
  const Bytes dump = lis::type47_body({.identifier = "TDMP",
                                       .form = 1,
                                       .t_size = 8,
                                       .m_size = 4,
                                       .m_block = {1, 2, 3, 4},
                                       .t_blocks = {Bytes(24, 7)}});
  const Bytes format = lis::dfsr_body(
      {{lis::kUpDownFlagEntry, lis::LIS66, {255}},
       {lis::kFrameSpacingEntry, lis::LIS68, test::lis68_bytes(0.5f)},
       {lis::kFrameSpacingUnitsEntry, lis::LIS65, testsupport::text_bytes("F   ")},
       {lis::kAbsentValueEntry, lis::LIS68, test::lis68_bytes(-999.25f)}},
      {{.mnemonic = "DEPT", .service_id = "MAIN", .units = "F", .file_number = 1},
       {.mnemonic = "GR",
        .service_id = "MAIN",
        .units = "GAPI",
        .file_number = 1,
        .process_indicators = {0x08, 0, 0, 0, 0}},
       {.mnemonic = "WAVE", .service_id = "MAIN", .file_number = 1, .size = 16, .samples = 4}});
  return {{lis::kWellsiteDataType, cons},
          {lis::kWellsiteDataType, tool},
          {232, testsupport::text_bytes("FIRST COMMENT.")},
          {232, testsupport::text_bytes("SECOND")},
          {lis::kTableDumpType, dump},
          {lis::kDataFormatSpecificationType, format}};
}

// The sets of a file's contents that a reading and a reading of the unit
// written from it share: the header and trailer sets are left out (their
// objects take generated identifiers, and the second reading reads the
// trailer the writer added), as are what every reading makes anew: object
// origins (also in CHANNELS), the generated names of the FRAME and CHANNEL sets and the pool
// handles of type-47 blocks. The CHANNEL template's code and units come
// from the index entries, which the writer writes from the FRAME set.
std::string shared_sets(const std::string& contents) {
  std::istringstream lines(test::without_origins(contents));
  std::string kept;
  bool keeping = false;
  for (std::string line; std::getline(lines, line);) {
    if (line.starts_with("set ")) {
      keeping = !line.starts_with("set FHR") && !line.starts_with("set FTR");
      if (line.starts_with("set FRAME") || line.starts_with("set CHANNEL")) {
        line = line.substr(0, line.find(" \""));
      }
    }
    const bool anew = line.starts_with("    OHT:") || line.starts_with("    OHM:") ||
                      line.starts_with("  template REPRESENTATION-CODE:") ||
                      line.starts_with("  template UNITS:");
    if (line.starts_with("    CHANNELS:")) {
      // Each element: origin, copy number, name.
      static const std::regex kOrigin(R"(\[\d+/(\d+)\] (\[\d+/\d+\] \[[^\]]*\]))");
      line = std::regex_replace(line, kOrigin, "[origin/$1] $2");
    }
    if (keeping && !anew) kept += line + "\n";
  }
  return kept;
}

class LisStaticRoundTripTest : public test::LisTest {
 protected:
  void SetUp() override {
    test::LisTest::SetUp();
    test::install_frame_layer_double();
  }
};

TEST_F(LisStaticRoundTripTest, AFileWrittenAndReadAgainHoldsTheSameSets) {
  // Every sample a frame of its own: one FRAME object, one specification.
  const int32_t in =
      lis_input(test::lis_unit_with(static_records()).bytes(), "in.lis", open_modes::kModeBit800);
  int32_t status = -1;
  const int32_t file = read_static_records(in, status);
  const std::string read = test::file_contents(file);
  for (const char* type :
       {"set CONS", "set TOOL", "set TR", "set 47DU", "set FRAME", "set CHANNEL"}) {
    EXPECT_NE(read.find(type), std::string::npos) << type;
  }

  const int32_t out = lis_output("out.lis");
  CRTREL(out, "SERVIC", "97/03/05", "ORIG", "REEL01", "01", "", "A COMMENT", status);
  WRTREL(out, status);
  CRTTAP(out, "SERVIC", "97/02/01", "ORIG", "TAPE01", "01", "", "A COMMENT", status);
  WRTTAP(out, status);
  const int32_t sets = new_context(file);
  SINSET(sets, status);
  WRTFIL(sets, out, status);
  EXPECT_EQ(status, 0);
  WRTFTR(out, status);
  EXPECT_EQ(status, 0);
  CLSSU(out, 0, status);

  const int32_t again = lis_input(file_bytes("out.lis"), "again.lis", open_modes::kModeBit800);
  const int32_t file_again = read_static_records(again, status);
  EXPECT_EQ(shared_sets(test::file_contents(file_again)), shared_sets(read));
}

}  // namespace
}  // namespace wellio
