// Every DLIS file of the shared reader suite read into the store file by
// file, its sets listed by walking the store: each ends in a status, none
// crashes or hangs, and the store stays whole.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "wellio/readwrite/file_opening.h"
#include "wellio/readwrite/file_reading.h"
#include "wellio/readwrite/readwrite_codes.h"
#include "wellio/readwrite/tests/reader_setup.h"
#include "wellio/readwrite/tests/reader_suite_files.h"
#include "wellio/record_io/record_io_codes.h"
#include "wellio/store/tests/store_fixture.h"

namespace wellio {
namespace {

namespace fs = std::filesystem;

// No file of the suite holds this many logical files.
constexpr int kMostLogicalFiles = 2000;

struct SuiteReading {
  int32_t format = 0;
  int32_t last_status = 0;
  std::vector<std::vector<test::StoredSet>> files;
};

class DlisReaderSuiteTest : public test::ReaderTest {
 protected:
  SuiteReading read_unit(const fs::path& path) {
    SuiteReading reading;
    int32_t lu = 0;
    int32_t status = -1;
    GETDLU(lu, 0, status);
    std::array<int32_t, 6> parameters = test::reading_parameters();
    OPENSU(lu, parameters.data(), path.string(), "", reading.format, status);
    reading.last_status = status;
    if (reading.format == 2) {
      const int32_t context = new_context();
      for (int k = 0; k < kMostLogicalFiles; ++k) {
        int32_t sequence = 0;
        TextBuffer<65> name;
        OPNFIL(context, lu, "*", "*", sequence, name.text_arg(), reading.last_status);
        // A file whose FILE-HEADER is not followed by its ORIGIN set is
        // open all the same, and read as a listing reads it.
        const bool open = reading.last_status == readwrite_codes::kMustBeOrigin ||
                          reading.last_status == readwrite_codes::kMustBeSet;
        if (is_failure(reading.last_status) && !open) break;
        int32_t last_type = 0;
        RDFILE(context, lu, 2, last_type, status);
        reading.files.push_back(test::sets_of_file(context));
      }
      test::expect_store_whole();
      DEAACX(context, status);
    }
    CLSSU(lu, 0, status);
    RETDLU(lu, status);
    return reading;
  }
};

TEST_F(DlisReaderSuiteTest, EveryFileIsReadIntoTheStore) {
  if (!test::reader_suite_present()) GTEST_SKIP() << "VELTRANE_TESTDATA not set";
  int read = 0;
  int sets = 0;
  for (const fs::path& path : test::reader_suite_dlis_files()) {
    SCOPED_TRACE(path.string());
    test::signalled.clear();
    const SuiteReading reading = read_unit(path);
    if (reading.format != 2) {
      EXPECT_TRUE(reading.format == 1 || is_failure(reading.last_status));
      continue;
    }
    ++read;
    EXPECT_TRUE(is_failure(reading.last_status));
    for (const std::vector<test::StoredSet>& file : reading.files) {
      ASSERT_FALSE(file.empty());
      EXPECT_EQ(file.front().type, "FILE-HEADER");
      sets += static_cast<int>(file.size());
    }
    // A sound unit is read to the end of its storage set; one that holds
    // no FILE-HEADER at all (many of the suite's test only the layout of
    // records) may also end with no next file found.
    if (!test::damaged_on_purpose(path)) {
      EXPECT_TRUE(reading.last_status == record_io_codes::kEndOfStorageSet ||
                  (reading.files.empty() && reading.last_status == readwrite_codes::kFileNotOnLu))
          << reading.last_status;
    }
    // The store gave the unit's files back with its LU.
    EXPECT_EQ(store_state().first_lu, -1);
  }
  EXPECT_GT(read, 0);
  EXPECT_GT(sets, 0);
}

// The suite's real file: its static data in the store, with the sets a
// listing shows.
TEST_F(DlisReaderSuiteTest, TheRealFileIsReadWhole) {
  const fs::path path = test::reader_suite() / "206_05a-_3_DWL_DWL_WIRE_258276498.DLIS";
  if (!fs::exists(path)) GTEST_SKIP() << "VELTRANE_TESTDATA not set";
  const SuiteReading reading = read_unit(path);
  EXPECT_EQ(reading.last_status, record_io_codes::kEndOfStorageSet);
  ASSERT_EQ(reading.files.size(), 1u);
  std::vector<std::string> types;
  for (const test::StoredSet& s : reading.files[0]) types.push_back(s.type);
  for (const char* type : {"FILE-HEADER", "ORIGIN", "CHANNEL", "FRAME"}) {
    EXPECT_NE(std::find(types.begin(), types.end(), type), types.end()) << type;
  }
}

}  // namespace
}  // namespace wellio
