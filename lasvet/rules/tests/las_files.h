#pragma once
// A test of the LAS rules that writes LAS files: a fresh run state and a
// private folder for the files, written with the fixture builder's LAS
// writer.

#include <gtest/gtest.h>

#include <cstdint>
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
#include "platform/random/random_source.h"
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

// STRT, STOP, STEP and NULL of records from 1000.0 to 1002.0 by 0.5, and
// COMP, WELL, FLD and LOC.
inline void addWellLines(testsupport::las::LasFile& las) {
  las      .parameter("STRT", "M", "1000.0", "START DEPTH")
      .parameter("STOP", "M", "1002.0", "STOP DEPTH")
      .parameter("STEP", "M", "0.5", "STEP")
      .parameter("NULL", "", "-999.25", "NULL VALUE")
      .parameter("COMP", "", "ANY OIL COMPANY INC.", "COMPANY")
      .parameter("WELL", "", "ANY ET AL 12-34-12-34", "WELL")
      .parameter("FLD", "", "WILDCAT", "FIELD")
      .parameter("LOC", "", "12-34-12-34W5M", "LOCATION");
}

inline constexpr const char* kDepths[] = {"1000.0", "1000.5", "1001.0", "1001.5", "1002.0"};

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
      .section("WELL INFORMATION");
  addWellLines(las);
  las.parameter("PROV", "", "ALBERTA", "PROVINCE")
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
  for (int i = 0; i < 5; ++i) {
    const std::vector<std::string> values = {kDepths[i], std::to_string(45 + i) + ".25", "0.2" + std::to_string(i)};
    if (wrapped) {
      las.record(values, {1, 2});
    } else {
      las.record(values);
    }
  }
  return las;
}

// The text with its first `from` replaced by `to`.
inline std::string withReplaced(std::string text, const std::string& from, const std::string& to) {
  const size_t at = text.find(from);
  return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

// The text cut at a random length, then with fewer than `flipsBelow` random
// bits flipped.
inline std::string damagedText(const std::string& text, platform::RandomSource& random, uint64_t flipsBelow) {
  std::string damaged = text.substr(0, random.below(text.size() + 1));
  const uint64_t flips = random.below(flipsBelow);
  for (uint64_t f = 0; f < flips && !damaged.empty(); ++f)
    damaged[random.below(damaged.size())] ^= static_cast<char>(1u << random.below(8));
  return damaged;
}

// The delimiter a version 3.0 DLM value names.
inline std::string delimiterOf(const std::string& dlm) {
  if (dlm == "COMMA") return ",";
  if (dlm == "TAB") return "\t";
  return " ";
}

// A LAS 3.0 file that passes every check of groups 2 to 9, its data lines
// delimited as `dlm` ("SPACE", "COMMA" or "TAB") names: ~Version, ~Well with
// the required, Canadian and latitude/longitude mnemonics and a date in a
// date format, ~Log_Parameter with a parameter associated with the index,
// ~Log_Definition (DEPT, GR, an exponent column, a string column and the
// array NMR[1], NMR[2]) and ~Log_Data with five records from 1000.0 to
// 1002.0 by 0.5.
inline testsupport::las::LasFile certifiable3(const std::string& dlm = "COMMA") {
  testsupport::las::LasFile las;
  las.section("Version")
      .parameter("VERS", "", "3.0", "CWLS LOG ASCII STANDARD - VERSION 3.0")
      .parameter("WRAP", "", "NO", "One line per depth step")
      .parameter("DLM", "", dlm, "Delimiting character between data columns")
      .section("Well");
  addWellLines(las);
  las.parameter("SRVC", "", "ANY LOGGING COMPANY INC.", "SERVICE COMPANY")
      .parameter("DATE", "", "13/12/1986", "LOG DATE {DD/MM/YYYY}")
      .parameter("CTRY", "", "CA", "COUNTRY")
      .parameter("PROV", "", "ALBERTA", "PROVINCE")
      .parameter("UWI", "", "100123401234W500", "UNIQUE WELL ID")
      .parameter("LIC", "", "12345", "LICENCE NUMBER")
      .parameter("LATI", "DEG", "34.56789", "LATITUDE {F}")
      .parameter("LONG", "DEG", "-102.34567", "LONGITUDE {F}")
      .parameter("GDAT", "", "NAD83", "GEODETIC DATUM")
      .section("Log_Parameter")
      .parameter("BHT", "DEGC", "35.5", "BOTTOM HOLE TEMPERATURE {F} | DEPT")
      .section("Log_Definition")
      .parameter("DEPT", "M", "", "DEPTH {F}")
      .parameter("GR", "GAPI", "", "GAMMA RAY {F}")
      .parameter("YME", "PA", "", "YOUNGS MODULUS {E0.00E+00}")
      .parameter("CDES", "", "", "CORE DESCRIPTION {S}")
      .parameter("NMR[1]", "MS", "", "ECHO ARRAY {AF;0}")
      .parameter("NMR[2]", "MS", "", "ECHO ARRAY {AF;5}")
      .section("Log_Data | Log_Definition");
  const std::string delimiter = delimiterOf(dlm);
  for (int i = 0; i < 5; ++i) {
    const std::vector<std::string> values = {kDepths[i], std::to_string(45 + i) + ".25", "1.50E+03", "SAND",
                                             "1.5", "2.5"};
    std::string line;
    for (const std::string& value : values) line += (line.empty() ? "" : delimiter) + value;
    las.line(line);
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

  // The run state as the version 3.0 sequence leaves it for groups 4, 7, 8
  // and 9: the file written, its sections found, version 3.0 and the
  // delimiter. The file's path.
  std::string load3(const std::string& name, const testsupport::las::LasFile& las,
                    const std::string& delimiter = " ") {
    const std::string path = write(name, las);
    RunState& state = runState();
    state.lasFile = path;
    state.lasVersion = kLasVersion3;
    state.dlmChar = delimiter;
    EXPECT_EQ(findLogSections(path), -1);
    return path;
  }

  // Certifies the file as an unattended run does after group 1: a file that
  // sniffs as 3.0 through aaCertify3, any other as 1.2 or else 2.0 through
  // aaCertify2. The sequence's result.
  int16_t certifyInBatch(const std::string& path) {
    RunState& state = runState();
    state = RunState();
    state.lasFile = path;
    state.batchMode = true;
    const float version = readLasVersion(path);
    state.lasVersion = version == kLasVersion3 || version == kLasVersion12 ? version : 2.0f;
    initCheckCatalogue();
    return usesVersion3Rules() ? aaCertify3(path) : aaCertify2(path);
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
