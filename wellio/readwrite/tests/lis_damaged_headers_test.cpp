// LIS units whose header and trailer records are truncated, bit-flipped or
// overwritten (fixed seed), read file by file through OPENSU, OPNFIL, RDGDB,
// RDFILE and CLSFIL: every call ends in a status of the catalogue, never a
// crash, a hang or a sanitizer report; the store stays whole, and releasing
// the LU takes its files out of the store again.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/random/random_source.h"
#include "wellio/readwrite/readwrite_codes.h"
#include "wellio/readwrite/tests/lis_setup.h"
#include "wellio/record_io/record_io_codes.h"
#include "wellio/record_io/tests/library_holdings.h"
#include "wellio/store/tests/store_fixture.h"

namespace wellio {
namespace {

using test::Bytes;
namespace lis = testsupport::lis;

constexpr int kDamagedLisUnits = 200;
constexpr int kMostLisCalls = 200;

// The records of the sound unit, marks as type -1.
std::vector<std::pair<int, Bytes>> sound_lis_records() {
  return {{lis::kReelHeaderType, test::reel_tape("REEL01")},
          {lis::kTapeHeaderType, test::reel_tape("TAPE01", "01", "", "97/02/01")},
          {lis::kFileHeaderType, test::file_header("MAIN  .001")},
          {lis::kNormalDataType, Bytes(24, 1)},
          {lis::kFileTrailerType, test::file_header("MAIN  .001", "REPEAT.002")},
          {-1, {}},
          {lis::kFileHeaderType, test::file_header("REPEAT.002", "MAIN  .001", "        ")},
          {lis::kNormalDataType, Bytes(24, 2)},
          {lis::kFileTrailerType, test::file_header("REPEAT.002")},
          {-1, {}},
          {lis::kTapeTrailerType, test::reel_tape("TAPE01", "01", "TAPE02", "97/02/01")},
          {lis::kReelTrailerType, test::reel_tape("REEL01", "01", "REEL02")}};
}

Bytes lis_unit_bytes(const std::vector<std::pair<int, Bytes>>& records, bool tif) {
  lis::LisFile unit({.max_physical_record_length = 64});
  for (const auto& [type, body] : records) {
    if (type < 0) {
      unit.mark();
    } else {
      unit.record(static_cast<uint8_t>(type), body);
    }
  }
  return tif ? testsupport::tif(unit.blocks()) : unit.bytes();
}

class LisDamagedHeadersTest : public test::LisTest {
 protected:
  // Reads a unit file by file as a listing does; the FHR sets read.
  int read_damaged(const Bytes& bytes, int n) {
    int headers = 0;
    const std::string name = "damaged" + std::to_string(n) + ".lis";
    int32_t lu = 0;
    int32_t status = -1;
    GETDLU(lu, 0, status);
    std::array<int32_t, 6> parameters = test::reading_parameters();
    int32_t format = 0;
    OPENSU(lu, parameters.data(), write(name, bytes).string(), "", format, status);
    EXPECT_TRUE(test::known_reader_status(status)) << "OPENSU " << status;
    if (format == 1) {
      int calls = 0;
      auto check = [&](int32_t s, const char* what) {
        ++calls;
        EXPECT_TRUE(test::known_reader_status(s)) << what << " " << s;
      };
      for (int files = 0; files < 10 && calls < kMostLisCalls; ++files) {
        const int32_t context = new_context();
        int32_t sequence = 0;
        TextBuffer<65> found;
        OPNFIL(context, lu, "*", "*", sequence, found.text_arg(), status);
        check(status, "OPNFIL");
        if (status == record_io_codes::kEndOfStorageSet ||
            status == readwrite_codes::kFileNotOnLu || status == readwrite_codes::kTapeNotOpen) {
          DEAACX(context, status);
          break;
        }
        int32_t type = 0;
        int32_t explicit_flag = 0;
        int32_t encrypted = 0;
        LUREAD(lu, type, explicit_flag, encrypted, status);
        if (!is_failure(status)) {
          RDGDB(context, lu, status);
          check(status, "RDGDB");
        }
        int32_t last_type = 0;
        RDFILE(context, lu, files % 2 == 0 ? 2 : 1, last_type, status);
        check(status, "RDFILE");
        headers += static_cast<int>(test::header_objects(context, "FHR").size());
        CLSFIL(lu, status);
        check(status, "CLSFIL");
        DEAACX(context, status);
      }
      EXPECT_LT(calls, kMostLisCalls);
      test::expect_store_whole();
      // The unit can still be read from its start.
      REWSU(lu, status);
      EXPECT_TRUE(test::known_reader_status(status)) << "REWSU " << status;
      int32_t type = 0;
      int32_t explicit_flag = 0;
      int32_t encrypted = 0;
      LUREAD(lu, type, explicit_flag, encrypted, status);
      EXPECT_TRUE(test::known_reader_status(status)) << "LUREAD " << status;
    }
    CLSSU(lu, 0, status);
    RETDLU(lu, status);
    EXPECT_EQ(store_state().first_lu, -1);
    return headers;
  }
};

TEST_F(LisDamagedHeadersTest, TruncatedAndBitFlippedHeaderRecords) {
  const std::vector<std::pair<int, Bytes>> sound = sound_lis_records();
  EXPECT_EQ(read_damaged(lis_unit_bytes(sound, false), 0), 2);
  std::vector<std::size_t> headers;
  for (std::size_t k = 0; k < sound.size(); ++k) {
    if (sound[k].first >= lis::kFileHeaderType) headers.push_back(k);
  }
  int read_whole = 0;
  platform::SeededRandom random(23);
  for (int n = 1; n <= kDamagedLisUnits; ++n) {
    SCOPED_TRACE(n);
    std::vector<std::pair<int, Bytes>> records = sound;
    auto& [type, body] = records[headers[random.below(headers.size())]];
    const uint64_t kind = random.below(4);
    if (kind < 3) {
      test::damage_body(body, random, kind);
    } else {
      type ^= 1 << random.below(8);
    }
    if (read_damaged(lis_unit_bytes(records, n % 2 == 0), n) == 2) ++read_whole;
  }
  // Damage to names and comments leaves both files readable; damage to a
  // file header's type or length loses one.
  EXPECT_GT(read_whole, 0);
  EXPECT_LT(read_whole, kDamagedLisUnits);
}

}  // namespace
}  // namespace wellio
