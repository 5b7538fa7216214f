// Every LAS file of the outside test data, as it is and as a CR LF copy,
// through the program's argv entry: each run ends with 0, 1 or 2, and the
// status tells what the log file and command.log hold. The files that pass
// are listed, and each of them, with the bundled sample and generated
// files, converts to version 3.0 under every option into a file that
// passes and reads back as it was.

#include <algorithm>
#include <array>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "lasvet/frontend/batch_run.h"
#include "lasvet/frontend/report_text.h"
#include "lasvet/frontend/tests/frontend_runs.h"
#include "lasvet/frontend/version3_conversion.h"
#include "lasvet/rules/check_catalogue.h"
#include "lasvet/rules/file_checks.h"
#include "lasvet/rules/las_version.h"
#include "lasvet/rules/line_splitters.h"
#include "lasvet/rules/section_index.h"
#include "lasvet/rules/section_tables.h"
#include "lasvet/rules/tests/las_files.h"
#include "platform/formsrt/line_reader.h"
#include "platform/formsrt/text_rules.h"

namespace {

using namespace lasvet;
namespace fs = std::filesystem;

// The files of the outside suites that pass lasvet's certification, and
// whether as the CR LF copy (their lines end in LF alone, which fails check
// 1.4 as they are).
struct PassingFile {
  const char* suite;
  const char* path;
  bool crlfCopy;
};
constexpr PassingFile kPassingSuiteFiles[] = {
    {"las-checker-suite", "sample2.las", true},
    {"las-checker-suite", "sample3.las", true},
    {"las-checker-suite", "sample4_timebaseddata.las", true},
    {"las-reader-suite", "examples/1.2/sample_wrapped.las", true},
    {"las-reader-suite", "examples/2.0/sample_2.0.las", true},
    {"las-reader-suite", "examples/autodepthindex_F.las", true},
    {"las-reader-suite", "examples/autodepthindex_FEET.las", true},
    {"las-reader-suite", "examples/autodepthindex_FT.las", true},
    {"las-reader-suite", "examples/autodepthindex_M.las", true},
    {"las-reader-suite", "examples/autodepthindex_M_lower.las", true},
    {"las-reader-suite", "examples/autodepthindex_point_one_inch.las", true},
    {"las-reader-suite", "examples/sample_write_sect_widths_20_narrow.las", true},
    {"las-reader-suite", "examples/sample_write_sect_widths_20_wide.las", true},
};

bool isListedAsPassing(const std::string& suite, const fs::path& file, bool crlfCopy) {
  return std::any_of(std::begin(kPassingSuiteFiles), std::end(kPassingSuiteFiles),
                     [&](const PassingFile& listed) {
                       return listed.suite == suite && listed.path == file.generic_string() &&
                              listed.crlfCopy == crlfCopy;
                     });
}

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
            // The conversion's table below lists it.
            EXPECT_TRUE(isListedAsPassing(suiteName, fs::relative(entry.path(), suite),
                                          path != entry.path()));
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

// A parameter line's mnemonic, unit, value and description.
using Fields = std::array<std::string, 4>;

// What a LAS file holds as lasvet reads it: the fields of its ~Well, curve
// and parameter lines, and its data values in file order.
struct LasContent {
  std::vector<Fields> well;
  std::vector<Fields> curves;
  std::vector<Fields> parameters;
  std::vector<std::string> values;
  // The data lines, and whether each held a value per curve.
  size_t dataLines = 0;
  bool wholeRecords = true;
};

class Version3Acceptance : public test_support::FrontendRuns {
 protected:
  std::vector<Fields> rowsOf(const std::string& path,
                             std::initializer_list<std::string_view> names) {
    TextTable table;
    for (std::string_view name : names) {
      if (!name.empty() && readSectionLines(path, table, name) == -1) break;
    }
    std::vector<Fields> rows;
    for (int row = 1; row < table.rows(); ++row)
      rows.push_back(
          {table.cell(0, row), table.cell(1, row), table.cell(2, row), table.cell(3, row)});
    return rows;
  }

  LasContent contentOf(const std::string& path) {
    RunState& state = runState();
    state.lasVersion = readLasVersion(path);
    state.dlmChar = " ";
    EXPECT_EQ(findLogSections(path), -1);
    if (usesVersion3Rules()) {
      TextTable version;
      readSectionLines(path, version, "Version");
      state.dlmChar = dlmCharacter(tableValueOf(version, "DLM"));
    }
    LasContent content;
    content.well = rowsOf(path, {"Well", "W"});
    // A version 1.2 ~Well line holds its information after the colon, as
    // the value of a later version's line.
    if (state.lasVersion == kLasVersion12) {
      for (Fields& row : content.well) {
        const bool index = row[0] == "STRT" || row[0] == "STOP" || row[0] == "STEP" || row[0] == "NULL";
        if (!index) std::swap(row[2], row[3]);
      }
    }
    content.curves = rowsOf(path, {state.curveSectionName});
    content.parameters = rowsOf(path, {state.parameterSectionName});
    std::string found;
    const int64_t body = lookupSection(path, state.dataSectionName, found);
    EXPECT_GT(body, 0);
    platform::formsrt::LineReader reader;
    EXPECT_TRUE(reader.open(path).ok() && reader.seek(body).ok());
    std::string line;
    while (reader.read_line(line)) {
      const std::string_view text = platform::formsrt::trim(line);
      if (!text.empty() && text.front() == '~') break;
      if (text.empty() || text.front() == '#') continue;
      std::vector<std::string> values;
      if (state.dlmChar == " ") {
        std::string blank = " ";
        splitLine(line, blank, values);
        values.erase(values.begin());
      } else {
        values = splitAtEvery(line, state.dlmChar);
      }
      ++content.dataLines;
      content.wholeRecords = content.wholeRecords && values.size() == content.curves.size();
      content.values.insert(content.values.end(), values.begin(), values.end());
    }
    return content;
  }

  // Whether the file passes the certification of an unattended run (the
  // report is not written); a failure's report goes to the test's output.
  bool passes(const std::string& path) {
    GroupOutcomes fileOutcomes;
    const bool passed = checkFileGroup(path, fileOutcomes) == -1 &&
                        certifyInBatch(path) == kRunEnded && anyCheckFailed(runTable()) != -1;
    if (!passed) ADD_FAILURE() << path << " fails:\n" << buildReportText(runTable());
    return passed;
  }

  // Converts the file under every option: each version 3.0 file passes its
  // certification and holds the file's mnemonics, units, values,
  // descriptions and data, text for text (the ~Well lines that the
  // conversion adds after them aside).
  void expectConverts(const std::string& las) {
    SCOPED_TRACE(las);
    if (!passes(las)) return;
    const LasContent input = contentOf(las);
    ASSERT_FALSE(input.values.empty());
    for (const DataDelimiter delimiter :
         {DataDelimiter::space, DataDelimiter::tab, DataDelimiter::comma}) {
      for (const SectionTitles titles : {SectionTitles::plain, SectionTitles::log}) {
        SCOPED_TRACE(static_cast<int>(delimiter) * 2 + static_cast<int>(titles));
        prepare(las);
        ASSERT_EQ(convertToVersion3(pathOf("out.las"), {delimiter, titles}), 0) << commandLog();
        EXPECT_TRUE(passes(pathOf("out.las")));
        const LasContent output = contentOf(pathOf("out.las"));
        ASSERT_GE(output.well.size(), input.well.size());
        EXPECT_TRUE(std::equal(input.well.begin(), input.well.end(), output.well.begin()));
        EXPECT_EQ(output.curves, input.curves);
        EXPECT_EQ(output.parameters, input.parameters);
        EXPECT_EQ(output.values, input.values);
        EXPECT_TRUE(output.wholeRecords);
      }
    }
  }
};

TEST_F(Version3Acceptance, PassingFilesConvertUnderEveryOptionIntoPassingFiles) {
  expectConverts(LASVET_SAMPLES "/demo.las");
  for (const std::string version : {"1.2", "2.0"}) {
    for (const bool wrapped : {false, true})
      expectConverts(write("generated.las", test_support::certifiable(version, wrapped)));
  }
  bool skipped = false;
  for (const PassingFile& file : kPassingSuiteFiles) {
    const fs::path suite = test_support::outsideSuite(file.suite);
    skipped = skipped || suite.empty();
    if (suite.empty()) continue;
    const fs::path path = suite / file.path;
    expectConverts(file.crlfCopy ? crlfCopy(path) : path.string());
  }
  if (skipped) GTEST_SKIP() << "the outside LAS suites are not in the test data";
}

}  // namespace
