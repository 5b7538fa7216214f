// The LAS files of the outside test data, as they are and as CR LF copies:
// each is indexed, sniffed, read into tables and certified without a crash,
// the version 3.0 examples by the 3.0 sequence.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "lasvet/rules/check_catalogue.h"
#include "lasvet/rules/las_version.h"
#include "lasvet/rules/run_state.h"
#include "lasvet/rules/section_index.h"
#include "lasvet/rules/section_readers.h"
#include "lasvet/rules/section_tables.h"
#include "lasvet/rules/tests/las_files.h"
#include "platform/formsrt/forms_error.h"

namespace {

using namespace lasvet;
namespace fs = std::filesystem;

class LasReaderSuite : public test_support::LasFiles {
 protected:
  void SetUp() override {
    LasFiles::SetUp();
    suite_ = test_support::outsideSuite("las-reader-suite");
    if (suite_.empty()) GTEST_SKIP() << "no las-reader-suite in the test data";
  }

  // Sniffs, indexes and reads every section of the file; the version found.
  float readAll(const std::string& path) {
    runState() = RunState();
    runState().lasFile = path;
    const float version = readLasVersion(path);
    runState().lasVersion = version == 3.0f ? 3.0f : 2.0f;
    EXPECT_EQ(findLogSections(path), -1) << path;
    runState().dlmChar = " ";
    const SectionIndex index = runState().sectionIndex;
    for (size_t i = 1; i < index.size(); ++i) {
      TextTable lines;
      try {
        const int16_t read = readSectionLines(path, lines, index[i].name);
        EXPECT_TRUE(read == -1 || read == 1) << path << " " << index[i].name;
      } catch (const platform::formsrt::FormsError& error) {
        EXPECT_EQ(error.number(), platform::formsrt::kInvalidProcedureCall) << path;
      }
      TextTable table(6, 1);
      const int16_t tableRead = readSectionTable(table, path, index[i].name);
      EXPECT_TRUE(tableRead == -1 || tableRead == 0) << path << " " << index[i].name;
    }
    if (!runState().dataSectionName.empty()) {
      int16_t count = 0;
      std::string line;
      const int16_t first = readFirstDataLine(path, runState().dataSectionName, count, line);
      EXPECT_TRUE(first == -1 || first == 1) << path;
    }
    return version;
  }

  fs::path suite_;
};

TEST_F(LasReaderSuite, EveryFileIsIndexedSniffedAndReadAsItIsAndWithCrLf) {
  size_t files = 0;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(suite_)) {
    if (!entry.is_regular_file()) continue;
    SCOPED_TRACE(entry.path().string());
    ++files;
    readAll(entry.path().string());
    readAll(crlfCopy(entry.path()));
  }
  EXPECT_GT(files, 0u);
}

TEST_F(LasReaderSuite, EveryFileIsCertifiedAsItIsAndWithCrLf) { EXPECT_GT(certifyEveryFile(suite_), 0u); }

TEST_F(LasReaderSuite, CertificationFindsWhatTheExamplesHold) {
  struct Case {
    const char* file;
    int group;  // 0: nothing fails
    int check;
    const char* finding;
  };
  const Case cases[] = {
      {"examples/2.0/sample_2.0.las", 0, 0, ""},
      {"standard-examples/2.0/sample_2.0.las", 6, 3, "STOP = 1660, Last ~ASCII index = 1669.75"},
      {"standard-examples/2.0/sample_2.0_wrapped.las", 6, 3, "STOP = 909.5, Last ~ASCII index = 909.875"},
      {"examples/excess_curves.las", 7, 1,
       "~Curve has 6 channel descriptions while ~A 1st line has 4 delimited channels. "},
      // One record: no increment was read.
      {"examples/single_step_20.las", 6, 4,
       "~Well STEP value is 0.0 (implies non-constant step) but the STEP as read from ~A section was constant @ "
       "0.00000"},
  };
  for (const Case& c : cases) {
    const fs::path file = suite_ / c.file;
    if (!fs::exists(file)) {
      ADD_FAILURE() << c.file << " is not in the suite";
      continue;
    }
    EXPECT_EQ(certifyInBatch(crlfCopy(file)), kRunEnded) << c.file;
    const ResultTable& table = runState().resultTable2;
    for (int group = 2; group <= 7; ++group) {
      for (int check = 1; check <= ResultTable::kLastCheck; ++check) {
        const bool expected = group == c.group && check == c.check;
        EXPECT_EQ(table.cell(check, 0, group), expected ? c.finding : "") << c.file << " " << group << "." << check;
      }
    }
  }
}

TEST_F(LasReaderSuite, TheStandardExamplesReadAsTheyShould) {
  struct Case {
    const char* file;
    float version;
    const char* curve;
    const char* data;
    const char* parameter;
  };
  const Case cases[] = {
      {"standard-examples/1.2/sample.las", 1.2f, "CURVE", "A", "PARAMETER"},
      {"standard-examples/2.0/sample_2.0.las", 2.0f, "CURVE", "A", "PARAMETER"},
      {"standard-examples/3.0/sample_las3.0_spec.las", 3.0f, "CURVE", "ASCII", "PARAMETER"},
  };
  for (const Case& c : cases) {
    const fs::path file = suite_ / c.file;
    if (!fs::exists(file)) continue;
    const std::string copy = crlfCopy(file);
    EXPECT_EQ(readAll(copy), c.version) << c.file;
    EXPECT_EQ(runState().curveSectionName, c.curve) << c.file;
    EXPECT_EQ(runState().dataSectionName, c.data) << c.file;
    EXPECT_EQ(runState().parameterSectionName, c.parameter) << c.file;
    // As the files stand, with LF alone, a whole file is one line.
    EXPECT_EQ(readAll(file.string()), 0.0f) << c.file;
  }
}

class Version3Examples : public test_support::LasFiles {};

// The version 3.0 examples: as they stand (lines ending in LF alone) a
// file is one line and sniffs as no version, so the 1.2/2.0 sequence takes
// it; as CR LF copies they run through aaCertify3.
TEST_F(Version3Examples, RunToASequenceResult) {
  const fs::path suite = test_support::outsideSuite("las-reader-suite");
  if (suite.empty()) GTEST_SKIP() << "no las-reader-suite in the test data";
  const fs::path folder = suite / "standard-examples/3.0";
  size_t files = 0;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
    SCOPED_TRACE(entry.path().string());
    ++files;
    const int16_t asItIs = certifyInBatch(entry.path().string());
    EXPECT_TRUE(asItIs == kRunEnded || asItIs == kRunFailed) << asItIs;
    EXPECT_EQ(runState().lasVersion, 2.0f);
    EXPECT_EQ(certifyInBatch(crlfCopy(entry.path())), kRunEnded);
    EXPECT_EQ(runState().lasVersion, kLasVersion3);
    EXPECT_EQ(anyCheckFailed(runState().resultTable3), -1);
  }
  EXPECT_EQ(files, 2u);

  // The example without data: its {DEG} angles are no format of the
  // grammar, and no data section holds a data line.
  const fs::path sample = folder / "sample_3.0.las";
  if (!fs::exists(sample)) return;
  EXPECT_EQ(certifyInBatch(crlfCopy(sample)), kRunEnded);
  const ResultTable& table = runState().resultTable3;
  EXPECT_EQ(table.cell(7, 0, 4).rfind("Illegal Format ( in ~Well)\r\nLAT .DEG ", 0), 0u) << table.cell(7, 0, 4);
  EXPECT_EQ(table.cell(6, 0, 4).rfind("Bad Format: 34.56789 doesn't look like this format: {DEG} ( in ~Well)", 0), 0u)
      << table.cell(6, 0, 4);
  EXPECT_EQ(table.cell(11, 0, 4), " ");
  for (int check = 1; check <= 15; ++check) EXPECT_EQ(table.cell(check, 0, 5), "") << check;
}

}  // namespace
