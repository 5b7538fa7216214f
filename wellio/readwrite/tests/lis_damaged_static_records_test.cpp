// LIS tables, data format specifications and type-47 records truncated,
// bit-flipped or overwritten (fixed seed) and handed to R734, R764 and R747
// record by record: every call ends in a status of the catalogue, never a
// crash, a hang or a sanitizer report; the store stays whole, and releasing
// the LU takes the files and their type-47 blocks out of it.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "platform/random/random_source.h"
#include "wellio/readwrite/lis_format_reader.h"
#include "wellio/readwrite/lis_information_tables.h"
#include "wellio/readwrite/tests/lis_setup.h"
#include "wellio/readwrite/type47_records.h"
#include "wellio/record_io/tests/library_holdings.h"
#include "wellio/store/tests/store_fixture.h"

namespace wellio {
namespace {

using test::Bytes;
namespace lis = testsupport::lis;

constexpr int kDamagedStaticUnits = 100;
constexpr int kMostStaticRecords = 20;

test::StaticRecords sound_static_records() {
  lis::DatumSpec wave = {.mnemonic = "WAVE", .units = "US", .size = 32, .samples = 4};
  lis::DatumSpec flagged = {
      .mnemonic = "GR", .service_id = "OTHER", .process_indicators = {0xFF, 0xFF, 0xFF, 0xFF, 0}};
  return {
      {lis::kWellsiteDataType,
       lis::table_body({lis::table_type_component("CONS"), lis::row_component("WN"),
                        lis::text_component("VALU", "WELL ONE"), lis::row_component("LCC"),
                        lis::text_component("VALU", "440")})},
      {lis::kWellsiteDataType,
       lis::table_body({lis::table_type_component("TOOL"), lis::row_component("GR"),
                        lis::real_component("LEN", 3.5f, "F"),
                        lis::text_component("NAME", "GAMMA")})},
      {lis::kTableDumpType, lis::type47_body({.identifier = "TDMP",
                                              .t_size = 8,
                                              .m_size = 4,
                                              .m_block = {1, 2, 3, 4},
                                              .t_blocks = {Bytes(24, 9)}})},
      {lis::kDataFormatSpecificationType,
       lis::dfsr_body({{lis::kUpDownFlagEntry, lis::LIS66, {1}},
                       {lis::kFrameSpacingEntry, lis::LIS68, test::lis68_bytes(0.5f)},
                       {lis::kFrameSpacingUnitsEntry, lis::LIS65, testsupport::text_bytes("F")},
                       {lis::kDepthRecordingModeEntry, lis::LIS66, {1}},
                       {lis::kDepthUnitsEntry, lis::LIS65, testsupport::text_bytes("FT")}},
                      {{.mnemonic = "DEPT", .units = "FT"}, flagged, wave, {.mnemonic = "GR"}})}};
}

class LisDamagedStaticRecordsTest : public test::LisTest {
 protected:
  // The unit's file opened and its static records handed to their readers
  // one by one; how many of them ended without failure.
  int read_damaged(const test::StaticRecords& records, int n) {
    int read = 0;
    const int32_t lu =
        lis_input(test::lis_unit_with(records, 64).bytes(), "damaged" + std::to_string(n) + ".lis");
    const int32_t ld = lu_row(lu)->descriptor;
    int32_t status = -1;
    const int32_t file = open_next(lu, &status);
    for (int k = 0; k < kMostStaticRecords && !is_failure(status); ++k) {
      int32_t type = 0;
      SLUREA(ld, type, status);
      if (is_failure(status) || type == lis::kNormalDataType) break;
      int32_t stored = -1;
      if (type == lis::kWellsiteDataType) {
        R734(file, lu, stored);
      } else if (type == lis::kDataFormatSpecificationType) {
        R764(file, lu, stored);
      } else if (type == lis::kTableDumpType) {
        R747(file, ld, stored);
      } else {
        continue;
      }
      EXPECT_TRUE(test::known_reader_status(stored)) << type << " " << stored;
      if (!is_failure(stored)) ++read;
    }
    test::expect_store_whole();
    CLSFIL(lu, status);
    EXPECT_TRUE(test::known_reader_status(status)) << "CLSFIL " << status;
    CLSSU(lu, 0, status);
    RETDLU(lu, status);
    EXPECT_EQ(store_state().first_lu, -1);
    EXPECT_EQ(type47_blocks_held(), 0u);
    return read;
  }
};

TEST_F(LisDamagedStaticRecordsTest, TruncatedAndBitFlippedStaticRecords) {
  const test::StaticRecords sound = sound_static_records();
  EXPECT_EQ(read_damaged(sound, 0), 4);
  platform::SeededRandom random(47);
  int read_whole = 0;
  for (int n = 1; n <= kDamagedStaticUnits; ++n) {
    SCOPED_TRACE(n);
    test::StaticRecords records = sound;
    Bytes& body = records[random.below(records.size())].second;
    test::damage_body(body, random, random.below(3));
    if (read_damaged(records, n) == 4) ++read_whole;
  }
  // Damage to texts and values leaves the records readable; damage to
  // their structure does not.
  EXPECT_GT(read_whole, 0);
  EXPECT_LT(read_whole, kDamagedStaticUnits);
}

}  // namespace
}  // namespace wellio
