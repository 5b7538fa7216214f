// Reads the frames of a generated DLIS file, then of a generated LIS file
// (bench/frame_files.h), through NXTFRM into bound REAL variables and
// prints the file's MB/s and the frames decoded per second, at a quarter
// of the size and at the whole size: the two rows' rates should agree (the
// cost is linear in the frames the file holds).
//
//   bench_read_frames [megabytes]     (default 200)
//
// Then it writes frames of a double depth and eight floats, bound as
// caller variables, through FMWRIT to a DLIS and to a LIS unit
// (bench/frame_output.h), at the same two sizes, and prints the written
// file's MB/s and the frames written per second.
//
// Build it in a Release folder of its own without sanitizers.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/frame_files.h"
#include "bench/frame_output.h"
#include "bench/wellio_bench.h"
#include "platform/files/paths.h"
#include "platform/files/temp_files.h"

namespace {

constexpr std::size_t kMegabyte = 1u << 20;

// Generates, reads and prints one row per size.
template <class Generate, class Read>
bool measure(const char* kind, const std::string& path, std::size_t megabytes, Generate generate_file,
             Read read_file) {
  for (const std::size_t size : bench::reading_sizes(megabytes)) {
    std::size_t file_bytes = 0;
    if (!generate_file(path, size, file_bytes)) {
      std::fprintf(stderr, "could not write %s\n", path.c_str());
      return false;
    }
    const bench::FrameReading r = read_file(path);
    const double mb = static_cast<double>(file_bytes) / static_cast<double>(kMegabyte);
    std::printf("%6s %10.1f %12zu %10.1f %12.0f %8d\n", kind, mb, r.frames, mb / r.seconds,
                static_cast<double>(r.frames) / r.seconds, r.end_status);
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const std::size_t megabytes = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 200;
  platform::PrivateTempDir folder;
  if (!bench::start_wellio(folder, "bench-frames")) return 1;
  std::printf("%6s %10s %12s %10s %12s %8s\n", "file", "size MB", "frames", "file MB/s",
              "frames/s", "end");
  const std::string dlis_path = platform::join_path(folder.path(), "frames.dlis");
  const std::string lis_path = platform::join_path(folder.path(), "frames.lis");
  if (!measure("DLIS", dlis_path, megabytes, bench::write_frames_dlis, bench::read_frames_dlis)) {
    return 1;
  }
  if (!measure("LIS", lis_path, megabytes, bench::write_frames_lis, bench::read_frames_lis)) {
    return 1;
  }
  std::printf("\n%6s %10s %12s %10s %12s %8s\n", "write", "size MB", "frames", "file MB/s",
              "frames/s", "status");
  for (const bool lis : {false, true}) {
    for (const std::size_t size : bench::reading_sizes(megabytes)) {
      const std::string path = platform::join_path(folder.path(), lis ? "out.lis" : "out.dlis");
      const bench::Writing w = bench::write_frames(path, size, lis);
      const double mb = static_cast<double>(w.file_bytes) / static_cast<double>(kMegabyte);
      std::printf("%6s %10.1f %12zu %10.1f %12.0f %8d\n", lis ? "LIS" : "DLIS", mb, w.frames,
                  mb / w.seconds, static_cast<double>(w.frames) / w.seconds, w.status);
    }
  }
  return 0;
}
