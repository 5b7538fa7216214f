// Reads the static data of generated DLIS files through framesrv's API as
// the programs do (the shared library) and prints the objects read per
// second, in two tables.
//
// The first: files of a FILE-HEADER, an ORIGIN and one CHANNEL set of N
// objects (10^4, 10^5 and 10^6 by default; LONG-NAME, REPRESENTATION-CODE,
// UNITS, DIMENSION each), whose names share no prefix; Rp66File::Open,
// ReadSets, then one GetAttribute per object.
//
// The second: the same files with a FRAME set behind the CHANNEL set, one
// FRAME per 10 CHANNELs (each lists its ten); the calls a reader makes:
// Open, ReadSets, GetSetDescs, GetObjectNames of both sets,
// ReadChannelObjects, ReadFrameObjects, and the Rp66File's end (its
// share is shown apart). Its objects are the CHANNELs and FRAMEs; the
// last column is the most memory the reading's process held.
//
// The reference is each table's first (smallest) size, read in the same
// run: the "vs first" column is each size's time per object over the
// reference's, which stays near 1 while the cost is linear in the objects
// (each file is read at least three times, small ones more often, and the
// fastest reading is shown). Each reading is made in a process of its own
// (the bench started again), as a program makes it: none finds the memory
// an earlier one freed. Times are the reading's CPU time (system time
// included): other work on the machine takes the processor from a reading
// without lengthening it. The files are read from the page cache (they
// were just written).
//
//   bench_framesrv_sets [largest object count]     (default 1000000)
//
// To profile one reading: `--write PATH N` writes the file of N CHANNELs
// with its FRAMEs, and `--reading 1 frames PATH N` reads it as the second
// table does (its figures go to descriptor 1, as bytes).

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <sys/resource.h>

#include "bench/bench_arguments.h"
#include "bench/cpu_time.h"
#include "bench/process_apart.h"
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

std::string frame_name(uint32_t k) {
  char text[32];
  std::snprintf(text, sizeof text, "%08X-FRAME-%u", k * 2246822519u, k);
  return text;
}

constexpr uint32_t kChannelsPerFrame = 10;

// With frames, a FRAME set behind the channels: FRAME k lists channels
// 10k to 10k + 9.
bool generate(const std::string& path, uint32_t objects, bool frames) {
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
  if (frames) {
    std::vector<dlis::FrameFields> framelist(objects / kChannelsPerFrame);
    for (uint32_t k = 0; k < framelist.size(); ++k) {
      framelist[k].name = {1, 0, frame_name(k)};
      framelist[k].index_type = "BOREHOLE-DEPTH";
      for (uint32_t c = 0; c < kChannelsPerFrame; ++c) {
        framelist[k].channels.push_back(channels[k * kChannelsPerFrame + c].name);
      }
    }
    unit.eflr(dlis::kFrameType, dlis::frame_body(framelist));
  }
  const Bytes bytes = unit.bytes();
  platform::File file;
  std::size_t written = 0;
  return file.open(path, platform::OpenMode::write).ok() &&
         file.write(bytes.data(), bytes.size(), written).ok() && file.close().ok();
}

struct Reading {
  std::size_t objects = 0;  // whose attribute was found, or that were made
  double seconds = 0;
  double end_seconds = 0;  // of those, the Rp66File's end
  long peak_kib = 0;       // the most memory the process held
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

// The calls a reader makes for the static data, and the file's end.
Reading read_static_data(const std::string& path) {
  Reading reading;
  try {
    const double start = bench::cpu_seconds();
    double end_start = start;
    {
      framesrv::Rp66File file;
      if (file.Open(path.c_str(), framesrv::Rp66File::Read, "", 0, nullptr) != 1) return reading;
      if (file.ReadSets() != 1) return reading;
      framesrv::Rp66File::SetInfoList sets;
      file.GetSetDescs(sets);
      std::vector<std::string> names;
      file.GetObjectNames("CHANNEL", names);
      file.GetObjectNames("FRAME", names);
      reading.objects = file.ReadChannelObjects()->size() + file.ReadFrameObjects()->size();
      end_start = bench::cpu_seconds();
    }
    const double end = bench::cpu_seconds();
    reading.seconds = end - start;
    reading.end_seconds = end - end_start;
  } catch (const framesrv::e66_Exception& thrown) {
    std::fprintf(stderr, "reading %s ended in 0x%08x\n", path.c_str(), thrown.id());
    reading.objects = 0;
  }
  return reading;
}

constexpr const char* kChildSwitch = "--reading";
constexpr const char* kWriteSwitch = "--write";

// One reading in this process (started again by bench::read_apart): the
// figures go to the descriptor given.
int reading_child(int argc, char** argv) {
  if (argc != 6) return 2;
  const std::string kind = argv[3];
  const std::string path = argv[4];
  const auto objects = static_cast<uint32_t>(std::strtoul(argv[5], nullptr, 10));
  Reading read = kind == "frames" ? read_static_data(path) : read_sets(path, objects);
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  read.peak_kib = usage.ru_maxrss;
  return bench::send_figures(argv[2], &read, sizeof read) ? 0 : 1;
}

// A reading in a process of its own: its figures, or none when it failed.
Reading read_apart(const char* kind, const std::string& path, uint32_t objects) {
  return bench::read_apart<Reading>(kChildSwitch, {kind, path, std::to_string(objects)});
}

// One table: each size generated, read a few times, the fastest kept.
bool run_table(const std::string& folder, const std::vector<uint32_t>& sizes, bool frames) {
  double reference = 0;
  for (const uint32_t channels : sizes) {
    const std::string path = platform::join_path(folder, "sets.dlis");
    if (!generate(path, channels, frames)) {
      std::fprintf(stderr, "could not write %s\n", path.c_str());
      return false;
    }
    const uint32_t objects = frames ? channels + channels / kChannelsPerFrame : channels;
    // Every file is read a few times, the fastest reading kept; small ones
    // more often (a reading of 10^4 objects is short enough for other work
    // on the machine to show).
    const char* kind = frames ? "frames" : "sets";
    Reading r = read_apart(kind, path, channels);
    for (uint32_t again = std::max<uint32_t>(3, 300000 / objects) - 1; again > 0; --again) {
      const Reading next = read_apart(kind, path, channels);
      if (next.objects > r.objects || (next.objects == r.objects && next.seconds < r.seconds)) {
        r = next;
      }
    }
    const double per_object = r.seconds / objects;
    if (reference == 0) reference = per_object;
    if (frames) {
      std::printf("%10u %8.3f %11.0f %12.3f %10.2f %7.0f%% %9.0f%s\n", objects, r.seconds,
                  objects / r.seconds, per_object * 1e6, per_object / reference,
                  100 * r.end_seconds / r.seconds, r.peak_kib / 1024.0,
                  r.objects == objects ? "" : "  (OBJECT COUNT DIFFERS)");
    } else {
      std::printf("%10u %8.3f %11.0f %12.3f %10.2f%s\n", objects, r.seconds, objects / r.seconds,
                  per_object * 1e6, per_object / reference,
                  r.objects == objects ? "" : "  (OBJECT COUNT DIFFERS)");
    }
    std::fflush(stdout);
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::string(argv[1]) == kChildSwitch) return reading_child(argc, argv);
  if (argc == 4 && std::string(argv[1]) == kWriteSwitch) {
    return generate(argv[2], static_cast<uint32_t>(std::strtoul(argv[3], nullptr, 10)), true) ? 0
                                                                                               : 1;
  }
  const bench::Arguments arguments(argc, argv, "usage: bench_framesrv_sets [objects]     (the largest; default 1000000)\n",
                                   1);
  const auto largest = static_cast<uint32_t>(arguments.number(0, 1000000));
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
  if (!run_table(folder.path(), sizes, false)) return 1;
  std::printf("\nOpen, ReadSets, GetSetDescs, GetObjectNames, ReadChannelObjects, "
              "ReadFrameObjects, the file's end;\none FRAME per 10 CHANNELs; reference: the "
              "first row\n");
  std::printf("%10s %8s %11s %12s %10s %8s %9s\n", "objects", "cpu s", "objects/s", "us/object",
              "vs first", "end", "peak MiB");
  if (!run_table(folder.path(), sizes, true)) return 1;
  return 0;
}
