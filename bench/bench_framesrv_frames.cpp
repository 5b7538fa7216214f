// Reads every frame of generated DLIS files through framesrv's API as the
// programs do (the shared library, Rp66File and Rp66Frame::ReadNextFrame
// into a buffer of the frame's channels) and prints the file's MB/s and
// frames/s:
//
//   one-type     one frame type of 104-byte frames
//   interleaved  two frame types whose records alternate; the first is read
//                to its end with read-ahead on (the second's records are
//                held meanwhile), then the second
//
// Each is read at a quarter of the size and at the whole size: the rates of
// the two rows should agree (the cost stays linear as files grow). The
// files are read from the page cache (they were just written).
//
//   bench_framesrv_frames [megabytes]     (default 200)

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "framesrv/objects/rp66.h"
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

const rp66::ObName kDepth{1, 0, "DEPT"};
const rp66::ObName kWave{1, 0, "WAVE"};
const rp66::ObName kTime{1, 0, "TIME"};
const rp66::ObName kTension{1, 0, "TENS"};
const rp66::ObName kMain{1, 0, "MAIN"};
const rp66::ObName kFast{1, 0, "FAST"};

// MAIN: DEPT (FDOUBL) and WAVE (24 FSINGL), 104 bytes; FAST: TIME (FDOUBL)
// and TENS (FSINGL), 12 bytes.
Bytes main_samples(uint32_t k) {
  Bytes out;
  rp66::put_fdoubl(out, 1000.0 + 0.1 * k);
  for (int element = 0; element < 24; ++element)
    rp66::put_fsingl(out, static_cast<float>(k + element));
  return out;
}

Bytes fast_samples(uint32_t k) {
  Bytes out;
  rp66::put_fdoubl(out, 0.05 * k);
  rp66::put_fsingl(out, static_cast<float>(k % 1000));
  return out;
}

void add_static_data(dlis::DlisFile& unit) {
  unit.label(1, "BENCH")
      .eflr(dlis::kFileHeaderType, dlis::file_header_body(1, "BENCH"))
      .eflr(dlis::kOriginType, dlis::origin_body({{}}))
      .eflr(dlis::kChannelType,
            dlis::channel_body({{kDepth, "Depth", rp66::FDOUBL, "m", {1}},
                                {kWave, "Waveform", rp66::FSINGL, "mV", {24}},
                                {kTime, "Time", rp66::FDOUBL, "s", {1}},
                                {kTension, "Tension", rp66::FSINGL, "lbf", {1}}}))
      .eflr(dlis::kFrameType, dlis::frame_body({{kMain, {kDepth, kWave}, "BOREHOLE-DEPTH"},
                                                {kFast, {kTime, kTension}, "TIME"}}));
}

// Writes about `megabytes` MB: frames of MAIN, or of MAIN and FAST in turn.
bool generate(const std::string& path, std::size_t megabytes, bool interleaved, std::size_t& frames,
              std::size_t& file_bytes) {
  platform::File file;
  if (!file.open(path, platform::OpenMode::write).ok()) return false;
  frames = 0;
  file_bytes = 0;
  uint32_t main_number = 0;
  uint32_t fast_number = 0;
  for (bool first = true; file_bytes < megabytes * kMegabyte; first = false) {
    dlis::DlisFile chunk({.max_visible_record_length = 8192});
    if (first) add_static_data(chunk);
    for (std::size_t n = 0; n < kFramesPerChunk; ++n) {
      ++main_number;
      chunk.iflr(dlis::kFrameDataType,
                 dlis::frame_data_body(kMain, main_number, main_samples(main_number)));
      ++frames;
      if (interleaved) {
        ++fast_number;
        chunk.iflr(dlis::kFrameDataType,
                   dlis::frame_data_body(kFast, fast_number, fast_samples(fast_number)));
        ++frames;
      }
    }
    const Bytes bytes = chunk.bytes();
    std::size_t written = 0;
    if (!file.write(bytes.data(), bytes.size(), written).ok()) return false;
    file_bytes += bytes.size();
  }
  return file.close().ok();
}

struct Reading {
  std::size_t frames = 0;
  double seconds = 0;
};

// Every frame of every frame type, one frame type after the other, with
// read-ahead on.
Reading read_frames(const std::string& path) {
  Reading reading;
  try {
    framesrv::Rp66File file;
    if (file.Open(path.c_str(), framesrv::Rp66File::Read, "", 0, nullptr) != 1) return reading;
    const auto start = std::chrono::steady_clock::now();
    file.ReadSets();
    file.ReadChannelObjects();
    framesrv::Rp66File::FrameList* frames = file.ReadFrameObjects();
    std::vector<std::vector<char>> buffers(frames->size());
    for (std::size_t index = 0; index < frames->size(); ++index) {
      int32_t size = 0;
      (*frames)[index]->SetupReadChannels(size, nullptr, 1);
      buffers[index].resize(static_cast<std::size_t>(size));
      (*frames)[index]->SetUserBuffer(buffers[index].data());
    }
    for (framesrv::Rp66Frame* frame : *frames) {
      int32_t number = 0;
      while (frame->ReadNextFrame(number) == 1) ++reading.frames;
    }
    reading.seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  } catch (const framesrv::e66_Exception& thrown) {
    std::fprintf(stderr, "reading %s ended in 0x%08x\n", path.c_str(), thrown.id());
  }
  return reading;
}

}  // namespace

int main(int argc, char** argv) {
  const std::size_t megabytes = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 200;
  platform::PrivateTempDir folder;
  if (!folder.create("bench-framesrv-frames").ok()) {
    std::fprintf(stderr, "no temporary folder\n");
    return 1;
  }
  std::printf("about %zu MB and %zu MB per layout\n", megabytes / 4, megabytes);
  std::printf("%-12s %9s %10s %7s %10s %11s\n", "layout", "file MB", "frames", "s", "file MB/s",
              "frames/s");
  for (const bool interleaved : {false, true}) {
    for (const std::size_t size : {megabytes / 4, megabytes}) {
      const std::string path = platform::join_path(folder.path(), "frames.dlis");
      std::size_t generated = 0;
      std::size_t file_bytes = 0;
      if (!generate(path, size, interleaved, generated, file_bytes)) {
        std::fprintf(stderr, "could not write %s\n", path.c_str());
        return 1;
      }
      const Reading r = read_frames(path);
      const double file_mb = static_cast<double>(file_bytes) / static_cast<double>(kMegabyte);
      std::printf("%-12s %9.1f %10zu %7.3f %10.1f %11.0f%s\n",
                  interleaved ? "interleaved" : "one-type", file_mb, r.frames, r.seconds,
                  file_mb / r.seconds, static_cast<double>(r.frames) / r.seconds,
                  r.frames == generated ? "" : "  (FRAME COUNT DIFFERS)");
    }
  }
  return 0;
}
