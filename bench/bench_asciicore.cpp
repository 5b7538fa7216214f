// The conversion server through its shared library, as asciiout and tolis
// reach it. Today: the DLIS class's load (Open, then Validate: the static
// data and the first frame), which must not grow with the frame data. A
// generated DLIS file with a few frames is the reference; the same static
// data followed by about `megabytes` MB of frames is loaded beside it, and
// the ratio of the two load times is printed (it should stay near 1).
// Each load is the best of several; the files are read from the page
// cache (they were just written).
//
//   bench_asciicore [megabytes]     (default 200)

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "asciicore/asciicore.h"
#include "platform/com/class_table.h"
#include "platform/com/com_ptr.h"
#include "platform/files/file.h"
#include "platform/files/paths.h"
#include "platform/files/temp_files.h"
#include "testsupport/fixtures.h"

namespace {

namespace dlis = testsupport::dlis;
namespace rp66 = testsupport::rp66;
using testsupport::Bytes;

constexpr std::size_t kMegabyte = 1u << 20;
constexpr std::size_t kFramesPerChunk = 50000;
constexpr int kLoads = 5;

const rp66::ObName kDepth{1, 0, "DEPT"};
const rp66::ObName kWave{1, 0, "WAVE"};
const rp66::ObName kMain{1, 0, "MAIN"};

// DEPT (FDOUBL) and WAVE (24 FSINGL): 104 bytes a frame.
Bytes samples(uint32_t k) {
  Bytes out;
  rp66::put_fdoubl(out, 1000.0 + 0.1 * k);
  for (int element = 0; element < 24; ++element) {
    rp66::put_fsingl(out, static_cast<float>(k + element));
  }
  return out;
}

// The static data, then frames until the file holds about `megabytes` MB
// (at least `frames` frames): its size, or 0 when it could not be written.
std::size_t generate(const std::string& path, std::size_t megabytes, std::size_t frames) {
  platform::File file;
  if (!file.open(path, platform::OpenMode::write).ok()) return 0;
  std::size_t file_bytes = 0;
  uint32_t number = 0;
  for (bool first = true; first || file_bytes < megabytes * kMegabyte; first = false) {
    dlis::DlisFile chunk({.max_visible_record_length = 8192});
    if (first) {
      chunk.label(1, "BENCH")
          .eflr(dlis::kFileHeaderType, dlis::file_header_body(1, "BENCH"))
          .eflr(dlis::kOriginType, dlis::origin_body({{.well_name = "Bench well"}}))
          .eflr(dlis::kChannelType,
                dlis::channel_body({{kDepth, "Depth", rp66::FDOUBL, "m", {1}},
                                    {kWave, "Waveform", rp66::FSINGL, "mV", {24}}}))
          .eflr(dlis::kFrameType, dlis::frame_body({{kMain, {kDepth, kWave}, "BOREHOLE-DEPTH"}}));
    }
    const std::size_t count = megabytes == 0 ? frames : kFramesPerChunk;
    for (std::size_t n = 0; n < count; ++n) {
      ++number;
      chunk.iflr(dlis::kFrameDataType, dlis::frame_data_body(kMain, number, samples(number)));
    }
    const Bytes bytes = chunk.bytes();
    std::size_t written = 0;
    if (!file.write(bytes.data(), bytes.size(), written).ok()) return 0;
    file_bytes += bytes.size();
  }
  return file.close().ok() ? file_bytes : 0;
}

// The best of several loads of the file by a new DLIS object, in seconds;
// negative when a load did not complete.
double load_seconds(const std::string& path) {
  double best = 1e9;
  for (int round = 0; round < kLoads; ++round) {
    const auto start = std::chrono::steady_clock::now();
    platform::ComPtr<asciicore::IasciioutDLIS> object;
    if (platform::create_instance(asciicore::DllGetClassObject, asciicore::CLSID_DLIS, object) !=
        platform::S_OK) {
      return -1;
    }
    platform::HRESULT hr = 1;
    object->Open(path, &hr);
    std::string message;
    int16_t errors = -1;
    object->Validate(&message, &errors);
    if (hr != platform::S_OK || errors != 0) {
      std::fprintf(stderr, "%s: %s\n", path.c_str(), message.c_str());
      return -1;
    }
    best = std::min(
        best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  return best;
}

}  // namespace

int main(int argc, char** argv) {
  const std::size_t megabytes = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 200;
  platform::PrivateTempDir folder;
  if (!folder.create("bench-asciicore").ok()) {
    std::fprintf(stderr, "no temporary folder\n");
    return 1;
  }
  const std::string small = platform::join_path(folder.path(), "small.dlis");
  const std::string large = platform::join_path(folder.path(), "large.dlis");
  const std::size_t small_bytes = generate(small, 0, 10);
  const std::size_t large_bytes = generate(large, megabytes, 0);
  if (small_bytes == 0 || large_bytes == 0) {
    std::fprintf(stderr, "could not write the files\n");
    return 1;
  }
  const double reference = load_seconds(small);
  const double loaded = load_seconds(large);
  if (reference < 0 || loaded < 0) return 1;
  std::printf("DLIS class load (Open and Validate), best of %d\n", kLoads);
  std::printf("%-10s %12s %10s %8s\n", "file", "MB", "load ms", "ratio");
  std::printf("%-10s %12.3f %10.3f %8.2f\n", "reference",
              static_cast<double>(small_bytes) / kMegabyte, reference * 1000, 1.0);
  std::printf("%-10s %12.1f %10.3f %8.2f\n", "large", static_cast<double>(large_bytes) / kMegabyte,
              loaded * 1000, loaded / reference);
  return 0;
}
