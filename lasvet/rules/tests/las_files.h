#pragma once
// A test of the LAS rules that writes LAS files: a fresh run state and a
// private folder for the files, written with the fixture builder's LAS
// writer.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "lasvet/rules/certification_sequences.h"
#include "lasvet/rules/check_catalogue.h"
#include "lasvet/rules/las_version.h"
#include "lasvet/rules/run_state.h"
#include "lasvet/rules/section_index.h"
#include "lasvet/rules/section_tables.h"
#include "platform/files/tests/scoped_environment.h"
#include "testsupport/fixtures.h"

namespace lasvet::test_support {

// A LAS 2.0 file with the usual sections: ~Version (VERS, WRAP), ~Well
// (STRT, STOP, STEP, NULL), ~Curve (DEPT, GR), ~Parameter (BHT) and ~A with
// three records.
inline testsupport::las::LasFile sample(
    testsupport::las::LineEnd ends = testsupport::las::LineEnd::crlf) {
  testsupport::las::LasFile las(ends);
  las.section("Version Information")
      .parameter("VERS", "", "2.0", "CWLS LOG ASCII STANDARD - VERSION 2.0")
      .parameter("WRAP", "", "NO", "One line per depth step")
      .section("Well Information")
      .parameter("STRT", "M", "1000.0", "Start")
      .parameter("STOP", "M", "1002.0", "Stop")
      .parameter("STEP", "M", "1.0", "Step")
      .parameter("NULL", "", "-999.25", "Null value")
      .section("Curve Information")
      .parameter("DEPT", "M", "", "Depth")
      .parameter("GR", "GAPI", "", "Gamma ray")
      .section("Parameter Information")
      .parameter("BHT", "DEGC", "35.5", "Bottom hole temperature")
      .section("A  DEPT  GR")
      .record({"1000.0", "45.2"})
      .record({"1001.0", "46.1"})
      .record({"1002.0", "47.0"});
  return las;
}

// A LAS file of `version` ("2.0" or "1.2") that passes every check of
// groups 2 to 7: ~Version, ~Well with the required and the Canadian
// mnemonics, ~Curve (DEPT, GR, NPHI), ~Parameter and ~A with five records
// from 1000.0 to 1002.0 by 0.5, on one line each or, wrapped, the index
// alone and then the two values.
inline testsupport::las::LasFile certifiable(const std::string& version = "2.0", bool wrapped = false) {
  testsupport::las::LasFile las;
  las.section("VERSION INFORMATION")
      .parameter("VERS", "", version, "CWLS LOG ASCII STANDARD - VERSION " + version)
      .parameter("WRAP", "", wrapped ? "YES" : "NO", wrapped ? "Multiple lines per depth step" : "One line per depth step")
      .section("WELL INFORMATION")
      .parameter("STRT", "M", "1000.0", "START DEPTH")
      .parameter("STOP", "M", "1002.0", "STOP DEPTH")
      .parameter("STEP", "M", "0.5", "STEP")
      .parameter("NULL", "", "-999.25", "NULL VALUE")
      .parameter("COMP", "", "ANY OIL COMPANY INC.", "COMPANY")
      .parameter("WELL", "", "ANY ET AL 12-34-12-34", "WELL")
      .parameter("FLD", "", "WILDCAT", "FIELD")
      .parameter("LOC", "", "12-34-12-34W5M", "LOCATION")
      .parameter("PROV", "", "ALBERTA", "PROVINCE")
      .parameter("SRVC", "", "ANY LOGGING COMPANY INC.", "SERVICE COMPANY")
      .parameter("DATE", "", "13-DEC-86", "LOG DATE")
      .parameter("UWI", "", "100123401234W500", "UNIQUE WELL ID")
      .section("CURVE INFORMATION")
      .parameter("DEPT", "M", "", "1  DEPTH")
      .parameter("GR", "GAPI", "", "2  GAMMA RAY")
      .parameter("NPHI", "V/V", "", "3  NEUTRON POROSITY")
      .section("PARAMETER INFORMATION")
      .parameter("BHT", "DEGC", "35.5", "BOTTOM HOLE TEMPERATURE")
      .section("A  DEPTH     GR      NPHI");
  const char* depths[] = {"1000.0", "1000.5", "1001.0", "1001.5", "1002.0"};
  for (int i = 0; i < 5; ++i) {
    const std::vector<std::string> values = {depths[i], std::to_string(45 + i) + ".25", "0.2" + std::to_string(i)};
    if (wrapped) {
      las.record(values, {1, 2});
    } else {
      las.record(values);
    }
  }
  return las;
}

// The folder of an outside LAS suite in $VELTRANE_TESTDATA; empty when the
// test data or the suite is absent, and the test skips.
inline std::filesystem::path outsideSuite(const std::string& name) {
  const char* testdata = std::getenv("VELTRANE_TESTDATA");
  if (testdata == nullptr) return {};
  const std::filesystem::path suite = std::filesystem::path(testdata) / name;
  return std::filesystem::is_directory(suite) ? suite : std::filesystem::path();
}

class LasFiles : public ::testing::Test {
 protected:
  void SetUp() override { runState() = RunState(); }

  std::string write(const std::string& name, const testsupport::las::LasFile& las) const {
    return folder_.write(name, las.bytes()).string();
  }
  std::string write(const std::string& name, const std::string& text) const {
    return folder_.write(name, testsupport::Bytes(text.begin(), text.end())).string();
  }
  std::string read(const std::string& path) const {
    const testsupport::Bytes bytes = testsupport::read_file(path);
    return std::string(bytes.begin(), bytes.end());
  }
  std::string pathOf(const std::string& name) const { return (folder_.path() / name).string(); }

  // The run state as a version 1.2/2.0 sequence leaves it for its groups:
  // the file, its version (2.0 unless it sniffs as 1.2), a blank delimiter,
  // the sections found and the tables loaded; batch mode.
  void prepare(const std::string& path) {
    RunState& state = runState();
    state.lasFile = path;
    state.batchMode = true;
    state.lasVersion = readLasVersion(path) == kLasVersion12 ? kLasVersion12 : 2.0f;
    state.dlmChar = " ";
    ASSERT_EQ(findLogSections(path), -1);
    if (readSectionLines(path, state.versionTable, "Version") != -1) readSectionLines(path, state.versionTable, "V");
    if (readSectionLines(path, state.wellTable, "Well") != -1) readSectionLines(path, state.wellTable, "W");
    state.curveTable.reset(6, 1);
    if (!state.curveSectionName.empty()) readSectionLines(path, state.curveTable, state.curveSectionName);
  }

  // Certifies the file as an unattended run does after group 1 (the version
  // 2.0 unless it sniffs as 1.2): the sequence's result.
  int16_t certifyInBatch(const std::string& path) {
    RunState& state = runState();
    state = RunState();
    state.lasFile = path;
    state.batchMode = true;
    state.lasVersion = readLasVersion(path) == kLasVersion12 ? kLasVersion12 : 2.0f;
    initCheckCatalogue();
    return aaCertify2(path);
  }

  // Certifies every file below the folder as it is and as a CR LF copy:
  // each run ends in a result of an unattended run. Answers the number of
  // files.
  size_t certifyEveryFile(const std::filesystem::path& folder) {
    size_t files = 0;
    for (const std::filesystem::directory_entry& entry : std::filesystem::recursive_directory_iterator(folder)) {
      if (!entry.is_regular_file()) continue;
      SCOPED_TRACE(entry.path().string());
      ++files;
      for (const std::string& path : {entry.path().string(), crlfCopy(entry.path())}) {
        const int16_t result = certifyInBatch(path);
        EXPECT_TRUE(result == kRunEnded || result == kRunFailed) << result;
      }
    }
    return files;
  }

  // What command.log holds (it lives in this test's folder); empty when
  // nothing was written.
  std::string commandLog() const {
    const std::filesystem::path log = folder_.path() / "state/veltrane/lasvet/command.log";
    return std::filesystem::exists(log) ? read(log.string()) : std::string();
  }

  // A copy of the file whose lines end in CR LF where they ended in LF
  // alone; lasvet ends lines at CR only.
  std::string crlfCopy(const std::filesystem::path& file, const std::string& name = "copy.las") const {
    const testsupport::Bytes bytes = testsupport::read_file(file);
    std::string text;
    for (size_t i = 0; i < bytes.size(); ++i) {
      const char c = static_cast<char>(bytes[i]);
      if (c == '\n' && (i == 0 || bytes[i - 1] != '\r')) text += '\r';
      text += c;
    }
    return write(name, text);
  }

  testsupport::TempFolder folder_;
  // command.log goes to the test's folder, never to the user's.
  platform::test_support::ScopedEnvironment stateHome_{"XDG_STATE_HOME", (folder_.path() / "state").string()};
};

}  // namespace lasvet::test_support
