// Reads the static data of generated DLIS files through framesrv's API as
// the programs do (the shared library: Rp66File::Open, ReadSets, then one
// GetAttribute per object) and prints the objects read per second.
//
// Each file holds a FILE-HEADER, an ORIGIN and one CHANNEL set of N objects
// (10^4, 10^5 and 10^6 by default; LONG-NAME, REPRESENTATION-CODE, UNITS,
// DIMENSION each), whose names share no prefix. The reference is the first
// (smallest) size, read in the same run: the last column is each size's
// time per object over the reference's, which stays near 1 while the cost
// is linear in the objects (each file is read at least three times, small
// ones more often, and the fastest reading is shown). Each reading is made
// in a process of its own, as a program makes it: none finds the memory an
// earlier one freed. Times are the reading's CPU time (system time
// included): other work on the machine takes the processor from a reading
// without lengthening it. The files are read from the page cache (they
// were just written).
//
//   bench_framesrv_sets [largest object count]     (default 1000000)

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include "bench/cpu_time.h"
#include "framesrv/objects/rp66.h"
#include "platform/files/file.h"
#include "platform/files/paths.h"
#include "platform/files/temp_files.h"
#include "testsupport/fixtures.h"

namespace {

namespace dlis = testsupport::dlis;
namespace rp66 = testsupport::rp66;
using testsupport::Bytes;

// A name of its own for object k whose first characters differ from its
// neighbours' (a multiplicative hash in front of the number).
std::string channel_name(uint32_t k) {
  char text[32];
  std::snprintf(text, sizeof text, "%08X-CHANNEL-%u", k * 2654435761u, k);
  return text;
}

bool generate(const std::string& path, uint32_t objects) {
  std::vector<dlis::ChannelFields> channels;
  channels.reserve(objects);
  for (uint32_t k = 0; k < objects; ++k) {
    dlis::ChannelFields& channel = channels.emplace_back();
    channel.name = {1, 0, channel_name(k)};
    channel.long_name = "channel " + std::to_string(k);
    channel.representation_code = rp66::FSINGL;
    channel.units = k % 2 == 0 ? "m" : "gAPI";
  }
  dlis::DlisFile unit({.max_visible_record_length = 8192});
  unit.label(1, "BENCH")
      .eflr(dlis::kFileHeaderType, dlis::file_header_body(1, "BENCH"))
      .eflr(dlis::kOriginType, dlis::origin_body({{}}))
      .eflr(dlis::kChannelType, dlis::channel_body(channels));
  const Bytes bytes = unit.bytes();
  platform::File file;
  std::size_t written = 0;
  return file.open(path, platform::OpenMode::write).ok() &&
         file.write(bytes.data(), bytes.size(), written).ok() && file.close().ok();
}

struct Reading {
  std::size_t objects = 0;  // whose attribute was found
  double seconds = 0;
};

Reading read_sets(const std::string& path, uint32_t objects) {
  // The names asked for are made before the clock starts.
  std::vector<std::string> names;
  names.reserve(objects);
  for (uint32_t k = 0; k < objects; ++k) names.push_back(channel_name(k));
  Reading reading;
  try {
    const double start = bench::cpu_seconds();
    framesrv::Rp66File file;
    if (file.Open(path.c_str(), framesrv::Rp66File::Read, "", 0, nullptr) != 1) return reading;
    if (file.ReadSets() != 1) return reading;
    framesrv::Rp66Repcode code{};
    std::string units;
    std::vector<platform::Variant> values;
    for (const std::string& name : names) {
      if (file.GetAttribute("CHANNEL", name.c_str(), "LONG-NAME", code, units, values) == 1) {
        ++reading.objects;
      }
    }
    reading.seconds = bench::cpu_seconds() - start;
  } catch (const framesrv::e66_Exception& thrown) {
    std::fprintf(stderr, "reading %s ended in 0x%08x\n", path.c_str(), thrown.id());
  }
  return reading;
}

// read_sets in a child process: its figures, or none when it failed.
Reading read_sets_apart(const std::string& path, uint32_t objects) {
  Reading reading;
  int pipe_ends[2];
  if (pipe(pipe_ends) != 0) return reading;
  const pid_t child = fork();
  if (child == 0) {
    close(pipe_ends[0]);
    const Reading read = read_sets(path, objects);
    const bool written = write(pipe_ends[1], &read, sizeof read) == sizeof read;
    _exit(written ? 0 : 1);
  }
  close(pipe_ends[1]);
  if (child > 0) {
    if (read(pipe_ends[0], &reading, sizeof reading) != sizeof reading) reading = {};
    waitpid(child, nullptr, 0);
  }
  close(pipe_ends[0]);
  return reading;
}

}  // namespace

int main(int argc, char** argv) {
  const uint32_t largest =
      argc > 1 ? static_cast<uint32_t>(std::strtoul(argv[1], nullptr, 10)) : 1000000;
  platform::PrivateTempDir folder;
  if (!folder.create("bench-framesrv-sets").ok()) {
    std::fprintf(stderr, "no temporary folder\n");
    return 1;
  }
  std::vector<uint32_t> sizes;
  for (uint32_t size = 10000; size < largest; size *= 10) sizes.push_back(size);
  sizes.push_back(largest);
  std::printf("open + ReadSets + one GetAttribute per object; reference: the first row\n");
  std::printf("%10s %8s %11s %12s %10s\n", "objects", "cpu s", "objects/s", "us/object", "vs first");
  double reference = 0;
  for (const uint32_t objects : sizes) {
    const std::string path = platform::join_path(folder.path(), "sets.dlis");
    if (!generate(path, objects)) {
      std::fprintf(stderr, "could not write %s\n", path.c_str());
      return 1;
    }
    // Every file is read a few times, the fastest reading kept; small ones
    // more often (a reading of 10^4 objects is short enough for other work
    // on the machine to show).
    Reading r = read_sets_apart(path, objects);
    for (uint32_t again = std::max<uint32_t>(3, 300000 / objects) - 1; again > 0; --again) {
      const Reading next = read_sets_apart(path, objects);
      if (next.objects > r.objects || (next.objects == r.objects && next.seconds < r.seconds)) {
        r = next;
      }
    }
    const double per_object = r.seconds / objects;
    if (reference == 0) reference = per_object;
    std::printf("%10u %8.3f %11.0f %12.3f %10.2f%s\n", objects, r.seconds, objects / r.seconds,
                per_object * 1e6, per_object / reference,
                r.objects == objects ? "" : "  (OBJECT COUNT DIFFERS)");
  }
  return 0;
}
