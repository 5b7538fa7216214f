// Lists generated DLIS and LIS files (bench/frame_files.h) with the listing
// job into an HTML listing at Parameters and Channels level 2, as dlispeek
// lists an input (the job a process of a process layer, as on the lister
// thread), and reads the same files with wellio's frame reading in the same
// run. Prints both rates in MB of input a second and their ratio (the
// listing's target: 0.8 of wellio's rate or better), at a quarter of the
// size and at the whole size (the ratios of the two rows should agree: the
// cost is linear), and the process's peak memory after each listing (it
// should stay flat from one size to the next). Then saves each listing as
// QVF, as the program saves one (the job run again on the kept model into a
// QVF writer), and prints the save's time as a share of the HTML listing's
// (the target: 2 or less) and of the HTML listing's refresh (the same job
// on the kept model into the HTML writer: what the writers alone cost).
//
//   bench_dlispeek [megabytes]     (default 200)
//
// Build it in a Release folder of its own without sanitizers.

#include <sys/resource.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/bench_arguments.h"
#include "bench/frame_files.h"
#include "bench/wellio_bench.h"
#include "dlispeek/image.h"
#include "dlispeek/listing/html_file.h"
#include "dlispeek/listing/listing_job.h"
#include "dlispeek/listing/qvf_file.h"
#include "dlispeek/op_dlis/odl_lock.h"
#include "platform/files/paths.h"
#include "platform/files/temp_files.h"
#include "platform/osshim/processes.h"
#include "platform/utilbase/image.h"
#include "platform/utilbase/standard_output.h"
#include "platform/valtypes/atoms.h"
#include "wellio/foundation/message_levels.h"
#include "wellio/startup/library_startup.h"

namespace {

constexpr double kMegabyte = 1u << 20;

// What the lister thread starts before any listing: valtypes, the
// program's image, wellio (quietly, with its message about bad index types
// hidden) and the ODL lock.
bool start_lister_libraries() {
  platform::yx_Init();
  platform::pkg_ActivateImage(&dlispeek_image);
  int32_t status = 0;
  wellio::LISINI(wellio::kQuietStartUp, status);
  wellio::MODLVL(0x61173, -1, status);
  odl_Lock = odl_SemCreate();
  return odl_Lock != nullptr;
}

int32_t run_job(void* lister) {
  static_cast<DluSekLister*>(lister)->Run();
  return 1;
}

int32_t start_job(void* lister) {
  platform::sek_CreateProcessWithStack(run_job, "List DLIS", lister, 4,
                                       platform::sek_DefaultStackSize);
  return 1;
}

struct Listing {
  double seconds = 0;
  std::size_t html_bytes = 0;
  double refresh_seconds = 0;  // the HTML listing again, on the kept model
  double qvf_seconds = 0;
  std::size_t qvf_bytes = 0;
};

std::size_t size_of(const std::string& path) {
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  return error ? 0 : size;
}

// One job of the lister on a process layer of this thread, in seconds.
double run_timed(DluSekLister& lister) {
  using Clock = std::chrono::steady_clock;
  const auto start = Clock::now();
  platform::sek_InitProcesses(start_job, &lister);
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// Lists the input into an HTML file in the folder, then saves the listing
// as QVF; its messages are taken, not printed.
Listing list(const std::string& input, const std::string& folder) {
  platform::StandardOutputCapture messages;  // until the lister has closed its input
  const std::string html = platform::join_path(folder, "listing.html");
  DluHtmlFile writer(html);
  DluSekLister lister(input.c_str());
  lister.SetWriter(&writer);
  const std::string errors = platform::join_path(folder, "listing.log");
  lister.SetErrorListPath(errors.c_str());
  lister.SetLevels(kChannelsFull, kParametersFull, 1);
  Listing listing;
  listing.seconds = run_timed(lister);
  listing.html_bytes = size_of(html);
  listing.refresh_seconds = run_timed(lister);
  const std::string qvf = platform::join_path(folder, "listing.qvf");
  DluQvfFile saved(qvf);
  lister.SetWriter(&saved);
  listing.qvf_seconds = run_timed(lister);
  listing.qvf_bytes = size_of(qvf);
  return listing;
}

double peak_megabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

template <class Write, class Read>
bool measure(const char* kind, const std::string& folder, std::size_t megabytes, Write write,
             Read read) {
  const std::string input = platform::join_path(folder, std::string("input.") + kind);
  for (const std::size_t size : bench::reading_sizes(megabytes)) {
    std::size_t file_bytes = 0;
    if (!write(input, size, file_bytes)) {
      std::fprintf(stderr, "could not write %s\n", input.c_str());
      return false;
    }
    const bench::FrameReading reading = read(input);
    const Listing listing = list(input, folder);
    const double mb = static_cast<double>(file_bytes) / kMegabyte;
    const double wellio_rate = mb / reading.seconds;
    const double listing_rate = mb / listing.seconds;
    std::printf("%6s %9.1f %12zu %11.1f %12.1f %7.2f %9.1f %10zu %8.3f %8.2f %11.2f %10zu\n", kind,
                mb, reading.frames, wellio_rate, listing_rate, listing_rate / wellio_rate,
                peak_megabytes(), listing.html_bytes, listing.qvf_seconds,
                listing.qvf_seconds / listing.seconds,
                listing.qvf_seconds / listing.refresh_seconds, listing.qvf_bytes);
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const bench::Arguments arguments(argc, argv, "usage: bench_dlispeek [megabytes]     (default 200)\n", 1);
  const std::size_t megabytes = arguments.number(0, 200);
  platform::PrivateTempDir folder;
  if (!folder.create("bench-dlispeek").ok() || !start_lister_libraries()) {
    std::fprintf(stderr, "no temporary folder, or the libraries did not start\n");
    return 1;
  }
  std::printf("%6s %9s %12s %11s %12s %7s %9s %10s %8s %8s %11s %10s\n", "file", "size MB",
              "frames", "wellio MB/s", "listing MB/s", "ratio", "peak MB", "html bytes", "qvf s",
              "qvf/html", "qvf/refresh", "qvf bytes");
  if (!measure("dlis", folder.path(), megabytes, bench::write_frames_dlis,
               bench::read_frames_dlis)) {
    return 1;
  }
  if (!measure("lis", folder.path(), megabytes, bench::write_frames_lis, bench::read_frames_lis)) {
    return 1;
  }
  return 0;
}
