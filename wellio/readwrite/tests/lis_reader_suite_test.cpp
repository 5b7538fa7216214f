// Every LIS file of the shared reader suite read into the store file by
// file, with its tables, data format specifications, text and type-47
// records: each ends in a status of the catalogue, every logical file
// that is opened (put into the store) is opened with status 0, the store
// stays whole, and releasing the LU gives everything back.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "wellio/readwrite/readwrite_codes.h"
#include "wellio/readwrite/tests/lis_setup.h"
#include "wellio/readwrite/tests/reader_suite_files.h"
#include "wellio/readwrite/type47_records.h"
#include "wellio/record_io/record_io_codes.h"
#include "wellio/record_io/tests/library_holdings.h"
#include "wellio/store/store_search.h"
#include "wellio/store/store_walks.h"
#include "wellio/store/tests/store_fixture.h"

namespace wellio {
namespace {

namespace fs = std::filesystem;

constexpr int kMostLisFiles = 100;

// The logical files of an LU in the store (its header file among them).
std::size_t files_in_store(int32_t lu) {
  int32_t walker = -1;
  int32_t status = -1;
  ALLACX(-1, walker, status);
  std::size_t files = 0;
  SFNLU(walker, lu, 2, status);
  if (status == 0) {
    for (SINFIL(walker, status); status == 0; SNXFIL(walker, status)) ++files;
  }
  DEAACX(walker, status);
  return files;
}

class LisReaderSuiteTest : public test::LisTest {
 protected:
  // The unit's files read one by one; the types of their sets.
  std::vector<std::vector<std::string>> read_unit(const fs::path& path, int32_t& last) {
    std::vector<std::vector<std::string>> files;
    const int32_t lu = open_path(path);
    if (lu_row(lu)->format != 1) return files;
    for (int k = 0; k < kMostLisFiles; ++k) {
      const int32_t context = new_context();
      int32_t sequence = 0;
      TextBuffer<65> name;
      const std::size_t files_before = files_in_store(lu);
      OPNFIL(context, lu, "*", "*", sequence, name.text_arg(), last);
      EXPECT_TRUE(test::known_reader_status(last)) << "OPNFIL " << last;
      // A file that is opened, and so put into the store, is opened with 0.
      if (files_in_store(lu) > files_before) {
        EXPECT_EQ(last, 0) << "OPNFIL of file " << k + 1;
      }
      if (is_failure(last)) break;
      int32_t last_type = 0;
      int32_t status = -1;
      RDFILE(context, lu, 2, last_type, status);
      EXPECT_TRUE(test::known_reader_status(status)) << "RDFILE " << status;
      std::vector<std::string> types;
      for (const test::StoredSet& s : test::sets_of_file(context)) types.push_back(s.type);
      files.push_back(types);
      CLSFIL(lu, status);
      EXPECT_TRUE(test::known_reader_status(status)) << "CLSFIL " << status;
    }
    test::expect_store_whole();
    int32_t status = -1;
    CLSSU(lu, 0, status);
    RETDLU(lu, status);
    return files;
  }
};

TEST_F(LisReaderSuiteTest, EveryFileIsReadIntoTheStore) {
  if (!test::reader_suite_present()) GTEST_SKIP() << "VELTRANE_TESTDATA not set";
  const std::vector<fs::path> paths = test::reader_suite_files(".lis");
  ASSERT_FALSE(paths.empty());
  int files = 0;
  for (const fs::path& path : paths) {
    SCOPED_TRACE(path.string());
    signalled.clear();
    int32_t last = 0;
    files += static_cast<int>(read_unit(path, last).size());
    if (!test::damaged_on_purpose(path) && path.string().find("truncated") == std::string::npos) {
      EXPECT_TRUE(is_failure(last)) << last;
    }
    // The LU's release took its files, and their blocks, out of the store.
    EXPECT_EQ(store_state().first_lu, -1);
    EXPECT_EQ(type47_blocks_held(), 0u);
  }
  EXPECT_GT(files, 0);
}

// The suite's real LIS file: its constants and its frame definition.
TEST_F(LisReaderSuiteTest, TheRealFileIsReadWhole) {
  const fs::path path = test::reader_suite() / "lis" / "MUD_LOG_1.LIS";
  if (!fs::exists(path)) GTEST_SKIP() << "VELTRANE_TESTDATA not set";
  int32_t last = 0;
  const std::vector<std::vector<std::string>> files = read_unit(path, last);
  ASSERT_FALSE(files.empty());
  const std::vector<std::string>& types = files[0];
  for (const char* type : {"FILE-HEADER", "ORIGIN", "FHR", "CONS", "FRAME", "CHANNEL", "FTR"}) {
    EXPECT_NE(std::find(types.begin(), types.end(), type), types.end()) << type;
  }
}

}  // namespace
}  // namespace wellio
