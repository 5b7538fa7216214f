// plexmoor's DLIS and LIS pipelines on generated files: four single-file
// inputs of the given size combined into one storage set, that set
// extracted whole again, and (DLIS) extracted over an index interval (half
// of each log, frame by frame). Each at a quarter of the size and at the
// whole size: the rates of the two rows should agree (the cost stays
// linear as files grow).
//
// The whole copies move records undecoded (DLIS through framesrv, LIS
// through wellio's LIS storage-set layer); each is set beside a plain read
// and write of the same bytes in the same run (the reference), and should
// keep at least half its rate. The interval extract decodes and writes every
// frame inside the interval: beside it stands framesrv's rate of reading
// every frame of the same set. The files are read from the page cache (they
// were just written). Every step runs three times; its best time on the
// clock and in CPU time is kept.
//
//   bench_plexmoor [megabytes per input]     (default 50)
//
// Build it in a Release folder of its own without sanitizers.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "bench/bench_arguments.h"
#include "bench/cpu_time.h"
#include "framesrv/objects/rp66.h"
#include "platform/files/file.h"
#include "platform/files/file_system.h"
#include "platform/files/paths.h"
#include "platform/files/temp_files.h"
#include "platform/files/xdg_folders.h"
#include "plexmoor/application.h"
#include "testsupport/fixtures.h"

namespace {

namespace dlis = testsupport::dlis;
namespace lis = testsupport::lis;
namespace rp66 = testsupport::rp66;
using testsupport::Bytes;

constexpr std::size_t kMegabyte = 1u << 20;
constexpr std::size_t kFramesPerChunk = 50000;
constexpr int kInputs = 4;
constexpr double kFirstDepth = 120000;  // 1000 ft in 0.1 in
constexpr double kStep = 6;             // 0.05 ft

const rp66::ObName kDepth{1, 0, "TDEP"};
const rp66::ObName kWave{1, 0, "WAVE"};
const rp66::ObName kMain{1, 0, "MAIN"};

void add_static_data(dlis::DlisFile& unit, const std::string& id) {
  dlis::Eflr channels;
  channels.set("CHANNEL")
      .attribute({.label = "REPRESENTATION-CODE", .representation_code = rp66::USHORT})
      .attribute({.label = "UNITS", .representation_code = rp66::UNITS})
      .attribute({.label = "DIMENSION", .representation_code = rp66::UVARI})
      .attribute({.label = "PROPERTIES", .representation_code = rp66::IDENT});
  for (const auto& [name, code, units, elements] :
       {std::tuple{kDepth, rp66::FDOUBL, "0.1 in", 1}, std::tuple{kWave, rp66::FSINGL, "mV", 24}}) {
    channels.object(name)
        .attribute({.value = rp66::encode(rp66::USHORT, {int64_t{code}})})
        .attribute({.value = rp66::encode(rp66::UNITS, {std::string(units)})})
        .attribute({.value = rp66::encode(rp66::UVARI, {int64_t{elements}})})
        .attribute({.value = rp66::encode(rp66::IDENT, {std::string("372-BASIC")})});
  }
  dlis::Eflr frames;
  frames.set("FRAME")
      .attribute({.label = "CHANNELS", .representation_code = rp66::OBNAME})
      .attribute({.label = "INDEX-TYPE", .representation_code = rp66::IDENT})
      .attribute({.label = "SPACING", .representation_code = rp66::FDOUBL})
      .object(kMain)
      .attribute({.count = 2, .value = rp66::encode(rp66::OBNAME, {kDepth, kWave})})
      .attribute({.value = rp66::encode(rp66::IDENT, {std::string("BOREHOLE-DEPTH")})})
      .attribute({.units = "0.1 in", .value = rp66::encode(rp66::FDOUBL, {kStep})});
  dlis::OriginFields origin;
  origin.file_id = id;
  unit.label(1, "BENCH")
      .eflr(dlis::kFileHeaderType, dlis::file_header_body(1, id))
      .eflr(dlis::kOriginType, dlis::origin_body({origin}))
      .eflr(dlis::kChannelType, channels.bytes())
      .eflr(dlis::kFrameType, frames.bytes());
}

// One logical file of about `megabytes` MB of 104-byte MAIN frames; their
// count in `frames`.
bool generate(const std::string& path, const std::string& id, std::size_t megabytes,
              std::size_t& frames) {
  platform::File file;
  if (!file.open(path, platform::OpenMode::write).ok()) return false;
  frames = 0;
  std::size_t file_bytes = 0;
  for (bool first = true; file_bytes < megabytes * kMegabyte; first = false) {
    dlis::DlisFile chunk({.max_visible_record_length = 8192});
    if (first) add_static_data(chunk, id);
    for (std::size_t n = 0; n < kFramesPerChunk; ++n) {
      ++frames;
      Bytes samples;
      rp66::put_fdoubl(samples, kFirstDepth + kStep * static_cast<double>(frames - 1));
      for (int element = 0; element < 24; ++element)
        rp66::put_fsingl(samples, static_cast<float>(frames + element));
      chunk.iflr(dlis::kFrameDataType,
                 dlis::frame_data_body(kMain, static_cast<uint32_t>(frames), samples));
    }
    // Chunks after the first continue the unit (no label of their own).
    const Bytes bytes = chunk.bytes();
    std::size_t written = 0;
    if (!file.write(bytes.data(), bytes.size(), written).ok()) return false;
    file_bytes += bytes.size();
  }
  return file.close().ok();
}

// A LIS set of one logical file of about `megabytes` MB: reel, tape and
// file headers, a data format specification of DEPT and GR, data records of
// 1000 frames each, the file, tape and reel trailers.
bool generate_lis(const std::string& path, const std::string& name, std::size_t megabytes) {
  platform::File file;
  if (!file.open(path, platform::OpenMode::write).ok()) return false;
  const lis::ReelTapeFields reel{.service_name = "BENCH", .date = "24/05/14", .origin = "VTR"};
  const lis::FileFields header{.name = name, .date = "24/05/14", .max_record_length = "8192"};
  auto write = [&](const lis::LisFile& part) {
    const Bytes bytes = part.bytes();
    std::size_t written = 0;
    return file.write(bytes.data(), bytes.size(), written).ok();
  };
  lis::LisFile start({.max_physical_record_length = 8192});
  start.record(lis::kReelHeaderType, lis::reel_tape_body(reel))
      .record(lis::kTapeHeaderType, lis::reel_tape_body(reel))
      .record(lis::kFileHeaderType, lis::file_header_body(header))
      .record(lis::kDataFormatSpecificationType,
              lis::dfsr_body({{lis::kUpDownFlagEntry, lis::LIS66, {255}}},
                             {{.mnemonic = "DEPT", .units = "F", .size = 4},
                              {.mnemonic = "GR", .units = "GAPI", .size = 4}}));
  if (!write(start)) return false;
  std::size_t frames = 0;
  for (std::size_t file_bytes = 0; file_bytes < megabytes * kMegabyte;) {
    lis::LisFile chunk({.max_physical_record_length = 8192});
    for (int record = 0; record < 100; ++record) {
      Bytes body;
      for (int k = 0; k < 1000; ++k, ++frames) {
        lis::put_lis68(body, 1000.0f + 0.5f * static_cast<float>(frames));
        lis::put_lis68(body, static_cast<float>(frames % 150));
      }
      chunk.record(lis::kNormalDataType, body);
    }
    if (!write(chunk)) return false;
    file_bytes += chunk.bytes().size();
  }
  lis::LisFile end({.max_physical_record_length = 8192});
  end.record(lis::kFileTrailerType, lis::file_header_body(header))
      .mark()
      .record(lis::kTapeTrailerType, lis::reel_tape_body(reel))
      .record(lis::kReelTrailerType, lis::reel_tape_body(reel));
  return write(end) && file.close().ok();
}

// A step's time on the clock and the process's CPU time for it.
struct Took {
  double seconds = 0;
  double cpu = 0;
};

// Each step runs this many times.
constexpr int kRuns = 3;

// The best of kRuns runs of a step, on the clock and in CPU time each (the
// other work of a shared machine only ever adds to them); `before` runs
// untimed ahead of each run (it takes away what the last run wrote). `ok`
// when every run succeeded.
Took seconds_of(const std::function<bool()>& work, bool& ok,
                const std::function<void()>& before = [] {}) {
  Took best{1e30, 1e30};
  ok = true;
  for (int run = 0; run < kRuns; ++run) {
    before();
    const double cpu = bench::cpu_seconds();
    const auto start = std::chrono::steady_clock::now();
    ok = work() && ok;
    best.seconds = std::min(
        best.seconds,
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    best.cpu = std::min(best.cpu, bench::cpu_seconds() - cpu);
  }
  return best;
}

std::size_t size_of(const std::string& path) {
  platform::File file;
  int64_t size = 0;
  if (file.open(path, platform::OpenMode::read).ok()) (void)file.size(size);
  return static_cast<std::size_t>(size);
}

// The reference: the inputs read and written into one file in blocks of
// 1 MB, as a copy that decodes nothing moves them.
bool plain_copy(const std::vector<std::string>& inputs, const std::string& output) {
  platform::File out;
  if (!out.open(output, platform::OpenMode::write).ok()) return false;
  std::vector<char> block(kMegabyte);
  for (const std::string& input : inputs) {
    platform::File in;
    if (!in.open(input, platform::OpenMode::read).ok()) return false;
    for (;;) {
      std::size_t got = 0;
      if (!in.read(block.data(), block.size(), got).ok()) return false;
      if (got == 0) break;
      std::size_t written = 0;
      if (!out.write(block.data(), got, written).ok()) return false;
    }
  }
  return out.close().ok();
}

// Every frame of every logical file of the set, through framesrv.
bool read_all_frames(const std::string& path, std::size_t& frames) {
  frames = 0;
  try {
    framesrv::Rp66File file;
    if (file.Open(path.c_str(), framesrv::Rp66File::Read, "", 0, nullptr) != 1) return false;
    do {
      file.ReadSets();
      file.ReadChannelObjects();
      framesrv::Rp66File::FrameList& list = *file.ReadFrameObjects();
      std::vector<std::vector<char>> buffers(list.size());
      for (std::size_t i = 0; i < list.size(); ++i) {
        int32_t size = 0;
        list[i]->SetupReadChannels(size, nullptr, 1);
        buffers[i].resize(static_cast<std::size_t>(size));
        list[i]->SetUserBuffer(buffers[i].data());
      }
      int32_t number = 0;
      while (!list.empty() && list[0]->ReadWhateverNextFrame(number) != nullptr) ++frames;
    } while (file.NextLogicalFile() == 1);
  } catch (const framesrv::e66_Exception& thrown) {
    std::fprintf(stderr, "reading %s ended in 0x%08x\n", path.c_str(), thrown.id());
    return false;
  }
  return true;
}

// The step's rate beside the rate of what it is measured against (each the
// best of its runs), on the
// clock and (last column) in CPU time, which other work on a shared machine
// lengthens less.
void row(const char* step, double megabytes, Took took, const char* beside, double beside_mb,
         Took beside_took) {
  const double rate = megabytes / took.seconds;
  const double beside_rate = beside_mb / beside_took.seconds;
  const double cpu_ratio = (megabytes / took.cpu) / (beside_mb / beside_took.cpu);
  std::printf("%-16s %9.1f %7.3f %9.1f   %-18s %9.1f %6.2f %6.2f\n", step, megabytes, took.seconds,
              rate, beside, beside_rate, rate / beside_rate, cpu_ratio);
}

}  // namespace

int main(int argc, char** argv) {
  const bench::Arguments arguments(argc, argv, "usage: bench_plexmoor [megabytes per input]     (default 50)\n", 1);
  const std::size_t megabytes = arguments.number(0, 50);
  platform::PrivateTempDir folder;
  if (!folder.create("bench-plexmoor").ok()) {
    std::fprintf(stderr, "no temporary folder\n");
    return 1;
  }
  std::ostringstream console;
  std::printf("%d inputs of about %zu MB and of %zu MB\n", kInputs,
              std::max<std::size_t>(megabytes / 4, 1), megabytes);
  std::printf("%-16s %9s %7s %9s   %-18s %9s %6s %6s\n", "step", "MB", "s", "MB/s", "beside",
              "MB/s", "ratio", "cpu");
  // One application for the run, as one process starts wellio once.
  plexmoor::CPlexmoorApp app;
  app.SetConsole(console);
  app.SetErrors(console);
  for (const std::size_t size : {std::max<std::size_t>(megabytes / 4, 1), megabytes}) {
    std::vector<std::string> inputs;
    std::size_t frames_per_input = 0;
    for (int i = 1; i <= kInputs; ++i) {
      inputs.push_back(platform::join_path(folder.path(), "in" + std::to_string(i) + ".dlis"));
      if (!generate(inputs.back(), "IN." + std::to_string(i), size, frames_per_input)) {
        std::fprintf(stderr, "could not write %s\n", inputs.back().c_str());
        return 1;
      }
    }
    const std::string reference = platform::join_path(folder.path(), "reference.bin");
    const std::string combined = platform::join_path(folder.path(), "combined.set");
    const std::string out = platform::join_path(folder.path(), "out") + "/";
    const std::string window = platform::join_path(folder.path(), "window") + "/";
    (void)platform::make_folders(out, 0700);
    (void)platform::make_folders(window, 0700);

    auto remove_extracted = [&](const std::string& folder_path) {
      return [&, folder_path] {
        for (int i = 1; i <= kInputs; ++i)
          (void)platform::remove_file(folder_path + "IN_" + std::to_string(i) + ".set");
      };
    };
    bool ok = false;
    const Took plain = seconds_of([&] { return plain_copy(inputs, reference); }, ok);
    const double input_mb = static_cast<double>(size_of(reference)) / kMegabyte;
    row("plain copy", input_mb, plain, "", input_mb, plain);

    const Took combine = seconds_of(
        [&] {
          return app.CombineDlisBatch(platform::join_path(folder.path(), "in*.dlis"), combined) ==
                 1;
        },
        ok, [&] { (void)platform::remove_file(combined); });
    if (!ok) std::fprintf(stderr, "the combine failed:\n%s", console.str().c_str());
    row("combine whole", static_cast<double>(size_of(combined)) / kMegabyte, combine, "plain copy",
        input_mb, plain);

    const Took extract =
        seconds_of([&] { return app.ExtractDlisBatch(combined, "", out, false, false) == 1; }, ok,
                   remove_extracted(out));
    if (!ok) std::fprintf(stderr, "the extract failed:\n%s", console.str().c_str());
    row("extract whole", static_cast<double>(size_of(combined)) / kMegabyte, extract, "plain copy",
        input_mb, plain);

    std::size_t frames = 0;
    const Took reading = seconds_of([&] { return read_all_frames(combined, frames); }, ok);
    const double combined_mb = static_cast<double>(size_of(combined)) / kMegabyte;
    // The middle half of each log, in feet.
    const double depth_span = kStep * static_cast<double>(frames_per_input) / 120.0;
    app.m_fStartIndex = static_cast<float>(kFirstDepth / 120.0 + depth_span / 4);
    app.m_fStopIndex = static_cast<float>(kFirstDepth / 120.0 + depth_span * 3 / 4);
    const Took interval = seconds_of(
        [&] { return app.ExtractDlisBatch(combined, "", window, true, false) == 1; }, ok,
        remove_extracted(window));
    if (!ok) std::fprintf(stderr, "the interval extract failed:\n%s", console.str().c_str());
    row("extract interval", combined_mb, interval, "framesrv frames", combined_mb, reading);
    if (frames != frames_per_input * kInputs) std::printf("  (FRAME COUNT DIFFERS: %zu)\n", frames);
    console.str("");
    for (const std::string& path : inputs) (void)platform::remove_file(path);
    for (const std::string& path : {reference, combined}) (void)platform::remove_file(path);
    remove_extracted(out)();
    remove_extracted(window)();

    // The same through the LIS storage-set layer.
    std::vector<std::string> lis_inputs;
    for (int i = 1; i <= kInputs; ++i) {
      lis_inputs.push_back(platform::join_path(folder.path(), "in" + std::to_string(i) + ".lis"));
      if (!generate_lis(lis_inputs.back(), "IN    .00" + std::to_string(i), size)) {
        std::fprintf(stderr, "could not write %s\n", lis_inputs.back().c_str());
        return 1;
      }
    }
    const std::string lis_reference = platform::join_path(folder.path(), "reference.lis");
    const std::string lis_combined = platform::join_path(folder.path(), "combined.lset");
    const Took lis_plain = seconds_of([&] { return plain_copy(lis_inputs, lis_reference); }, ok);
    const double lis_mb = static_cast<double>(size_of(lis_reference)) / kMegabyte;
    row("lis plain copy", lis_mb, lis_plain, "", lis_mb, lis_plain);
    const Took lis_combine = seconds_of(
        [&] {
          return app.CombineLisBatch(platform::join_path(folder.path(), "in*.lis"), lis_combined) ==
                 1;
        },
        ok, [&] { (void)platform::remove_file(lis_combined); });
    if (!ok) std::fprintf(stderr, "the LIS combine failed:\n%s", console.str().c_str());
    row("lis combine", static_cast<double>(size_of(lis_combined)) / kMegabyte, lis_combine,
        "lis plain copy", lis_mb, lis_plain);
    auto remove_lis_extracted = [&] {
      for (int i = 1; i <= kInputs; ++i)
        (void)platform::remove_file(out + "IN_00" + std::to_string(i) + ".lset");
    };
    const Took lis_extract = seconds_of(
        [&] { return app.ExtractLisBatch(lis_combined, "", out) == 1; }, ok, remove_lis_extracted);
    if (!ok) std::fprintf(stderr, "the LIS extract failed:\n%s", console.str().c_str());
    row("lis extract", static_cast<double>(size_of(lis_combined)) / kMegabyte, lis_extract,
        "lis plain copy", lis_mb, lis_plain);
    console.str("");
    for (const std::string& path : lis_inputs) (void)platform::remove_file(path);
    for (const std::string& path : {lis_reference, lis_combined}) (void)platform::remove_file(path);
    remove_lis_extracted();
  }
  return 0;
}
