// Certifies generated LAS 2.0 files of 1, 10 and 100 MB through lasvet's
// unattended road (the argv entry of the program, report written) and
// prints the MB/s of LAS input for each size. A certification reads the
// file several times over (the wrap, line and data checks, the index
// scans), so the rate should hold as files grow: every reader goes forward
// once through its part of the file.
//
// The files of 10 MB and more are then converted to version 3.0
// (convertToVersion3 alone, blank delimiter) and the 3.0 file certified
// through the argv entry; both rates are printed apart, again in MB/s of
// the 2.0 file.
//
//   bench_certify [megabytes]     (the largest file; default 100)

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "bench/bench_arguments.h"
#include "lasvet/frontend/batch_run.h"
#include "lasvet/frontend/version3_conversion.h"
#include "platform/files/file.h"
#include "platform/files/temp_files.h"
#include "testsupport/las_file.h"

namespace {

constexpr int kChannels = 8;
constexpr size_t kRecordsPerChunk = 10000;

// The depth of record i in ten-thousandths: from 1000 by 0.25.
int64_t depthOf(size_t record) { return 10000000 + static_cast<int64_t>(record) * 2500; }

std::string fourDecimals(int64_t tenThousandths) {
  char text[32];
  std::snprintf(text, sizeof text, "%lld.%04lld", static_cast<long long>(tenThousandths / 10000),
                static_cast<long long>(tenThousandths % 10000));
  return text;
}

std::vector<std::string> recordValues(size_t record) {
  std::vector<std::string> values = {fourDecimals(depthOf(record))};
  for (int c = 1; c < kChannels; ++c)
    values.push_back(fourDecimals(static_cast<int64_t>((record * 7919 + static_cast<size_t>(c) * 104729) % 2000000)));
  return values;
}

// A LAS 2.0 file that passes every check, of about `bytes` bytes; false
// when it could not be written.
bool writeFile(const std::string& path, size_t bytes) {
  const size_t recordBytes = testsupport::las::LasFile().record(recordValues(0)).text().size();
  const size_t records = bytes / recordBytes + 2;
  testsupport::las::LasFile header;
  header.section("VERSION INFORMATION")
      .parameter("VERS", "", "2.0", "CWLS LOG ASCII STANDARD - VERSION 2.0")
      .parameter("WRAP", "", "NO", "One line per depth step")
      .section("WELL INFORMATION")
      .parameter("STRT", "M", fourDecimals(depthOf(0)), "START DEPTH")
      .parameter("STOP", "M", fourDecimals(depthOf(records - 1)), "STOP DEPTH")
      .parameter("STEP", "M", "0.2500", "STEP")
      .parameter("NULL", "", "-999.25", "NULL VALUE")
      .parameter("COMP", "", "BENCH OIL", "COMPANY")
      .parameter("WELL", "", "BENCH 1", "WELL")
      .parameter("FLD", "", "BENCH FIELD", "FIELD")
      .parameter("LOC", "", "1-2-3-4W5M", "LOCATION")
      .parameter("PROV", "", "ALBERTA", "PROVINCE")
      .parameter("SRVC", "", "BENCH LOGGING", "SERVICE COMPANY")
      .parameter("DATE", "", "01-JAN-24", "LOG DATE")
      .parameter("UWI", "", "100010203040W500", "UNIQUE WELL ID")
      .section("CURVE INFORMATION")
      .parameter("DEPT", "M", "", "DEPTH");
  for (int c = 1; c < kChannels; ++c) header.parameter("C" + std::to_string(c), "", "", "CHANNEL");
  header.section("A  DEPTH");

  platform::File file;
  if (!file.open(path, platform::OpenMode::write).ok()) return false;
  std::string text = header.text();
  if (!file.write(text.data(), text.size()).ok()) return false;
  // The data in chunks, so a large file needs little memory.
  for (size_t first = 0; first < records; first += kRecordsPerChunk) {
    testsupport::las::LasFile chunk;
    for (size_t r = first; r < records && r < first + kRecordsPerChunk; ++r) chunk.record(recordValues(r));
    text = chunk.text();
    if (!file.write(text.data(), text.size()).ok()) return false;
  }
  return file.close().ok();
}

}  // namespace

int main(int argc, char** argv) {
  const bench::Arguments arguments(argc, argv, "usage: bench_certify [megabytes]     (the largest file; default 100)\n",
                                   1);
  const size_t largest = arguments.number(0, 100);
  platform::PrivateTempDir folder;
  if (!folder.create("bench-certify").ok()) {
    std::fprintf(stderr, "bench_certify: no temporary folder\n");
    return 1;
  }
  // command.log and the settings go to the temporary folder, not the user's.
  setenv("XDG_STATE_HOME", (folder.path() + "/state").c_str(), 1);
  setenv("VELTRANE_CONFIG_ROOT", (folder.path() + "/config").c_str(), 1);

  std::printf("%10s %12s %10s %10s %6s %10s %10s %10s %10s %6s\n", "MB", "bytes", "certify s",
              "MB/s", "status", "convert s", "MB/s", "3.0 cert s", "MB/s", "status");
  for (size_t megabytes : {size_t{1}, size_t{10}, largest}) {
    const std::string las = folder.path() + "/bench.las";
    if (!writeFile(las, megabytes * 1000000)) {
      std::fprintf(stderr, "bench_certify: could not write %s\n", las.c_str());
      return 1;
    }
    platform::File file;
    int64_t bytes = 0;
    if (!file.open(las, platform::OpenMode::read).ok() || !file.size(bytes).ok()) return 1;
    (void)file.close();
    const double mb = static_cast<double>(bytes) / 1e6;
    std::ostringstream out;
    std::ostringstream err;
    auto start = std::chrono::steady_clock::now();
    auto secondsSince = [&start] {
      const double seconds =
          std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      start = std::chrono::steady_clock::now();
      return seconds;
    };
    const int status = lasvet::runLasvet({las, folder.path() + "/bench.log"}, out, err);
    const double certifySeconds = secondsSince();
    std::printf("%10zu %12lld %10.3f %10.1f %6d", megabytes, static_cast<long long>(bytes),
                certifySeconds, mb / certifySeconds, status);
    if (megabytes < 10) {
      std::printf("\n");
      continue;
    }
    // The run state still describes the file just certified, as the
    // conversion expects.
    const std::string converted = folder.path() + "/bench_ver3.las";
    const int16_t answer = lasvet::convertToVersion3(converted);
    const double convertSeconds = secondsSince();
    const int status3 =
        answer == 0 ? lasvet::runLasvet({converted, folder.path() + "/bench_ver3.log"}, out, err)
                    : -1;
    const double certify3Seconds = secondsSince();
    std::printf(" %10.3f %10.1f %10.3f %10.1f %6d\n", convertSeconds, mb / convertSeconds,
                certify3Seconds, mb / certify3Seconds, status3);
  }
  return 0;
}
