// Converts a generated DLIS file to LIS and that LIS file back to DLIS
// through the converters' entry points, as the two converter programs do,
// at a tenth of the size and at the whole size, and prints each way's MB/s
// (of the file read) in processor time and in wall time, the first as a
// ratio to the smaller size's (1.0 is linear), and the process's peak
// memory after each size: the peak should stay flat, since the converters
// hold one frame of each frame type at a time. The wall time includes the
// output's sync to the disk before it takes its name (and the machine's
// load); the processor time is the conversion's own work.
//
// Each conversion runs five times in turn at each size (the outputs written
// afresh each time). A row gives the fastest of the five, the figure to
// compare with a goal or another build's on a machine that other work
// shares (other work only ever slows a run), and the slowest beside it,
// which shows how much that work moved the runs.
//
// The DLIS file is one logical file of one depth frame type: a depth
// index (FSINGL, feet, spacing 0.5 ft) and eight FSINGL channels, then an
// end-of-data record.
//
//   bench_conversions [megabytes] [folder]     (default 1000)
//
// With a folder, the whole size's three files (in.dlis, out.lis,
// back.dlis) are left there, so that two builds' outputs can be compared
// byte for byte.
//
// Build it in a Release folder of its own without sanitizers.

#include <sys/resource.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/bench_arguments.h"
#include "bench/wellio_bench.h"
#include "platform/files/file.h"
#include "platform/files/temp_files.h"
#include "testsupport/fixtures.h"
#include "wellio/convert/entry_points.h"
#include "wellio/foundation/fixed_text.h"

namespace {

namespace dlis = testsupport::dlis;
namespace rp66 = testsupport::rp66;
using testsupport::Bytes;

constexpr std::size_t kMegabyte = 1u << 20;
constexpr int kChannels = 8;
constexpr int kFramesPerChunk = 8192;
constexpr int32_t kBlockSize = 16384;

Bytes channel_set() {
  std::vector<bench::GeneratedChannel> channels;
  for (int k = 0; k <= kChannels; ++k) {
    channels.push_back({k == 0 ? std::string("DEPT") : "C" + std::to_string(k), rp66::FSINGL,
                        k == 0 ? "ft" : "gAPI"});
  }
  return bench::generated_channel_set(channels);
}

Bytes frame_set() {
  std::vector<rp66::Element> names;
  for (int k = 0; k <= kChannels; ++k) {
    names.push_back(rp66::ObName{1, 0, k == 0 ? std::string("DEPT") : "C" + std::to_string(k)});
  }
  dlis::Eflr set;
  set.set("FRAME", "FRAMES")
      .attribute({.label = "CHANNELS", .representation_code = rp66::OBNAME})
      .attribute({.label = "INDEX-TYPE", .representation_code = rp66::IDENT})
      .attribute({.label = "SPACING", .representation_code = rp66::FSINGL});
  set.object({1, 0, "DEPTH"})
      .attribute({.count = static_cast<uint32_t>(names.size()),
                  .value = rp66::encode(rp66::OBNAME, names)})
      .attribute({.value = rp66::encode(rp66::IDENT, {std::string("BOREHOLE-DEPTH")})})
      .attribute({.units = "ft", .value = rp66::encode(rp66::FSINGL, {0.5})});
  return set.bytes();
}

// About `megabytes` MB of frames, written a chunk at a time.
bool generate(const std::string& path, std::size_t megabytes, std::size_t& file_bytes) {
  uint32_t frame = 0;
  return bench::write_generated_dlis(
      path, megabytes,
      channel_set(), frame_set(),
      [&frame](dlis::DlisFile& chunk) {
        for (int k = 0; k < kFramesPerChunk; ++k, ++frame) {
          Bytes body = dlis::frame_data_body({1, 0, "DEPTH"}, frame + 1, {});
          rp66::put_fsingl(body, 1000.0F + 0.5F * static_cast<float>(frame % 2000000));
          for (int c = 1; c <= kChannels; ++c) {
            rp66::put_fsingl(body, static_cast<float>(frame % 997 + c));
          }
          chunk.iflr(dlis::kFrameDataType, body);
        }
      },
      "DEPTH", file_bytes);
}

// The process's peak resident memory in MB.
double peak_megabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// DLIS to LIS: the converter's status.
int32_t to_lis(const std::string& dlis_path, const std::string& lis_path) {
  wellio::TextBuffer<255> log;
  int32_t status = 0;
  wellio::DLINIT(log.text_arg(), "", status);
  if (status != 0) return status;
  wellio::OPNLISO(lis_path, kBlockSize, 0, status);
  if (status != 0) return status;
  int32_t converted = 0;
  wellio::CNVDLIS(dlis_path, kBlockSize, 1, converted);
  wellio::CLOSLISO(status);
  wellio::DLEND(status);
  return converted;
}

// LIS to DLIS: the converter's status.
int32_t to_dlis(const std::string& lis_path, const std::string& dlis_path) {
  wellio::TextBuffer<255> log;
  int32_t status = 0;
  wellio::LDINIT(log.text_arg(), status);
  if (status != 0) return status;
  wellio::OPNDLOT(dlis_path, status);
  if (status != 0) return status;
  int32_t converted = 0;
  wellio::CNVLIS(lis_path, kBlockSize, converted);
  wellio::CLOSDLOT(status);
  wellio::LDEND(status);
  return converted;
}

constexpr int kRepetitions = 5;

struct Way {
  const char* name;
  double reference = 0;  // the fastest MB/s in processor time at the smaller size
};

// The repetitions of one conversion at one size.
struct Runs {
  double fastest_cpu = 0;  // MB/s
  double slowest_cpu = 0;
  double fastest_wall = 0;
  int32_t status = 0;  // the first status other than 0, else 0

  void add(double megabytes, const bench::Stopwatch& watch, int32_t run_status) {
    const double cpu = megabytes / watch.cpu_seconds();
    const double wall = megabytes / watch.wall_seconds();
    fastest_cpu = std::max(fastest_cpu, cpu);
    slowest_cpu = slowest_cpu == 0 ? cpu : std::min(slowest_cpu, cpu);
    fastest_wall = std::max(fastest_wall, wall);
    if (status == 0) status = run_status;
  }
};

void row(Way& way, std::size_t size, const Runs& runs) {
  if (way.reference == 0) way.reference = runs.fastest_cpu;
  std::printf("%-12s %6zu MB file  best of %d %9.1f MB/s (slowest %7.1f)  %7.2f x small  %9.1f MB/s wall  status %3d  peak %7.1f MB\n",
              way.name, size, kRepetitions, runs.fastest_cpu, runs.slowest_cpu,
              runs.fastest_cpu / way.reference, runs.fastest_wall, runs.status, peak_megabytes());
}

}  // namespace

int main(int argc, char** argv) {
  const bench::Arguments arguments(argc, argv, "usage: bench_conversions [megabytes] [folder]     (default 1000)\n",
                                   2);
  const std::size_t megabytes = arguments.number(0, 1000);
  const std::string kept = arguments.word(1);
  platform::PrivateTempDir folder;
  if (!folder.create("bench_conversions").ok()) {
    std::fprintf(stderr, "no temporary folder\n");
    return 1;
  }
  Way to_lis_way{"DLIS to LIS"};
  Way to_dlis_way{"LIS to DLIS"};
  const std::array<std::size_t, 2> sizes = {std::max<std::size_t>(megabytes / 10, 1), megabytes};
  for (const std::size_t size : sizes) {
    const bool keep = !kept.empty() && size == sizes.back();
    const std::string at = keep ? kept : folder.path();
    const std::string dlis_path = at + "/in.dlis";
    const std::string lis_path = at + "/out.lis";
    const std::string back_path = at + "/back.dlis";
    std::size_t dlis_bytes = 0;
    if (!generate(dlis_path, size, dlis_bytes)) {
      std::fprintf(stderr, "cannot write %s\n", dlis_path.c_str());
      return 1;
    }
    Runs to_lis_runs;
    Runs to_dlis_runs;
    for (int r = 0; r < kRepetitions; ++r) {
      std::filesystem::remove(lis_path);
      std::filesystem::remove(back_path);
      bench::Stopwatch watch;
      const int32_t to_lis_status = to_lis(dlis_path, lis_path);
      to_lis_runs.add(static_cast<double>(dlis_bytes) / kMegabyte, watch, to_lis_status);
      const auto lis_bytes = static_cast<std::size_t>(std::filesystem::file_size(lis_path));
      watch.restart();
      const int32_t to_dlis_status = to_dlis(lis_path, back_path);
      to_dlis_runs.add(static_cast<double>(lis_bytes) / kMegabyte, watch, to_dlis_status);
    }
    row(to_lis_way, size, to_lis_runs);
    row(to_dlis_way, size, to_dlis_runs);
    if (keep) continue;
    std::filesystem::remove(dlis_path);
    std::filesystem::remove(lis_path);
    std::filesystem::remove(back_path);
  }
  return 0;
}
