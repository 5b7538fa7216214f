// Every DLIS, LIS and TIF file of the shared reader suite opened as a
// storage unit and skipped through file by file: each ends in a status,
// none crashes or hangs, and the sound ones reach their end.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "platform/random/random_source.h"
#include "wellio/record_io/file_skipping.h"
#include "wellio/record_io/storage_unit_codes.h"
#include "wellio/record_io/tests/storage_unit_setup.h"

namespace wellio {
namespace {

namespace fs = std::filesystem;

// Skips are bounded: no file of the suite holds this many logical files.
constexpr int kMostFiles = 2000;

struct Folder {
  const char* path;  // below the suite
  bool recursive;
  std::vector<std::string> extensions;
};

void PrintTo(const Folder& folder, std::ostream* out) { *out << folder.path; }

fs::path suite() {
  const char* root = std::getenv("VELTRANE_TESTDATA");
  return root == nullptr ? fs::path() : fs::path(root) / "dlis-lis-reader-suite";
}

std::vector<fs::path> files_of(const Folder& folder) {
  std::vector<fs::path> found;
  const fs::path start = suite() / folder.path;
  auto take = [&](const fs::directory_entry& e) {
    if (!e.is_regular_file()) return;
    const std::string extension = e.path().extension().string();
    if (std::find(folder.extensions.begin(), folder.extensions.end(), extension) !=
        folder.extensions.end()) {
      found.push_back(e.path());
    }
  };
  if (folder.recursive) {
    for (const auto& e : fs::recursive_directory_iterator(start)) take(e);
  } else {
    for (const auto& e : fs::directory_iterator(start)) take(e);
  }
  std::sort(found.begin(), found.end());
  return found;
}

// The suite names the files it damaged on purpose.
bool damaged(const fs::path& file) {
  const std::string name = file.filename().string();
  for (const char* mark : {"truncated", "wrong", "zeroed", "error", "too-small", "broken"}) {
    if (name.find(mark) != std::string::npos) return true;
  }
  return false;
}

struct Outcome {
  int32_t format = 0;
  int32_t open_status = 0;
  int32_t last_status = 0;
  int files = 0;
};

class ReaderSuiteTest : public test::StorageUnitTest, public ::testing::WithParamInterface<Folder> {
 protected:
  Outcome skip_through(const fs::path& file) {
    Outcome o;
    int32_t lu = 0;
    o.format = open_input(file.string(), lu, o.open_status);
    if (o.format != 0) {
      for (o.files = 0; o.files < kMostFiles; ++o.files) {
        SKPFIL(lu, 1, o.last_status);
        if (is_failure(o.last_status)) break;
      }
    }
    int32_t status = 0;
    CLSSU(lu, 0, status);
    RETDLU(lu, status);
    return o;
  }
};

TEST_P(ReaderSuiteTest, EveryFileEndsInAStatus) {
  if (suite().empty() || !fs::exists(suite())) GTEST_SKIP() << "VELTRANE_TESTDATA not set";
  const std::vector<fs::path> files = files_of(GetParam());
  ASSERT_FALSE(files.empty());
  int opened = 0;
  for (const fs::path& file : files) {
    test::signalled.clear();
    const Outcome o = skip_through(file);
    if (o.format == 0) {
      EXPECT_TRUE(is_failure(o.open_status)) << file;
      continue;
    }
    ++opened;
    EXPECT_LT(o.files, kMostFiles) << file;
    EXPECT_TRUE(is_failure(o.last_status)) << file;
    if (!damaged(file)) {
      EXPECT_EQ(o.last_status, storage_unit_codes::kNotOnStorageUnit) << file;
    }
  }
  EXPECT_GT(opened, 0);
}

// Returns per file: the first records, the last and some between.
constexpr std::size_t kMostReturns = 100;

TEST_P(ReaderSuiteTest, EveryAddressTakenLeadsBackToItsRecord) {
  if (suite().empty() || !fs::exists(suite())) GTEST_SKIP() << "VELTRANE_TESTDATA not set";
  int returns = 0;
  for (const fs::path& file : files_of(GetParam())) {
    SCOPED_TRACE(file.string());
    int32_t lu = 0;
    int32_t status = 0;
    if (open_input(file.string(), lu, status) == 0) {
      RETDLU(lu, status);
      continue;
    }
    const std::vector<test::Visit> visits = test::read_visits(lu);
    std::vector<test::Visit> chosen;
    const std::size_t stride = std::max<std::size_t>(1, visits.size() / kMostReturns);
    for (std::size_t k = 0; k < visits.size(); k += stride) chosen.push_back(visits[k]);
    if (!visits.empty()) chosen.push_back(visits.back());
    platform::SeededRandom random(13);
    for (std::size_t k = chosen.size(); k > 1; --k) std::swap(chosen[k - 1], chosen[random.below(k)]);
    REWSU(lu, status);
    for (int k = 0; k < kMostFiles; ++k) {
      SKPFIL(lu, 1, status);
      if (is_failure(status)) break;
    }
    for (const test::Visit& wanted : chosen) {
      EXPECT_EQ(test::return_to(lu, wanted), wanted);
      ++returns;
    }
    CLSSU(lu, 0, status);
    RETDLU(lu, status);
  }
  EXPECT_GT(returns, 0);
}

TEST_F(ReaderSuiteTest, TheRealFileIsSkippedToItsEnd) {
  if (suite().empty() || !fs::exists(suite())) GTEST_SKIP() << "VELTRANE_TESTDATA not set";
  const Outcome o = skip_through(suite() / "206_05a-_3_DWL_DWL_WIRE_258276498.DLIS");
  EXPECT_EQ(o.format, 2);
  EXPECT_EQ(o.last_status, storage_unit_codes::kNotOnStorageUnit);
  EXPECT_GE(o.files, 0);
}

TEST_F(ReaderSuiteTest, TheMudLogIsSkippedToItsEnd) {
  if (suite().empty() || !fs::exists(suite())) GTEST_SKIP() << "VELTRANE_TESTDATA not set";
  const Outcome o = skip_through(suite() / "lis" / "MUD_LOG_1.LIS");
  EXPECT_EQ(o.format, 1);
  EXPECT_EQ(o.last_status, storage_unit_codes::kNotOnStorageUnit);
}

INSTANTIATE_TEST_SUITE_P(
    Folders, ReaderSuiteTest,
    ::testing::Values(Folder{"chap2", true, {".dlis"}}, Folder{"chap3", true, {".dlis"}},
                      Folder{"chap4-7", true, {".dlis"}}, Folder{".", false, {".DLIS"}},
                      Folder{"lis", true, {".lis", ".LIS"}},
                      Folder{"tif", true, {".dlis", ".lis"}}),
    [](const ::testing::TestParamInfo<Folder>& info) {
      std::string name = info.param.path;
      std::replace_if(
          name.begin(), name.end(),
          [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
      return name == "_" ? std::string("root") : name;
    });

}  // namespace
}  // namespace wellio
