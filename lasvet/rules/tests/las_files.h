#pragma once
// A test of the LAS rules that writes LAS files: a fresh run state and a
// private folder for the files, written with the fixture builder's LAS
// writer.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "lasvet/rules/run_state.h"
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
};

}  // namespace lasvet::test_support
