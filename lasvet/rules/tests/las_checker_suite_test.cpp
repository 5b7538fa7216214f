// The outside LAS checker files, each breaking the standard in one way, as
// they are and as CR LF copies: groups 1, 2, 3 and 5 run to a status, a
// file whose name names a missing mnemonic or section has that finding, and
// every file is certified to a sequence result.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "lasvet/rules/tests/early_groups.h"
#include "lasvet/rules/tests/las_files.h"

namespace {

using namespace lasvet;
namespace fs = std::filesystem;

class LasCheckerSuite : public test_support::LasFiles {
 protected:
  void SetUp() override {
    LasFiles::SetUp();
    suite_ = test_support::outsideSuite("las-checker-suite");
    if (suite_.empty()) GTEST_SKIP() << "no las-checker-suite in the test data";
  }

  fs::path suite_;
};

TEST_F(LasCheckerSuite, EveryFileRunsTheEarlyGroupsAsItIsAndWithCrLf) {
  size_t files = 0;
  for (const fs::directory_entry& entry : fs::directory_iterator(suite_)) {
    if (!entry.is_regular_file()) continue;
    SCOPED_TRACE(entry.path().string());
    ++files;
    const test_support::EarlyGroups asItIs = test_support::runEarlyGroups(entry.path().string());
    // Most of the files end their lines in LF alone.
    EXPECT_TRUE(asItIs.file[3].empty() || asItIs.file[3] == "Unix Line Feed (ASCII 10) terminated ");
    const test_support::EarlyGroups copy = test_support::runEarlyGroups(crlfCopy(entry.path()));
    EXPECT_EQ(copy.file[3], "");
  }
  EXPECT_GT(files, 0u);
}

TEST_F(LasCheckerSuite, EveryFileIsCertifiedAsItIsAndWithCrLf) { EXPECT_GT(certifyEveryFile(suite_), 0u); }

TEST_F(LasCheckerSuite, AMissingMnemonicOrSectionIsNamed) {
  struct Case {
    const char* file;
    int group;
    size_t slot;
    const char* finding;
  };
  const Case cases[] = {
      {"missing_version_section.las", 2, 0, "Version section not found"},
      {"missing_vers.las", 2, 1, "VERS mnemonic missing. "},
      {"missing_wrap.las", 2, 2, "WRAP mnemonic missing. "},
      {"missing_well_section.las", 3, 0, " sections missing are : ~Well "},
      {"missing_curves_section.las", 3, 0, " sections missing are : ~Curve "},
      {"missing_ascii_section.las", 3, 0, " sections missing are : ~ASCII "},
      {"missing_well_comp.las", 5, 0, "Missing required mnemonics are : COMP, "},
      {"missing_well_date.las", 5, 0, "Missing required mnemonics are : DATE, "},
      {"missing_well_strt.las", 5, 0, "Missing required mnemonics are : STRT, "},
  };
  for (const Case& c : cases) {
    const fs::path file = suite_ / c.file;
    if (!fs::exists(file)) {
      ADD_FAILURE() << c.file << " is not in the suite";
      continue;
    }
    const test_support::EarlyGroups run = test_support::runEarlyGroups(crlfCopy(file));
    const GroupOutcomes& outcomes = c.group == 2 ? run.versionSection : c.group == 3 ? run.titles : run.well;
    EXPECT_EQ(outcomes[c.slot], c.finding) << c.file;
  }
}

}  // namespace
