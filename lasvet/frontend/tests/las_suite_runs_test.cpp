// Every LAS file of the outside test data, as it is and as a CR LF copy,
// through the program's argv entry: each run ends with 0, 1 or 2, and the
// status tells what the log file and command.log hold.

#include <filesystem>
#include <string>

#include "lasvet/frontend/batch_run.h"
#include "lasvet/frontend/tests/frontend_runs.h"
#include "lasvet/rules/tests/las_files.h"

namespace {

using namespace lasvet;
namespace fs = std::filesystem;

class LasSuiteRuns : public test_support::FrontendRuns {
 protected:
  void runEveryFile(const std::string& suiteName) {
    const fs::path suite = test_support::outsideSuite(suiteName);
    if (suite.empty()) GTEST_SKIP() << "no " << suiteName << " in the test data";
    size_t files = 0;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(suite)) {
      if (!entry.is_regular_file()) continue;
      ++files;
      for (const std::string& path : {entry.path().string(), crlfCopy(entry.path())}) {
        SCOPED_TRACE(path + " (" + entry.path().string() + ")");
        fs::remove_all(pathOf("state"));
        fs::remove(pathOf("out.log"));
        const int status = run({path, pathOf("out.log")});
        const std::string report = exists(pathOf("out.log")) ? read(pathOf("out.log")) : std::string();
        switch (status) {
          case kStatusPassed:
            EXPECT_NE(report.find("\r\nResult: LAS file PASSED Ver "), std::string::npos);
            EXPECT_EQ(records().size(), 1u);
            break;
          case kStatusFails:
            EXPECT_NE(report.find("\r\nResult: LAS file FAILS "), std::string::npos);
            break;
          case kStatusTrouble:
            // Something after the command line's record says why.
            EXPECT_GE(records().size(), 2u);
            break;
          default:
            ADD_FAILURE() << "status " << status;
        }
      }
    }
    EXPECT_GT(files, 0u);
  }
};

TEST_F(LasSuiteRuns, TheLasReaderSuite) { runEveryFile("las-reader-suite"); }

TEST_F(LasSuiteRuns, TheLasCheckerSuite) { runEveryFile("las-checker-suite"); }

}  // namespace
