#pragma once
// A test of lasvet's front end: LAS files in a private folder (with
// command.log and the settings there too), a recording host, the clock
// fixed at 1957-05-23 10:30:15 UTC, and the program's argv entry run in
// this process with its output kept.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "lasvet/frontend/batch_run.h"
#include "lasvet/rules/host.h"
#include "lasvet/rules/run_state.h"
#include "lasvet/rules/tests/las_files.h"
#include "lasvet/rules/tests/recording_host.h"
#include "platform/clock/fixed_clock.h"
#include "platform/files/tests/scoped_environment.h"

namespace lasvet::test_support {

// 1957-05-23 10:30:15 UTC (the tests run with TZ=UTC), as the report shows
// it.
inline constexpr int64_t kReportMoment = -397920585;
inline constexpr const char* kReportMomentText = "23-May-1957 10:30:15";

// A ~Curve section with DEPT and GR and a ~A section of three records from
// 1000.0 by 0.5.
inline void addCurvesAndData(testsupport::las::LasFile& las) {
  las.section("CURVE INFORMATION")
      .parameter("DEPT", "M", "", "DEPTH")
      .parameter("GR", "GAPI", "", "GAMMA RAY")
      .section("A  DEPTH  GR")
      .record({"1000.0", "45.25"})
      .record({"1000.5", "46.25"})
      .record({"1001.0", "47.25"});
}

class FrontendRuns : public LasFiles {
 protected:
  void SetUp() override {
    LasFiles::SetUp();
    runState().host = &host_;
  }
  void TearDown() override { runState().host = &batchHost(); }

  // The program with these words; its output in out_ and err_.
  int run(const std::vector<std::string>& words) {
    out_.str("");
    err_.str("");
    return runLasvet(words, out_, err_);
  }

  // The records of command.log, message lines only, in order.
  std::vector<std::string> records() const {
    std::vector<std::string> messages;
    std::istringstream log(commandLog());
    std::string line;
    for (bool timeLine = true; std::getline(log, line); timeLine = !timeLine) {
      if (!timeLine) messages.push_back(line);
    }
    return messages;
  }

  bool exists(const std::string& path) const { return std::filesystem::exists(path); }

  // The file written and the run state prepared as a 1.2/2.0 certification
  // leaves it for its groups; the file's path.
  std::string prepared(const std::string& name, const std::string& text) {
    const std::string path = write(name, text);
    prepare(path);
    return path;
  }
  std::string prepared(const std::string& name, const testsupport::las::LasFile& las) {
    return prepared(name, las.text());
  }

  // The file's lines ended by CR LF.
  std::vector<std::string> linesOf(const std::string& path) const {
    std::vector<std::string> lines;
    const std::string text = read(path);
    size_t start = 0;
    for (size_t end = text.find("\r\n"); end != std::string::npos; end = text.find("\r\n", start)) {
      lines.push_back(text.substr(start, end - start));
      start = end + 2;
    }
    return lines;
  }

  RecordingHost host_;
  platform::FixedClock clock_{platform::WallTime{kReportMoment, 0}};
  platform::ScopedClockOverride fixedClock_{clock_};
  platform::test_support::ScopedEnvironment configRoot_{"VELTRANE_CONFIG_ROOT", (folder_.path() / "config").string()};
  std::ostringstream out_;
  std::ostringstream err_;
};

}  // namespace lasvet::test_support
